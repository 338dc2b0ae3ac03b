#include "intake/RecordInterpreter.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "intake/IntakeState.h"
#include "intake/IntakeView.h"
#include "intake/LineProtocol.h"
#include "logs/Logs.h"
#include "model/CreatureTable.h"
#include "model/World.h"
#include "navigation/ZoneChange.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

constexpr int32_t kChunkLength = 33;
constexpr int32_t kMaxBindingPairs = 17;

// Every field of a line is read through Decode, which traces it.
int32_t Read(IntakeView v, int32_t size) { return Decode(v, size); }

// A text field: the game text at the index read, empty outside 1..5000.
const std::string& ReadText(IntakeView v) { return v.world.Chaine(Read(v, 2)); }

// A slot field: the slot of the creature whose id is read (0 when none has it;
// an id of 0 finds the first free slot, as the table's lookup does).
int32_t ReadSlot(IntakeView v) { return FindCreatureInTab(v, Read(v, 2)); }

bool FlagNonZero(int32_t digit) { return digit != 0; }
bool FlagOne(int32_t digit) { return digit == 1; }

// The creature in a slot a record named. The lookups only ever give 1..50;
// the clamp keeps any other value inside the table all the same.
TCreature& CreatureOf(IntakeView v, int32_t slot) {
  return v.world.CreaturesTab[static_cast<std::size_t>(std::clamp(slot, 1, World::kSlots))];
}

void SetClaimed(IntakeView v, TCreature& creature, int32_t id) {
  creature.Id = id;
  creature.LastUpdate = v.Now();
  creature.Name = v.world.Chaine(id);
}

struct Claim {
  int32_t id = 0;
  int32_t slot = 0;
  bool was_known = false;  // the id was already in the table
};

Claim LookUp(IntakeView v) {
  Claim c;
  c.id = Read(v, 2);
  c.slot = FindCreatureInTab(v, c.id);
  c.was_known = c.slot != 0;
  if (!c.was_known) c.slot = FindFreeCreaturePlaceInTab(v);
  return c;
}

// Claims the creature a record names: looked up, and stamped with its id,
// the time and the text of its id.
TCreature& ClaimCreature(IntakeView v) {
  const Claim c = LookUp(v);
  TCreature& creature = CreatureOf(v, c.slot);
  SetClaimed(v, creature, c.id);
  return creature;
}

// One half of the cast block: spell, rank, start and end.
struct SpellFields {
  int32_t spell;
  int32_t rank;
  int32_t start;
  int32_t end;
};

SpellFields ReadSpellFields(IntakeView v) {
  SpellFields f{};
  f.spell = Read(v, 2);
  f.rank = Read(v, 2);
  f.start = Read(v, 5);
  f.end = Read(v, 5);
  return f;
}

// The 28-digit cast block: the spell being cast, then the one being
// channelled. In the target record a rank index of 0 keeps the rank the
// creature had.
void ReadCastBlock(IntakeView v, TCreature& creature, bool zero_rank_keeps_old) {
  const auto start_spell = [&](const SpellFields& f, bool channel) {
    creature.CurrentSpell.Name = v.world.Chaine(f.spell);
    creature.Casting = !channel;
    creature.Channeling = channel;
    if (!(zero_rank_keeps_old && f.rank == 0)) creature.CurrentSpell.Rank = v.world.Chaine(f.rank);
    creature.CastStart = f.start;
    creature.CastEnd = f.end;
  };
  const SpellFields cast = ReadSpellFields(v);
  if (cast.spell != 0) start_spell(cast, false);
  const SpellFields channel = ReadSpellFields(v);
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
  v.logs.Trace("Info type 1");
  TCreature& c = ClaimCreature(v);
  c.ClassName = ReadText(v);
  c.RaceName = ReadText(v);
  const int32_t level = Read(v, 1);
  if (c.Level == 0) c.Level = level;
  c.MaxHP = Read(v, 3);
  c.PowerType = IntToPowerType(v, Read(v, 1));
  c.MaxMana = Read(v, 3);
  c.ProfileA = Read(v, 5);
  for (int i = 1; i <= TCreature::kProfileValues; ++i) c.ProfileValues[static_cast<std::size_t>(i)] = Read(v, 2);
  c.ProfileB = Read(v, 4);
  c.ProfileC = Read(v, 4);
  c.ProfileText = ReadText(v);
  const std::string old_zone = c.Zone;
  c.Zone = ReadText(v);
  if (c.Zone != old_zone) ZoneChanged(v);
  c.IsDead = FlagNonZero(Read(v, 1));
}

