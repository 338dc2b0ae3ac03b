#pragma once
// Routes over a zone's path tree for the movement controller.
#include <cstdint>
#include <vector>

#include "model/Creature.h"

namespace pellam {

struct NavView;

// Start position, the snapped start, the route's points, the snapped goal,
// the goal. Start and goal snap to the points of the player's zone; the route
// runs over the edges of `zone`. An unreachable goal gives start, goal, and
// shows the loop report once per tree (later searches on it trace it).
std::vector<TPoint> BuildPath(NavView v, int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y,
                              int32_t zone);
void DetruireCurrentPath(NavView v);

// The text of the message box shown when a search cannot reach its goal.
extern const char* const kPathFinderLoopReport;

}  // namespace pellam
