#include "navigation/PathIndex.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "navigation/Geometry.h"

namespace pellam {
namespace {

uint64_t Key(int32_t x, int32_t y) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

}  // namespace

PathIndex::PathIndex(std::vector<TArete> edges) : edges_(std::move(edges)) {
  std::size_t capacity = 16;
  while (capacity < edges_.size() * 4 + 8) capacity *= 2;
  table_keys_.resize(capacity);
  table_ids_.assign(capacity, -1);
  std::vector<int32_t> ends(edges_.size() * 2);
  for (std::size_t t = 0; t < edges_.size(); ++t) {
    ends[2 * t] = Insert(edges_[t].X1, edges_[t].Y1);
    ends[2 * t + 1] = Insert(edges_[t].X2, edges_[t].Y2);
  }
  first_.assign(points_.size() + 1, 0);
  for (const int32_t id : ends) ++first_[static_cast<std::size_t>(id) + 1];
  for (std::size_t i = 1; i < first_.size(); ++i) first_[i] += first_[i - 1];
  incidences_.resize(ends.size());
  std::vector<std::size_t> fill(first_.begin(), first_.end() - 1);
  for (std::size_t t = 0; t < edges_.size(); ++t) {
    const TArete& a = edges_[t];
    const int32_t length = WholeDistance(a.X1, a.Y1, a.X2, a.Y2);
    const int32_t start = ends[2 * t];
    const int32_t end = ends[2 * t + 1];
    const auto slot_side = static_cast<int32_t>(2 * t);
    incidences_[fill[static_cast<std::size_t>(start)]++] = Incidence{length, slot_side, end};
    incidences_[fill[static_cast<std::size_t>(end)]++] = Incidence{length, slot_side + 1, start};
  }
  for (std::size_t p = 0; p < points_.size(); ++p) {
    std::sort(incidences_.begin() + static_cast<std::ptrdiff_t>(first_[p]),
              incidences_.begin() + static_cast<std::ptrdiff_t>(first_[p + 1]),
              [](const Incidence& a, const Incidence& b) {
                return a.length != b.length ? a.length < b.length : a.slot_side < b.slot_side;
              });
  }
}

int32_t PathIndex::Find(int32_t x, int32_t y) const {
  const uint64_t key = Key(x, y);
  for (std::size_t h = Hash(key);; h = (h + 1) & (table_ids_.size() - 1)) {
    if (table_ids_[h] < 0) return -1;
    if (table_keys_[h] == key) return table_ids_[h];
  }
}

TPointDistance PathIndex::Nearest(int32_t x, int32_t y, int32_t min_dist) const {
  TPointDistance best{0, 0, std::numeric_limits<int32_t>::max()};
  // The whole distance never decreases as the exact square grows, so a point
  // whose square is not below the best one's cannot win: no root to take.
  // A point met again later (the end of one edge, the start of the next)
  // cannot win either, so the index's points, each met once, give the same
  // answer as the edges' points in slot order.
  SquaredDistance best_square{true, ~uint64_t{0}};
  for (const TPoint& p : points_) {
    const SquaredDistance square = ExactSquaredDistance(x, y, p.X, p.Y);
    if (!(square < best_square)) continue;
    const int32_t d = WholeDistance(x, y, p.X, p.Y);
    if (min_dist < d && d < best.Distance) {
      best = TPointDistance{p.X, p.Y, d};
      best_square = square;
    }
  }
  return best;
}

std::size_t PathIndex::Hash(uint64_t key) const {
  key ^= key >> 29;
  key *= 0xbf58476d1ce4e5b9ULL;
  key ^= key >> 32;
  return static_cast<std::size_t>(key) & (table_ids_.size() - 1);
}

int32_t PathIndex::Insert(int32_t x, int32_t y) {
  const uint64_t key = Key(x, y);
  std::size_t h = Hash(key);
  for (; table_ids_[h] >= 0; h = (h + 1) & (table_ids_.size() - 1)) {
    if (table_keys_[h] == key) return table_ids_[h];
  }
  table_keys_[h] = key;
  table_ids_[h] = static_cast<int32_t>(points_.size());
  points_.push_back(TPoint{x, y});
  return table_ids_[h];
}

}  // namespace pellam
