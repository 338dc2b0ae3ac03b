#pragma once
// The creature model: every unit the add-on reports (the player, its target,
// its pet, party members, others) is one TCreature in the 50-slot table.
// Tables are numbered from 1; element 0 of each array is never used.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellam {

// A map point. (0, 0) means "no position".
struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A spell or aura as the game names it.
struct TSpell {
  std::string Name;
  std::string Rank;  // the second text that comes with the name
  friend bool operator==(const TSpell&, const TSpell&) = default;
};

// One aura slot.
struct TBuff {
  bool IsDebuff = false;
  TSpell Spell;
  friend bool operator==(const TBuff&, const TBuff&) = default;
};

// One key-binding pair as received; nothing reads it.
struct TBinding {
  int32_t PairB = 0;
  int32_t PairA = 0;
  friend bool operator==(const TBinding&, const TBinding&) = default;
};

// An inventory entry.
struct TItem {
  std::string Name;
  int32_t Count = 0;
  int32_t Equipped = 0;  // non-zero when the equipment slot holds a usable item
  friend bool operator==(const TItem&, const TItem&) = default;
};

struct TCreature {
  static constexpr int kBagItems = 150;
  static constexpr int kEquippedItems = 20;
  static constexpr int kAuraSlots = 16;
  static constexpr int kBindings = 250;
  static constexpr int kProfileValues = 12;
  static constexpr int kRangedSlot = 18;  // EquippedItems slot of the ranged weapon / wand

  int32_t Id = 0;         // add-on identifier, also the index of Name in Chaines; 0 = free slot
  std::string Name;       // "PasDeCible" / "PasDePet" stand for no target / no pet
  std::string ClassName;  // "Démoniste", "Prêtre", ... as the game spells it
  std::string RaceName;
  int32_t Level = 0;  // set once, by the first profile record with a non-zero level
  int32_t ProfileA = 0;
  int32_t PartyIndex = 0;  // 1..5 in the party display, 0 when not grouped
  std::array<int32_t, kProfileValues + 1> ProfileValues{};
  int32_t ProfileB = 0;
  int32_t ProfileC = 0;
  std::string ProfileText;
  std::string Zone;  // French zone name
  int32_t X = 0;
  int32_t Y = 0;
  int32_t CorpseX = 0;
  int32_t CorpseY = 0;
  int32_t Orient = 0;                              // estimated heading in degrees, kept by the movement code
  std::optional<std::vector<TPoint>> CurrentPath;  // nullopt: no current path
  std::array<TItem, kBagItems + 1> BagItems{};
  std::array<TItem, kEquippedItems + 1> EquippedItems{};
  std::array<TBuff, kAuraSlots + 1> Buffs{};
  std::array<TBuff, kAuraSlots + 1> Debuffs{};
  std::array<TBinding, kBindings + 1> Bindings{};
  TSpell CurrentSpell;
  bool Casting = false;
  bool Channeling = false;
  int32_t CastStart = 0;
  int32_t CastEnd = 0;
  uint8_t PowerType = 0;  // 0 is the mana bar
  int32_t Mana = 0;
  int32_t MaxMana = 0;
  int32_t HP = 0;
  int32_t MaxHP = 0;
  bool InCombat = false;
  bool IsDead = false;
  bool StatusFlagA = true;
  bool StatusFlagB = false;
  int32_t ComboPoints = 0;
  int32_t TargetSlot = 0;  // slot of this creature's target, 0 when not in the table
  int32_t PetSlot = 0;     // on the player's record: the pet's slot
  bool StatusFlagC = false;
  bool Shooting = false;
  bool OutOfRange = false;     // sticky: set by the status record, cleared by the behaviour that reacts
  bool TurnRequested = false;  // sticky, cleared by the decision cycle
  bool TooClose = false;       // sticky, cleared by the combat behaviour
  // When a status record last carried the turn or the too-close flag: the
  // game's answer that it refused a cast it could not aim.
  double cast_complaint_time = 0;
  double out_of_range_time = 0;  // when a status record last carried the out-of-range flag
  bool DropTarget = false;
  double LastUpdate = 0;  // when a record last wrote this creature
  int32_t PetHappiness = 0;

  friend bool operator==(const TCreature&, const TCreature&) = default;
};

}  // namespace pellam
