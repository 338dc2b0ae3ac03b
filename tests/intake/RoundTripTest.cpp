// Round trip: random records of every type are encoded as the add-on draws
// them, fed through SaisieInfo, and the model is compared after every line
// with what each record leaves there, written out here field by field from
// the record layouts: Level is set once, the sticky flags are never cleared
// by a record, a zero aura index keeps the old text, the loot row is cut
// toward zero, the target's cast rank 0 keeps the old rank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "intake/RecordFixture.h"
#include "support/Cp1252.h"

namespace pellam::testing {
namespace {

using namespace pellam::encoder;

constexpr int32_t kPlayerId = 7;
constexpr int32_t kPetId = 8;
constexpr int32_t kUnknownId = 3000;  // never claimed: a slot field of it names nobody
// ChunkRecords overwrites these entries, while Text() keeps expecting T(index) for 1 to kTexts and
// an empty string elsewhere. They must therefore stay outside both ranges TextIndex() draws from.
constexpr int32_t kChunkIndexes[] = {1001, 1002, 1003};

class RoundTrip : public RecordTest {
 protected:
  std::mt19937 rng;

  // The generator's sequence is fixed by the standard but the distribution's mapping is not, so a
  // seed replays the same records only with the same standard library.
  int32_t Uniform(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); }
  int64_t Uniform64(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); }
  bool Chance(int percent) { return Uniform(1, 100) <= percent; }

  int32_t Digit() { return Uniform(0, 85); }
  // The value 2 is drawn on purpose: it tells a flag read as "not zero" from one read as "equal to
  // 1", and the records use both.
  int32_t FlagDigit() { return Chance(60) ? Uniform(0, 2) : Digit(); }
  int32_t Width(int digits) {
    int64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= kRadix;
    // The limit is built in 64 bits because five digits can pass int32_t: with 86 values per
    // digit, 86^5 is 4704270176, so the draw is capped at 2147483647.
    return static_cast<int32_t>(Uniform64(0, std::min<int64_t>(limit - 1, 2147483647)));
  }
  // A text index: mostly a known text, sometimes 0 or one past the table.
  int32_t TextIndex() {
    const int32_t r = Uniform(1, 100);
    if (r <= 15) return 0;
    if (r <= 25) return Uniform(5001, 7395);
    return Uniform(1, kTexts);
  }
  // A small pool shared by the record types, so that later records often hit a creature that
  // another type has already filled in.
  int32_t CreatureId() {
    static const int32_t ids[] = {kPlayerId, kPetId, 20, 21, 22, 23, 24, 25, 40, 41, 42, 50, 51, 52, 53};
    return ids[Uniform(0, static_cast<int32_t>(std::size(ids)) - 1)];
  }
  int32_t SlotFieldId() { return Chance(20) ? kUnknownId : CreatureId(); }

  // A spell index is also 0 in 15 of 100 draws of TextIndex(), so the cast is absent in 57.5 % of
  // blocks and the channel in 66 %. Both are absent in about 38 % and both present in about 14 %,
  // which reaches every path of ApplyCast().
  CastBlock RandomCast() {
    CastBlock b;
    b.cast_spell = Chance(50) ? 0 : TextIndex();
    b.cast_rank = TextIndex();
    b.cast_value1 = Width(5);
    b.cast_value2 = Width(5);
    b.channel_spell = Chance(60) ? 0 : TextIndex();
    b.channel_rank = TextIndex();
    b.channel_value1 = Width(5);
    b.channel_value2 = Width(5);
    return b;
  }

  // ---- the expected model ----
  std::map<int32_t, TCreature> expected;  // by id
  std::map<int32_t, int32_t> slot_of;     // by id, in order of first claim
  // Slots are numbered from 1, so 0 stands for "no slot" here, in target_slot and in SlotField().
  int32_t player_slot = 0;
  int32_t target_slot = 0;
  double acquired = 0;
  int32_t loot_x = 0;
  // Same value as the loot formula gives for a row of 0.
  int32_t loot_y = 768;
  bool loot_ready = false;
  std::map<int32_t, std::string> chunk_texts;

