#pragma once
#include <string>

namespace pellam {

struct NavView;

// Fills CycleFarm for the player's zone and level.
void LoadCycleFarm(NavView v);
void GestionMouvement(NavView v, std::string& order);
void CodeDeDeplacement(NavView v, std::string& order);

}  // namespace pellam
