#include "intake/RecordInterpreter.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "intake/IntakeState.h"
#include "intake/IntakeView.h"
#include "intake/LineProtocol.h"
#include "intake/RecordLayouts.h"
#include "intake/TextChunks.h"
#include "logs/Logs.h"
#include "model/CreatureTable.h"
#include "model/World.h"
#include "navigation/ZoneChange.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

using layout::Field;
using layout::FieldOf;

// Every field of a line is read through Decode, which traces it; the width
// is the layout's.
int32_t Read(IntakeView v, const Field& field) { return Decode(v, field.width); }

// A text field: the game text at the index read, empty outside 1..5000.
const std::string& ReadText(IntakeView v, const Field& field) { return v.world.Chaine(Read(v, field)); }

// A slot field: the slot of the creature whose id is read (0 when none has it;
// an id of 0 finds the first free slot, as the table's lookup does).
int32_t ReadSlot(IntakeView v, const Field& field) { return FindCreatureInTab(v, Read(v, field)); }

bool FlagNonZero(int32_t digit) { return digit != 0; }
bool FlagOne(int32_t digit) { return digit == 1; }

// The creature in a slot a record named. The lookups only ever give 1..50;
// the clamp keeps any other value inside the table all the same.
TCreature& CreatureOf(IntakeView v, int32_t slot) {
  return v.world.CreaturesTab[static_cast<std::size_t>(std::clamp(slot, 1, World::kSlots))];
}

struct Claim {
  int32_t id = 0;
  int32_t slot = 0;
  bool was_known = false;  // the id was already in the table
};

// Reads the id of the creature a record names and finds its slot.
Claim LookUp(IntakeView v, const Field& id) {
  Claim c;
  c.id = Read(v, id);
  c.slot = FindCreatureInTab(v, c.id);
  c.was_known = c.slot != 0;
  if (!c.was_known) c.slot = FindFreeCreaturePlaceInTab(v);
  return c;
}

// The creature in the slot a lookup gave, stamped with its id, the time and
// the text of its id.
TCreature& TakeSlot(IntakeView v, const Claim& c) {
  TCreature& creature = CreatureOf(v, c.slot);
  creature.Id = c.id;
  creature.LastUpdate = v.Now();
  creature.Name = v.world.Chaine(c.id);
  return creature;
}

// Claims the creature a record names: looked up, then its slot taken.
TCreature& ClaimCreature(IntakeView v, const Field& id) { return TakeSlot(v, LookUp(v, id)); }

// One half of the cast block: spell, rank, start and end.
struct SpellFields {
  int32_t spell;
  int32_t rank;
  int32_t start;
  int32_t end;
};

// Where the fields of one half lie in the cast block's layout.
struct SpellHalf {
  const Field& spell;
  const Field& rank;
  const Field& start;
  const Field& end;
};
constexpr auto& kCast = layout::kCastBlock;
constexpr SpellHalf kCastHalf{FieldOf(kCast, "cast"), FieldOf(kCast, "castrank"), FieldOf(kCast, "caststart"),
                              FieldOf(kCast, "castend")};
constexpr SpellHalf kChannelHalf{FieldOf(kCast, "channel"), FieldOf(kCast, "channelrank"),
                                 FieldOf(kCast, "channelstart"), FieldOf(kCast, "channelend")};

SpellFields ReadSpellFields(IntakeView v, const SpellHalf& half) {
  SpellFields f{};
  f.spell = Read(v, half.spell);
  f.rank = Read(v, half.rank);
  f.start = Read(v, half.start);
  f.end = Read(v, half.end);
  return f;
}

