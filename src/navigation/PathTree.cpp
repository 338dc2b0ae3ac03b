#include "navigation/PathTree.h"

#include <atomic>

namespace pellam {
namespace {

// Shared by every store, so that a version names one content of one zone.
std::atomic<uint64_t> g_last_version{0};

}  // namespace

const PathTreeStore::ZoneEdges* PathTreeStore::Edges(int32_t zone) const {
  return Valid(zone) ? &zones_[static_cast<std::size_t>(zone)] : nullptr;
}

int32_t PathTreeStore::UsableCount(int32_t zone) const {
  const ZoneEdges* slots = Edges(zone);
  if (slots == nullptr) return 0;
  int32_t n = 0;
  while (n < kEdgeSlots) {
    // With n edges counted, slot n + 1 is next: at n = 499 that is slot 500, the last.
    const auto& slot = (*slots)[static_cast<std::size_t>(n + 1)];
    if (!slot || slot->X1 == 0) break;
    ++n;
  }
  return n;
}

std::vector<TArete> PathTreeStore::UsableEdges(int32_t zone) const {
  std::vector<TArete> edges;
  const int32_t n = UsableCount(zone);
  edges.reserve(static_cast<std::size_t>(n));
  for (int32_t i = 1; i <= n; ++i) edges.push_back(*(*Edges(zone))[static_cast<std::size_t>(i)]);
  return edges;
}

PathTreeStore::Stamp PathTreeStore::StampOf(int32_t zone) const {
  if (!Valid(zone)) return Stamp{};
  return Stamp{zone, versions_[static_cast<std::size_t>(zone)]};
}

void PathTreeStore::Set(int32_t zone, int32_t slot, std::optional<TArete> edge) {
  if (!Valid(zone) || slot < 1 || slot > kEdgeSlots) return;
  zones_[static_cast<std::size_t>(zone)][static_cast<std::size_t>(slot)] = edge;
  Touch(zone);
}

void PathTreeStore::Touch(int32_t zone) { versions_[static_cast<std::size_t>(zone)] = ++g_last_version; }

}  // namespace pellam
