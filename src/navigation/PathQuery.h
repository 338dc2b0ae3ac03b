#pragma once
// The path finder's search over an index, and the working lists it keeps
// from one search to the next so that a search allocates nothing but its
// result. A query serves one search at a time; the navigation state holds one
// by value beside the index of the zone it searched last.
#include <cstdint>
#include <vector>

#include "model/Creature.h"
#include "navigation/PathIndex.h"

namespace pellam {

struct PathSearch {
  std::vector<TPoint> path;    // start, the snapped start, the route, the snapped goal, the goal
  int32_t passes = 0;          // passes of the tree's growth
  bool loop_reported = false;  // the goal could not be reached: path is start, goal
};

class PathQuery {
 public:
  // Start and goal snap to the points of `snap` (the player's zone: a point
  // within one unit does not count); the tree grows over the edges of `index`
  // (the zone asked for; normally the same index). No trace, no message box.
  PathSearch SearchPath(const PathIndex& index, const PathIndex& snap, int32_t start_x, int32_t start_y, int32_t goal_x,
                        int32_t goal_y);

 private:
  // An anchor's best waiting candidate: the incidence `at` of the anchor's
  // point. Each anchor has one at most, and only the first tree edge anchors
  // two points (its end and its start), so waiting candidates of equal cost
  // and rank are rare: their slot and test are looked up only then.
  struct Waiting {
    uint64_t cost_and_tree_edge;  // cost << 32 | rank of the anchor
    uint32_t point;
    uint32_t at;
  };
  struct TreeEdge {
    int32_t from;
    int32_t to;
    int32_t cost;  // of the route from the start to `to`
  };

  std::vector<TreeEdge> tree_;
  std::vector<int32_t> reached_by_;  // the tree edge ending at a point, -1 if none
  std::vector<int32_t> anchor_;      // rank of the first tree edge touching a point
  std::vector<Waiting> heap_;
};

}  // namespace pellam
