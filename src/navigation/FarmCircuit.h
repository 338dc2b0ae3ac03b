#pragma once
#include <string>

namespace pellam {

struct Engine;

// Fills CycleFarm for the player's zone and level.
void LoadCycleFarm(Engine& e);
void GestionMouvement(Engine& e, std::string& order);
void CodeDeDeplacement(Engine& e, std::string& order);

}  // namespace pellam
