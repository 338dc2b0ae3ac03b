#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/Creature.h"
#include "navigation/NavigationState.h"

namespace pellam {

struct NavView;

TPointDistance NearestPointOf(NavView v, int32_t x, int32_t y, int32_t min_dist);
bool IsInList(NavView v, int32_t x, int32_t y, const std::vector<TArete>& tree);
bool ListeCouvreTousLesPointsDuPathTree(NavView v, const std::vector<TArete>& tree);
// Start position, the snapped start, the route's points, the snapped goal, the goal.
std::vector<TPoint> BuildPath(NavView v, int32_t start_x, int32_t start_y, int32_t goal_x,
                              int32_t goal_y, int32_t zone);
void DetruireCurrentPath(NavView v);

// The text of the message box shown when a search cannot reach its goal.
extern const char* const kPathFinderLoopReport;

// The search itself, without trace lines or message boxes. The two positions
// snap to the points of `snap_edges` (the player's zone); the search tree
// grows over `scan_edges` (the zone asked for; normally the same edges).
struct PathSearch {
  std::vector<TPoint> path;
  int32_t passes = 0;
  bool loop_reported = false;  // the goal could not be reached: path is start, goal
};
PathSearch SearchPath(const std::vector<TArete>& snap_edges, const std::vector<TArete>& scan_edges,
                      int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y);

// The same search over an index made once for a list of edges (the scan edges).
std::shared_ptr<const PathIndex> MakePathIndex(const std::vector<TArete>& scan_edges);
PathSearch SearchPath(const PathIndex& index, const std::vector<TArete>& snap_edges,
                      int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y);
// Snapping on the indexed edges themselves.
PathSearch SearchPath(const PathIndex& index, int32_t start_x, int32_t start_y, int32_t goal_x,
                      int32_t goal_y);

// NearestPointOf over a list of edges, without trace lines.
TPointDistance NearestPathPoint(const std::vector<TArete>& edges, int32_t x, int32_t y,
                                int32_t min_dist);

}  // namespace pellam