  std::string Text(int32_t index) { return index >= 1 && index <= kTexts ? T(index) : std::string(); }
  int32_t SlotField(int32_t id) {
    const auto it = slot_of.find(id);
    return it == slot_of.end() ? 0 : it->second;
  }
  // Stands for what each record carrying an id does first: a new id takes the next slot with a
  // default creature, a known one keeps its fields, and both get their id, time and name
  // refreshed. The name is the text whose index is the creature's id.
  TCreature& Claim(int32_t id) {
    if (!slot_of.count(id)) {
      // The right side of an assignment is evaluated first, so size() does not yet count the new
      // key: the first id gets slot 1, the second slot 2.
      slot_of[id] = static_cast<int32_t>(slot_of.size()) + 1;
      TCreature fresh;
      expected[id] = fresh;
    }
    TCreature& c = expected[id];
    c.Id = id;
    c.LastUpdate = e().Now();
    c.Name = Text(id);
    return c;
  }
  // Returns null until a status record has set player_slot, since no claimed slot is 0. Callers
  // must then leave the player's fields out of the expectation.
  TCreature* ExpectedPlayer() {
    for (auto& [id, slot] : slot_of) {
      if (slot == player_slot) return &expected[id];
    }
    return nullptr;
  }
  // The channel is applied after the cast, so with both present the channel's name, flags and
  // times remain. With zero_rank_keeps, a channel rank of 0 then leaves the rank the cast has just
  // written, not the one from before the record.
  void ApplyCast(TCreature& c, const CastBlock& b, bool zero_rank_keeps) {
    const auto rank = [&](int32_t index) {
      // Only index 0 keeps the old rank. An index past the table, such as 5001, still replaces it
      // with an empty string.
      if (!(zero_rank_keeps && index == 0)) c.CurrentSpell.Rank = Text(index);
    };
    if (b.cast_spell != 0) {
      c.CurrentSpell.Name = Text(b.cast_spell);
      c.Casting = true;
      c.Channeling = false;
      rank(b.cast_rank);
      c.CastStart = static_cast<int32_t>(b.cast_value1);
      c.CastEnd = static_cast<int32_t>(b.cast_value2);
    }
    if (b.channel_spell != 0) {
      c.CurrentSpell.Name = Text(b.channel_spell);
      c.Casting = false;
      c.Channeling = true;
      rank(b.channel_rank);
      c.CastStart = static_cast<int32_t>(b.channel_value1);
      c.CastEnd = static_cast<int32_t>(b.channel_value2);
    }
    // Tests the indexes, not the texts: a spell index past the table gives an empty name but still
    // counts as casting. This reset clears the rank too, even when zero_rank_keeps is set.
    if (b.cast_spell == 0 && b.channel_spell == 0) {
      c.CurrentSpell = TSpell{};
      c.Casting = c.Channeling = false;
      c.CastStart = c.CastEnd = 0;
    }
  }

  // ---- one random record of each type, sent and applied to the expectation ----
  void ProfileRecord() {
    PlayerProfile r;
    r.id = Chance(70) ? kPlayerId : CreatureId();
    r.class_text = TextIndex();
    r.race_text = TextIndex();
    r.level = Chance(50) ? 0 : Digit();
    r.max_hp = Width(3);
    r.power_kind = Chance(70) ? Uniform(0, 4) : Digit();
    r.max_power = Width(3);
    r.profile_a = Width(5);
    for (auto& v : r.profile_values) v = Width(2);
    r.profile_b = Width(4);
    r.profile_c = Width(4);
    r.profile_text = TextIndex();
    r.zone_text = Uniform(1, 3);
    r.is_dead = FlagDigit();
    Send(r);
    TCreature& c = Claim(r.id);
    c.ClassName = Text(r.class_text);
    c.RaceName = Text(r.race_text);
    if (c.Level == 0) c.Level = r.level;
    c.MaxHP = r.max_hp;
    c.PowerType = static_cast<uint8_t>(r.power_kind >= 1 && r.power_kind <= 3 ? r.power_kind : 0);
    c.MaxMana = r.max_power;
    c.ProfileA = static_cast<int32_t>(r.profile_a);
    for (int i = 0; i < 12; ++i)
      c.ProfileValues[static_cast<std::size_t>(i + 1)] = r.profile_values[static_cast<std::size_t>(i)];
    c.ProfileB = r.profile_b;
    c.ProfileC = r.profile_c;
    c.ProfileText = Text(r.profile_text);
    c.Zone = Text(r.zone_text);
    c.IsDead = r.is_dead != 0;
  }