// Type 2.
void KeyBindings(IntakeView v) {
  v.logs.Trace("Info type 2");
  TCreature& c = ClaimCreature(v);
  const int32_t start = Read(v, 2);
  for (int32_t i = 0; i < kMaxBindingPairs; ++i) {
    const int32_t a = Read(v, 2);
    const int32_t b = Read(v, 2);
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
  v.logs.Trace("Info type 3");
  const int32_t previous_player = v.world.PlayerSlot;
  const Claim claim = LookUp(v);
  v.world.PlayerSlot = claim.slot;
  TCreature& c = CreatureOf(v, claim.slot);
  SetClaimed(v, c, claim.id);
  c.HP = Read(v, 3);
  c.Mana = Read(v, 3);
  c.ComboPoints = Read(v, 1);
  c.StatusFlagA = FlagNonZero(Read(v, 1));
  c.StatusFlagB = FlagNonZero(Read(v, 1));
  c.InCombat = FlagNonZero(Read(v, 1));
  ReadCastBlock(v, c, false);
  c.X = Read(v, 3);
  c.Y = Read(v, 3);
  c.TargetSlot = ReadSlot(v);
  c.StatusFlagC = FlagOne(Read(v, 1));
  c.Shooting = FlagOne(Read(v, 1));
  // Sticky: set here, cleared only by the behaviour that reacts to them.
  if (FlagOne(Read(v, 1))) c.OutOfRange = true;
  if (FlagOne(Read(v, 1))) c.TurnRequested = true;
  if (FlagOne(Read(v, 1))) c.TooClose = true;
  c.CorpseX = Read(v, 3);
  c.CorpseY = Read(v, 3);
  v.logs.Trace(Cat("Pos : ", c.X, " , ", c.Y));
  // A profile record may have named the zone before the player's slot was
  // known; the zone's path tree and circuit load once the slot is.
  if (v.world.PlayerSlot != previous_player && !c.Zone.empty()) LoadZone(v);
}

// Types 4, 7 and 9.
void Auras(IntakeView v) {
  v.logs.Trace("Info type 4,7,9");
  const int32_t id = Read(v, 2);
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

  const int32_t nb = Read(v, 1);
  v.logs.Trace(Cat(nb, " buffs"));
  // Counts come from the line: a negative count (unfilled digits) reads
  // nothing, and the two lists together never pass the 16 aura slots.
  const int32_t buffs = std::clamp(nb, 0, TCreature::kAuraSlots);
  for (int32_t k = 1; k <= buffs; ++k) {
    TBuff& buff = c.Buffs[static_cast<std::size_t>(k)];
    buff.IsDebuff = false;
    const int32_t name = Read(v, 2);
    if (name != 0) buff.Spell.Name = v.world.Chaine(name);
    const int32_t rank = Read(v, 2);
    if (rank != 0) buff.Spell.Rank = v.world.Chaine(rank);
    summary += Cat(" B ", buff.Spell.Name);
  }
  for (int32_t k = buffs + 1; k <= TCreature::kAuraSlots; ++k) {
    TBuff& buff = c.Buffs[static_cast<std::size_t>(k)];
    buff.IsDebuff = false;
    buff.Spell.Name.clear();
    buff.Spell.Rank.clear();
  }

  const int32_t nd = Read(v, 1);
  if (nd > 8) v.logs.LogMessage("NOMBRE DE DEBUFF > 8");
  const int32_t debuffs = std::clamp(nd, 0, TCreature::kAuraSlots - buffs);
  for (int32_t k = 1; k <= debuffs; ++k) {
    TBuff& debuff = c.Debuffs[static_cast<std::size_t>(k)];
    debuff.IsDebuff = true;
    const int32_t name = Read(v, 2);
    if (name != 0) debuff.Spell.Name = v.world.Chaine(name);
    debuff.Spell.Rank = IntToStr(Read(v, 1));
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
  v.logs.Trace("Info type 5");
  const Claim claim = LookUp(v);
  if (!claim.was_known) v.world.TargetAcquiredTime = v.Now();
  v.world.CurrentTargetSlot = claim.slot;
  TCreature& c = CreatureOf(v, claim.slot);
  SetClaimed(v, c, claim.id);
  c.HP = Read(v, 2);
  c.MaxHP = Read(v, 2);
  c.Mana = Read(v, 2);
  c.TargetSlot = ReadSlot(v);
  c.InCombat = FlagNonZero(Read(v, 1));
  ReadCastBlock(v, c, true);
  c.DropTarget = FlagOne(Read(v, 1));
  TraceCombatLine(v, c);
}

// Type 6: one chunk of up to 33 characters of a game text.
void StringChunk(IntakeView v) {
  v.logs.Trace("Info type 6");
  const int32_t index = Read(v, 2);
  const int32_t chunk_no = Read(v, 1);
  const int32_t chunk_count = Read(v, 1);
  std::string chunk;
  while (static_cast<int32_t>(chunk.size()) < kChunkLength) {
    const int32_t code = Read(v, 2);
    if (code == 0) break;
    // Codes are 1..255; anything else from a damaged or short record keeps
    // its low byte, as a character conversion would.
    chunk.push_back(static_cast<char>(static_cast<unsigned char>(static_cast<uint32_t>(code) & 0xFFu)));
  }
  if (index < 1 || index > World::kChaines || chunk_no < 1 || chunk_no > chunk_count) return;

  std::string& text = v.world.Chaines[static_cast<std::size_t>(index)];
  const std::size_t before = static_cast<std::size_t>(chunk_no - 1) * kChunkLength;
  const std::size_t needed = static_cast<std::size_t>(chunk_count - 1) * kChunkLength;
  if (text.size() < needed) text.resize(needed + 1, ' ');
  if (chunk_no == chunk_count) {
    text = text.substr(0, before) + chunk;
  } else {
    // chunk_no < chunk_count, so the text is at least chunk_no x 33 long here.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kChunkLength); ++i) {
      text[before + i] = i < chunk.size() ? chunk[i] : ' ';
    }
  }
}

// Type 8.
void PetStatus(IntakeView v) {
  v.logs.Trace("Info type 8");
  const Claim claim = LookUp(v);
  if (TCreature* player = v.world.Player()) player->PetSlot = claim.slot;
  TCreature& c = CreatureOf(v, claim.slot);
  SetClaimed(v, c, claim.id);
  c.HP = Read(v, 3);
  c.MaxHP = Read(v, 3);
  c.Mana = Read(v, 3);
  c.MaxMana = Read(v, 3);
  c.TargetSlot = ReadSlot(v);
  c.InCombat = FlagNonZero(Read(v, 1));
  ReadCastBlock(v, c, false);
  c.PetHappiness = Read(v, 1);
  TraceCombatLine(v, c);
}

// Type 11: the player's bag counts, the ranged slot, and the loot point.
void InventoryAndLoot(IntakeView v) {
  v.logs.Trace("Info type 11");
  const int32_t shards = Read(v, 1);
  const int32_t ranged = Read(v, 1);
  const int32_t stones = Read(v, 1);
  const int32_t gems = Read(v, 1);
  if (TCreature* player = v.world.Player()) {
    player->BagItems[1].Name = "Fragment d'âme"_w;
    player->BagItems[1].Count = shards;
    player->EquippedItems[TCreature::kRangedSlot].Equipped = ranged;
    player->BagItems[2].Name = "Pierre de soins";
    player->BagItems[2].Count = stones;
    player->BagItems[3].Name = "Gemme de mana";
    player->BagItems[3].Count = gems;
  }
  v.world.LootClickX = Read(v, 2);
  const int32_t n = Read(v, 2);
  // Rows of 0.96744 pixel counted from the bottom of a 768-pixel screen,
  // turned into the pixel row from the top (cut toward zero).
  v.world.LootClickY = TruncToInt32(768.0 - static_cast<double>(n) * 0.96744);
  v.world.LootClickReady = true;
}

// Type 12.
void PartyMember(IntakeView v) {
  v.logs.Trace("Info type 12");
  TCreature& c = ClaimCreature(v);
  c.PartyIndex = Read(v, 1);
  c.HP = Read(v, 3);
  c.MaxHP = Read(v, 3);
  c.Mana = Read(v, 3);
  c.MaxMana = Read(v, 3);
  c.InCombat = FlagOne(Read(v, 1));
  ReadCastBlock(v, c, false);
  c.X = Read(v, 3);
  c.Y = Read(v, 3);
}

// Type 14.
void Filler(IntakeView v) {
  v.logs.Trace("Info type 14");
  for (int i = 0; i < 70; ++i) Read(v, 1);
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
