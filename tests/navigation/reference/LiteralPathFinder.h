#pragma once
// A pass-by-pass path search written as plainly as possible, kept with the
// tests as the yardstick for the library's finder (which must return the same
// paths, much faster). It writes no trace and shows no message box.
#include <cstdint>
#include <vector>

#include "model/Creature.h"
#include "navigation/NavigationState.h"

namespace pellam::reference {

struct LiteralSearch {
  std::vector<TPoint> path;
  int32_t passes = 0;
  bool loop_reported = false;
};

// Snaps start and goal to the points of `snap_edges`, grows the tree over
// `scan_edges`, one cheapest edge per pass.
LiteralSearch LiteralBuildPath(const std::vector<TArete>& snap_edges,
                               const std::vector<TArete>& scan_edges, int32_t start_x,
                               int32_t start_y, int32_t goal_x, int32_t goal_y);

}  // namespace pellam::reference
