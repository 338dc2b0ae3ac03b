#pragma once
// The loot sequence after a fight, and the way back from death.
#include <string>

namespace pellam {

struct Engine;

void GestionLoot(Engine& e, std::string& order);
void GestionMort(Engine& e, std::string& order);

}  // namespace pellam