// The cast block: the spell being cast, then the one being channelled. In
// the target record a rank index of 0 keeps the rank the creature had.
void ReadCastBlock(IntakeView v, TCreature& creature, bool zero_rank_keeps_old) {
  const auto start_spell = [&](const SpellFields& f, bool channel) {
    creature.CurrentSpell.Name = v.world.Chaine(f.spell);
    creature.Casting = !channel;
    creature.Channeling = channel;
    if (!(zero_rank_keeps_old && f.rank == 0)) creature.CurrentSpell.Rank = v.world.Chaine(f.rank);
    creature.CastStart = f.start;
    creature.CastEnd = f.end;
  };
  const SpellFields cast = ReadSpellFields(v, kCastHalf);
  if (cast.spell != 0) start_spell(cast, false);
  const SpellFields channel = ReadSpellFields(v, kChannelHalf);
  if (channel.spell != 0) start_spell(channel, true);
  if (cast.spell == 0 && channel.spell == 0) {
    creature.CurrentSpell.Name.clear();
    creature.CurrentSpell.Rank.clear();
    creature.Casting = false;
    creature.Channeling = false;
    creature.CastStart = 0;
    creature.CastEnd = 0;
  }
}

void TraceCombatLine(IntakeView v, const TCreature& c) {
  v.logs.Trace(Cat("cbt: ", c.InCombat ? "-1" : "0", "HP: ", c.HP, "Mana: ", c.Mana, "spell: ", c.CurrentSpell.Name));
}

// Type 1.
void PlayerProfile(IntakeView v) {
  constexpr auto& L = layout::kPlayerProfile;
  constexpr const Field& values = FieldOf(L, "values");
  static_assert(values.repeat == TCreature::kProfileValues);
  v.logs.Trace("Info type 1");
  TCreature& c = ClaimCreature(v, FieldOf(L, "name"));
  c.ClassName = ReadText(v, FieldOf(L, "class"));
  c.RaceName = ReadText(v, FieldOf(L, "race"));
  const int32_t level = Read(v, FieldOf(L, "level"));
  if (c.Level == 0) c.Level = level;
  c.MaxHP = Read(v, FieldOf(L, "maxhp"));
  c.PowerType = IntToPowerType(v, Read(v, FieldOf(L, "power")));
  c.MaxMana = Read(v, FieldOf(L, "maxmana"));
  c.ProfileA = Read(v, FieldOf(L, "a"));
  for (int i = 1; i <= values.repeat; ++i) c.ProfileValues[static_cast<std::size_t>(i)] = Read(v, values);
  c.ProfileB = Read(v, FieldOf(L, "b"));
  c.ProfileC = Read(v, FieldOf(L, "c"));
  c.ProfileText = ReadText(v, FieldOf(L, "text"));
  const std::string old_zone = c.Zone;
  c.Zone = ReadText(v, FieldOf(L, "zone"));
  if (c.Zone != old_zone) ZoneChanged(v);
  c.IsDead = FlagNonZero(Read(v, FieldOf(L, "dead")));
}

// Type 2.
void KeyBindings(IntakeView v) {
  constexpr auto& L = layout::kBindings;
  constexpr const Field& pairs = FieldOf(L, "pairs");
  v.logs.Trace("Info type 2");
  TCreature& c = ClaimCreature(v, FieldOf(L, "name"));
  const int32_t start = Read(v, FieldOf(L, "start"));
  for (int32_t i = 0; i < pairs.repeat; ++i) {
    const int32_t a = Read(v, FieldOf(pairs.entry, "a"));
    const int32_t b = Read(v, FieldOf(pairs.entry, "b"));
    if (a == 0 || b == 0) return;
    // Binding numbers outside 1..250 are read but not stored.
    const int64_t k = static_cast<int64_t>(start) + i;
    if (k >= 1 && k <= TCreature::kBindings) {
      TBinding& binding = c.Bindings[static_cast<std::size_t>(k)];
      binding.PairA = a;
      binding.PairB = b;
    }
  }
}

