// Placeholder until this unit is written.
#include "navigation/MovementOrders.h"

#include "host/Engine.h"

namespace pellam {

std::string TurnTo(Engine&, int32_t) { return {}; }
std::string Mouvement_TurnLeft(Engine&, int32_t) { return {}; }
std::string Mouvement_TurnRight(Engine&, int32_t) { return {}; }
std::string Mouvement_Stop(Engine&) { return {}; }
std::string Mouvement_MoveForward(Engine&) { return {}; }
std::string Mouvement_MoveBackward(Engine&) { return {}; }
std::string ToggleMap(Engine&) { return {}; }

}  // namespace pellam