  void BindingsRecord() {
    Bindings r;
    r.id = CreatureId();
    // The range runs past both ends of the table's 1 to 250, so that runs of pairs cross each
    // edge.
    r.start = Chance(90) ? Uniform(0, 260) : Width(2);
    const int32_t pairs = Uniform(0, 16);
    for (int32_t i = 0; i < pairs; ++i) {
      r.pairs.push_back({Chance(5) ? 0 : Uniform(1, 7395), Chance(5) ? 0 : Uniform(1, 7395)});
    }
    Send(r);
    TCreature& c = Claim(r.id);
    for (std::size_t i = 0; i < r.pairs.size(); ++i) {
      const auto [a, b] = r.pairs[i];
      // A zero in either half ends the list: the pairs after it are not applied, even when they
      // are complete.
      if (a == 0 || b == 0) break;
      const int64_t k = r.start + static_cast<int64_t>(i);
      // Pairs outside the table are skipped without ending the run: from start 248, four pairs
      // fill 248, 249 and 250 and the fourth is dropped; from start 0, the second pair lands in 1.
      // The two halves are stored in swapped order.
      if (k >= 1 && k <= 250) c.Bindings[static_cast<std::size_t>(k)] = TBinding{b, a};
    }
  }

  void StatusRecord() {
    PlayerStatus r;
    r.id = kPlayerId;
    r.hp = Width(3);
    r.power = Width(3);
    r.combo_points = Digit();
    r.flag_a = FlagDigit();
    r.flag_b = FlagDigit();
    r.in_combat = FlagDigit();
    r.cast = RandomCast();
    r.x = Width(3);
    r.y = Width(3);
    r.target_id = SlotFieldId();
    r.flag_c = FlagDigit();
    r.shooting = FlagDigit();
    r.out_of_range = Chance(15) ? 1 : FlagDigit();
    r.turn_requested = Chance(15) ? 1 : FlagDigit();
    r.too_close = Chance(15) ? 1 : FlagDigit();
    r.corpse_x = Width(3);
    r.corpse_y = Width(3);
    // The slot field is looked up before the record claims anything new.
    const int32_t target = SlotField(r.target_id);
    Send(r);
    TCreature& c = Claim(r.id);
    player_slot = slot_of[r.id];
    c.HP = r.hp;
    c.Mana = r.power;
    c.ComboPoints = r.combo_points;
    c.StatusFlagA = r.flag_a != 0;
    c.StatusFlagB = r.flag_b != 0;
    c.InCombat = r.in_combat != 0;
    ApplyCast(c, r.cast, false);
    c.X = r.x;
    c.Y = r.y;
    // A record that names its own creature is the one case where the early lookup is not enough:
    // on a first claim it gave 0, but the expected value is the slot just taken.
    c.TargetSlot = r.target_id == r.id ? slot_of[r.id] : target;
    c.StatusFlagC = r.flag_c == 1;
    c.Shooting = r.shooting == 1;
    // Only a 1 raises these three flags. A 0 or a 2 leaves them as they were, so once raised they
    // stay up until the next Reset().
    c.OutOfRange = c.OutOfRange || r.out_of_range == 1;
    c.TurnRequested = c.TurnRequested || r.turn_requested == 1;
    c.TooClose = c.TooClose || r.too_close == 1;
    c.CorpseX = r.corpse_x;
    c.CorpseY = r.corpse_y;
  }

  void AuraRecord() {
    Auras r;
    // The three type numbers share one layout and must have the same effect on the model.
    r.type = std::array<int32_t, 3>{4, 7, 9}[static_cast<std::size_t>(Uniform(0, 2))];
    r.id = CreatureId();
    const int32_t nb = Uniform(0, 16);
    // Buffs and debuffs together never pass 16. One draw in five is held to at most 9 debuffs, to
    // hit the limit of the trace line checked below more often: 8 must not trace it, 9 must.
    const int32_t nd = Chance(20) ? Uniform(0, std::min(9, 16 - nb)) : Uniform(0, 16 - nb);
    for (int32_t k = 0; k < nb; ++k) r.buffs.push_back({TextIndex(), TextIndex()});
    for (int32_t k = 0; k < nd; ++k) r.debuffs.push_back({TextIndex(), Digit()});
    Send(r);
    EXPECT_EQ(LastLineTraced("NOMBRE DE DEBUFF > 8"), nd > 8);
    TCreature& c = Claim(r.id);
    // All 16 places of both lists are rewritten: those past the record's count are emptied, and
    // each debuff place is marked as a debuff even when empty.
    for (int32_t k = 1; k <= 16; ++k) {
      TBuff& buff = c.Buffs[static_cast<std::size_t>(k)];
      buff.IsDebuff = false;
      if (k <= nb) {
        const AuraEntry& in = r.buffs[static_cast<std::size_t>(k - 1)];
        if (in.name != 0) buff.Spell.Name = Text(in.name);
        if (in.rank != 0) buff.Spell.Rank = Text(in.rank);
      } else {
        buff.Spell = TSpell{};
      }
      TBuff& debuff = c.Debuffs[static_cast<std::size_t>(k)];
      debuff.IsDebuff = true;
      if (k <= nd) {
        const AuraEntry& in = r.debuffs[static_cast<std::size_t>(k - 1)];
        if (in.name != 0) debuff.Spell.Name = Text(in.name);
        // Unlike a buff's rank, a debuff's second number is no text index: it is written in
        // decimal, and 0 gives "0" rather than keeping the old text.
        debuff.Spell.Rank = std::to_string(in.rank);
      } else {
        debuff.Spell = TSpell{};
      }
    }
  }

