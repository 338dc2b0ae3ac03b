// Record interpretation, fed as real lines: each record type's effect on the
// creature table, the global slots and the game-text table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Exports.h"
#include "intake/RecordFixture.h"
#include "support/Cp1252.h"

namespace pellam::testing {
namespace {

using namespace pellam::encoder;

// ---------------------------------------------------------------------------
// Claiming

TEST_F(RecordTest, AClaimStampsIdNameAndTime) {
  // The clock is moved off its start-up time first, so that a stamp left from start-up cannot pass
  // for the one written by this record.
  t().platform.AdvanceMs(5000);
  PartyMember party;
  // The id doubles as an index into the text table, which is why the creature with id 42 ends up
  // named T42.
  party.id = 42;
  party.position = 3;
  Send(party);
  const int32_t slot = SlotOf(42);
  ASSERT_EQ(slot, 1);  // the first free slot
  const TCreature& c = Creature(42);
  EXPECT_EQ(c.Name, "T42");
  EXPECT_EQ(c.PartyIndex, 3);
  EXPECT_DOUBLE_EQ(c.LastUpdate, e().Now());

  // The same id again writes the same slot.
  t().platform.AdvanceMs(1000);
  // Only the position and the clock differ in the second line, so an unchanged slot with both new
  // values shows an update in place and not a second claim.
  party.position = 4;
  Send(party);
  EXPECT_EQ(SlotOf(42), 1);
  EXPECT_EQ(Creature(42).PartyIndex, 4);
  EXPECT_DOUBLE_EQ(Creature(42).LastUpdate, e().Now());
}

TEST_F(RecordTest, AnIdBeyondTheTextTableGivesAnEmptyName) {
  PartyMember party;
  // The name is looked up by id, and the last usable entry is 5000. The lookup has to give an
  // empty text here instead of reading past the table, and the claim itself must still succeed.
  party.id = 6000;  // fits two digits (up to 7395) but no text
  Send(party);
  EXPECT_EQ(Creature(6000).Name, "");
}

// Eviction picks the creature with the oldest LastUpdate, not the lowest slot. After the fill, 101
// is 50 s old and 102 is 49 s old; refreshing 101 brings it to 0 s, so 102 in slot 2 has to go.
TEST_F(RecordTest, ARecordForANewIdEvictsTheStalestCreatureWhenTheTableIsFull) {
  // Ids 101..150 fill the table one second apart; 101 is the stalest.
  for (int32_t id = 101; id <= 150; ++id) {
    PartyMember party;
    party.id = id;
    Send(party);
    t().platform.AdvanceMs(1000);
  }
  // Refresh 101 so that 102 becomes the stalest.
  PartyMember refresh;
  refresh.id = 101;
  Send(refresh);
  PartyMember newcomer;
  newcomer.id = 200;
  // A health value that no earlier record sent ties slot 2 to the newcomer's own line.
  newcomer.hp = 9;
  Send(newcomer);
  EXPECT_EQ(SlotOf(102), 0);
  EXPECT_EQ(SlotOf(200), 2);
  // The newcomer lives in a fresh creature: nothing of 102 is left.
  EXPECT_EQ(Creature(200).HP, 9);
  EXPECT_TRUE(Creature(200).StatusFlagA);
  // Decode's lines are filtered out because the offsets below count trace lines, and each decoded
  // number would shift them.
  const auto trace = LastLineTraceWithoutDecode();
  const auto at = std::find(trace.begin(), trace.end(), "FreeAPlaceInCreaturesTab");
  ASSERT_NE(at, trace.end());
  EXPECT_EQ(*(at + 1), "TCreature.destroy");
  // Offsets 2 to 33 are 32 lines, one for each of the 16 buff and 16 debuff slots. Checking the
  // first, the last and the create at 34 pins the order: the old creature is taken down completely
  // before the new one is built in its place.
  EXPECT_EQ(*(at + 2), "TBuff.destroy");
  EXPECT_EQ(*(at + 33), "TBuff.destroy");
  EXPECT_EQ(*(at + 34), "TCreature.create");
}

TEST_F(RecordTest, EvictionOrdersCreaturesOfTheSameWholeSecondBySlot) {
  // Slot 1 updated at 0.9 s, slot 2 at 0.0 s: 10.9 s and 11.0 s ago would
  // differ, but 10.1 s and 10.9 s ago are both 10 whole seconds.
  for (int32_t id = 1; id <= 50; ++id) {
    PartyMember party;
    party.id = id;
    Send(party);
  }
  // Every creature is stamped now; make slot 1 the youngest within the same second.
  const double base = e().Now();
  for (int32_t s = 1; s <= 50; ++s)
    e().world.CreaturesTab[static_cast<std::size_t>(s)].LastUpdate = base + 20000 / kMsPerDay;
  e().world.CreaturesTab[1].LastUpdate = base + 900 / kMsPerDay;
  e().world.CreaturesTab[2].LastUpdate = base + 100 / kMsPerDay;
  t().platform.SetNow(base + 11000 / kMsPerDay);  // ages: slot 1 10.1 s, slot 2 10.9 s, others negative
  PartyMember newcomer;
  newcomer.id = 77;
  Send(newcomer);
  EXPECT_EQ(SlotOf(77), 1);
  EXPECT_EQ(SlotOf(2), 2);
}

// ---------------------------------------------------------------------------
// Type 1: player profile

PlayerProfile Profile(int32_t level, int32_t zone) {
  // A complete profile for id 7 in which only level and zone vary. The other values mostly differ
  // from each other, so that a field read from the wrong place shows up in a comparison.
  PlayerProfile p;
  p.id = 7;
  p.class_text = 20;
  p.race_text = 21;
  p.level = level;
  p.max_hp = 1500;
  p.power_kind = 0;
  p.max_power = 900;
  // Two base-86 digits end at 7395, so this value also proves that the field is read with a
  // greater width.
  p.profile_a = 123456;
  for (int i = 0; i < 12; ++i) p.profile_values[static_cast<std::size_t>(i)] = 10 + i;
  p.profile_b = 4321;
  p.profile_c = 9999;
  p.profile_text = 22;
  p.zone_text = zone;
  p.is_dead = 0;
  return p;
}

TEST_F(RecordTest, ProfileFillsTheClaimedCreature) {
  PlayerProfile p = Profile(40, 10);
  p.is_dead = 2;  // non-zero is enough
  p.power_kind = 3;
  Send(p);
  const TCreature& c = Creature(7);
  EXPECT_EQ(c.ClassName, "T20");
  EXPECT_EQ(c.RaceName, "T21");
  EXPECT_EQ(c.Level, 40);
  EXPECT_EQ(c.MaxHP, 1500);
  EXPECT_EQ(c.PowerType, 3);
  EXPECT_EQ(c.MaxMana, 900);
  EXPECT_EQ(c.ProfileA, 123456);
  // The record's array counts from 0 and the creature's from 1: profile_values[0] = 10 lands in
  // ProfileValues[1], and profile_values[11] = 21 in ProfileValues[12].
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(c.ProfileValues[static_cast<std::size_t>(i)], 9 + i);
  EXPECT_EQ(c.ProfileB, 4321);
  EXPECT_EQ(c.ProfileC, 9999);
  EXPECT_EQ(c.ProfileText, "T22");
  EXPECT_EQ(c.Zone, "T10");
  EXPECT_TRUE(c.IsDead);
  // A profile record names no player slot.
  EXPECT_EQ(e().world.PlayerSlot, 0);
}

TEST_F(RecordTest, PowerKindsOtherThanOneToThreeAreTheManaBar) {
  struct Case {
    int32_t digit;
    uint8_t power_type;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 0}, {85, 0}};
  // One creature takes all the digits in turn, so digit 4 has to overwrite the 3 left by the case
  // before it with 0; ignoring an unknown digit would fail here.
  for (const auto& k : cases) {
    PlayerProfile p = Profile(1, 10);
    p.power_kind = k.digit;
    Send(p);
    EXPECT_EQ(Creature(7).PowerType, k.power_type) << "digit " << k.digit;
  }
}

TEST_F(RecordTest, LevelIsFixedByTheFirstNonZeroProfile) {
  // The records build on each other without a reset: 0 leaves the level open, 40 settles it, and
  // then neither 41 nor a later 0 changes it.
  const int32_t levels[] = {0, 40, 41, 0};
  const int32_t expected[] = {0, 40, 40, 40};
  for (int i = 0; i < 4; ++i) {
    Send(Profile(levels[i], 10));
    EXPECT_EQ(Creature(7).Level, expected[i]) << "after level " << levels[i];
  }
}

TEST_F(RecordTest, ZoneChangeLogsThenLoadsPathTreeThenCircuitBeforeTheLastField) {
  Send(Profile(40, 10));
  const auto trace = LastLineTraceWithoutDecode();
  // Gives a position in the trace. A missing line gives trace.size(), which the three ASSERT_LT
  // checks rule out before the positions are compared with each other.
  const auto find = [&](std::string_view s) { return std::find(trace.begin(), trace.end(), s) - trace.begin(); };
  const auto message = find("Detect changement de zone");
  const auto path_tree = find("LoadPathTree");
  const auto circuit = find("LoadCycleFarm");
  ASSERT_LT(message, static_cast<std::ptrdiff_t>(trace.size()));
  ASSERT_LT(path_tree, static_cast<std::ptrdiff_t>(trace.size()));
  ASSERT_LT(circuit, static_cast<std::ptrdiff_t>(trace.size()));
  EXPECT_LT(message, path_tree);
  EXPECT_LT(path_tree, circuit);
  // The IsDead digit is read after the loads: the last Decode comes after them.
  const auto full = LastLineTrace();
  // Both searches run from the end, so a smaller distance means a later line. The full trace is
  // needed here because the filtered one has no Decode lines.
  const auto last_decode = std::find(full.rbegin(), full.rend(), "Decode");
  const auto load_circuit = std::find(full.rbegin(), full.rend(), "LoadCycleFarm");
  EXPECT_LT(last_decode - full.rbegin(), load_circuit - full.rbegin());

  // The same zone again: nothing.
  Send(Profile(40, 10));
  EXPECT_FALSE(LastLineTraced("Detect changement de zone"));
  EXPECT_FALSE(LastLineTraced("LoadPathTree"));
  EXPECT_FALSE(LastLineTraced("LoadCycleFarm"));

  // Another index with the same text is the same zone.
  e().world.Chaines[11] = "T10";
  // Zones are compared by text, not by index: entry 11 now reads T10 as well, so moving from index
  // 10 to 11 is no change.
  Send(Profile(40, 11));
  EXPECT_FALSE(LastLineTraced("Detect changement de zone"));

  // A text that differs in one character is a new zone.
  e().world.Chaines[12] = "t10";
  // The comparison is case-sensitive: the zone is still T10 at this point, and t10 counts as a
  // different one.
  Send(Profile(40, 12));
  EXPECT_TRUE(LastLineTraced("Detect changement de zone"));
}

TEST_F(RecordTest, ZoneChangeForgetsTheOldZonesRecordingAndFarmDestination) {
  // These positions belong to the zone being left, and would point to unrelated places if they
  // outlived the change.
  e().nav.LastPathPoint = TPoint{300, 400};
  e().nav.FarmDestX = 12;
  e().nav.FarmDestY = 34;
  // A fresh creature's zone is empty, so even the first profile counts as a change of zone.
  Send(Profile(40, 10));
  EXPECT_EQ(e().nav.LastPathPoint, (TPoint{0, 0}));
  EXPECT_EQ(e().nav.FarmDestX, 0);
  EXPECT_EQ(e().nav.FarmDestY, 0);

  // Without a change of zone they stay.
  e().nav.LastPathPoint = TPoint{300, 400};
  e().nav.FarmDestX = 12;
  Send(Profile(40, 10));
  EXPECT_EQ(e().nav.LastPathPoint, (TPoint{300, 400}));
  EXPECT_EQ(e().nav.FarmDestX, 12);
}

TEST_F(RecordTest, AZoneNamedBeforeThePlayerSlotLoadsOnceTheSlotIsKnown) {
  // A profile claims a slot for id 7 but does not mark it as the player's; that is left to the
  // status record. The loads therefore run again when PlayerSlot goes from 0 to this creature's
  // slot.
  Send(Profile(40, 10));  // PlayerSlot still 0
  PlayerStatus status;
  status.id = 7;
  Send(status);
  EXPECT_EQ(e().world.PlayerSlot, SlotOf(7));
  const auto trace = LastLineTraceWithoutDecode();
  const auto path_tree = std::find(trace.begin(), trace.end(), "LoadPathTree");
  ASSERT_NE(path_tree, trace.end());
  // The search starts at LoadPathTree and not at the beginning, so it also proves that the circuit
  // is loaded after the path tree.
  EXPECT_NE(std::find(path_tree, trace.end(), "LoadCycleFarm"), trace.end());

  // The slot stays the same: no reload.
  Send(status);
  EXPECT_FALSE(LastLineTraced("LoadPathTree"));
  EXPECT_FALSE(LastLineTraced("LoadCycleFarm"));
}

TEST_F(RecordTest, APlayerSlotWithoutZoneLoadsNothing) {
  // The slot does change here, from 0 to the claimed one, but the creature has no zone text yet.
  // Both a new slot and a known zone are needed before anything is loaded.
  PlayerStatus status;
  status.id = 7;
  Send(status);
  EXPECT_FALSE(LastLineTraced("LoadPathTree"));
}

// ---------------------------------------------------------------------------
// Type 2: key bindings

TEST_F(RecordTest, BindingsStoreUpToTheFirstPairHoldingAZero) {
  struct Case {
    const char* what;
    int32_t start;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> stored;  // binding number, pair
    std::vector<int32_t> untouched;
  } cases[] = {
      {"stops at (5, 0)", 10, {{3, 4}, {5, 0}, {6, 7}}, {{10, {3, 4}}}, {11, 12}},
      {"stops at (0, 5)", 10, {{3, 4}, {0, 5}, {6, 7}}, {{10, {3, 4}}}, {11, 12}},
      {"sixteen pairs end with the payload",
       1,
       std::vector<std::pair<int32_t, int32_t>>(16, {8, 9}),
       {{1, {8, 9}}, {16, {8, 9}}},
       {17}},
      {"numbers above 250 are not stored", 249, {{1, 2}, {3, 4}, {5, 6}}, {{249, {1, 2}}, {250, {3, 4}}}, {}},
      {"number 0 is not a binding", 0, {{1, 2}, {3, 4}}, {{1, {3, 4}}}, {0}},
      {"a start beyond every binding", 7395, {{1, 2}}, {}, {}},
  };
  for (const auto& k : cases) {
    Reset();
    Bindings b;
    b.id = 7;
    b.start = k.start;
    b.pairs = k.pairs;
    Send(b);
    const TCreature& c = Creature(7);
    for (const auto& [number, pair] : k.stored) {
      EXPECT_EQ(c.Bindings[static_cast<std::size_t>(number)].PairA, pair.first) << k.what;
      EXPECT_EQ(c.Bindings[static_cast<std::size_t>(number)].PairB, pair.second) << k.what;
    }
    for (int32_t number : k.untouched) {
      EXPECT_EQ(c.Bindings[static_cast<std::size_t>(number)].PairA, 0) << k.what << " binding " << number;
      EXPECT_EQ(c.Bindings[static_cast<std::size_t>(number)].PairB, 0) << k.what << " binding " << number;
    }
  }
}

// ---------------------------------------------------------------------------
// Type 3: player status and the cast block

PlayerStatus Status() {
  // A plain player status for id 7 without target, cast or one-shot flags; those keep the record's
  // defaults so that each test can set just what it examines.
  PlayerStatus s;
  s.id = 7;
  s.hp = 1200;
  s.power = 800;
  s.combo_points = 3;
  s.flag_a = 1;
  s.flag_b = 1;
  s.in_combat = 1;
  s.x = 12345;
  s.y = 23456;
  s.corpse_x = 111;
  s.corpse_y = 222;
  return s;
}

TEST_F(RecordTest, PlayerStatusFillsThePlayersCreature) {
  // The target is sent first because target_id is resolved while the status is read: id 55 must
  // already own a slot, or TargetSlot would become 0.
  TargetStatus target;
  target.id = 55;
  Send(target);
  PlayerStatus s = Status();
  s.target_id = 55;
  s.flag_c = 1;
  s.shooting = 1;
  Send(s);
  const int32_t slot = SlotOf(7);
  EXPECT_EQ(e().world.PlayerSlot, slot);
  const TCreature& c = Creature(7);
  EXPECT_EQ(c.HP, 1200);
  EXPECT_EQ(c.Mana, 800);
  EXPECT_EQ(c.ComboPoints, 3);
  EXPECT_TRUE(c.StatusFlagA);
  EXPECT_TRUE(c.StatusFlagB);
  EXPECT_TRUE(c.InCombat);
  EXPECT_EQ(c.X, 12345);
  EXPECT_EQ(c.Y, 23456);
  EXPECT_EQ(c.TargetSlot, SlotOf(55));
  EXPECT_TRUE(c.StatusFlagC);
  EXPECT_TRUE(c.Shooting);
  EXPECT_EQ(c.CorpseX, 111);
  EXPECT_EQ(c.CorpseY, 222);
  EXPECT_TRUE(LastLineTraced("Pos : 12345 , 23456"));
}

TEST_F(RecordTest, StatusFlagsReadNonZeroOrOnlyOne) {
  struct Case {
    int32_t digit;
    bool non_zero_flag;
    bool one_flag;
  } cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {85, true, false}};
  // The creature is kept between cases, so the step from digit 1 to digit 2 also shows that
  // StatusFlagC and Shooting are cleared by a digit other than 1.
  for (const auto& k : cases) {
    PlayerStatus s = Status();
    // These three accept any non-zero digit, while the two on the next line accept 1 alone.
    // Sending the same digit to both groups keeps the two rules side by side.
    s.flag_a = s.flag_b = s.in_combat = k.digit;
    s.flag_c = s.shooting = k.digit;
    Send(s);
    const TCreature& c = Creature(7);
    EXPECT_EQ(c.StatusFlagA, k.non_zero_flag) << k.digit;
    EXPECT_EQ(c.StatusFlagB, k.non_zero_flag) << k.digit;
    EXPECT_EQ(c.InCombat, k.non_zero_flag) << k.digit;
    EXPECT_EQ(c.StatusFlagC, k.one_flag) << k.digit;
    EXPECT_EQ(c.Shooting, k.one_flag) << k.digit;
  }
}