// Type 3.
void PlayerStatus(IntakeView v) {
  constexpr auto& L = layout::kPlayerStatus;
  v.logs.Trace("Info type 3");
  const int32_t previous_player = v.world.PlayerSlot;
  const Claim claim = LookUp(v, FieldOf(L, "name"));
  v.world.PlayerSlot = claim.slot;
  TCreature& c = TakeSlot(v, claim);
  c.HP = Read(v, FieldOf(L, "hp"));
  c.Mana = Read(v, FieldOf(L, "mana"));
  c.ComboPoints = Read(v, FieldOf(L, "combo"));
  c.StatusFlagA = FlagNonZero(Read(v, FieldOf(L, "flaga")));
  c.StatusFlagB = FlagNonZero(Read(v, FieldOf(L, "flagb")));
  c.InCombat = FlagNonZero(Read(v, FieldOf(L, "combat")));
  ReadCastBlock(v, c, false);
  c.X = Read(v, FieldOf(L, "x"));
  c.Y = Read(v, FieldOf(L, "y"));
  c.TargetSlot = ReadSlot(v, FieldOf(L, "target"));
  c.StatusFlagC = FlagOne(Read(v, FieldOf(L, "flagc")));
  c.Shooting = FlagOne(Read(v, FieldOf(L, "shooting")));
  // Sticky: set here, cleared only by the behaviour that reacts to them.
  if (FlagOne(Read(v, FieldOf(L, "outofrange")))) {
    c.OutOfRange = true;
    c.out_of_range_time = v.Now();
  }
  if (FlagOne(Read(v, FieldOf(L, "turn")))) {
    c.TurnRequested = true;
    c.cast_complaint_time = v.Now();
  }
  if (FlagOne(Read(v, FieldOf(L, "tooclose")))) {
    c.TooClose = true;
    c.cast_complaint_time = v.Now();
  }
  c.CorpseX = Read(v, FieldOf(L, "corpsex"));
  c.CorpseY = Read(v, FieldOf(L, "corpsey"));
  v.logs.Trace(Cat("Pos : ", c.X, " , ", c.Y));
  // A profile record may have named the zone before the player's slot was
  // known; the zone's path tree and circuit load once the slot is.
  if (v.world.PlayerSlot != previous_player && !c.Zone.empty()) LoadZone(v);
}

// Types 4, 7 and 9.
void Auras(IntakeView v) {
  constexpr auto& L = layout::kAuras;
  constexpr const Field& buff_list = FieldOf(L, "buffs");
  constexpr const Field& debuff_list = FieldOf(L, "debuffs");
  static_assert(buff_list.repeat == TCreature::kAuraSlots && debuff_list.repeat == TCreature::kAuraSlots);
  v.logs.Trace("Info type 4,7,9");
  // The claim step by step, not through ClaimCreature: a numbered trace line
  // follows each of its steps.
  const int32_t id = Read(v, FieldOf(L, "name"));
  v.logs.Trace("1");
  int32_t slot = FindCreatureInTab(v, id);
  v.logs.Trace("2");
  if (slot == 0) slot = FindFreeCreaturePlaceInTab(v);
  v.logs.Trace("3");
  TCreature& c = CreatureOf(v, slot);
  c.Id = id;
  v.logs.Trace("4");
  c.LastUpdate = v.Now();
  v.logs.Trace("5");
  c.Name = v.world.Chaine(id);
  v.logs.Trace("6");
  std::string summary = Cat("Buffs ", c.Name);
  v.logs.Trace("7");

  const int32_t nb = Read(v, FieldOf(L, "nbuffs"));
  v.logs.Trace(Cat(nb, " buffs"));
  // Counts come from the line: a negative count (unfilled digits) reads
  // nothing, and the two lists together never pass the 16 aura slots.
  const int32_t buffs = std::clamp(nb, 0, TCreature::kAuraSlots);
  for (int32_t k = 1; k <= buffs; ++k) {
    TBuff& buff = c.Buffs[static_cast<std::size_t>(k)];
    buff.IsDebuff = false;
    const int32_t name = Read(v, FieldOf(buff_list.entry, "name"));
    if (name != 0) buff.Spell.Name = v.world.Chaine(name);
    const int32_t rank = Read(v, FieldOf(buff_list.entry, "rank"));
    if (rank != 0) buff.Spell.Rank = v.world.Chaine(rank);
    summary += Cat(" B ", buff.Spell.Name);
  }
  for (int32_t k = buffs + 1; k <= TCreature::kAuraSlots; ++k) {
    TBuff& buff = c.Buffs[static_cast<std::size_t>(k)];
    buff.IsDebuff = false;
    buff.Spell.Name.clear();
    buff.Spell.Rank.clear();
  }

  const int32_t nd = Read(v, FieldOf(L, "ndebuffs"));
  if (nd > 8) v.logs.LogMessage("NOMBRE DE DEBUFF > 8");
  const int32_t debuffs = std::clamp(nd, 0, TCreature::kAuraSlots - buffs);
  for (int32_t k = 1; k <= debuffs; ++k) {
    TBuff& debuff = c.Debuffs[static_cast<std::size_t>(k)];
    debuff.IsDebuff = true;
    const int32_t name = Read(v, FieldOf(debuff_list.entry, "name"));
    if (name != 0) debuff.Spell.Name = v.world.Chaine(name);
    debuff.Spell.Rank = IntToStr(Read(v, FieldOf(debuff_list.entry, "rank")));
    summary += Cat(" D ", debuff.Spell.Name);
  }
  for (int32_t k = debuffs + 1; k <= TCreature::kAuraSlots; ++k) {
    TBuff& debuff = c.Debuffs[static_cast<std::size_t>(k)];
    debuff.IsDebuff = true;
    debuff.Spell.Name.clear();
    debuff.Spell.Rank.clear();
  }
  v.logs.Trace(summary);
}