  void TargetRecord() {
    TargetStatus r;
    r.id = CreatureId();
    r.hp = Width(2);
    r.max_hp = Width(2);
    r.power = Width(2);
    r.target_id = SlotFieldId();
    r.in_combat = FlagDigit();
    r.cast = RandomCast();
    r.drop_target = FlagDigit();
    // Must be read before Claim() adds the id. The acquisition time moves only when the creature
    // was unknown to every earlier record; going back to a known one changes target_slot alone.
    const bool is_new = !slot_of.count(r.id);
    const int32_t target = SlotField(r.target_id);
    Send(r);
    TCreature& c = Claim(r.id);
    if (is_new) acquired = e().Now();
    target_slot = slot_of[r.id];
    c.HP = r.hp;
    c.MaxHP = r.max_hp;
    c.Mana = r.power;
    c.TargetSlot = r.target_id == r.id ? slot_of[r.id] : target;
    c.InCombat = r.in_combat != 0;
    ApplyCast(c, r.cast, true);
    c.DropTarget = r.drop_target == 1;
  }

  void ChunkRecords() {
    const int32_t index = kChunkIndexes[Uniform(0, 2)];
    std::string text;
    const int32_t length = Uniform(0, 200);
    // Bytes start at 1, so the text never holds a NUL, but it does hold line breaks and bytes
    // above 127.
    for (int32_t i = 0; i < length; ++i) text.push_back(static_cast<char>(Uniform(1, 255)));
    auto chunks = ChunksOf(index, text);
    // The chunks before the last may come in any order; the last comes last.
    std::shuffle(chunks.begin(), chunks.end() - 1, rng);
    for (const auto& c : chunks) Send(c);
    chunk_texts[index] = text;
  }

  void PetRecord() {
    PetStatus r;
    r.id = kPetId;
    r.hp = Width(3);
    r.max_hp = Width(3);
    r.power = Width(3);
    r.max_power = Width(3);
    r.target_id = SlotFieldId();
    r.in_combat = FlagDigit();
    r.cast = RandomCast();
    r.happiness = Digit();
    const int32_t target = SlotField(r.target_id);
    Send(r);
    TCreature& c = Claim(r.id);
    // The link is written on the player, not on the pet. Before the first status record there is
    // no player to hold it, and a later pet record has to set it.
    if (TCreature* player = ExpectedPlayer()) player->PetSlot = slot_of[r.id];
    c.HP = r.hp;
    c.MaxHP = r.max_hp;
    c.Mana = r.power;
    c.MaxMana = r.max_power;
    c.TargetSlot = r.target_id == r.id ? slot_of[r.id] : target;
    c.InCombat = r.in_combat != 0;
    ApplyCast(c, r.cast, false);
    c.PetHappiness = r.happiness;
  }

