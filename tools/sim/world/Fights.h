#pragma once
// Blows and what comes of them: damage (through shields, in a shape), kills,
// her death and why, the auras that tick, creatures that start or give up a
// fight, and whom she targets. Holds the witness of her last seconds, which
// names the cause of each death.
#include <string>

#include "sim/world/Bodies.h"
#include "sim/world/DeathCauses.h"
#include "sim/world/Events.h"
#include "sim/world/Setup.h"

namespace pellam::sim {

inline constexpr double kReachSlack = 0.5;  // a melee hit lands from a little beyond melee range

class Fights {
 public:
  // `has_combat_rules`: whether her class fights by rules (for the causes of her deaths).
  Fights(const WorldSetup& setup, Bodies& bodies, EventSink& events, bool has_combat_rules)
      : setup_(setup), bodies_(bodies), events_(events), has_combat_rules_(has_combat_rules) {}

  // `amount` of damage to `victim` from `source`: a creature hit by her or
  // her side is hers to kill and loot, and turns on whoever hit it.
  void Damage(UnitRef victim, double amount, UnitRef source, Ms now);
  // A creature starts fighting `attacker` (her pet, else her).
  void Engage(Creature& c, UnitRef attacker, Ms now);
  // A creature gives up: back home at full health, immune on the way.
  static void Evade(Creature& c);
  // The body's auras that tick (damage, heals) up to `end`, and those that run out.
  void StepAuras(Body& body, UnitRef who, Ms end);
  // Her target becomes `to`, for the reason `why` (the timeline's words).
  void SetTarget(UnitRef to, const char* why, Ms now);
  // An event where she stands.
  void Emit(EventKind kind, Ms t, std::string what = {}, std::string detail = {}, double amount = 0);

  DeathWitness& witness() { return witness_; }

 private:
  void EmitHit(UnitRef victim, UnitRef source, double amount, Ms now);
  void EmitTargeted(Named from, Named to, const char* why, Ms now);
  void Kill(int index, Ms now);
  void Die(Ms now);

  const WorldSetup& setup_;
  Bodies& bodies_;
  EventSink& events_;
  bool has_combat_rules_;
  DeathWitness witness_;
};

}  // namespace pellam::sim
