#pragma once
// Her spells: what the game checks before one goes off, what each effect
// does, the casts and channels under way, the melee swing and the repeating
// shot. Holds what each spell costs her at her level and the spells her
// class's combat rules cast.
#include <map>
#include <string>
#include <vector>

#include "sim/world/Bodies.h"
#include "sim/world/Fights.h"
#include "sim/world/Ground.h"
#include "sim/world/Setup.h"

namespace pellam::sim {

// The game's refusal of a spell aimed beyond its range (the death witness looks for it).
inline constexpr char kRefusedOutOfRange[] = "out of range";

// What the game charges for a spell at her level.
struct Price {
  bool learned = false;  // a rank exists at her level
  int cost = 0;
  Ms cooldown = 0;
};

class Casting {
 public:
  // `combat_spells`: the spells her class's combat rules cast, Windows-1252.
  Casting(const WorldSetup& setup, Bodies& bodies, const Ground& ground, Fights& fights,
          std::map<std::string, Price> prices, const std::vector<std::string>& combat_spells);

  // She casts `spell` (a spell the setup may not have), or the game refuses it.
  void Cast(const std::string& spell, Ms now);
  // The cast or channel under way, up to `end`.
  void StepCast(Ms now, Ms end);
  // The melee swing, while it runs.
  void StepSwing(Ms end);
  // The repeating shot, while it runs.
  void StepShots(Ms end);
  // Whether her power is below the cost of every spell of her class's combat
  // rules that costs power and that she can cast in the shape she is in.
  bool PowerShort() const;

 private:
  void ResolveSpell(const Spell& spell, UnitRef target, Ms now);
  void ChannelTick(Ms now);
  void Refuse(const Spell& spell, const std::string& why, Ms now);
  // Why the spell cannot be aimed now (empty: it can), with its target.
  std::string Aim(const Spell& spell, UnitRef* target);
  // Whether she can cast it in the shape she is in (a shape change in any).
  bool CastableInShape(const Spell& spell) const;
  // Whether the spell's cost is paid from her own power, kept aside in a shape.
  bool PaidFromOwnPower(const Spell& spell) const;

  // A combat spell she has learned and that costs power, found once.
  struct PricedSpell {
    const Spell* spell;
    int cost;
  };

  const WorldSetup& setup_;
  Bodies& bodies_;
  const Ground& ground_;
  Fights& fights_;
  std::map<std::string, Price> prices_;
  std::vector<PricedSpell> combat_spells_;  // in the order of the rules
};

}  // namespace pellam::sim
