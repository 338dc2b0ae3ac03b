// Placeholder until this unit is written.
#include "navigation/MovementController.h"

#include "host/Engine.h"

namespace pellam {

void MoveTo(Engine&, int32_t, int32_t, std::string& order) { order.clear(); }
void MoveStraightTo(Engine&, int32_t, int32_t, std::string& order) { order.clear(); }

}  // namespace pellam