TEST_F(RecordTest, StickyFlagsAreSetByADigitOfOneAndNeverClearedByARecord) {
  // OutOfRange, TurnRequested and TooClose work as latches: a 1 sets them and a 0 leaves them as
  // they are. This differs from the other status flags, which follow each record.
  PlayerStatus s = Status();
  Send(s);
  EXPECT_FALSE(Creature(7).OutOfRange);
  s.out_of_range = 1;
  s.turn_requested = 2;  // only 1 counts
  Send(s);
  EXPECT_TRUE(Creature(7).OutOfRange);
  EXPECT_FALSE(Creature(7).TurnRequested);
  // OutOfRange goes back to 0 in the same line that raises the other two, which shows that the
  // latches are independent of each other.
  s.out_of_range = 0;
  s.turn_requested = 1;
  s.too_close = 1;
  Send(s);
  EXPECT_TRUE(Creature(7).OutOfRange);
  EXPECT_TRUE(Creature(7).TurnRequested);
  EXPECT_TRUE(Creature(7).TooClose);
  s.turn_requested = 0;
  s.too_close = 0;
  Send(s);
  EXPECT_TRUE(Creature(7).OutOfRange);
  EXPECT_TRUE(Creature(7).TurnRequested);
  EXPECT_TRUE(Creature(7).TooClose);
}

