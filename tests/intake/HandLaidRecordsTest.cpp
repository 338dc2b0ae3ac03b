// Records written out digit by digit in radix 86, laid out by hand from the
// record formats and not from the layout table that the library reads by and
// the encoder writes by: with one table behind both, a round trip would agree
// with itself, so these sequences pin the table down. Each is fed as a real
// line and decoded by the library, and is also what the encoder must write
// for the same typed record. Neighbouring fields carry different digits and
// wide fields a non-zero high digit, so that a field read one digit early or
// late, or in the wrong width, shows in some value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intake/RecordFixture.h"
#include "support/Cp1252.h"

namespace pellam::testing {
namespace {

using namespace pellam::encoder;
using Digits = std::vector<int32_t>;

// Concatenates the fields of a hand-written sequence.
Digits Join(std::initializer_list<Digits> fields) {
  Digits out;
  for (const Digits& f : fields) out.insert(out.end(), f.begin(), f.end());
  return out;
}

// Each record is written by hand, a field a line with what it means: the
// fields' comments stand in one column.
// clang-format off
class HandLaidRecord : public RecordTest {
 protected:
  // Sends the digits as the payload of a line of `type` and checks that the
  // encoder writes the same digits for `record`.
  template <class Record>
  void SendAndCompare(int32_t type, const Digits& digits, const Record& record) {
    EXPECT_EQ(Payload(kRadix, record), digits) << "the encoder's layout of type " << type;
    EXPECT_EQ(TypeOf(record), type);
    SendRaw(type, digits);
    ASSERT_EQ(e().intake.BadChecksumCount, 0);
  }

