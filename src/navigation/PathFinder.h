#pragma once
#include <cstdint>
#include <vector>

#include "model/Creature.h"
#include "navigation/NavigationState.h"

namespace pellam {

struct Engine;

TPointDistance NearestPointOf(Engine& e, int32_t x, int32_t y, int32_t min_dist);
bool IsInList(Engine& e, int32_t x, int32_t y, const std::vector<TArete>& tree);
bool ListeCouvreTousLesPointsDuPathTree(Engine& e, const std::vector<TArete>& tree);
// Start position, the snapped start, the route's points, the snapped goal, the goal.
std::vector<TPoint> BuildPath(Engine& e, int32_t start_x, int32_t start_y, int32_t goal_x,
                              int32_t goal_y, int32_t zone);
void DetruireCurrentPath(Engine& e);

}  // namespace pellam
