#pragma once
// A pass-by-pass path search written as plainly as possible, kept with the
// tests as the yardstick for the library's finder (which must return the same
// paths, much faster). It shows no message box; it writes no trace unless it
// is handed a trace, and then writes the lines each helper writes on entry, as
// a search made of the plain helpers would (the benchmark measures their cost).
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

// Where the trace lines go: `write(context, line)` for each line.
struct ReferenceTrace {
  void (*write)(void* context, const char* line);
  void* context;
};

// Snaps start and goal to the points of `snap_edges`, grows the tree over
// `scan_edges`, one cheapest edge per pass.
LiteralSearch LiteralBuildPath(const std::vector<TArete>& snap_edges,
                               const std::vector<TArete>& scan_edges, int32_t start_x,
                               int32_t start_y, int32_t goal_x, int32_t goal_y,
                               const ReferenceTrace* trace = nullptr);

}  // namespace pellam::reference