  // A creature already in the table, for slot fields to name.
  TCreature& Place(int32_t slot, int32_t id) {
    TCreature& c = e().world.CreaturesTab[static_cast<std::size_t>(slot)];
    c.Id = id;
    return c;
  }
};

TEST_F(HandLaidRecord, PlayerProfile) {
  const Digits digits = Join({
      {0, 7},              // id 7
      {1, 4},              // class: text 90
      {2, 3},              // race: text 175
      {40},                // level
      {0, 17, 38},         // max health 1500
      {3},                 // power kind 3
      {0, 10, 40},         // max power 900
      {0, 0, 16, 59, 36},  // value A 123446
      {1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1, 12},  // values 87..98
      {0, 0, 50, 21},      // value B 4321
      {0, 1, 30, 5},       // value C 9981
      {0, 22},             // profile text 22
      {3, 1},              // zone: text 259
      {2},                 // dead (non-zero)
  });
  ASSERT_EQ(digits.size(), 56u);
  PlayerProfile r;
  r.id = 7;
  r.class_text = 90;
  r.race_text = 175;
  r.level = 40;
  r.max_hp = 1500;
  r.power_kind = 3;
  r.max_power = 900;
  r.profile_a = 123446;
  for (int i = 0; i < 12; ++i) r.profile_values[static_cast<std::size_t>(i)] = 87 + i;
  r.profile_b = 4321;
  r.profile_c = 9981;
  r.profile_text = 22;
  r.zone_text = 259;
  r.is_dead = 2;
  SendAndCompare(1, digits, r);

  const TCreature& c = Creature(7);
  EXPECT_EQ(c.Name, "T7");
  EXPECT_EQ(c.ClassName, "T90");
  EXPECT_EQ(c.RaceName, "T175");
  EXPECT_EQ(c.Level, 40);
  EXPECT_EQ(c.MaxHP, 1500);
  EXPECT_EQ(c.PowerType, 3);
  EXPECT_EQ(c.MaxMana, 900);
  EXPECT_EQ(c.ProfileA, 123446);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(c.ProfileValues[static_cast<std::size_t>(i)], 86 + i) << "value " << i;
  EXPECT_EQ(c.ProfileB, 4321);
  EXPECT_EQ(c.ProfileC, 9981);
  EXPECT_EQ(c.ProfileText, "T22");
  EXPECT_EQ(c.Zone, "T259");
  EXPECT_TRUE(c.IsDead);
}

TEST_F(HandLaidRecord, KeyBindings) {
  const Digits digits = Join({
      {0, 7},        // id 7
      {0, 10},       // first binding number 10
      {0, 3, 0, 4},  // binding 10: 3, 4
      {1, 0, 0, 9},  // binding 11: 86, 9
      {0, 5, 0, 0},  // a pair holding 0 ends the record
  });
  Bindings r;
  r.id = 7;
  r.start = 10;
  r.pairs = {{3, 4}, {86, 9}, {5, 0}};
  SendAndCompare(2, digits, r);

  const TCreature& c = Creature(7);
  EXPECT_EQ(c.Bindings[10].PairA, 3);
  EXPECT_EQ(c.Bindings[10].PairB, 4);
  EXPECT_EQ(c.Bindings[11].PairA, 86);
  EXPECT_EQ(c.Bindings[11].PairB, 9);
  EXPECT_EQ(c.Bindings[12].PairA, 0);
  EXPECT_EQ(c.Bindings[12].PairB, 0);
}

TEST_F(HandLaidRecord, PlayerStatus) {
  Place(5, 55);
  const Digits digits = Join({
      {0, 7},                                    // id 7
      {0, 14, 35},                               // health 1239
      {0, 9, 25},                                // power 799
      {3},                                       // combo points
      {2},                                       // flag A (non-zero)
      {0},                                       // flag B
      {1},                                       // in combat
      {0, 30}, {0, 31}, {1, 2, 3, 4, 5}, {0, 0, 0, 2, 1},  // cast: text 30, rank 31, 55995465, 173
      {0, 0}, {0, 8}, {0, 0, 0, 0, 9}, {0, 0, 0, 0, 7},    // no channel
      {0, 47, 39},                               // x 4081
      {0, 48, 84},                               // y 4212
      {0, 55},                                   // target: creature 55
      {1},                                       // flag C (one)
      {2},                                       // shooting: 2 is not one
      {1},                                       // out of range
      {0},                                       // turn requested
      {1},                                       // too close
      {0, 1, 2},                                 // corpse x 88
      {0, 2, 1},                                 // corpse y 173
  });
  ASSERT_EQ(digits.size(), 59u);
  PlayerStatus r;
  r.id = 7;
  r.hp = 1239;
  r.power = 799;
  r.combo_points = 3;
  r.flag_a = 2;
  r.in_combat = 1;
  r.cast.cast_spell = 30;
  r.cast.cast_rank = 31;
  r.cast.cast_value1 = 55995465;
  r.cast.cast_value2 = 173;
  r.cast.channel_rank = 8;
  r.cast.channel_value1 = 9;
  r.cast.channel_value2 = 7;
  r.x = 4081;
  r.y = 4212;
  r.target_id = 55;
  r.flag_c = 1;
  r.shooting = 2;
  r.out_of_range = 1;
  r.too_close = 1;
  r.corpse_x = 88;
  r.corpse_y = 173;
  SendAndCompare(3, digits, r);

  EXPECT_EQ(e().world.PlayerSlot, SlotOf(7));
  const TCreature& c = Creature(7);
  EXPECT_EQ(c.HP, 1239);
  EXPECT_EQ(c.Mana, 799);
  EXPECT_EQ(c.ComboPoints, 3);
  EXPECT_TRUE(c.StatusFlagA);
  EXPECT_FALSE(c.StatusFlagB);
  EXPECT_TRUE(c.InCombat);
  EXPECT_EQ(c.CurrentSpell.Name, "T30");
  EXPECT_EQ(c.CurrentSpell.Rank, "T31");
  EXPECT_TRUE(c.Casting);
  EXPECT_FALSE(c.Channeling);
  EXPECT_EQ(c.CastStart, 55995465);
  EXPECT_EQ(c.CastEnd, 173);
  EXPECT_EQ(c.X, 4081);
  EXPECT_EQ(c.Y, 4212);
  EXPECT_EQ(c.TargetSlot, 5);
  EXPECT_TRUE(c.StatusFlagC);
  EXPECT_FALSE(c.Shooting);
  EXPECT_TRUE(c.OutOfRange);
  EXPECT_FALSE(c.TurnRequested);
  EXPECT_TRUE(c.TooClose);
  EXPECT_EQ(c.CorpseX, 88);
  EXPECT_EQ(c.CorpseY, 173);
  EXPECT_TRUE(LastLineTraced("Pos : 4081 , 4212"));
}

TEST_F(HandLaidRecord, AurasOfACreature) {
  for (int32_t type : {4, 7, 9}) {
    Reset();
    const Digits digits = Join({
        {0, 7},          // id 7
        {2},             // two buffs
        {0, 40}, {0, 41},  // text 40, rank 41
        {1, 0}, {0, 0},    // text 86, rank 0 (keeps the slot's rank)
        {1},             // one debuff
        {0, 50}, {6},    // text 50, rank 6
    });
    Auras r;
    r.type = type;
    r.id = 7;
    r.buffs = {{40, 41}, {86, 0}};
    r.debuffs = {{50, 6}};
    SendAndCompare(type, digits, r);

    const TCreature& c = Creature(7);
    EXPECT_EQ(c.Buffs[1].Spell.Name, "T40") << type;
    EXPECT_EQ(c.Buffs[1].Spell.Rank, "T41") << type;
    EXPECT_EQ(c.Buffs[2].Spell.Name, "T86") << type;
    EXPECT_EQ(c.Buffs[2].Spell.Rank, "") << type;
    EXPECT_EQ(c.Buffs[3].Spell.Name, "") << type;
    EXPECT_EQ(c.Debuffs[1].Spell.Name, "T50") << type;
    EXPECT_EQ(c.Debuffs[1].Spell.Rank, "6") << type;
    EXPECT_EQ(c.Debuffs[2].Spell.Name, "") << type;
    EXPECT_TRUE(LastLineTraced("Buffs T7 B T40 B T86 D T50")) << type;
  }
}

TEST_F(HandLaidRecord, TargetStatus) {
  Place(3, 9);
  const Digits digits = Join({
      {0, 55},                                             // id 55
      {0, 70},                                             // health 70
      {1, 14},                                             // max health 100
      {0, 40},                                             // power 40
      {0, 9},                                              // target: creature 9
      {4},                                                 // in combat (non-zero)
      {0, 0}, {0, 5}, {0, 0, 0, 0, 6}, {0, 0, 0, 0, 7},    // no cast
      {0, 32}, {0, 33}, {0, 0, 1, 0, 0}, {0, 0, 2, 0, 0},  // channel: text 32, rank 33, 7396, 14792
      {1},                                                 // drop the target
  });
  ASSERT_EQ(digits.size(), 40u);
  TargetStatus r;
  r.id = 55;
  r.hp = 70;
  r.max_hp = 100;
  r.power = 40;
  r.target_id = 9;
  r.in_combat = 4;
  r.cast.cast_rank = 5;
  r.cast.cast_value1 = 6;
  r.cast.cast_value2 = 7;
  r.cast.channel_spell = 32;
  r.cast.channel_rank = 33;
  r.cast.channel_value1 = 7396;
  r.cast.channel_value2 = 14792;
  r.drop_target = 1;
  SendAndCompare(5, digits, r);

  EXPECT_EQ(e().world.CurrentTargetSlot, SlotOf(55));
  const TCreature& c = Creature(55);
  EXPECT_EQ(c.HP, 70);
  EXPECT_EQ(c.MaxHP, 100);
  EXPECT_EQ(c.Mana, 40);
  EXPECT_EQ(c.TargetSlot, 3);
  EXPECT_TRUE(c.InCombat);
  EXPECT_EQ(c.CurrentSpell.Name, "T32");
  EXPECT_EQ(c.CurrentSpell.Rank, "T33");
  EXPECT_TRUE(c.Channeling);
  EXPECT_EQ(c.CastStart, 7396);
  EXPECT_EQ(c.CastEnd, 14792);
  EXPECT_TRUE(c.DropTarget);
  EXPECT_TRUE(LastLineTraced("cbt: -1HP: 70Mana: 40spell: T32"));
}

TEST_F(HandLaidRecord, StringChunk) {
  const Digits digits = Join({
      {1, 1},                    // entry 87
      {1},                       // chunk 1
      {1},                       // of 1
      {0, 65}, {0, 66}, {2, 47},  // A, B, code 219; the zeroed checksum ends the chunk
  });
  StringChunk r;
  r.index = 87;
  r.bytes = "AB\xDB";
  SendAndCompare(6, digits, r);
  EXPECT_EQ(e().world.Chaines[87], "AB\xDB");
}

TEST_F(HandLaidRecord, PetStatus) {
  Place(4, 7);
  e().world.PlayerSlot = 4;
  const Digits digits = Join({
      {0, 60},                                             // id 60
      {0, 3, 42},                                          // health 300
      {0, 4, 56},                                          // max health 400
      {0, 0, 50},                                          // power 50
      {0, 1, 14},                                          // max power 100
      {0, 7},                                              // target: creature 7
      {1},                                                 // in combat
      {0, 30}, {0, 31}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 2},  // cast: text 30, rank 31, 1, 2
      {0, 32}, {0, 33}, {0, 0, 0, 0, 3}, {0, 0, 0, 0, 4},  // channel: text 32, rank 33, 3, 4 (wins)
      {2},                                                 // happiness
  });
  ASSERT_EQ(digits.size(), 46u);
  PetStatus r;
  r.id = 60;
  r.hp = 300;
  r.max_hp = 400;
  r.power = 50;
  r.max_power = 100;
  r.target_id = 7;
  r.in_combat = 1;
  r.cast = CastBlock{30, 31, 1, 2, 32, 33, 3, 4};
  r.happiness = 2;
  SendAndCompare(8, digits, r);

