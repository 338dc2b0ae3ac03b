#pragma once
// Mending trees: several recordings of a zone merged into one, and the
// pieces of a tree joined where they come close.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/Creature.h"
#include "navigation/PathTree.h"

namespace pellam::paths {

// Where an edge of a merged tree comes from: its tree and its place there.
struct EdgeOrigin {
  std::size_t tree = 0;
  std::size_t index = 0;
};
struct Merged {
  std::vector<TArete> edges;        // in the order read, each edge once
  std::vector<EdgeOrigin> origins;  // one for each edge
  int32_t duplicates = 0;           // copies of an earlier edge (same direction) left out
};
// The trees one after the other, dropping each edge that an earlier one
// already holds in the same direction, as saving a recording does.
Merged MergeTrees(const std::vector<std::vector<TArete>>& trees);

struct AddedEdge {
  TArete edge;
  int32_t slot = 0;  // where it goes: after the last edge
  double distance = 0;
  int32_t from_piece = 0;  // the pieces of the tree before joining, 1-based
  int32_t to_piece = 0;
};
struct Joined {
  std::vector<TArete> edges;  // the tree's edges, then the added ones
  std::vector<AddedEdge> added;
  int32_t pieces_before = 0;
  int32_t pieces_after = 0;
  double closest_left = -1;  // between two pieces that are left apart; -1 when one piece is left
};
// Where the bot's load of a tree, written as a path file, would stop short
// of its end: at its first edge whose start has a zero coordinate, when
// edges follow that one or the bot does not use it (its X is 0, which ends
// the run of usable edges before it).
struct ShortLoad {
  std::size_t index = 0;     // of that edge
  int32_t behind = 0;        // the edges after it
  bool edge_unused = false;  // the bot does not use that edge itself
};
// nullopt when the bot loads and uses every edge of the tree.
std::optional<ShortLoad> FindShortLoad(const std::vector<TArete>& edges);

// How close pieces must come for `pellam paths join` to join them, unless
// told otherwise (map units).
inline constexpr int32_t kJoinWithin = 60;

// While two pieces have points within `within` units of each other, joins
// the two closest pieces by an edge between their nearest points (ties to
// the points met first). The edge goes from the point met first, unless
// that point has a zero coordinate and the other has none: the bot walks
// edges both ways, but stops loading a file at an edge that starts at a
// zero coordinate.
Joined JoinPieces(const std::vector<TArete>& edges, double within);

}  // namespace pellam::paths