TEST_F(RecordTest, ASlotFieldNamesTheCreatureWithThatIdOrNone) {
  TargetStatus target;
  target.id = 55;
  Send(target);  // slot 1
  PlayerStatus s = Status();
  s.target_id = 55;
  Send(s);  // player in slot 2
  EXPECT_EQ(Creature(7).TargetSlot, 1);
  // An unknown id replaces the earlier slot with 0. The lookup claims nothing, which is why slot 3
  // is still free for the next step.
  s.target_id = 3000;  // nobody
  Send(s);
  EXPECT_EQ(Creature(7).TargetSlot, 0);
  // An id of 0 is looked up like any other and finds the first free slot.
  s.target_id = 0;
  Send(s);
  // Free slots carry Id 0. Slots 1 and 2 belong to ids 55 and 7, so the search for 0 stops at slot
  // 3, and TargetSlot becomes non-zero although no record has claimed that slot.
  EXPECT_EQ(Creature(7).TargetSlot, 3);
  EXPECT_EQ(e().world.At(3)->Id, 0);
}

CastBlock Cast(int32_t spell, int32_t rank, int32_t v1, int32_t v2, int32_t channel, int32_t channel_rank, int32_t w1,
               int32_t w2) {
  CastBlock b;
  b.cast_spell = spell;
  b.cast_rank = rank;
  b.cast_value1 = v1;
  b.cast_value2 = v2;
  b.channel_spell = channel;
  b.channel_rank = channel_rank;
  b.channel_value1 = w1;
  b.channel_value2 = w2;
  return b;
}