// Type 5.
void TargetStatus(IntakeView v) {
  constexpr auto& L = layout::kTargetStatus;
  v.logs.Trace("Info type 5");
  const Claim claim = LookUp(v, FieldOf(L, "name"));
  if (!claim.was_known) v.world.TargetAcquiredTime = v.Now();
  v.world.CurrentTargetSlot = claim.slot;
  TCreature& c = TakeSlot(v, claim);
  c.HP = Read(v, FieldOf(L, "hp"));
  c.MaxHP = Read(v, FieldOf(L, "maxhp"));
  c.Mana = Read(v, FieldOf(L, "mana"));
  c.TargetSlot = ReadSlot(v, FieldOf(L, "target"));
  c.InCombat = FlagNonZero(Read(v, FieldOf(L, "combat")));
  ReadCastBlock(v, c, true);
  c.DropTarget = FlagOne(Read(v, FieldOf(L, "drop")));
  TraceCombatLine(v, c);
}

// Type 6: one chunk of a game text.
void StringChunk(IntakeView v) {
  constexpr auto& L = layout::kStringChunk;
  constexpr const Field& text = FieldOf(L, "text");
  v.logs.Trace("Info type 6");
  const int32_t index = Read(v, FieldOf(L, "index"));
  const int32_t chunk_no = Read(v, FieldOf(L, "chunk"));
  const int32_t chunk_count = Read(v, FieldOf(L, "count"));
  std::string chunk;
  while (static_cast<int32_t>(chunk.size()) < text.repeat) {
    const int32_t code = Read(v, FieldOf(text.entry, "code"));
    if (code == 0) break;
    // Codes are 1..255; anything else from a damaged or short record keeps
    // its low byte, as a character conversion would.
    chunk.push_back(static_cast<char>(static_cast<unsigned char>(static_cast<uint32_t>(code) & 0xFFu)));
  }
  if (index < 1 || index > World::kChaines) return;
  PutTextChunk(v.world.Chaines[static_cast<std::size_t>(index)], chunk_no, chunk_count, chunk);
}

