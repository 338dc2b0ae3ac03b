#include "intake/RecordInterpreter.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/Engine.h"
#include "intake/LineProtocol.h"
#include "model/CreatureTable.h"
#include "navigation/FarmCircuit.h"
#include "navigation/PathStore.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam {
namespace {

constexpr int32_t kChunkLength = 33;
constexpr int32_t kMaxBindingPairs = 17;

// Every field of a line is read through Decode, which traces it.
int32_t Read(Engine& e, int32_t size) { return Decode(e, size); }

// A text field: the game text at the index read, empty outside 1..5000.
const std::string& ReadText(Engine& e) { return e.world.Chaine(Read(e, 2)); }

// A slot field: the slot of the creature whose id is read (0 when none has it;
// an id of 0 finds the first free slot, as the table's lookup does).
int32_t ReadSlot(Engine& e) { return FindCreatureInTab(e, Read(e, 2)); }

bool FlagNonZero(int32_t digit) { return digit != 0; }
bool FlagOne(int32_t digit) { return digit == 1; }

// The creature in a slot a record named. The lookups only ever give 1..50;
// the clamp keeps any other value inside the table all the same.
TCreature& CreatureOf(Engine& e, int32_t slot) {
  return e.world.CreaturesTab[static_cast<std::size_t>(std::clamp(slot, 1, World::kSlots))];
}

void SetClaimed(Engine& e, TCreature& creature, int32_t id) {
  creature.Id = id;
  creature.LastUpdate = e.Now();
  creature.Name = e.world.Chaine(id);
}

struct Claim {
  int32_t id = 0;
  int32_t slot = 0;
  bool was_known = false;  // the id was already in the table
};

Claim LookUp(Engine& e) {
  Claim c;
  c.id = Read(e, 2);
  c.slot = FindCreatureInTab(e, c.id);
  c.was_known = c.slot != 0;
  if (!c.was_known) c.slot = FindFreeCreaturePlaceInTab(e);
  return c;
}

// Claims the creature a record names: looked up, and stamped with its id,
// the time and the text of its id.
TCreature& ClaimCreature(Engine& e) {
  const Claim c = LookUp(e);
  TCreature& creature = CreatureOf(e, c.slot);
  SetClaimed(e, creature, c.id);
  return creature;
}

// One half of the cast block: spell, rank, start and end.
struct SpellFields {
  int32_t spell;
  int32_t rank;
  int32_t start;
  int32_t end;
};

SpellFields ReadSpellFields(Engine& e) {
  SpellFields f{};
  f.spell = Read(e, 2);
  f.rank = Read(e, 2);
  f.start = Read(e, 5);
  f.end = Read(e, 5);
  return f;
}

// The 28-digit cast block: the spell being cast, then the one being
// channelled. In the target record a rank index of 0 keeps the rank the
// creature had.
void ReadCastBlock(Engine& e, TCreature& creature, bool zero_rank_keeps_old) {
  const auto start_spell = [&](const SpellFields& f, bool channel) {
    creature.CurrentSpell.Name = e.world.Chaine(f.spell);
    creature.Casting = !channel;
    creature.Channeling = channel;
    if (!(zero_rank_keeps_old && f.rank == 0)) creature.CurrentSpell.Rank = e.world.Chaine(f.rank);
    creature.CastStart = f.start;
    creature.CastEnd = f.end;
  };
  const SpellFields cast = ReadSpellFields(e);
  if (cast.spell != 0) start_spell(cast, false);
  const SpellFields channel = ReadSpellFields(e);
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

void TraceCombatLine(Engine& e, const TCreature& c) {
  e.logs.Trace(Cat("cbt: ", c.InCombat ? "-1" : "0", "HP: ", c.HP, "Mana: ", c.Mana, "spell: ", c.CurrentSpell.Name));
}

// A new zone: the recording and the farm walk must not carry over from the
// old map, then the zone's path tree and circuit are loaded.
void ZoneChanged(Engine& e) {
  e.logs.LogMessage("Detect changement de zone");
  e.nav.LastPathPoint = TPoint{};
  e.nav.FarmDestX = 0;
  e.nav.FarmDestY = 0;
  LoadPathTree(e);
  LoadCycleFarm(e);
}

// Type 1.
void PlayerProfile(Engine& e) {
  e.logs.Trace("Info type 1");
  TCreature& c = ClaimCreature(e);
  c.ClassName = ReadText(e);
  c.RaceName = ReadText(e);
  const int32_t level = Read(e, 1);
  if (c.Level == 0) c.Level = level;
  c.MaxHP = Read(e, 3);
  c.PowerType = IntToPowerType(e, Read(e, 1));
  c.MaxMana = Read(e, 3);
  c.ProfileA = Read(e, 5);
  for (int i = 1; i <= TCreature::kProfileValues; ++i) c.ProfileValues[static_cast<std::size_t>(i)] = Read(e, 2);
  c.ProfileB = Read(e, 4);
  c.ProfileC = Read(e, 4);
  c.ProfileText = ReadText(e);
  const std::string old_zone = c.Zone;
  c.Zone = ReadText(e);
  if (c.Zone != old_zone) ZoneChanged(e);
  c.IsDead = FlagNonZero(Read(e, 1));
}

// Type 2.
void KeyBindings(Engine& e) {
  e.logs.Trace("Info type 2");
  TCreature& c = ClaimCreature(e);
  const int32_t start = Read(e, 2);
  for (int32_t i = 0; i < kMaxBindingPairs; ++i) {
    const int32_t a = Read(e, 2);
    const int32_t b = Read(e, 2);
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
void PlayerStatus(Engine& e) {
  e.logs.Trace("Info type 3");
  const int32_t previous_player = e.world.PlayerSlot;
  const Claim claim = LookUp(e);
  e.world.PlayerSlot = claim.slot;
  TCreature& c = CreatureOf(e, claim.slot);
  SetClaimed(e, c, claim.id);
  c.HP = Read(e, 3);
  c.Mana = Read(e, 3);
  c.ComboPoints = Read(e, 1);
  c.StatusFlagA = FlagNonZero(Read(e, 1));
  c.StatusFlagB = FlagNonZero(Read(e, 1));
  c.InCombat = FlagNonZero(Read(e, 1));
  ReadCastBlock(e, c, false);
  c.X = Read(e, 3);
  c.Y = Read(e, 3);
  c.TargetSlot = ReadSlot(e);
  c.StatusFlagC = FlagOne(Read(e, 1));
  c.Shooting = FlagOne(Read(e, 1));
  // Sticky: set here, cleared only by the behaviour that reacts to them.
  if (FlagOne(Read(e, 1))) c.OutOfRange = true;
  if (FlagOne(Read(e, 1))) c.TurnRequested = true;
  if (FlagOne(Read(e, 1))) c.TooClose = true;
  c.CorpseX = Read(e, 3);
  c.CorpseY = Read(e, 3);
  e.logs.Trace(Cat("Pos : ", c.X, " , ", c.Y));
  // A profile record may have named the zone before the player's slot was
  // known; the zone's path tree and circuit load once the slot is.
  if (e.world.PlayerSlot != previous_player && !c.Zone.empty()) {
    LoadPathTree(e);
    LoadCycleFarm(e);
  }
}

// Types 4, 7 and 9.
void Auras(Engine& e) {
  e.logs.Trace("Info type 4,7,9");
  const int32_t id = Read(e, 2);
  e.logs.Trace("1");
  int32_t slot = FindCreatureInTab(e, id);
  e.logs.Trace("2");
  if (slot == 0) slot = FindFreeCreaturePlaceInTab(e);
  e.logs.Trace("3");
  TCreature& c = CreatureOf(e, slot);
  c.Id = id;
  e.logs.Trace("4");
  c.LastUpdate = e.Now();
  e.logs.Trace("5");
  c.Name = e.world.Chaine(id);
  e.logs.Trace("6");
  std::string summary = Cat("Buffs ", c.Name);
  e.logs.Trace("7");

  const int32_t nb = Read(e, 1);
  e.logs.Trace(Cat(nb, " buffs"));
  // Counts come from the line: a negative count (unfilled digits) reads
  // nothing, and the two lists together never pass the 16 aura slots.
  const int32_t buffs = std::clamp(nb, 0, TCreature::kAuraSlots);
  for (int32_t k = 1; k <= buffs; ++k) {
    TBuff& buff = c.Buffs[static_cast<std::size_t>(k)];
    buff.IsDebuff = false;
    const int32_t name = Read(e, 2);
    if (name != 0) buff.Spell.Name = e.world.Chaine(name);
    const int32_t rank = Read(e, 2);
    if (rank != 0) buff.Spell.Rank = e.world.Chaine(rank);
    summary += Cat(" B ", buff.Spell.Name);
  }
  for (int32_t k = buffs + 1; k <= TCreature::kAuraSlots; ++k) {
    TBuff& buff = c.Buffs[static_cast<std::size_t>(k)];
    buff.IsDebuff = false;
    buff.Spell.Name.clear();
    buff.Spell.Rank.clear();
  }

  const int32_t nd = Read(e, 1);
  if (nd > 8) e.logs.LogMessage("NOMBRE DE DEBUFF > 8");
  const int32_t debuffs = std::clamp(nd, 0, TCreature::kAuraSlots - buffs);
  for (int32_t k = 1; k <= debuffs; ++k) {
    TBuff& debuff = c.Debuffs[static_cast<std::size_t>(k)];
    debuff.IsDebuff = true;
    const int32_t name = Read(e, 2);
    if (name != 0) debuff.Spell.Name = e.world.Chaine(name);
    debuff.Spell.Rank = IntToStr(Read(e, 1));
    summary += Cat(" D ", debuff.Spell.Name);
  }
  for (int32_t k = debuffs + 1; k <= TCreature::kAuraSlots; ++k) {
    TBuff& debuff = c.Debuffs[static_cast<std::size_t>(k)];
    debuff.IsDebuff = true;
    debuff.Spell.Name.clear();
    debuff.Spell.Rank.clear();
  }
  e.logs.Trace(summary);
}

// Type 5.
void TargetStatus(Engine& e) {
  e.logs.Trace("Info type 5");
  const Claim claim = LookUp(e);
  if (!claim.was_known) e.world.TargetAcquiredTime = e.Now();
  e.world.CurrentTargetSlot = claim.slot;
  TCreature& c = CreatureOf(e, claim.slot);
  SetClaimed(e, c, claim.id);
  c.HP = Read(e, 2);
  c.MaxHP = Read(e, 2);
  c.Mana = Read(e, 2);
  c.TargetSlot = ReadSlot(e);
  c.InCombat = FlagNonZero(Read(e, 1));
  ReadCastBlock(e, c, true);
  c.DropTarget = FlagOne(Read(e, 1));
  TraceCombatLine(e, c);
}

// Type 6: one chunk of up to 33 characters of a game text.
void StringChunk(Engine& e) {
  e.logs.Trace("Info type 6");
  const int32_t index = Read(e, 2);
  const int32_t chunk_no = Read(e, 1);
  const int32_t chunk_count = Read(e, 1);
  std::string chunk;
  while (static_cast<int32_t>(chunk.size()) < kChunkLength) {
    const int32_t code = Read(e, 2);
    if (code == 0) break;
    // Codes are 1..255; anything else from a damaged or short record keeps
    // its low byte, as a character conversion would.
    chunk.push_back(static_cast<char>(static_cast<unsigned char>(static_cast<uint32_t>(code) & 0xFFu)));
  }
  if (index < 1 || index > World::kChaines || chunk_no < 1 || chunk_no > chunk_count) return;

  std::string& text = e.world.Chaines[static_cast<std::size_t>(index)];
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
void PetStatus(Engine& e) {
  e.logs.Trace("Info type 8");
  const Claim claim = LookUp(e);
  if (TCreature* player = e.world.Player()) player->PetSlot = claim.slot;
  TCreature& c = CreatureOf(e, claim.slot);
  SetClaimed(e, c, claim.id);
  c.HP = Read(e, 3);
  c.MaxHP = Read(e, 3);
  c.Mana = Read(e, 3);
  c.MaxMana = Read(e, 3);
  c.TargetSlot = ReadSlot(e);
  c.InCombat = FlagNonZero(Read(e, 1));
  ReadCastBlock(e, c, false);
  c.PetHappiness = Read(e, 1);
  TraceCombatLine(e, c);
}

// Type 11: the player's bag counts, the ranged slot, and the loot point.
void InventoryAndLoot(Engine& e) {
  e.logs.Trace("Info type 11");
  const int32_t shards = Read(e, 1);
  const int32_t ranged = Read(e, 1);
  const int32_t stones = Read(e, 1);
  const int32_t gems = Read(e, 1);
  if (TCreature* player = e.world.Player()) {
    player->BagItems[1].Name = "Fragment d'âme"_w;
    player->BagItems[1].Count = shards;
    player->EquippedItems[TCreature::kRangedSlot].Equipped = ranged;
    player->BagItems[2].Name = "Pierre de soins";
    player->BagItems[2].Count = stones;
    player->BagItems[3].Name = "Gemme de mana";
    player->BagItems[3].Count = gems;
  }
  e.world.LootClickX = Read(e, 2);
  const int32_t n = Read(e, 2);
  // Rows of 0.96744 pixel counted from the bottom of a 768-pixel screen,
  // turned into the pixel row from the top (cut toward zero).
  e.world.LootClickY = TruncToInt32(768.0 - static_cast<double>(n) * 0.96744);
  e.world.LootClickReady = true;
}

// Type 12.
void PartyMember(Engine& e) {
  e.logs.Trace("Info type 12");
  TCreature& c = ClaimCreature(e);
  c.PartyIndex = Read(e, 1);
  c.HP = Read(e, 3);
  c.MaxHP = Read(e, 3);
  c.Mana = Read(e, 3);
  c.MaxMana = Read(e, 3);
  c.InCombat = FlagOne(Read(e, 1));
  ReadCastBlock(e, c, false);
  c.X = Read(e, 3);
  c.Y = Read(e, 3);
}

// Type 14.
void Filler(Engine& e) {
  e.logs.Trace("Info type 14");
  for (int i = 0; i < 70; ++i) Read(e, 1);
}

}  // namespace

void EnregistrerInfo(Engine& e, int32_t line_type, int32_t /*info_size: each type reads its own layout*/) {
  e.logs.Trace("EnregistrerInfo");
  e.intake.CurInfoPos = 4;
  switch (line_type) {
    case 1: PlayerProfile(e); break;
    case 2: KeyBindings(e); break;
    case 3: PlayerStatus(e); break;
    case 4:
    case 7:
    case 9: Auras(e); break;
    case 5: TargetStatus(e); break;
    case 6: StringChunk(e); break;
    case 8: PetStatus(e); break;
    case 11: InventoryAndLoot(e); break;
    case 12: PartyMember(e); break;
    case 14: Filler(e); break;
    default: break;  // 0, 10, 13 and above 14 carry nothing for the model
  }
}

}  // namespace pellam