// A cast block together with the state it has to leave in the creature; name and rank are the
// expected texts, not their indexes.
struct CastCase {
  const char* what;
  CastBlock block;
  std::string name;
  std::string rank;
  bool casting;
  bool channeling;
  int32_t start;
  int32_t end;
};

// What the cast block leaves after an earlier cast of T90 rank T91 from 1 to 2.
const std::vector<CastCase>& CastCases() {
  static const std::vector<CastCase> cases = {
      {"nothing cast", Cast(0, 5, 6, 7, 0, 8, 9, 10), "", "", false, false, 0, 0},
      {"a cast", Cast(30, 31, 1000, 2500, 0, 0, 0, 0), "T30", "T31", true, false, 1000, 2500},
      {"a channel", Cast(0, 0, 0, 0, 32, 33, 3000, 4000), "T32", "T33", false, true, 3000, 4000},
      {"both: the channel wins", Cast(30, 31, 1000, 2500, 32, 33, 3000, 4000), "T32", "T33", false, true, 3000, 4000},
      {"a cast with rank 0", Cast(30, 0, 1, 2, 0, 0, 0, 0), "T30", "", true, false, 1, 2},
      {"a cast whose rank lies past the table", Cast(30, 6000, 1, 2, 0, 0, 0, 0), "T30", "", true, false, 1, 2},
      {"a spell index past the table", Cast(6000, 31, 1, 2, 0, 0, 0, 0), "", "T31", true, false, 1, 2},
      {"wide values", Cast(30, 31, 86 * 86 * 86 * 86 * 20, 0, 0, 0, 0, 0), "T30", "T31", true, false,
       86 * 86 * 86 * 86 * 20, 0},
  };
  return cases;
}

TEST_F(RecordTest, CastBlockOfThePlayerPetAndPartyRecords) {
  for (const auto& k : CastCases()) {
    // Player, pet and party records must treat the block alike, so each case runs through all
    // three with the same expectations.
    for (int record = 0; record < 3; ++record) {
      Reset();
      // The earlier cast fills every field the block can write. Without it, a name, rank or time
      // that the second block failed to clear would look just like a correct empty one.
      const CastBlock earlier = Cast(90, 91, 1, 2, 0, 0, 0, 0);
      const auto send = [&](const CastBlock& block) {
        if (record == 0) {
          PlayerStatus s = Status();
          s.cast = block;
          Send(s);
        } else if (record == 1) {
          PetStatus p;
          p.id = 7;
          p.cast = block;
          Send(p);
        } else {
          PartyMember m;
          m.id = 7;
          m.cast = block;
          Send(m);
        }
      };
      send(earlier);
      send(k.block);
      const TCreature& c = Creature(7);
      const std::string where = std::string(k.what) + " in record " + std::to_string(record);
      EXPECT_EQ(c.CurrentSpell.Name, k.name) << where;
      EXPECT_EQ(c.CurrentSpell.Rank, k.rank) << where;
      EXPECT_EQ(c.Casting, k.casting) << where;
      EXPECT_EQ(c.Channeling, k.channeling) << where;
      EXPECT_EQ(c.CastStart, k.start) << where;
      EXPECT_EQ(c.CastEnd, k.end) << where;
    }
  }
}

// The target record differs from the other three in one point: rank index 0 means "no new rank"
// and leaves T91 in place, where they empty it. An index past the table still empties the rank,
// and so does a block without any spell.
TEST_F(RecordTest, TargetCastBlockKeepsTheOldRankForARankIndexOfZero) {
  struct Case {
    const char* what;
    CastBlock block;
    std::string name;
    std::string rank;
  } cases[] = {
      {"cast, rank 0", Cast(30, 0, 1, 2, 0, 0, 0, 0), "T30", "T91"},
      {"channel, rank 0", Cast(0, 0, 0, 0, 32, 0, 1, 2), "T32", "T91"},
      {"cast, rank given", Cast(30, 31, 1, 2, 0, 0, 0, 0), "T30", "T31"},
      {"rank past the table empties it", Cast(30, 6000, 1, 2, 0, 0, 0, 0), "T30", ""},
      {"nothing cast still clears", Cast(0, 0, 0, 0, 0, 0, 0, 0), "", ""},
  };
  for (const auto& k : cases) {
    Reset();
    TargetStatus target;
    target.id = 55;
    target.cast = Cast(90, 91, 1, 2, 0, 0, 0, 0);
    Send(target);
    target.cast = k.block;
    Send(target);
    EXPECT_EQ(Creature(55).CurrentSpell.Name, k.name) << k.what;
    EXPECT_EQ(Creature(55).CurrentSpell.Rank, k.rank) << k.what;
  }
}

