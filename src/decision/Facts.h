#pragma once
// What the rules' conditions read: the world, the spell tables and the
// decision state, all read-only, and the time of the decision. The queries
// among them that the logs record (an aura looked for, the bags counted)
// take the QueryLog the condition is given, so a condition's signature,
// `bool(const Facts&, QueryLog)`, says what it reads and that those lines
// are all it writes.
//
// Readings for records that have not arrived:
// - no pet (PetSlot 0): the record the add-on sends for "no pet", a creature
//   named "PasDePet" with no health, no power and no auras;
// - no target or enemy (slot 0): a creature named "PasDeCible", likewise empty;
// - a fraction whose maximum is 0 reads 0.0 (an empty bar).
#include <cstdint>
#include <string_view>

#include "logs/QueryLog.h"

namespace pellam {

struct AbilitiesState;
struct DecisionState;
struct TCreature;
struct World;

// current / maximum in floating point; 0.0 when the maximum is 0.
double Fraction(int32_t current, int32_t maximum);

class Facts {
 public:
  // The world must hold a player record (the cycle makes sure of it).
  Facts(const World& world, const AbilitiesState& abilities, const DecisionState& decision, double now);

  const World& world;
  const AbilitiesState& abilities;  // spell costs, running cooldowns, the shape-change time
  const DecisionState& decision;
  double now;               // the clock as the decision started
  const TCreature& player;  // the player's record

  int32_t PetSlot() const;
  int32_t TargetSlot() const;
  int32_t EnemySlot() const;
  const TCreature& Pet() const;
  const TCreature& Target() const;
  const TCreature& Enemy() const;

  double H() const;  // player's health fraction
  double M() const;  // player's power fraction
  double P() const;  // pet's health fraction
  double T() const;  // target's health fraction
  double E() const;  // enemy's health fraction
  bool WandEquipped() const;

  // ChercheBuff on the player, the pet, the target and the enemy.
  bool Has(QueryLog log, std::string_view aura) const;
  bool PetHas(QueryLog log, std::string_view aura) const;
  bool TargetHas(QueryLog log, std::string_view aura) const;
  bool EnemyHas(QueryLog log, std::string_view aura) const;
  // CountSacADosItem: how many the player's bags hold.
  int32_t Count(QueryLog log, std::string_view item) const;
};

// No pet, or a dead one: the pet's record names "PasDePet" or has no health.
bool NoLivingPet(const Facts& f);

}  // namespace pellam
