#pragma once
// Behaviour in combat: marks the fight for the loot sequence, then the class's rotation.
#include <span>
#include <string>

#include "decision/Classes.h"

namespace pellam {

struct Engine;

void GestionCombat(Engine& e, std::string& order);

// The rotations of the classes that fight by one list of rows (the class
// table's combat rules; the druid's are in Druid.h).
extern const std::span<const RuleList> kWarlockCombat;
extern const std::span<const RuleList> kPriestCombat;
extern const std::span<const RuleList> kHunterCombat;
extern const std::span<const RuleList> kMageCombat;

}  // namespace pellam