// ---------------------------------------------------------------------------
// Types 4, 7, 9: auras

Auras AuraRecord(int32_t type, int32_t buffs, int32_t debuffs, int32_t first_index) {
  // Builds distinct texts from one start index. With first_index 1, buff 5 is T5 with rank T105,
  // and debuff 9 is T59 with digit 8. The remainder by 10 keeps a debuff's rank to one decimal
  // digit.
  Auras a;
  a.type = type;
  a.id = 7;
  for (int32_t k = 0; k < buffs; ++k) a.buffs.push_back({first_index + k, first_index + 100 + k});
  for (int32_t k = 0; k < debuffs; ++k) a.debuffs.push_back({first_index + 50 + k, k % 10});
  return a;
}

// Slots are counted from 1, as in the creature's own tables.
std::string BuffName(const TCreature& c, int k) { return c.Buffs[static_cast<std::size_t>(k)].Spell.Name; }
std::string DebuffName(const TCreature& c, int k) { return c.Debuffs[static_cast<std::size_t>(k)].Spell.Name; }

TEST_F(RecordTest, AuraRecordsFillTheirSlotsAndEmptyTheRest) {
  for (int32_t type : {4, 7, 9}) {
    Reset();
    Send(AuraRecord(type, 5, 9, 1));
    // The reference also serves after the second record, because id 7 keeps its slot and the
    // creature is updated in place.
    const TCreature& c = Creature(7);
    EXPECT_EQ(BuffName(c, 5), "T5") << type;
    EXPECT_EQ(c.Buffs[5].Spell.Rank, "T105") << type;
    EXPECT_EQ(DebuffName(c, 9), "T59") << type;
    EXPECT_EQ(c.Debuffs[9].Spell.Rank, "8") << type;  // a debuff's rank is its digit as text

    // A shorter list with other texts: slots 1 to 3 must be replaced, and slots 4 and 5, filled by
    // the first record, must be emptied.
    Send(AuraRecord(type, 3, 2, 201));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(BuffName(c, k), T(200 + k)) << type;
    for (int k = 4; k <= 16; ++k) {
      EXPECT_EQ(BuffName(c, k), "") << type << " buff " << k;
      EXPECT_EQ(c.Buffs[static_cast<std::size_t>(k)].Spell.Rank, "") << type << " buff " << k;
      EXPECT_FALSE(c.Buffs[static_cast<std::size_t>(k)].IsDebuff);
    }
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(DebuffName(c, k), T(250 + k)) << type;
    for (int k = 3; k <= 16; ++k) {
      EXPECT_EQ(DebuffName(c, k), "") << type << " debuff " << k;
      // Emptying a slot removes its texts but not its kind, so an empty debuff slot still reports
      // itself as a debuff.
      EXPECT_TRUE(c.Debuffs[static_cast<std::size_t>(k)].IsDebuff);
    }
  }
}

TEST_F(RecordTest, BuffsAndDebuffsShareSixteenSlots) {
  // Buffs are served first, up to 16, and debuffs get what remains: 12 buffs leave room for 4 of 6
  // claimed debuffs. The claimed count and the entries on the line are separate, since a line may
  // claim more than can be read.
  struct Case {
    const char* what;
    int32_t nb;          // count written
    int32_t nb_carried;  // buffs on the line
    int32_t nd;
    int32_t nd_carried;
    int32_t buffs_read;
    int32_t debuffs_read;
    bool message;
  } cases[] = {
      {"8 buffs and 9 debuffs claimed: 8 read", 8, 8, 9, 8, 8, 8, true},
      {"10 buffs then no debuff", 10, 10, 0, 0, 10, 0, false},
      {"16 buffs leave no debuff", 16, 16, 5, 0, 16, 0, false},
      {"a buff count above 16 reads 16", 40, 16, 3, 0, 16, 0, false},
      {"8 debuffs give no message", 0, 0, 8, 8, 0, 8, false},
      {"no debuff room beyond 16", 12, 12, 6, 4, 12, 4, false},
  };
  for (const auto& k : cases) {
    Reset();
    // Every slot filled first, so that an unread slot shows as emptied.
    Send(AuraRecord(4, 0, 16, 1));
    Auras a = AuraRecord(4, k.nb_carried, k.nd_carried, 101);
    // The counts are set by hand after the entries, so that the record can announce 40 buffs while
    // carrying 16.
    a.buff_count = k.nb;
    a.debuff_count = k.nd;
    Send(a);
    const TCreature& c = Creature(7);
    for (int i = 1; i <= 16; ++i) {
      EXPECT_EQ(BuffName(c, i), i <= k.buffs_read ? T(100 + i) : "") << k.what << " buff " << i;
      EXPECT_EQ(DebuffName(c, i), i <= k.debuffs_read ? T(150 + i) : "") << k.what << " debuff " << i;
    }
    // The message depends on the number of debuffs claimed, not on the number read: 9 claimed and
    // 8 read gives it, 8 claimed and 8 read does not.
    EXPECT_EQ(LastLineTraced("NOMBRE DE DEBUFF > 8"), k.message) << k.what;
  }
}

TEST_F(RecordTest, AZeroAuraIndexKeepsTheEarlierText) {
  Send(AuraRecord(4, 2, 2, 1));
  Auras a;
  a.id = 7;
  a.buffs = {{0, 0}, {0, 30}};
  // The name index 0 keeps the earlier text, but a debuff's rank is a plain digit for which 0 is a
  // value: {40, 0} therefore writes the rank "0" and does not keep the earlier "1".
  a.debuffs = {{0, 4}, {40, 0}};
  Send(a);
  const TCreature& c = Creature(7);
  EXPECT_EQ(BuffName(c, 1), "T1");
  EXPECT_EQ(c.Buffs[1].Spell.Rank, "T101");
  EXPECT_EQ(BuffName(c, 2), "T2");
  EXPECT_EQ(c.Buffs[2].Spell.Rank, "T30");
  EXPECT_EQ(DebuffName(c, 1), "T51");
  EXPECT_EQ(c.Debuffs[1].Spell.Rank, "4");
  EXPECT_EQ(DebuffName(c, 2), "T40");
  EXPECT_EQ(c.Debuffs[2].Spell.Rank, "0");
}

