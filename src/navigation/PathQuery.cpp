// The path finder's search: snaps start and goal to the zone's recorded points and
// grows a tree of cheapest extensions from the start until the goal's point is
// reached, then reads the route back.
//
// Each pass of the search adds the cheapest candidate edge: from a point the
// tree touches, along a zone edge, to a point no tree edge ends at yet. Ties
// go to the earliest tree edge, then the lowest zone slot, then the first of
// the four ways a zone edge can meet a tree edge (its start at the tree
// edge's end, its end there, its start at the tree edge's start, its end
// there). A candidate keeps its cost and its rank once its tree edge exists,
// so the search need not recompute the frontier at each pass:
// - Of the tree edges that touch a point, the first one is also the
//   cheapest, so only it (the point's anchor) offers candidates through that
//   point: any other would lose every tie to it.
// - An anchor's candidates rank among themselves by the zone edge's length,
//   slot and side, an order the index fixes once. Each anchor waits in a heap
//   with its best candidate whose far point is still unreached; a candidate
//   whose far point has been reached meanwhile is skipped when it comes up.
#include "navigation/PathQuery.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "navigation/Geometry.h"

namespace pellam {
namespace {

// A pass starts from a best candidate of this cost; only cheaper ones count.
constexpr int64_t kNoCandidate = std::numeric_limits<int32_t>::max();
// From this pass on the search counts as looping.
constexpr int32_t kLoopPass = 1501;

}  // namespace

PathSearch PathQuery::SearchPath(const PathIndex& index, const PathIndex& snap, int32_t start_x, int32_t start_y,
                                 int32_t goal_x, int32_t goal_y) {
  const TPointDistance s = snap.Nearest(start_x, start_y, 1);
  const TPointDistance g = snap.Nearest(goal_x, goal_y, 1);
  PathSearch result;
  const TPoint start{start_x, start_y};
  const TPoint goal{goal_x, goal_y};
  // (0, 0) means no point was found: never hand it out as a waypoint.
  if ((s.X == 0 && s.Y == 0) || (g.X == 0 && g.Y == 0)) {
    result.path = {start, goal};
    return result;
  }

  // Points of the search: the indexed ones, then those of start, s and g
  // that no scan edge touches (they offer nothing).
  std::array<TPoint, 3> extra{};
  std::size_t extras = 0;
  const std::size_t indexed = index.points().size();
  auto id_of = [&](TPoint p) {
    const int32_t id = index.Find(p.X, p.Y);
    if (id >= 0) return static_cast<std::size_t>(id);
    for (std::size_t i = 0; i < extras; ++i) {
      if (extra[i] == p) return indexed + i;
    }
    extra[extras++] = p;
    return indexed + extras - 1;
  };
  const std::size_t start_id = id_of(start);
  const std::size_t s_id = id_of(TPoint{s.X, s.Y});
  const std::size_t g_id = id_of(TPoint{g.X, g.Y});
  const std::size_t n = indexed + extras;
  auto point = [&](std::size_t id) { return id < indexed ? index.points()[id] : extra[id - indexed]; };

  std::vector<TreeEdge>& tree = tree_;
  tree.clear();
  tree.reserve(n + 1);
  std::vector<int32_t>& reached_by = reached_by_;  // the tree edge ending at a point, -1 if none
  reached_by.assign(n, -1);
  std::vector<int32_t>& anchor = anchor_;  // rank of the first tree edge touching a point
  anchor.assign(n, -1);
  std::vector<Waiting>& heap = heap_;
  heap.clear();
  heap.reserve(n);
  // Slot << 2 | (test - 1) of a waiting candidate. Tests 1 and 2 leave from
  // the anchor's end, 3 and 4 from its start.
  auto slot_and_test = [&](const Waiting& w) {
    const int32_t slot_side = index.At(w.at).slot_side;
    const TreeEdge& a = tree[static_cast<std::size_t>(anchor[w.point])];
    const uint32_t first_test = static_cast<uint32_t>(a.to) == w.point ? 0 : 2;
    return (static_cast<uint64_t>(slot_side >> 1) << 2) | (first_test + static_cast<uint32_t>(slot_side & 1));
  };
  // Heap order: the least candidate on top.
  auto later = [&](const Waiting& a, const Waiting& b) {
    if (a.cost_and_tree_edge != b.cost_and_tree_edge) return a.cost_and_tree_edge > b.cost_and_tree_edge;
    return slot_and_test(a) > slot_and_test(b);
  };

  // Queues the anchor `p`'s best candidate from incidence `at` on whose far
  // point is still unreached.
  auto queue = [&](std::size_t p, std::size_t at) {
    if (p >= indexed) return;
    const int32_t rank = anchor[p];
    const int64_t base = tree[static_cast<std::size_t>(rank)].cost;
    for (const std::size_t last = index.Last(p); at < last; ++at) {
      const PathIndex::Incidence& inc = index.At(at);
      if (reached_by[static_cast<std::size_t>(inc.other)] >= 0) continue;
      const int64_t cost = base + inc.length;
      if (cost >= kNoCandidate) return;  // the rest are no cheaper
      heap.push_back(Waiting{(static_cast<uint64_t>(cost) << 32) | static_cast<uint32_t>(rank),
                             static_cast<uint32_t>(p), static_cast<uint32_t>(at)});
      std::push_heap(heap.begin(), heap.end(), later);
      return;
    }
  };

  const int32_t first_cost = WholeDistance(start.X, start.Y, s.X, s.Y);
  tree.push_back(TreeEdge{static_cast<int32_t>(start_id), static_cast<int32_t>(s_id), first_cost});
  reached_by[s_id] = 0;
  anchor[s_id] = 0;
  queue(s_id, index.First(s_id < indexed ? s_id : 0));
  if (anchor[start_id] < 0) {
    // The start of the first edge offers its candidates at the first edge's cost.
    anchor[start_id] = 0;
    queue(start_id, index.First(start_id < indexed ? start_id : 0));
  }

  while (reached_by[g_id] < 0) {
    ++result.passes;
    if (result.passes >= kLoopPass) result.loop_reported = true;
    bool found = false;
    while (!heap.empty()) {
      const Waiting top = heap.front();
      std::pop_heap(heap.begin(), heap.end(), later);
      heap.pop_back();
      const std::size_t p = top.point;
      const PathIndex::Incidence& inc = index.At(top.at);
      const auto far = static_cast<std::size_t>(inc.other);
      // Whatever happens to this candidate, the anchor's next one waits.
      if (reached_by[far] >= 0) {
        queue(p, top.at + 1);
        continue;
      }
      const auto rank = static_cast<int32_t>(tree.size());
      const auto cost = static_cast<int32_t>(top.cost_and_tree_edge >> 32);
      tree.push_back(TreeEdge{static_cast<int32_t>(p), static_cast<int32_t>(far), cost});
      reached_by[far] = rank;
      queue(p, top.at + 1);
      if (anchor[far] < 0) {
        anchor[far] = rank;
        queue(far, far < indexed ? index.First(far) : 0);
      }
      found = true;
      break;
    }
    if (!found) {
      // Nothing left to reach: the goal's point is not connected to the start.
      result.loop_reported = true;
      result.path = {start, goal};
      return result;
    }
  }

  // Walk back from g along the tree edges to the start. A point walked
  // through has no further use for its anchor: -2 marks it as visited.
  constexpr int32_t kVisited = -2;
  result.path = {goal, point(g_id)};
  std::size_t current = g_id;
  while (current != start_id) {
    const int32_t edge = reached_by[current];
    if (edge < 0 || anchor[current] == kVisited) {
      result.path = {start, goal};
      return result;
    }
    anchor[current] = kVisited;
    current = static_cast<std::size_t>(tree[static_cast<std::size_t>(edge)].from);
    result.path.push_back(point(current));
  }
  std::reverse(result.path.begin(), result.path.end());
  return result;
}

}  // namespace pellam