  EXPECT_EQ(Creature(7).PetSlot, SlotOf(60));
  const TCreature& c = Creature(60);
  EXPECT_EQ(c.HP, 300);
  EXPECT_EQ(c.MaxHP, 400);
  EXPECT_EQ(c.Mana, 50);
  EXPECT_EQ(c.MaxMana, 100);
  EXPECT_EQ(c.TargetSlot, 4);
  EXPECT_TRUE(c.InCombat);
  EXPECT_EQ(c.CurrentSpell.Name, "T32");
  EXPECT_EQ(c.CurrentSpell.Rank, "T33");
  EXPECT_FALSE(c.Casting);
  EXPECT_TRUE(c.Channeling);
  EXPECT_EQ(c.CastStart, 3);
  EXPECT_EQ(c.CastEnd, 4);
  EXPECT_EQ(c.PetHappiness, 2);
}

TEST_F(HandLaidRecord, InventoryAndLootPoint) {
  Place(4, 7);
  e().world.PlayerSlot = 4;
  const Digits digits = Join({
      {0},      // soul shards
      {1},      // ranged slot equipped
      {0},      // healthstones
      {2},      // mana gems
      {5, 70},  // loot x 500
      {3, 42},  // loot row 300 from the bottom
  });
  Inventory r;
  r.ranged_equipped = 1;
  r.mana_gems = 2;
  r.loot_x = 500;
  r.loot_n = 300;
  SendAndCompare(11, digits, r);

  const TCreature& p = Creature(7);
  EXPECT_EQ(p.BagItems[1].Name, "Fragment d'âme"_w);
  EXPECT_EQ(p.BagItems[1].Count, 0);
  EXPECT_EQ(p.EquippedItems[18].Equipped, 1);
  EXPECT_EQ(p.BagItems[2].Count, 0);
  EXPECT_EQ(p.BagItems[3].Count, 2);
  EXPECT_EQ(e().world.LootClickX, 500);
  EXPECT_EQ(e().world.LootClickY, 477);
}

TEST_F(HandLaidRecord, PartyMember) {
  const Digits digits = Join({
      {0, 33},                                              // id 33
      {2},                                                  // position
      {0, 1, 14},                                           // health 100
      {0, 2, 28},                                           // max health 200
      {0, 0, 30},                                           // power 30
      {0, 0, 60},                                           // max power 60
      {1},                                                  // in combat
      {0, 44}, {0, 45}, {0, 0, 3, 2, 1}, {0, 0, 0, 0, 0},   // cast: text 44, rank 45, 22361, 0
      {0, 0}, {0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},     // no channel
      {0, 58, 12},                                          // x 5000
      {0, 69, 66},                                          // y 6000
  });
  ASSERT_EQ(digits.size(), 50u);
  PartyMember r;
  r.id = 33;
  r.position = 2;
  r.hp = 100;
  r.max_hp = 200;
  r.power = 30;
  r.max_power = 60;
  r.in_combat = 1;
  r.cast.cast_spell = 44;
  r.cast.cast_rank = 45;
  r.cast.cast_value1 = 22361;
  r.x = 5000;
  r.y = 6000;
  SendAndCompare(12, digits, r);

  const TCreature& c = Creature(33);
  EXPECT_EQ(c.PartyIndex, 2);
  EXPECT_EQ(c.HP, 100);
  EXPECT_EQ(c.MaxHP, 200);
  EXPECT_EQ(c.Mana, 30);
  EXPECT_EQ(c.MaxMana, 60);
  EXPECT_TRUE(c.InCombat);
  EXPECT_EQ(c.CurrentSpell.Name, "T44");
  EXPECT_EQ(c.CurrentSpell.Rank, "T45");
  EXPECT_TRUE(c.Casting);
  EXPECT_EQ(c.CastStart, 22361);
  EXPECT_EQ(c.CastEnd, 0);
  EXPECT_EQ(c.X, 5000);
  EXPECT_EQ(c.Y, 6000);
}

TEST_F(HandLaidRecord, FillerIsSeventySingleDigits) {
  Digits digits;
  for (int32_t d = 1; d <= 70; ++d) digits.push_back(d);
  Filler r;
  for (std::size_t i = 0; i < r.digits.size(); ++i) r.digits[i] = static_cast<int32_t>(i) + 1;
  SendAndCompare(14, digits, r);
  // Each digit is read on its own, and nothing after the payload.
  std::vector<std::string> sizes;
  for (const auto& line : LastLineTrace()) {
    if (line.rfind("Size : ", 0) == 0) sizes.push_back(line);
  }
  EXPECT_EQ(sizes, std::vector<std::string>(70, "Size : 1"));
  EXPECT_EQ(e().intake.CurInfoPos, 74);
}

// clang-format on
}  // namespace
}  // namespace pellam::testing