TEST_F(RecordTest, AuraRecordTracesItsStepsAndASummary) {
  Send(AuraRecord(9, 2, 1, 1));
  const auto trace = LastLineTraceWithoutDecode();
  const std::vector<std::string> expected_order = {"Info type 4,7,9",
                                                   "1",
                                                   "FindCreatureInTab",
                                                   "2",
                                                   "FindFreeCreaturePlaceInTab",
                                                   "3",
                                                   "4",
                                                   "5",
                                                   "6",
                                                   "7",
                                                   "2 buffs",
                                                   "Buffs T7 B T1 B T2 D T51"};
  auto at = trace.begin();
  for (const auto& line : expected_order) {
    at = std::find(at, trace.end(), line);
    ASSERT_NE(at, trace.end()) << "missing or out of order: " << line;
  }
}

// ---------------------------------------------------------------------------
// Type 5: target status

TEST_F(RecordTest, TargetStatusFillsTheTargetAndItsGlobals) {
  const double start = e().world.TargetAcquiredTime;
  t().platform.AdvanceMs(3000);
  TargetStatus target;
  target.id = 55;
  target.hp = 70;
  target.max_hp = 100;
  target.power = 40;
  // Any non-zero digit means combat in this record; 3 is used so that a test for exactly 1 would
  // fail.
  target.in_combat = 3;
  target.drop_target = 1;
  target.cast = Cast(30, 31, 1, 2, 0, 0, 0, 0);
  Send(target);
  const TCreature& c = Creature(55);
  EXPECT_EQ(e().world.CurrentTargetSlot, SlotOf(55));
  EXPECT_DOUBLE_EQ(e().world.TargetAcquiredTime, e().Now());
  EXPECT_NE(e().world.TargetAcquiredTime, start);
  EXPECT_EQ(c.HP, 70);
  EXPECT_EQ(c.MaxHP, 100);
  EXPECT_EQ(c.Mana, 40);
  EXPECT_TRUE(c.InCombat);
  EXPECT_TRUE(c.DropTarget);
  // The trace writes a true flag as -1, whatever digit was sent, and a false one as 0. Its parts
  // follow each other without separators.
  EXPECT_TRUE(LastLineTraced("cbt: -1HP: 70Mana: 40spell: T30"));

  // The same creature again: the acquisition time stays.
  const double acquired = e().world.TargetAcquiredTime;
  // Time has to pass before the repeat, otherwise a wrongly renewed acquisition time would equal
  // the old one.
  t().platform.AdvanceMs(3000);
  target.in_combat = 0;
  target.drop_target = 2;  // only 1 counts
  target.cast = Cast(0, 0, 0, 0, 0, 0, 0, 0);
  Send(target);
  EXPECT_DOUBLE_EQ(e().world.TargetAcquiredTime, acquired);
  EXPECT_FALSE(Creature(55).DropTarget);
  EXPECT_TRUE(LastLineTraced("cbt: 0HP: 70Mana: 40spell: "));

  // A new creature: the time moves, and the target slot follows.
  target.id = 56;
  Send(target);
  EXPECT_DOUBLE_EQ(e().world.TargetAcquiredTime, e().Now());
  EXPECT_EQ(e().world.CurrentTargetSlot, SlotOf(56));
}

// ---------------------------------------------------------------------------
// Type 6: string chunks

TEST_F(RecordTest, StringChunksBuildTexts) {
  struct Case {
    const char* what;
    std::string before;
    std::vector<StringChunk> chunks;
    std::string after;
  };
  const std::string a33(33, 'a');
  const std::string b33(33, 'b');
  const auto chunk = [](int32_t index, int32_t p, int32_t n, std::string bytes) {
    StringChunk c;
    c.index = index;
    c.chunk = p;
    c.chunk_count = n;
    c.bytes = std::move(bytes);
    return c;
  };
  const std::vector<Case> cases = {
      {"one chunk", "old text", {chunk(7, 1, 1, "AB")}, "AB"},
      {"three chunks in order", "", {chunk(7, 1, 3, a33), chunk(7, 2, 3, b33), chunk(7, 3, 3, "cc")}, a33 + b33 + "cc"},
      {"the middle chunk first",
       "",
       {chunk(7, 2, 3, b33), chunk(7, 1, 3, a33), chunk(7, 3, 3, "cc")},
       a33 + b33 + "cc"},
      {"a short middle chunk is padded with spaces",
       "",
       {chunk(7, 1, 2, "xy"), chunk(7, 2, 2, "z")},
       "xy" + std::string(31, ' ') + "z"},
      {"a first chunk alone leaves the padded text", "", {chunk(7, 1, 2, "xy")}, "xy" + std::string(32, ' ')},
      {"a longer old text keeps its tail until the last chunk",
       std::string(80, 'o'),
       {chunk(7, 1, 2, "xy")},
       "xy" + std::string(31, ' ') + std::string(47, 'o')},
      {"game bytes are kept as they come", "", {chunk(7, 1, 1, "\xE9t\xE9\x80\xFF")}, "\xE9t\xE9\x80\xFF"},
      {"a code of 0 ends the chunk", "", {chunk(7, 1, 1, std::string("ab\0cd", 5))}, "ab"},
      {"an empty chunk empties the entry", "old", {chunk(7, 1, 1, "")}, ""},
      {"chunk number 0 changes nothing", "old", {chunk(7, 0, 1, "xy")}, "old"},
      {"a chunk number above the count changes nothing", "old", {chunk(7, 3, 2, "xy")}, "old"},
  };
  for (const auto& k : cases) {
    Reset();
    e().world.Chaines[7] = k.before;
    for (const auto& c : k.chunks) Send(c);
    EXPECT_EQ(e().world.Chaines[7], k.after) << k.what;
  }
}

TEST_F(RecordTest, ChunksForAnIndexOutsideTheTableChangeNothing) {
  // The whole table is copied, since a bad index could just as well damage some other entry.
  const auto before = e().world.Chaines;
  // 0 and 5001 are the nearest indexes outside the table, and 7395 is the largest that two digits
  // can carry.
  for (int32_t index : {0, 5001, 7395}) {
    StringChunk c;
    c.index = index;
    c.bytes = "xy";
    Send(c);
  }
  EXPECT_EQ(e().world.Chaines, before);
  // The last entry of the table takes chunks.
  StringChunk last;
  last.index = 5000;
  last.bytes = "end";
  Send(last);
  EXPECT_EQ(e().world.Chaines[5000], "end");
}

