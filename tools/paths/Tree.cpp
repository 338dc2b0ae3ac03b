/*
 * Turns a list of edges into a graph and answers questions about its shape. AnalyseTree gives each
 * distinct coordinate pair an id and groups the ids into pieces by union-find; DeadEnds and
 * Repeats then work on those ids. They rely on start_of and end_of running parallel to edges.
 */
#include "paths/Tree.h"

#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "navigation/PathStore.h"

namespace pellam::paths {
namespace {

bool ZeroLength(const TArete& a) { return a.X1 == a.X2 && a.Y1 == a.Y2; }

// Union-find over point ids.
struct Sets {
  explicit Sets(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  // Shortens the chain as it climbs by pointing entries at their grandparent, so later lookups are
  // quicker.
  std::size_t Root(std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  void Join(std::size_t a, std::size_t b) {
    a = Root(a);
    b = Root(b);
    // The smaller id must become the root: the numbering of the pieces in AnalyseTree rests on it.
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
  std::vector<std::size_t> parent;
};

}  // namespace

int32_t Tree::Find(TPoint p) const {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i] == p) return static_cast<int32_t>(i);
  }
  return -1;
}

Tree AnalyseTree(const std::vector<FileEdge>& edges) {
  Tree tree;
  tree.edges = edges;
  std::map<std::pair<int32_t, int32_t>, int32_t> ids;
  auto id_of = [&](int32_t x, int32_t y) {
    // emplace leaves a known point's id alone. The edges (0,0)-(5,0), (5,0)-(5,5) and (9,9)-(9,8)
    // give starts 0, 1, 3 and ends 1, 2, 4, hence two pieces.
    const auto [it, added] = ids.emplace(std::make_pair(x, y), static_cast<int32_t>(tree.points.size()));
    if (added) tree.points.push_back(TPoint{x, y});
    return it->second;
  };
  for (const FileEdge& e : edges) {
    tree.start_of.push_back(id_of(e.edge.X1, e.edge.Y1));
    tree.end_of.push_back(id_of(e.edge.X2, e.edge.Y2));
  }
  Sets sets(tree.points.size());
  for (std::size_t i = 0; i < edges.size(); ++i) {
    sets.Join(static_cast<std::size_t>(tree.start_of[i]), static_cast<std::size_t>(tree.end_of[i]));
  }
  // Points are numbered in the order met, so the roots (the least id of
  // each set) come in the order of the pieces' first slots.
  std::map<std::size_t, int32_t> piece_of_root;
  tree.piece_of.resize(tree.points.size());
  for (std::size_t p = 0; p < tree.points.size(); ++p) {
    const std::size_t root = sets.Root(p);
    const auto [it, added] = piece_of_root.emplace(root, static_cast<int32_t>(tree.pieces.size()));
    if (added) tree.pieces.push_back(Piece{});
    tree.piece_of[p] = it->second;
    ++tree.pieces[static_cast<std::size_t>(it->second)].points;
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    Piece& piece = tree.pieces[static_cast<std::size_t>(tree.piece_of[static_cast<std::size_t>(tree.start_of[i])])];
    ++piece.edges;
    // Slots count from 1, so 0 can stand for not yet set.
    if (piece.first_slot == 0) piece.first_slot = edges[i].slot;
  }
  return tree;
}

std::vector<DeadEnd> DeadEnds(const Tree& tree) {
  // Sets, so that A-B and B-A together still give A a single neighbour.
  std::vector<std::set<int32_t>> neighbours(tree.points.size());
  std::vector<int32_t> line(tree.points.size(), 0);
  for (std::size_t i = 0; i < tree.edges.size(); ++i) {
    const FileEdge& e = tree.edges[i];
    if (ZeroLength(e.edge)) continue;
    const auto a = static_cast<std::size_t>(tree.start_of[i]);
    const auto b = static_cast<std::size_t>(tree.end_of[i]);
    neighbours[a].insert(tree.end_of[i]);
    neighbours[b].insert(tree.start_of[i]);
    const int32_t first = PathFileLineOf(e.slot);
    if (line[a] == 0) line[a] = first;
    // The end point's X2 comes two lines after X1, behind Y1.
    if (line[b] == 0) line[b] = first + 2;
  }
  std::vector<DeadEnd> ends;
  for (std::size_t p = 0; p < tree.points.size(); ++p) {
    if (neighbours[p].size() == 1) ends.push_back(DeadEnd{static_cast<int32_t>(p), line[p]});
  }
  return ends;
}

std::vector<Repeat> Repeats(const Tree& tree) {
  std::map<std::pair<int32_t, int32_t>, int32_t> first;  // (start, end) -> first edge
  std::vector<Repeat> repeats;
  for (std::size_t i = 0; i < tree.edges.size(); ++i) {
    if (ZeroLength(tree.edges[i].edge)) continue;
    const auto key = std::make_pair(tree.start_of[i], tree.end_of[i]);
    const auto index = static_cast<int32_t>(i);
    // The same direction is looked up before the reverse. For A-B, B-A, A-B the second edge is a
    // reversed repeat of the first, and the third a plain repeat of the first.
    if (const auto same = first.find(key); same != first.end()) {
      repeats.push_back(Repeat{index, same->second, false});
      continue;
    }
    if (const auto back = first.find({key.second, key.first}); back != first.end()) {
      repeats.push_back(Repeat{index, back->second, true});
    }
    // A reversed edge is entered too, so another B-A is reported as a plain repeat of the earlier
    // B-A.
    first.emplace(key, index);
  }
  return repeats;
}

}  // namespace pellam::paths
