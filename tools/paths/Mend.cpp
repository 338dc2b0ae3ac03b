#include "paths/Mend.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>

#include "navigation/Geometry.h"
#include "navigation/PathStore.h"
#include "paths/Tree.h"

namespace pellam::paths {
namespace {

std::vector<FileEdge> InSlots(const std::vector<TArete>& edges) {
  std::vector<FileEdge> out;
  for (std::size_t i = 0; i < edges.size(); ++i) out.push_back(FileEdge{edges[i], static_cast<int32_t>(i + 1), true});
  return out;
}

}  // namespace

Merged MergeTrees(const std::vector<std::vector<TArete>>& trees) {
  Merged merged;
  std::set<std::tuple<int32_t, int32_t, int32_t, int32_t>> held;
  for (std::size_t t = 0; t < trees.size(); ++t) {
    for (std::size_t i = 0; i < trees[t].size(); ++i) {
      const TArete& a = trees[t][i];
      if (!held.emplace(a.X1, a.Y1, a.X2, a.Y2).second) {
        ++merged.duplicates;
        continue;
      }
      merged.edges.push_back(a);
      merged.origins.push_back(EdgeOrigin{t, i});
    }
  }
  return merged;
}

std::optional<ShortLoad> FindShortLoad(const std::vector<TArete>& edges) {
  const auto end = std::find_if(edges.begin(), edges.end(), EndsPathFileLoad);
  if (end == edges.end()) return std::nullopt;
  const auto index = static_cast<std::size_t>(end - edges.begin());
  // The run the bot uses, measured by the library's own store.
  PathTreeStore loaded;
  for (std::size_t i = 0; i <= index; ++i) loaded.Set(1, static_cast<int32_t>(i + 1), edges[i]);
  const auto used = static_cast<std::size_t>(loaded.UsableCount(1));
  if (used == edges.size()) return std::nullopt;
  return ShortLoad{index, static_cast<int32_t>(edges.size() - index - 1), used <= index};
}

Joined JoinPieces(const std::vector<TArete>& edges, double within) {
  Joined joined;
  joined.edges = edges;
  const Tree tree = AnalyseTree(InSlots(edges));
  joined.pieces_before = static_cast<int32_t>(tree.pieces.size());

  // Every pair of points of different pieces, closest first: taking them in
  // that order and joining the pieces each pair still separates joins the
  // two closest pieces each time.
  struct Pair {
    SquaredDistance square;
    std::size_t a, b;
  };
  std::vector<Pair> pairs;
  const std::size_t n = tree.points.size();
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = a + 1; b < n; ++b) {
      if (tree.piece_of[a] == tree.piece_of[b]) continue;
      const TPoint& p = tree.points[a];
      const TPoint& q = tree.points[b];
      pairs.push_back(Pair{ExactSquaredDistance(p.X, p.Y, q.X, q.Y), a, b});
    }
  }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
    if (x.square < y.square) return true;
    if (y.square < x.square) return false;
    return std::tie(x.a, x.b) < std::tie(y.a, y.b);
  });

  std::vector<std::size_t> set(tree.pieces.size());
  std::iota(set.begin(), set.end(), 0);
  auto root = [&](std::size_t i) {
    while (set[i] != i) i = set[i] = set[set[i]];
    return i;
  };
  int32_t pieces = joined.pieces_before;
  for (const Pair& pair : pairs) {
    const auto pa = static_cast<std::size_t>(tree.piece_of[pair.a]);
    const auto pb = static_cast<std::size_t>(tree.piece_of[pair.b]);
    const std::size_t ra = root(pa), rb = root(pb);
    if (ra == rb) continue;
    const TPoint& p = tree.points[pair.a];
    const TPoint& q = tree.points[pair.b];
    const double distance = PlaneDistance(p.X, p.Y, q.X, q.Y);
    if (distance > within) {
      joined.closest_left = distance;
      break;
    }
    set[std::max(ra, rb)] = std::min(ra, rb);
    --pieces;
    TArete edge{p.X, p.Y, q.X, q.Y, WholeDistance(p.X, p.Y, q.X, q.Y)};
    const TArete reversed{q.X, q.Y, p.X, p.Y, WholeDistance(q.X, q.Y, p.X, p.Y)};
    if (EndsPathFileLoad(edge) && !EndsPathFileLoad(reversed)) edge = reversed;
    joined.edges.push_back(edge);
    joined.added.push_back(AddedEdge{edge, static_cast<int32_t>(joined.edges.size()), distance,
                                     static_cast<int32_t>(pa + 1), static_cast<int32_t>(pb + 1)});
  }
  joined.pieces_after = pieces;
  return joined;
}

}  // namespace pellam::paths