TEST_F(RecordTest, ALongTextSentAsChunksArrivesWhole) {
  std::string text;
  // The remainder by 255 plus 1 gives bytes from 1 to 255 and leaves out 0, which would end a
  // chunk early. As 37 and 255 share no factor, the first 255 steps produce each of these values
  // once.
  for (int i = 0; i < 290; ++i) text.push_back(static_cast<char>(1 + (i * 37) % 255));
  for (const auto& c : ChunksOf(3, text)) Send(c);
  EXPECT_EQ(e().world.Chaines[3], text);
  // A shorter text later replaces it entirely.
  for (const auto& c : ChunksOf(3, "court")) Send(c);
  EXPECT_EQ(e().world.Chaines[3], "court");
}

// A chunk code of 256 keeps only its low byte: a NUL inside a game text. The
// model keeps the text as it came; the tooltip the host receives carries it
// whole, the NUL as '?', and still ends with its twelve blanks.
TEST_F(RecordTest, AGameTextHoldingANulReachesTheHostWholeInTheTooltip) {
  // Entry 9, chunk 1 of 1: 'A', code 256, 'B', then the code 0 that ends it.
  SendRaw(kStringChunk, {0, 9, 1, 1, 0, 65, 2, 84, 0, 66, 0, 0});
  // The digits 2 and 84 give 2 × 86 + 84 = 256, whose low byte is 0. Only a full code of 0 ends
  // the chunk, so B is still read. The expected text needs its length spelled out, as a plain
  // literal would stop at the NUL.
  ASSERT_EQ(e().world.Chaines[9], std::string("A\0B", 3));
  PlayerStatus status;
  status.id = 7;
  // The status comes before the profile so that the player's slot is known when the zone arrives.
  Send(status);
  Send(Profile(40, 9));  // the player's zone: a name no zone of the table has
  EXPECT_EQ(Creature(7).Zone, std::string("A\0B", 3)) << "the model keeps the text exactly";
  // The comparison stops at the first NUL, so a NUL passed on to the host would cut the text after
  // A and fail here.
  EXPECT_STREQ(boundary::Tooltip(e()), "28 ERREUR : Zone inconnue : A?B            ");
  EXPECT_TRUE(t().Traced("ERREUR : Zone inconnue : A?B"));
}

// ---------------------------------------------------------------------------
// Type 8: pet status

TEST_F(RecordTest, PetStatusFillsThePetAndLinksItToThePlayer) {
  PetStatus pet;
  pet.id = 60;
  pet.hp = 300;
  pet.max_hp = 400;
  pet.power = 50;
  pet.max_power = 100;
  pet.in_combat = 1;
  pet.happiness = 2;
  // No player yet: no link.
  Send(pet);
  EXPECT_EQ(Creature(60).HP, 300);
  for (int32_t s = 1; s <= World::kSlots; ++s)
    EXPECT_EQ(e().world.CreaturesTab[static_cast<std::size_t>(s)].PetSlot, 0);

  Send(Status());
  pet.target_id = 7;
  Send(pet);
  const TCreature& c = Creature(60);
  EXPECT_EQ(Creature(7).PetSlot, SlotOf(60));
  EXPECT_EQ(c.MaxHP, 400);
  EXPECT_EQ(c.Mana, 50);
  EXPECT_EQ(c.MaxMana, 100);
  EXPECT_EQ(c.TargetSlot, SlotOf(7));
  EXPECT_TRUE(c.InCombat);
  EXPECT_EQ(c.PetHappiness, 2);
  EXPECT_TRUE(LastLineTraced("cbt: -1HP: 300Mana: 50spell: "));

  // Another pet takes the link over.
  pet.id = 61;
  Send(pet);
  EXPECT_EQ(Creature(7).PetSlot, SlotOf(61));
}

// ---------------------------------------------------------------------------
// Type 11: inventory and loot point

TEST_F(RecordTest, InventoryFillsThePlayersItemsAndTheLootPoint) {
  Send(Status());
  Inventory inv;
  // Zero counts are used on purpose: the item's name must be written even when the player owns
  // none.
  inv.soul_shards = 0;
  inv.ranged_equipped = 1;
  inv.healthstones = 0;
  inv.mana_gems = 2;
  inv.loot_x = 500;
  inv.loot_n = 300;
  Send(inv);
  const TCreature& p = Creature(7);
  // Each counted item has a fixed bag slot: 1 for soul shards, 2 for healthstones, 3 for mana
  // gems. The ranged weapon is recorded as equipped item 18.
  EXPECT_EQ(p.BagItems[1].Name, "Fragment d'âme"_w);
  EXPECT_EQ(p.BagItems[1].Count, 0);
  EXPECT_EQ(p.EquippedItems[18].Equipped, 1);
  EXPECT_EQ(p.BagItems[2].Name, "Pierre de soins");
  EXPECT_EQ(p.BagItems[2].Count, 0);
  EXPECT_EQ(p.BagItems[3].Name, "Gemme de mana");
  EXPECT_EQ(p.BagItems[3].Count, 2);
  EXPECT_EQ(e().world.LootClickX, 500);
  EXPECT_EQ(e().world.LootClickY, 477);
  EXPECT_TRUE(e().world.LootClickReady);
}

TEST_F(RecordTest, LootRowIsCutTowardZero) {
  struct Case {
    int32_t n;
    int32_t row;
  } cases[] = {{0, 768}, {1, 767}, {300, 477}, {793, 0}, {794, 0}, {1000, -199}, {7395, -6386}};
  // The row falls from 768 as n grows, and crosses zero between 793 and 794. Cutting toward zero
  // gives 0 on both sides, where rounding down would give -1 for 794. Large n gives negative rows,
  // which are stored without a limit.
  for (const auto& k : cases) {
    Inventory inv;
    inv.loot_n = k.n;
    Send(inv);
    EXPECT_EQ(e().world.LootClickY, k.row) << "n = " << k.n;
  }
}

TEST_F(RecordTest, InventoryWithoutAPlayerStillSetsTheLootPoint) {
  Inventory inv;
  inv.soul_shards = 5;
  inv.loot_x = 12;
  inv.loot_n = 0;
  Send(inv);
  EXPECT_EQ(e().world.PlayerSlot, 0);
  EXPECT_EQ(e().world.LootClickX, 12);
  EXPECT_EQ(e().world.LootClickY, 768);
  EXPECT_TRUE(e().world.LootClickReady);
  for (int32_t s = 1; s <= World::kSlots; ++s)
    EXPECT_EQ(e().world.CreaturesTab[static_cast<std::size_t>(s)].BagItems[1].Count, 0);
}

