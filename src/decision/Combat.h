#pragma once
// Behaviour in combat: marks the fight for the loot sequence, then the class's rotation.
#include <string>

namespace pellam {

struct Engine;

void GestionCombat(Engine& e, std::string& order);

}  // namespace pellam
