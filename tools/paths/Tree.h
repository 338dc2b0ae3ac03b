#pragma once
// The shape of a path tree: its distinct points, the pieces it falls into
// (edges are walked both ways, so a piece is a connected set of points), its
// dead ends and its repeated edges.
#include <cstdint>
#include <vector>

#include "model/Creature.h"
#include "paths/PathFileInput.h"

namespace pellam::paths {

struct Piece {
  int32_t edges = 0;  // zero-length edges included
  int32_t points = 0;
  int32_t first_slot = 0;  // pieces are numbered in the order of their first slot
};

struct Tree {
  std::vector<FileEdge> edges;
  std::vector<TPoint> points;     // distinct, in the order first met (slot order, start first)
  std::vector<int32_t> start_of;  // per edge: the id of its start point
  std::vector<int32_t> end_of;    // per edge: the id of its end point
  std::vector<int32_t> piece_of;  // per point: its piece, 0-based
  std::vector<Piece> pieces;

  // The id of a point of the tree, -1 for any other point.
  int32_t Find(TPoint p) const;
};

Tree AnalyseTree(const std::vector<FileEdge>& edges);

// A point that belongs to exactly one edge of non-zero length (edges repeated
// or reversed count once): where a walk along the tree can only turn back.
struct DeadEnd {
  int32_t point = 0;  // id in the tree
  int32_t line = 0;   // the file line of its coordinate in the edge that reaches it
};
std::vector<DeadEnd> DeadEnds(const Tree& tree);

// An edge of non-zero length that an earlier edge already holds, as it is or
// reversed.
struct Repeat {
  int32_t edge = 0;     // index into the tree's edges
  int32_t earlier = 0;  // index of the first edge it repeats
  bool reversed = false;
};
std::vector<Repeat> Repeats(const Tree& tree);

}  // namespace pellam::paths