// ---------------------------------------------------------------------------
// Type 12: party member

TEST_F(RecordTest, PartyMemberFillsItsCreature) {
  PartyMember m;
  m.id = 33;
  m.position = 2;
  m.hp = 100;
  m.max_hp = 200;
  m.power = 30;
  m.max_power = 60;
  m.in_combat = 1;
  m.x = 5000;
  m.y = 6000;
  Send(m);
  const TCreature& c = Creature(33);
  EXPECT_EQ(c.Name, "T33");
  EXPECT_EQ(c.PartyIndex, 2);
  EXPECT_EQ(c.HP, 100);
  EXPECT_EQ(c.MaxHP, 200);
  EXPECT_EQ(c.Mana, 30);
  EXPECT_EQ(c.MaxMana, 60);
  EXPECT_TRUE(c.InCombat);
  EXPECT_EQ(c.X, 5000);
  EXPECT_EQ(c.Y, 6000);
  m.in_combat = 2;  // only 1 counts here
  // The player and target records accept any non-zero combat digit; this one clears the flag for
  // 2, although the line before had set it.
  Send(m);
  EXPECT_FALSE(Creature(33).InCombat);
}

// ---------------------------------------------------------------------------
// Filler, unknown types, short records

TEST_F(RecordTest, FillerAndUnknownTypesLeaveTheModelAlone) {
  Send(Status());
  Send(Profile(40, 10));
  // A full copy of the model, so that the checks below compare values and not the same object with
  // itself.
  const World before = e().world;
  Filler filler;
  // The remainder keeps the values within 0 to 85, the digits that radix 86 can express.
  for (std::size_t i = 0; i < filler.digits.size(); ++i) filler.digits[i] = static_cast<int32_t>(i % 86);
  Send(filler);
  EXPECT_TRUE(LastLineTraced("Info type 14"));
  for (int32_t type : {0, 10, 13, 15, 40, 85}) {
    // Read as an id, two digits of 7 would be 7 × 86 + 7 = 609, so a type that wrongly claimed a
    // creature would show up as a changed Id in the table.
    SendRaw(type, std::vector<int32_t>(70, 7));
    EXPECT_TRUE(LastLineTraced("EnregistrerInfo")) << type;
    // These types reach EnregistrerInfo but match no branch there, whereas type 14 has a branch
    // that only traces its name.
    for (const auto& line : LastLineTrace()) EXPECT_NE(line.rfind("Info type", 0), 0u) << type << ": " << line;
  }
  const World& after = e().world;
  EXPECT_EQ(after.PlayerSlot, before.PlayerSlot);
  EXPECT_EQ(after.Chaines, before.Chaines);
  for (int32_t s = 1; s <= World::kSlots; ++s) {
    const auto i = static_cast<std::size_t>(s);
    EXPECT_EQ(after.CreaturesTab[i].Id, before.CreaturesTab[i].Id);
    EXPECT_EQ(after.CreaturesTab[i].HP, before.CreaturesTab[i].HP);
    EXPECT_EQ(after.CreaturesTab[i].LastUpdate, before.CreaturesTab[i].LastUpdate);
  }
}

TEST_F(RecordTest, EveryBranchTracesItsName) {
  struct Case {
    int32_t type;
    const char* line;
  } cases[] = {{1, "Info type 1"},     {2, "Info type 2"},   {3, "Info type 3"},     {4, "Info type 4,7,9"},
               {5, "Info type 5"},     {6, "Info type 6"},   {7, "Info type 4,7,9"}, {8, "Info type 8"},
               {9, "Info type 4,7,9"}, {11, "Info type 11"}, {12, "Info type 12"},   {14, "Info type 14"}};
  for (const auto& k : cases) {
    SendRaw(k.type, std::vector<int32_t>(70, 1));
    const auto trace = LastLineTraceWithoutDecode();
    const auto at = std::find(trace.begin(), trace.end(), "EnregistrerInfo");
    ASSERT_NE(at, trace.end()) << k.type;
    ASSERT_NE(at + 1, trace.end()) << k.type;
    EXPECT_EQ(*(at + 1), k.line) << k.type;
  }
}

TEST_F(RecordTest, RecordsShorterThanTheirLayoutReadOnWithoutHarm) {
  // Every type with payloads of every length from 0 to 70 digits of any
  // value: the record reads the zeroed checksum and unfilled digits beyond,
  // and nothing outside a table is touched.
  for (int32_t type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14}) {
    // Eleven lengths, three digit values and twelve types make 396 lines on a single engine, so
    // later records also work on whatever the earlier ones left behind.
    for (int32_t size = 0; size <= 70; size += 7) {
      // 0 gives empty ids and counts, 1 sets the flags that accept only 1, and 85 is the largest
      // digit, which pushes counts and indexes beyond their tables.
      for (int32_t value : {0, 1, 85}) {
        SendRaw(type, std::vector<int32_t>(static_cast<std::size_t>(size), value));
      }
    }
  }
  // Slot 0 is allowed because it stands for "none"; anything else must be a real slot, since these
  // numbers are later used as indexes.
  const auto in_table = [](int32_t slot) { return slot >= 0 && slot <= World::kSlots; };
  EXPECT_TRUE(in_table(e().world.PlayerSlot));
  EXPECT_TRUE(in_table(e().world.CurrentTargetSlot));
  for (int32_t s = 1; s <= World::kSlots; ++s) {
    const TCreature& c = e().world.CreaturesTab[static_cast<std::size_t>(s)];
    EXPECT_TRUE(in_table(c.TargetSlot)) << s;
    EXPECT_TRUE(in_table(c.PetSlot)) << s;
  }
}

TEST_F(RecordTest, AShortPlayerStatusKeepsWhatItCarried) {
  // Only the id and the health: power then reads the zeroed checksum digits.
  std::vector<int32_t> payload;
  // In radix 86 the id 7 becomes the digits 0, 7, and the health 1000 becomes 0, 11, 54, as 11 ×
  // 86 + 54 = 1000.
  AppendNumber(payload, kRadix, 7, 2);
  AppendNumber(payload, kRadix, 1000, 3);
  SendRaw(3, payload);
  EXPECT_EQ(e().world.PlayerSlot, SlotOf(7));
  EXPECT_EQ(Creature(7).HP, 1000);
  EXPECT_EQ(Creature(7).Mana, 0);
}

}  // namespace
}  // namespace pellam::testing
