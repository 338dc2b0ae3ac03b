#pragma once
// An immutable index of a list of edges (a zone's usable edges): the points
// the edges touch, numbered in the order they are first met, and for each
// point the edges that touch it, ordered by length, slot and side, the order
// in which the path finder offers them. Made once per version of a zone's
// edges; the searches over it only read it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Creature.h"
#include "navigation/PathTree.h"

namespace pellam {

// A point and its distance from a reference point.
struct TPointDistance {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Distance = 0;
};

class PathIndex {
 public:
  // One edge as seen from one of its points.
  struct Incidence {
    int32_t length;     // the edge's length, truncated
    int32_t slot_side;  // slot * 2 + side; side 0: the point is the edge's start, 1: its end
    int32_t other;      // the id of the edge's other point (not `far`: <windows.h> defines that)
  };

  // The index of no edges.
  PathIndex() : PathIndex(std::vector<TArete>{}) {}
  explicit PathIndex(std::vector<TArete> edges);

  const std::vector<TArete>& edges() const { return edges_; }
  const std::vector<TPoint>& points() const { return points_; }  // by id

  // The id of a point, or -1 when no edge touches it.
  int32_t Find(int32_t x, int32_t y) const;
  // The incidences of point `id` are At(First(id)) .. At(Last(id) - 1).
  std::size_t First(std::size_t id) const { return first_[id]; }
  std::size_t Last(std::size_t id) const { return first_[id + 1]; }
  const Incidence& At(std::size_t i) const { return incidences_[i]; }

  // Where a position snaps: the nearest point whose truncated distance is
  // above `min_dist`, the first met among equals; (0, 0) with the distance
  // 2147483647 when there is none. The same as walking the edges' start and
  // end points in slot order.
  TPointDistance Nearest(int32_t x, int32_t y, int32_t min_dist) const;

 private:
  std::size_t Hash(uint64_t key) const;
  int32_t Insert(int32_t x, int32_t y);

  std::vector<TArete> edges_;
  std::vector<TPoint> points_;
  // Open addressing from a point's coordinates to its id (-1: free place).
  std::vector<uint64_t> table_keys_;
  std::vector<int32_t> table_ids_;
  std::vector<std::size_t> first_;
  std::vector<Incidence> incidences_;
};

}  // namespace pellam