  void InventoryRecord() {
    Inventory r;
    r.soul_shards = Digit();
    r.ranged_equipped = Digit();
    r.healthstones = Digit();
    r.mana_gems = Digit();
    r.loot_x = Width(2);
    r.loot_n = Width(2);
    Send(r);
    // Without a player the item counts are expected to leave no trace, while the loot position
    // below is set all the same.
    if (TCreature* p = ExpectedPlayer()) {
      p->BagItems[1] = TItem{std::string("Fragment d'âme"_w), r.soul_shards, 0};
      p->EquippedItems[18].Equipped = r.ranged_equipped;
      p->BagItems[2] = TItem{"Pierre de soins", r.healthstones, 0};
      p->BagItems[3] = TItem{"Gemme de mana", r.mana_gems, 0};
    }
    loot_x = r.loot_x;
    // A row of 100 gives 768 - 96.744 = 671.256, so 671. A row of 1000 gives -199.44, so -199,
    // where rounding down would give -200.
    loot_y = static_cast<int32_t>(std::trunc(768.0 - r.loot_n * 0.96744));
    loot_ready = true;
  }

  void PartyRecord() {
    PartyMember r;
    r.id = CreatureId();
    r.position = Digit();
    r.hp = Width(3);
    r.max_hp = Width(3);
    r.power = Width(3);
    r.max_power = Width(3);
    r.in_combat = FlagDigit();
    r.cast = RandomCast();
    r.x = Width(3);
    r.y = Width(3);
    Send(r);
    TCreature& c = Claim(r.id);
    c.PartyIndex = r.position;
    c.HP = r.hp;
    c.MaxHP = r.max_hp;
    c.Mana = r.power;
    c.MaxMana = r.max_power;
    // Here only a 1 means in combat, whereas the status, target and pet records take any value but
    // 0.
    c.InCombat = r.in_combat == 1;
    ApplyCast(c, r.cast, false);
    c.X = r.x;
    c.Y = r.y;
  }

  void FillerRecord() {
    // Nothing is applied to the expectation, so the comparison that follows proves that a filler
    // changes no creature, not even its update time.
    Filler r;
    for (auto& d : r.digits) d = Digit();
    Send(r);
  }

  // ---- comparison ----
  static std::string Differences(const TCreature& want, const TCreature& got) {
    std::ostringstream out;
// Prints the member's own name when the two sides differ, so a failure lists every wrong field at
// once. A member added to the model is only checked once it is listed here.
#define PELLAM_CHECK_FIELD(field) \
  if (!(want.field == got.field)) out << " " #field;
    PELLAM_CHECK_FIELD(Id)
    PELLAM_CHECK_FIELD(Name)
    PELLAM_CHECK_FIELD(ClassName)
    PELLAM_CHECK_FIELD(RaceName)
    PELLAM_CHECK_FIELD(Level)
    PELLAM_CHECK_FIELD(ProfileA)
    PELLAM_CHECK_FIELD(PartyIndex)
    PELLAM_CHECK_FIELD(ProfileValues)
    PELLAM_CHECK_FIELD(ProfileB)
    PELLAM_CHECK_FIELD(ProfileC)
    PELLAM_CHECK_FIELD(ProfileText)
    PELLAM_CHECK_FIELD(Zone)
    PELLAM_CHECK_FIELD(X)
    PELLAM_CHECK_FIELD(Y)
    PELLAM_CHECK_FIELD(CorpseX)
    PELLAM_CHECK_FIELD(CorpseY)
    PELLAM_CHECK_FIELD(CurrentSpell.Name)
    PELLAM_CHECK_FIELD(CurrentSpell.Rank)
    PELLAM_CHECK_FIELD(Casting)
    PELLAM_CHECK_FIELD(Channeling)
    PELLAM_CHECK_FIELD(CastStart)
    PELLAM_CHECK_FIELD(CastEnd)
    PELLAM_CHECK_FIELD(PowerType)
    PELLAM_CHECK_FIELD(Mana)
    PELLAM_CHECK_FIELD(MaxMana)
    PELLAM_CHECK_FIELD(HP)
    PELLAM_CHECK_FIELD(MaxHP)
    PELLAM_CHECK_FIELD(InCombat)
    PELLAM_CHECK_FIELD(IsDead)
    PELLAM_CHECK_FIELD(StatusFlagA)
    PELLAM_CHECK_FIELD(StatusFlagB)
    PELLAM_CHECK_FIELD(ComboPoints)
    PELLAM_CHECK_FIELD(TargetSlot)
    PELLAM_CHECK_FIELD(PetSlot)
    PELLAM_CHECK_FIELD(StatusFlagC)
    PELLAM_CHECK_FIELD(Shooting)
    PELLAM_CHECK_FIELD(OutOfRange)
    PELLAM_CHECK_FIELD(TurnRequested)
    PELLAM_CHECK_FIELD(TooClose)
    PELLAM_CHECK_FIELD(DropTarget)
    PELLAM_CHECK_FIELD(LastUpdate)
    PELLAM_CHECK_FIELD(PetHappiness)
#undef PELLAM_CHECK_FIELD
    for (int i = 1; i <= 3; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (want.BagItems[k].Name != got.BagItems[k].Name || want.BagItems[k].Count != got.BagItems[k].Count) {
        out << " BagItems[" << i << "]";
      }
    }
    if (want.EquippedItems[18].Equipped != got.EquippedItems[18].Equipped) out << " EquippedItems[18]";
    for (int i = 1; i <= 16; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const auto same = [](const TBuff& a, const TBuff& b) {
        return a.IsDebuff == b.IsDebuff && a.Spell.Name == b.Spell.Name && a.Spell.Rank == b.Spell.Rank;
      };
      if (!same(want.Buffs[k], got.Buffs[k])) out << " Buffs[" << i << "]";
      if (!same(want.Debuffs[k], got.Debuffs[k])) out << " Debuffs[" << i << "]";
    }
    for (int i = 1; i <= 250; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (want.Bindings[k].PairA != got.Bindings[k].PairA || want.Bindings[k].PairB != got.Bindings[k].PairB) {
        out << " Bindings[" << i << "]";
      }
    }
    return out.str();
  }

