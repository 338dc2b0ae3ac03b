#pragma once
// The path tree of every zone: 60 zones of 500 edge slots each. Every write
// goes through the store, which gives the zone a new version, so that a
// reader keeping something made from a zone's edges (the path finder's index)
// knows in O(1) whether it is still current.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pellam {

// An edge of a zone's path tree, kept in the direction it was recorded.
struct TArete {
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  int32_t Length = 0;  // in a search tree: the cumulative cost from the start
};

class PathTreeStore {
 public:
  static constexpr int32_t kZones = 60;
  static constexpr int32_t kEdgeSlots = 500;
  using ZoneEdges = std::array<std::optional<TArete>, kEdgeSlots + 1>;  // slots 1..500

  // A zone and the version of its slots. Versions are drawn from one counter
  // for every store, so two stamps are equal only for the same edges, even
  // across copies of a store.
  struct Stamp {
    int32_t zone = 0;
    uint64_t version = 0;  // 0: as constructed, every slot empty
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };

  // The slots of a zone; nullptr for an id outside 1..60 (zone 0 included).
  const ZoneEdges* Edges(int32_t zone) const;
  // The zone's usable edges: slots from 1 up to the first empty slot or the
  // first edge whose X1 is 0. A zone outside 1..60 has none.
  int32_t UsableCount(int32_t zone) const;
  std::vector<TArete> UsableEdges(int32_t zone) const;
  // Ids outside 1..60 all share zone 0's stamp: they have no edges.
  Stamp StampOf(int32_t zone) const;

  // Puts `edge` (or an empty slot) into slot 1..500 of zone 1..60; any other
  // zone or slot is left alone.
  void Set(int32_t zone, int32_t slot, std::optional<TArete> edge);
  // Hands the zone's slots to `change(ZoneEdges&)`, for a change of many slots
  // at once; nothing for a zone outside 1..60.
  template <class Change>
  void Modify(int32_t zone, Change&& change) {
    if (!Valid(zone)) return;
    change(zones_[static_cast<std::size_t>(zone)]);
    Touch(zone);
  }

 private:
  static bool Valid(int32_t zone) { return zone >= 1 && zone <= kZones; }
  void Touch(int32_t zone);

  std::vector<ZoneEdges> zones_ = std::vector<ZoneEdges>(kZones + 1);  // zones 1..60
  std::array<uint64_t, kZones + 1> versions_{};
};

}  // namespace pellam
