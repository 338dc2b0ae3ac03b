// Placeholder until this unit is written.
#include "navigation/FarmCircuit.h"

#include "host/Engine.h"

namespace pellam {

void LoadCycleFarm(Engine&) {}
void GestionMouvement(Engine&, std::string& order) { order.clear(); }
void CodeDeDeplacement(Engine&, std::string& order) { order.clear(); }

}  // namespace pellam
