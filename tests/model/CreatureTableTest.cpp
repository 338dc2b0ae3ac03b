// The creature table: start-up creation, lookups, eviction, power kinds.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/TestEngine.h"
#include "model/CreatureTable.h"

namespace pellam::testing {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own engine, already
// started in SetUp. The At helper dereferences what World::At returns, and that is null for slots
// 0 and 51, so pass it only slots 1 to 50.
class CreatureTable : public ::testing::Test {
 protected:
  void SetUp() override { t.Start(); }
  Engine& e() { return t.e(); }
  TCreature& At(int32_t slot) { return *e().world.At(slot); }
  // Ids 1..50 in slots 1..50, all stamped `days`.
  void Fill(double days) {
    // The ids become 101 to 150. None of them is 0, so after this call no slot counts as free and
    // a search for a free place has to evict.
    for (int32_t s = 1; s <= World::kSlots; ++s) {
      At(s).Id = 100 + s;
      At(s).LastUpdate = days;
    }
  }
  TestEngine t;
};

TEST_F(CreatureTable, StartUpCreatesFiftyFreshCreatures) {
  EXPECT_EQ(t.TraceCount("TCreature.create"), 50u);
  for (int32_t s = 1; s <= World::kSlots; ++s) {
    const TCreature& c = At(s);
    EXPECT_EQ(c.Id, 0);
    EXPECT_DOUBLE_EQ(c.LastUpdate, e().Now());
    EXPECT_TRUE(c.StatusFlagA);
    EXPECT_FALSE(c.StatusFlagB || c.StatusFlagC || c.InCombat || c.IsDead || c.Casting || c.Channeling || c.Shooting ||
                 c.OutOfRange || c.TurnRequested || c.TooClose || c.DropTarget);
    EXPECT_FALSE(c.CurrentPath.has_value());
    EXPECT_TRUE(c.Name.empty() && c.Zone.empty() && c.CurrentSpell.Name.empty());
  }
  EXPECT_EQ(e().world.At(0), nullptr);
  EXPECT_EQ(e().world.At(51), nullptr);
}

TEST_F(CreatureTable, LookupsFindTheLowestSlot) {
  // Slots 1, 4 and 7 are now taken, which makes slot 2 the lowest one still carrying id 0. Id 9
  // sits in two slots so that the result shows the search order. Slots are numbered from 1, which
  // leaves 0 to mean not found.
  At(4).Id = 9;
  At(7).Id = 9;
  At(1).Id = 3;
  EXPECT_EQ(FindCreatureInTab(e(), 9), 4);
  EXPECT_EQ(FindCreatureInTab(e(), 3), 1);
  EXPECT_EQ(FindCreatureInTab(e(), 12), 0);
  // Free slots carry id 0: looking up 0 finds the first of them.
  EXPECT_EQ(FindCreatureInTab(e(), 0), 2);
  EXPECT_EQ(FindFreeCreaturePlaceInTab(e()), 2);
  EXPECT_EQ(e().logs.lines().back(), "FindFreeCreaturePlaceInTab");
  // Finding a free place does not take it.
  EXPECT_EQ(FindFreeCreaturePlaceInTab(e()), 2);
  Fill(e().Now());
  EXPECT_EQ(FindCreatureInTab(e(), 0), 0);
}

// Ages are compared in whole seconds. 5900 ms and 5100 ms both count as 5, so slot 12 beats slot
// 30 by its lower number, while 2000 ms counts as 2 against 1 for 1999 ms, so slot 40 wins over
// slot 3.
TEST_F(CreatureTable, EvictionTakesTheStalestWholeSecondsLowestSlotOnTies) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, double>> ages_ms;  // slot, age in ms (others 0)
    int32_t evicted;
  } cases[] = {
      {"all of the same age: slot 1", {}, 1},
      {"the oldest", {{30, 5000}, {12, 4000}}, 30},
      {"the same whole second: the lower slot", {{30, 5900}, {12, 5100}}, 12},
      {"a fraction of a second counts for nothing", {{3, 999}}, 1},
      {"one whole second more wins", {{40, 2000}, {3, 1999}}, 40},
      {"ages of days", {{50, 3.0 * kMsPerDay}, {49, 2.0 * kMsPerDay}}, 50},
  };
  for (const auto& k : cases) {
    const double now = e().Now();
    // Each round refills the whole table, because the previous eviction left one slot with id 0
    // and the next search would simply return that slot.
    Fill(now);
    // LastUpdate is measured in days, hence the division of the age in milliseconds.
    for (const auto& [slot, age] : k.ages_ms) At(slot).LastUpdate = now - age / kMsPerDay;
    EXPECT_EQ(FindFreeCreaturePlaceInTab(e()), k.evicted) << k.what;
    EXPECT_EQ(At(k.evicted).Id, 0) << k.what;
    EXPECT_DOUBLE_EQ(At(k.evicted).LastUpdate, now) << k.what;
  }
}

TEST_F(CreatureTable, EvictionReplacesTheCreatureWithTraces) {
  Fill(e().Now());
  TCreature& old = At(1);
  old.HP = 77;
  old.StatusFlagA = false;
  old.Buffs[3].Spell.Name = "Corruption";
  old.CurrentPath = std::vector<TPoint>{{1, 2}};
  // The mark is taken after the set-up, so the trace compared below holds only the lines of the
  // eviction.
  const std::size_t before = t.Mark();
  EXPECT_EQ(FreeAPlaceInCreaturesTab(e()), 1);
  const std::vector<std::string> trace = t.LinesSince(before);
  std::vector<std::string> expected = {"FreeAPlaceInCreaturesTab", "TCreature.destroy"};
  // The old creature's own destroy line comes first, then one for each of its 32 buffs, and only
  // then the creation of its successor.
  for (int i = 0; i < 32; ++i) expected.push_back("TBuff.destroy");
  expected.push_back("TCreature.create");
  EXPECT_EQ(trace, expected);
  const TCreature& fresh = At(1);
  EXPECT_EQ(fresh.HP, 0);
  EXPECT_TRUE(fresh.StatusFlagA);
  EXPECT_TRUE(fresh.Buffs[3].Spell.Name.empty());
  EXPECT_FALSE(fresh.CurrentPath.has_value());
}

// The stamps give a huge positive age, a huge negative one and one that is not a number. Slot 5
// must still win as the oldest.
TEST_F(CreatureTable, EvictionSurvivesAClockFarFromTheStamps) {
  Fill(e().Now());
  At(5).LastUpdate = -1e300;
  At(6).LastUpdate = 1e300;
  At(7).LastUpdate = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(FreeAPlaceInCreaturesTab(e()), 5);
}

// Kinds 0 to 3 map to themselves and other numbers to 0. The value 257 would turn into 1 if it
// were cut to eight bits before the range check.
TEST_F(CreatureTable, PowerKinds) {
  const std::pair<int32_t, uint8_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 0}, {-1, 0}, {256 + 1, 0}};
  for (const auto& [n, kind] : cases) {
    EXPECT_EQ(IntToPowerType(e(), n), kind) << n;
    EXPECT_EQ(e().logs.lines().back(), "IntToPowerType");
  }
}

}  // namespace
}  // namespace pellam::testing
