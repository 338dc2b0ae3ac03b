#pragma once
// The classes the library plays, in one table: how the game names each, its
// rules in combat and out of combat, and how it pulls. A class not in the
// table is left alone in combat and only drinks, eats and runs its macro key
// out of combat (the closing rules, which every class ends with).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decision/Rule.h"
#include "decision/RuleCatalogue.h"

namespace pellam {

struct TCreature;

// Rows that run as one list, under a title that says when.
struct RuleList {
  std::string_view title;  // "combat", "combat, cat shape", ...
  std::span<const Rule> rows;
};

// How a class rests before a fight and opens it, after its rules out of
// combat. The pull is a rule of its own: its label, reason and spells are
// those of its preparation and opening.
struct Pull {
  std::string_view label;
  std::string_view reason;
  Names spells;
  // True while the class waits for health and power before looking for a fight.
  Condition rests;
  // A step before the opening (nullptr: none); an order it leaves is this
  // cycle's, and the pull waits for a later one.
  Action prepare;
  // The opening move on an untouched target; never empty.
  std::string (*opening)(Situation&);
  // Whether a target that someone has hurt already is dropped to look elsewhere.
  bool drops_hurt_target;
};

struct ClassRules {
  std::string_view name;                       // as the game spells the class
  std::string_view feminine;                   // the feminine form; empty when the game has one form
  std::span<const RuleList> combat;            // the combat rotation: its lists, tried in order...
  void (*rotation)(Situation&, std::string&);  // ...unless this, when set, picks the list itself
  std::span<const Rule> out_of_combat;         // buffs, pet care, consumables
  const Pull* pull;                            // rest or pull; nullptr: the class never pulls
  std::string_view combat_aura;                // out of combat, this aura on the player still calls the rotation
};

// The classes, in the table's order.
std::span<const ClassRules> ClassTable();
// The row of the player's class; nullptr for a class the library does not play.
const ClassRules* ClassOf(const TCreature& player);
// What every class does out of combat after its own rules: drink, eat, or the macro key.
std::span<const Rule> ClosingRules();

// Every rule the class may run, in the order the behaviours try them: its
// combat lists, its rules out of combat, its pull, then the closing rules.
// nullptr: a class not in the table, which has the closing rules only.
std::vector<RuleEntry> RulesOf(const ClassRules* rules);

}  // namespace pellam
