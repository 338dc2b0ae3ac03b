#pragma once
// A pass-by-pass path search written as plainly as possible, kept with the
// tests as the yardstick for the library's finder (which must return the same
// paths, much faster). It writes no trace and shows no message box.
//
// With it, the three routines of that plain search on an engine, each with
// its trace lines: the library's finder needs none of them.
#include <cstdint>
#include <vector>

#include "model/Creature.h"
#include "navigation/NavigationState.h"

namespace pellam {
struct NavView;
}

namespace pellam::reference {

// The nearest point of the player's zone's usable edges (start then end of
// each, in slot order) whose truncated distance from (x, y) is above
// `min_dist`; (0, 0) at 2147483647 when none is.
TPointDistance NearestPointOf(NavView v, int32_t x, int32_t y, int32_t min_dist);
// Whether (x, y) is the end of an edge of `tree`.
bool IsInList(NavView v, int32_t x, int32_t y, const std::vector<TArete>& tree);
// Whether the start point of every usable edge of the player's zone is the
// start or the end of an edge of `tree`.
bool ListeCouvreTousLesPointsDuPathTree(NavView v, const std::vector<TArete>& tree);

struct LiteralSearch {
  std::vector<TPoint> path;
  int32_t passes = 0;
  bool loop_reported = false;
};

// Snaps start and goal to the points of `snap_edges`, grows the tree over
// `scan_edges`, one cheapest edge per pass.
LiteralSearch LiteralBuildPath(const std::vector<TArete>& snap_edges, const std::vector<TArete>& scan_edges,
                               int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y);

}  // namespace pellam::reference
