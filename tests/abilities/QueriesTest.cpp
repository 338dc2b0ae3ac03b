#include <gtest/gtest.h>

#include <algorithm>

#include "abilities/AbilitiesFixture.h"
#include "abilities/Queries.h"
#include "abilities/SpellTable.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

using testing::AbilitiesTest;
using testing::SpellGroup;

class QueriesTest : public AbilitiesTest {
 protected:
  void SetUp() override {
    StartWith(
        SpellGroup("Forme d'ours off", "0", "10", "1500") + SpellGroup("Forme de félin off"_w, "0", "20", "1500") +
        SpellGroup("Forme de sélénien off"_w, "0", "40", "1500") + SpellGroup("Soins inférieurs"_w, "30", "1", "1500") +
        SpellGroup("Soins", "155", "16", "1500") + SpellGroup("Soins supérieurs"_w, "370", "40", "1500"));
  }
  TCreature& Slot(int32_t slot) { return e().world.CreaturesTab[static_cast<std::size_t>(slot)]; }
  int CountOf(const std::vector<std::string>& lines, std::string_view text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
};

TEST_F(QueriesTest, ChercheBuffLooksAtEveryBuffAndDebuffPlace) {
  TCreature& target = Slot(3);
  target.Name = "Loup";
  target.Buffs[2].Spell.Name = "Corruption";
  target.Buffs[16].Spell.Name = "Corruption";
  target.Debuffs[1].Spell.Name = "Corruption";
  target.Debuffs[9].Spell.Name = "Immolation";
  Mark();
  EXPECT_TRUE(ChercheBuff(e().world, e().logs, 3, "Corruption"));
  EXPECT_EQ(SinceMark(),
            (std::vector<std::string>{"ChercheBuff", "Trouv\xE9 buff Corruption sur Loup",
                                      "Trouv\xE9 buff Corruption sur Loup", "Trouv\xE9 debuff Corruption"}));
  Mark();
  EXPECT_TRUE(ChercheBuff(e().world, e().logs, 3, "Immolation"));
  EXPECT_EQ(SinceMark(), (std::vector<std::string>{"ChercheBuff", "Trouv\xE9 debuff Immolation"}));
  Mark();
  EXPECT_FALSE(ChercheBuff(e().world, e().logs, 3, "corruption"));
  EXPECT_EQ(SinceMark(), std::vector<std::string>{"ChercheBuff"});
}

TEST_F(QueriesTest, ChercheBuffOfNoCreatureIsFalse) {
  for (int32_t slot : {0, -1, 51, 1000}) {
    Mark();
    // "" would match every empty place of a real creature.
    EXPECT_FALSE(ChercheBuff(e().world, e().logs, slot, "")) << slot;
    EXPECT_EQ(SinceMark(), std::vector<std::string>{"ChercheBuff"}) << slot;
  }
}

TEST_F(QueriesTest, CountSacADosItemSumsTheFirstFiftyPlaces) {
  const std::string shard(Cat("Fragment d'âme"_w));
  Player().BagItems[1] = {shard, 2, 0};
  Player().BagItems[50] = {shard, 1, 0};
  Player().BagItems[51] = {shard, 5, 0};
  Player().BagItems[150] = {shard, 5, 0};
  Player().BagItems[7] = {"Pierre de soins", 1, 0};
  Player().BagItems[60] = {"Gemme de mana", 4, 0};
  Mark();
  EXPECT_EQ(CountSacADosItem(e().world, e().logs, shard), 3);
  EXPECT_EQ(SinceMark(), (std::vector<std::string>{"CountSacADosItem", "3 Fragment d'\xE2me"}));
  Mark();
  EXPECT_EQ(CountSacADosItem(e().world, e().logs, "Gemme de mana"), 0);  // only beyond the 50th place
  EXPECT_EQ(SinceMark(), (std::vector<std::string>{"CountSacADosItem", "0 Gemme de mana"}));
  e().world.PlayerSlot = 0;
  EXPECT_EQ(CountSacADosItem(e().world, e().logs, shard), 0);
}

TEST_F(QueriesTest, HasTargetNeedsARealCreatureInTheTargetSlot) {
  Slot(4).Name = "Sanglier";
  Slot(5).Name = "PasDeCible";
  struct Case {
    int32_t slot;
    int32_t target_slot;
    bool expected;
  };
  const Case cases[] = {
      {1, 4, true},   {1, 0, false},  {1, 5, false},  // the empty target
      {1, 51, false}, {1, -3, false},                 // a target slot outside the table
      {0, 4, false},  {51, 4, false}, {-1, 4, false},
  };
  for (const auto& c : cases) {
    if (e().world.At(c.slot) != nullptr) Slot(c.slot).TargetSlot = c.target_slot;
    Mark();
    EXPECT_EQ(HasTarget(e().world, e().logs, c.slot), c.expected) << c.slot << " -> " << c.target_slot;
    EXPECT_EQ(SinceMark(), std::vector<std::string>{"HasTarget"});
  }
}

TEST_F(QueriesTest, UseInventoryItemEmptiesTheOrder) {
  // Filled beforehand, so that an empty result proves the order was cleared rather than left
  // alone.
  std::string order = "C00x";
  Mark();
  UseInventoryItem(e(), "Pierre de soins", order);
  EXPECT_EQ(order, "");
  EXPECT_EQ(SinceMark(), std::vector<std::string>{"UseInventoryItem"});
}

TEST_F(QueriesTest, PrendreFormeHumaineLeavesTheCurrentShape) {
  struct Case {
    const char* what;
    std::string_view aura;
    std::string order;
    int searches;  // ChercheBuff lines
  };
  // Four searches mean that dire bear, bear, cat and moonkin were all looked for, even after a
  // hit; the dire bear hit is the one that saves a search.
  const Case cases[] = {
      {"no shape", "", "", 4},
      {"dire bear", "Forme d'ours redoutable", "C01i", 3},  // "Forme d'ours" is not searched then
      {"bear", "Forme d'ours", "C01i", 4},
      {"cat", "Forme de félin"_w, "C00j", 4},
      {"moonkin", "Forme de sélénien"_w, "C01h", 4},
  };
  for (const auto& c : cases) {
    e().abilities.ActiveCooldowns = {};
    // Overwriting the same place removes the shape of the previous case.
    Player().Buffs[5].Spell.Name = std::string(c.aura);
    // The clock moves so that the change time of the previous case cannot pass for a fresh one.
    t.platform.AdvanceMs(2000);
    std::string order = "C00x";
    Mark();
    PrendreFormeHumaine(e(), order);
    const auto trace = SinceMark();
    EXPECT_EQ(order, c.order) << c.what;
    EXPECT_EQ(trace.front(), "PrendreFormeHumaine") << c.what;
    EXPECT_EQ(CountOf(trace, "ChercheBuff"), c.searches) << c.what;
    EXPECT_EQ(e().abilities.FormChangeTime, t.platform.Now()) << c.what;
  }
}

TEST_F(QueriesTest, PrendreFormeHumaineWithoutAnOffEntryGivesNothing) {
  testing::TestEngine other;
  // The file has the shape but not its "off" spell, so the bear is worn yet nothing can be cast to
  // leave it; the change time is still set.
  other.dir.Write("ManaCooldowns.txt", SpellGroup("Forme d'ours", "0", "10", "1500"));
  other.Start();
  other.e().world.PlayerSlot = 2;
  TCreature& druid = other.e().world.CreaturesTab[2];
  druid.Level = 60;
  druid.Buffs[1].Spell.Name = "Forme d'ours";
  other.platform.AdvanceMs(500);
  std::string order;
  PrendreFormeHumaine(other.e(), order);
  EXPECT_EQ(order, "");
  EXPECT_EQ(other.e().abilities.FormChangeTime, other.platform.Now());
}

TEST_F(QueriesTest, GestionSoinsTakesTheSmallestHealThatCanBeCastNow) {
  struct Case {
    int32_t missing;
    std::vector<std::string> on_cooldown;
    std::string order;
    int casts;  // CastSpell calls
  };
  const std::string lesser(Cat("Soins inférieurs"_w));
  const Case cases[] = {
      {169, {}, "C00k", 1},         {170, {}, "C00o", 1},
      {803, {}, "C00o", 1},         {804, {}, "C00\"", 1},
      {100, {lesser}, "C00o", 2},   {100, {lesser, "Soins"}, "C00\"", 3},
      {500, {"Soins"}, "C00\"", 2}, {100, {lesser, "Soins", Cat("Soins supérieurs"_w)}, "", 3},
  };
  for (const auto& c : cases) {
    e().abilities.ActiveCooldowns = {};
    for (const auto& spell : c.on_cooldown) AddCooldown(e(), spell);
    std::string order;
    Mark();
    GestionSoins(e(), c.missing, order);
    const auto trace = SinceMark();
    EXPECT_EQ(order, c.order) << c.missing;
    EXPECT_EQ(trace.front(), "GestionSoins");
    EXPECT_EQ(CountOf(trace, "CastSpell"), c.casts) << c.missing;
  }
}

}  // namespace
}  // namespace pellam
