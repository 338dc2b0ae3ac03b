#pragma once
// The classes the library plays, in one table: how the game names each, its
// rules in combat and out of combat, and how it pulls. A class not in the
// table is left alone in combat and only drinks, eats and runs its macro key
// out of combat.
#include <span>
#include <string>
#include <string_view>

#include "decision/Situation.h"

namespace pellam {

struct TCreature;

// How a class rests before a fight and opens it (the last row of its rules
// out of combat).
struct Pull {
  // True while the class waits for health and power before looking for a fight.
  bool (*rests)(Situation&);
  // A step before the opening (nullptr: none); an order it leaves is this
  // cycle's, and the pull waits for a later one.
  void (*prepare)(Situation&, std::string&);
  // The opening move on an untouched target; never empty.
  std::string (*opening)(Situation&);
  // Whether a target that someone has hurt already is dropped to look elsewhere.
  bool drops_hurt_target;
};

struct ClassRules {
  std::string_view name;                       // as the game spells the class
  std::string_view feminine;                   // the feminine form; empty when the game has one form
  std::span<const Rule> combat;                // the combat rotation, rows tried in order
  void (*rotation)(Situation&, std::string&);  // or, when set, a rotation that picks its rows itself
  std::span<const Rule> out_of_combat;         // buffs, pet care, consumables, then rest or pull
  const Pull* pull;                            // nullptr: the class never pulls
  std::string_view combat_aura;                // out of combat, this aura on the player still calls the rotation
};

// The row of the player's class; nullptr for a class the library does not play.
const ClassRules* ClassOf(const TCreature& player);

}  // namespace pellam