// Type 8.
void PetStatus(IntakeView v) {
  constexpr auto& L = layout::kPetStatus;
  v.logs.Trace("Info type 8");
  const Claim claim = LookUp(v, FieldOf(L, "name"));
  if (TCreature* player = v.world.Player()) player->PetSlot = claim.slot;
  TCreature& c = TakeSlot(v, claim);
  c.HP = Read(v, FieldOf(L, "hp"));
  c.MaxHP = Read(v, FieldOf(L, "maxhp"));
  c.Mana = Read(v, FieldOf(L, "mana"));
  c.MaxMana = Read(v, FieldOf(L, "maxmana"));
  c.TargetSlot = ReadSlot(v, FieldOf(L, "target"));
  c.InCombat = FlagNonZero(Read(v, FieldOf(L, "combat")));
  ReadCastBlock(v, c, false);
  c.PetHappiness = Read(v, FieldOf(L, "happiness"));
  TraceCombatLine(v, c);
}

// Type 11: the player's bag counts, the ranged slot, and the loot point.
void InventoryAndLoot(IntakeView v) {
  constexpr auto& L = layout::kInventory;
  v.logs.Trace("Info type 11");
  const int32_t shards = Read(v, FieldOf(L, "shards"));
  const int32_t ranged = Read(v, FieldOf(L, "ranged"));
  const int32_t stones = Read(v, FieldOf(L, "healthstones"));
  const int32_t gems = Read(v, FieldOf(L, "gems"));
  if (TCreature* player = v.world.Player()) {
    player->BagItems[1].Name = "Fragment d'âme"_w;
    player->BagItems[1].Count = shards;
    player->EquippedItems[TCreature::kRangedSlot].Equipped = ranged;
    player->BagItems[2].Name = "Pierre de soins";
    player->BagItems[2].Count = stones;
    player->BagItems[3].Name = "Gemme de mana";
    player->BagItems[3].Count = gems;
  }
  v.world.LootClickX = Read(v, FieldOf(L, "lootx"));
  const int32_t n = Read(v, FieldOf(L, "lootn"));
  // Rows of 0.96744 pixel counted from the bottom of a 768-pixel screen,
  // turned into the pixel row from the top (cut toward zero).
  v.world.LootClickY = TruncToInt32(768.0 - static_cast<double>(n) * 0.96744);
  v.world.LootClickReady = true;
}

// Type 12.
void PartyMember(IntakeView v) {
  constexpr auto& L = layout::kPartyMember;
  v.logs.Trace("Info type 12");
  TCreature& c = ClaimCreature(v, FieldOf(L, "name"));
  c.PartyIndex = Read(v, FieldOf(L, "position"));
  c.HP = Read(v, FieldOf(L, "hp"));
  c.MaxHP = Read(v, FieldOf(L, "maxhp"));
  c.Mana = Read(v, FieldOf(L, "mana"));
  c.MaxMana = Read(v, FieldOf(L, "maxmana"));
  c.InCombat = FlagOne(Read(v, FieldOf(L, "combat")));
  ReadCastBlock(v, c, false);
  c.X = Read(v, FieldOf(L, "x"));
  c.Y = Read(v, FieldOf(L, "y"));
}

// Type 14.
void Filler(IntakeView v) {
  constexpr const Field& digits = FieldOf(layout::kFiller, "digits");
  v.logs.Trace("Info type 14");
  for (int i = 0; i < digits.repeat; ++i) Read(v, digits);
}

}  // namespace

void EnregistrerInfo(IntakeView v, int32_t line_type, int32_t /*info_size: each type reads its own layout*/) {
  v.logs.Trace("EnregistrerInfo");
  v.intake.CurInfoPos = 4;  // the payload follows the id, type and size digits
  switch (line_type) {
    case 1: PlayerProfile(v); break;
    case 2: KeyBindings(v); break;
    case 3: PlayerStatus(v); break;
    case 4:
    case 7:
    case 9: Auras(v); break;
    case 5: TargetStatus(v); break;
    case 6: StringChunk(v); break;
    case 8: PetStatus(v); break;
    case 11: InventoryAndLoot(v); break;
    case 12: PartyMember(v); break;
    case 14: Filler(v); break;
    default: break;  // 0, 10, 13 and above 14 carry nothing for the model
  }
}

}  // namespace pellam