  void Compare(const std::string& after) {
    const World& w = e().world;
    ASSERT_EQ(w.PlayerSlot, player_slot) << after;
    ASSERT_EQ(w.CurrentTargetSlot, target_slot) << after;
    ASSERT_DOUBLE_EQ(w.TargetAcquiredTime, acquired) << after;
    ASSERT_EQ(w.LootClickX, loot_x) << after;
    ASSERT_EQ(w.LootClickY, loot_y) << after;
    ASSERT_EQ(w.LootClickReady, loot_ready) << after;
    for (const auto& [id, slot] : slot_of) {
      const std::string diff = Differences(expected[id], w.CreaturesTab[static_cast<std::size_t>(slot)]);
      ASSERT_EQ(diff, "") << "creature " << id << " in slot " << slot << " after " << after;
    }
    // Slots past the claimed ones must still be free: an id met only in a slot field, such as
    // kUnknownId, must not have taken one.
    for (int32_t s = static_cast<int32_t>(slot_of.size()) + 1; s <= World::kSlots; ++s) {
      ASSERT_EQ(w.CreaturesTab[static_cast<std::size_t>(s)].Id, 0) << "slot " << s << " after " << after;
    }
    for (const auto& [index, text] : chunk_texts) {
      ASSERT_EQ(w.Chaines[static_cast<std::size_t>(index)], text) << "entry " << index << " after " << after;
    }
  }

  void Run(uint32_t seed, int records) {
    rng.seed(seed);
    acquired = e().world.TargetAcquiredTime;
    for (int i = 0; i < records; ++i) {
      t().platform.AdvanceMs(Uniform(0, 2500));
      const int32_t kind = Uniform(0, 10);
      const char* names[] = {"profile", "bindings",  "status", "auras",  "target", "chunks",
                             "pet",     "inventory", "party",  "filler", "status"};
      switch (kind) {
        case 0: ProfileRecord(); break;
        case 1: BindingsRecord(); break;
        case 2: StatusRecord(); break;
        case 3: AuraRecord(); break;
        case 4: TargetRecord(); break;
        case 5: ChunkRecords(); break;
        case 6: PetRecord(); break;
        case 7: InventoryRecord(); break;
        case 8: PartyRecord(); break;
        case 9: FillerRecord(); break;
        default: StatusRecord(); break;
      }
      const std::string after =
          std::string(names[kind]) + " record #" + std::to_string(i) + ", seed " + std::to_string(seed);
      ASSERT_EQ(e().intake.BadChecksumCount, 0) << after;
      Compare(after);
      if (HasFatalFailure()) return;
    }
  }
};

TEST_F(RoundTrip, RandomRecordsOfEveryTypeLeaveTheModelTheyDescribe) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    // The engine and the expected model must be reset together, or slots of the previous seed
    // would be compared with an empty table. The acquisition time is missing from this list
    // because Run() reads it.
    Reset();
    expected.clear();
    slot_of.clear();
    chunk_texts.clear();
    player_slot = target_slot = 0;
    loot_x = 0;
    loot_y = 768;
    loot_ready = false;
    Run(seed, 400);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace pellam::testing
