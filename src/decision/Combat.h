#pragma once
// Behaviour in combat: marks the fight for the loot sequence, then the class's rotation.
#include <span>
#include <string>

#include "decision/Situation.h"

namespace pellam {

struct Engine;

void GestionCombat(Engine& e, std::string& order);

// The rotations of the classes that fight by one list of rows (the class
// table's combat rules; the druid's is RotationDruide).
extern const std::span<const Rule> kWarlockCombat;
extern const std::span<const Rule> kPriestCombat;
extern const std::span<const Rule> kHunterCombat;
extern const std::span<const Rule> kMageCombat;

}  // namespace pellam
