#include "navigation/reference/LiteralPathFinder.h"

#include <cstdint>
#include <vector>

#include "logs/Logs.h"
#include "navigation/Geometry.h"
#include "navigation/NavView.h"
#include "navigation/NavigationState.h"
#include "navigation/PathStore.h"
#include "support/Text.h"

namespace pellam::reference {
namespace {

int32_t Dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return WholeDistance(x1, y1, x2, y2); }

// The nearest start or end point of the edges, in slot order, whose distance
// (as `distance` gives it) is above `min_dist`; the first met among equals.
template <class Distance>
TPointDistance Nearest(const std::vector<TArete>& edges, int32_t x, int32_t y, int32_t min_dist, Distance&& distance) {
  TPointDistance best{0, 0, 2147483647};
  for (const TArete& t : edges) {
    int32_t d = distance(x, y, t.X1, t.Y1);
    if (min_dist < d && d < best.Distance) best = {t.X1, t.Y1, d};
    d = distance(x, y, t.X2, t.Y2);
    if (min_dist < d && d < best.Distance) best = {t.X2, t.Y2, d};
  }
  return best;
}

TPointDistance Nearest(const std::vector<TArete>& edges, int32_t x, int32_t y, int32_t min_dist) {
  return Nearest(edges, x, y, min_dist, Dist);
}

bool InList(int32_t x, int32_t y, const std::vector<TArete>& tree) {
  for (const TArete& l : tree) {
    if (l.X2 == x && l.Y2 == y) return true;
  }
  return false;
}

// True when the start point of every edge is the start or the end of a tree edge.
bool Covers(const std::vector<TArete>& edges, const std::vector<TArete>& tree) {
  for (const TArete& t : edges) {
    bool touched = false;
    for (const TArete& l : tree) {
      if ((l.X1 == t.X1 && l.Y1 == t.Y1) || (l.X2 == t.X1 && l.Y2 == t.Y1)) {
        touched = true;
        break;
      }
    }
    if (!touched) return false;
  }
  // With no edges there is nothing to cover, so even an empty tree passes.
  return true;
}

}  // namespace

TPointDistance NearestPointOf(NavView v, int32_t x, int32_t y, int32_t min_dist) {
  // Traced before the zone is measured, so this name comes first in the log.
  v.logs.Trace("NearestPointOf");
  const PathTreeSize size = MeasurePathTree(v);
  return Nearest(v.nav.PathTree.UsableEdges(size.zone), x, y, min_dist,
                 [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
                   // Going through DistancePoints gives each measurement its own trace line: two
                   // edges make four.
                   return TruncToInt32(DistancePoints(v, x1, y1, x2, y2));
                 });
}

bool IsInList(NavView v, int32_t x, int32_t y, const std::vector<TArete>& tree) {
  v.logs.Trace("IsInList");
  return InList(x, y, tree);
}

bool ListeCouvreTousLesPointsDuPathTree(NavView v, const std::vector<TArete>& tree) {
  v.logs.Trace("ListeCouvreTousLesPointsDuPathTree");
  const PathTreeSize size = MeasurePathTree(v);
  return Covers(v.nav.PathTree.UsableEdges(size.zone), tree);
}

LiteralSearch LiteralBuildPath(const std::vector<TArete>& snap_edges, const std::vector<TArete>& scan_edges,
                               int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y) {
  LiteralSearch out;
  const TPointDistance s = Nearest(snap_edges, start_x, start_y, 1);
  const TPointDistance g = Nearest(snap_edges, goal_x, goal_y, 1);
  if ((s.X == 0 && s.Y == 0) || (g.X == 0 && g.Y == 0)) {
    out.path = {{start_x, start_y}, {goal_x, goal_y}};
    return out;
  }
  std::vector<TArete> tree;
  tree.push_back({start_x, start_y, s.X, s.Y, Dist(start_x, start_y, s.X, s.Y)});

  // The passes go on until the tree reaches g: covering every start point
  // ends them only together with reaching g.
  auto keep_going = [&] {
    const bool covered = Covers(snap_edges, tree);
    const bool reached = InList(g.X, g.Y, tree);
    return !(covered && reached) && !reached;
  };
  while (keep_going()) {
    ++out.passes;
    if (out.passes >= 1501) out.loop_reported = true;
    TArete best{0, 0, 0, 0, 2147483647};
    bool found = false;
    const std::size_t present = tree.size();
    for (std::size_t k = 0; k < present; ++k) {
      const TArete l = tree[k];
      for (const TArete& t : scan_edges) {
        auto propose = [&](int32_t fx, int32_t fy, int32_t tx, int32_t ty, int32_t dx, int32_t dy) {
          const int64_t cost = int64_t{l.Length} + Dist(dx, dy, tx, ty);
          if (cost < best.Length) {
            best = {fx, fy, tx, ty, static_cast<int32_t>(cost)};
            found = true;
          }
        };
        if (t.X1 == l.X2 && t.Y1 == l.Y2 && !InList(t.X2, t.Y2, tree)) propose(l.X2, l.Y2, t.X2, t.Y2, l.X2, l.Y2);
        if (t.X2 == l.X2 && t.Y2 == l.Y2 && !InList(t.X1, t.Y1, tree)) propose(l.X2, l.Y2, t.X1, t.Y1, l.X2, l.Y2);
        if (t.X1 == l.X1 && t.Y1 == l.Y1 && !InList(t.X2, t.Y2, tree)) propose(l.X1, l.Y1, t.X2, t.Y2, l.X1, l.Y1);
        if (t.X2 == l.X1 && t.Y2 == l.Y1 && !InList(t.X1, t.Y1, tree)) propose(l.X1, l.Y1, t.X1, t.Y1, l.X1, l.Y1);
      }
    }
    if (!found) {
      out.loop_reported = true;
      out.path = {{start_x, start_y}, {goal_x, goal_y}};
      return out;
    }
    tree.push_back(best);
  }

  std::vector<TPoint> path{{g.X, g.Y}, {goal_x, goal_y}};
  int32_t cx = g.X;
  int32_t cy = g.Y;
  std::vector<TPoint> visited;
  while (cx != start_x || cy != start_y) {
    const TArete* edge = nullptr;
    for (const TArete& l : tree) {
      if (l.X2 == cx && l.Y2 == cy) {
        edge = &l;
        break;
      }
    }
    bool seen = false;
    for (const TPoint& v : visited) seen = seen || (v.X == cx && v.Y == cy);
    if (edge == nullptr || seen) {
      out.path = {{start_x, start_y}, {goal_x, goal_y}};
      return out;
    }
    visited.push_back({cx, cy});
    cx = edge->X1;
    cy = edge->Y1;
    path.insert(path.begin(), TPoint{cx, cy});
  }
  out.path = path;
  return out;
}

}  // namespace pellam::reference
