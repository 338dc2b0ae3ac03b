#pragma once
// Random path trees for the finder's differential test and its benchmark:
// points on a coarse grid (so that edges meet and equal costs are common),
// with optional copies, zero-length edges, reversed copies and a second,
// unconnected part.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "model/Creature.h"
#include "navigation/NavigationState.h"

namespace pellam::reference {

struct TreeRecipe {
  int edges = 20;
  bool connected = true;  // false: a second part far from the first
  int grid = 12;          // points lie on a grid of this many steps a side
  int32_t step = 10;      // grid spacing in map units
  int duplicate_percent = 0;
  int zero_percent = 0;
  int reversed_percent = 0;
  int jitter_percent = 0;  // points moved off the grid by a unit or two
};

inline int32_t Pick(std::mt19937& rng, int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
}

inline std::vector<TArete> RandomTree(std::mt19937& rng, const TreeRecipe& r) {
  std::vector<TArete> edges;
  std::vector<TPoint> points;
  auto fresh_point = [&](int32_t base) {
    TPoint p{base + r.step * Pick(rng, 0, r.grid), base + r.step * Pick(rng, 0, r.grid)};
    if (Pick(rng, 1, 100) <= r.jitter_percent) {
      p.X += Pick(rng, -2, 2);
      p.Y += Pick(rng, -2, 2);
    }
    return p;
  };
  const int parts = r.connected ? 1 : 2;
  for (int part = 0; part < parts; ++part) {
    const int32_t base = 1000 + part * (r.step * r.grid * 4 + 5000);
    const int count = r.connected ? r.edges : (part == 0 ? r.edges / 2 : r.edges - r.edges / 2);
    const std::size_t first_point = points.size();
    points.push_back(fresh_point(base));
    for (int i = 0; i < count; ++i) {
      const int roll = Pick(rng, 1, 100);
      if (!edges.empty() && roll <= r.duplicate_percent) {
        edges.push_back(edges[static_cast<std::size_t>(Pick(rng, 0, static_cast<int32_t>(edges.size()) - 1))]);
        continue;
      }
      const auto known = static_cast<int32_t>(points.size() - first_point);
      const TPoint a = points[first_point + static_cast<std::size_t>(Pick(rng, 0, known - 1))];
      if (roll <= r.duplicate_percent + r.zero_percent) {
        edges.push_back({a.X, a.Y, a.X, a.Y, 0});
        continue;
      }
      if (!edges.empty() && roll <= r.duplicate_percent + r.zero_percent + r.reversed_percent) {
        const TArete e = edges[static_cast<std::size_t>(Pick(rng, 0, static_cast<int32_t>(edges.size()) - 1))];
        edges.push_back({e.X2, e.Y2, e.X1, e.Y1, 0});
        continue;
      }
      // Mostly a new point; sometimes a chord between two known points.
      TPoint b;
      if (known > 2 && Pick(rng, 1, 100) <= 25) {
        b = points[first_point + static_cast<std::size_t>(Pick(rng, 0, known - 1))];
      } else {
        b = fresh_point(base);
        points.push_back(b);
      }
      if (Pick(rng, 0, 1) == 0) {
        edges.push_back({a.X, a.Y, b.X, b.Y, 0});
      } else {
        edges.push_back({b.X, b.Y, a.X, a.Y, 0});
      }
    }
  }
  for (TArete& e : edges) {
    const double dx = static_cast<double>(e.X2) - e.X1;
    const double dy = static_cast<double>(e.Y2) - e.Y1;
    e.Length = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
  }
  return edges;
}

// A position near the tree: on a point, a unit or two from it, or anywhere.
inline TPoint RandomPosition(std::mt19937& rng, const std::vector<TArete>& edges) {
  const int roll = Pick(rng, 1, 100);
  if (edges.empty() || roll <= 15) return {Pick(rng, 1, 12000), Pick(rng, 1, 12000)};
  const TArete& e = edges[static_cast<std::size_t>(Pick(rng, 0, static_cast<int32_t>(edges.size()) - 1))];
  const TPoint p = Pick(rng, 0, 1) == 0 ? TPoint{e.X1, e.Y1} : TPoint{e.X2, e.Y2};
  if (roll <= 35) return p;
  if (roll <= 60) return {p.X + Pick(rng, -1, 1), p.Y + Pick(rng, -1, 1)};
  return {p.X + Pick(rng, -40, 40), p.Y + Pick(rng, -40, 40)};
}

// The tree point farthest from `from` (the first met among equals), moved by
// a few units: a goal that makes a search cross most of the tree.
inline TPoint FarPosition(std::mt19937& rng, const std::vector<TArete>& edges, TPoint from) {
  TPoint best = from;
  double best_d = -1;
  for (const TArete& e : edges) {
    for (const TPoint p : {TPoint{e.X1, e.Y1}, TPoint{e.X2, e.Y2}}) {
      const double dx = static_cast<double>(p.X) - from.X;
      const double dy = static_cast<double>(p.Y) - from.Y;
      if (dx * dx + dy * dy > best_d) {
        best_d = dx * dx + dy * dy;
        best = p;
      }
    }
  }
  return {best.X + Pick(rng, -5, 5), best.Y + Pick(rng, -5, 5)};
}

}  // namespace pellam::reference
