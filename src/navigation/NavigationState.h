#pragma once
// Navigation state: the path tree of every zone, path recording, the movement
// controller's memory, the farming circuit and the movement keys.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Creature.h"

namespace pellam {

// An edge of a zone's path tree, kept in the direction it was recorded.
struct TArete {
  int32_t X1 = 0;
  int32_t Y1 = 0;
  int32_t X2 = 0;
  int32_t Y2 = 0;
  int32_t Length = 0;  // in a search tree: the cumulative cost from the start
};

// A point and its distance from a reference point.
struct TPointDistance {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Distance = 0;
};

// The path finder's index of a zone's edges (PathFinder.cpp).
struct PathIndex;

struct NavigationState {
  static constexpr int32_t kZones = 60;
  static constexpr int32_t kEdgeSlots = 500;
  static constexpr int32_t kCircuitPoints = 20;

  using ZoneEdges = std::array<std::optional<TArete>, kEdgeSlots + 1>;  // slots 1..500
  std::vector<ZoneEdges> PathTree = std::vector<ZoneEdges>(kZones + 1);  // zones 1..60

  // The slots of a zone; nullptr for an id outside 1..60 (zone 0 included).
  ZoneEdges* Edges(int32_t zone) {
    return zone >= 1 && zone <= kZones ? &PathTree[static_cast<std::size_t>(zone)] : nullptr;
  }
  const ZoneEdges* Edges(int32_t zone) const {
    return zone >= 1 && zone <= kZones ? &PathTree[static_cast<std::size_t>(zone)] : nullptr;
  }
  // The zone's usable edges: slots from 1 up to the first empty slot or the
  // first edge whose X1 is 0. Zone 0 has none.
  int32_t UsableCount(int32_t zone) const {
    const ZoneEdges* slots = Edges(zone);
    if (slots == nullptr) return 0;
    int32_t n = 0;
    while (n < kEdgeSlots) {
      const auto& slot = (*slots)[static_cast<std::size_t>(n + 1)];
      if (!slot || slot->X1 == 0) break;
      ++n;
    }
    return n;
  }
  std::vector<TArete> UsableEdges(int32_t zone) const {
    std::vector<TArete> edges;
    const int32_t n = UsableCount(zone);
    edges.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 1; i <= n; ++i) edges.push_back(*(*Edges(zone))[static_cast<std::size_t>(i)]);
    return edges;
  }

  TPoint LastPathPoint;  // start of the next recorded edge
  TPoint MoveTarget;     // destination the current path was built for
  int32_t PrevPosX = 0;
  int32_t PrevPosY = 0;
  int32_t StuckCount = 1;

  std::array<TPoint, kCircuitPoints + 1> CycleFarm{};  // waypoints 1..20; X = 0 ends the circuit
  int32_t FarmDestX = 0;
  int32_t FarmDestY = 0;

  // The index of the edges the path finder searched last; rebuilt whenever
  // the zone's usable edges differ from the ones it was made of.
  std::shared_ptr<const PathIndex> FinderIndex;

  std::string KeyTurnLeft;
  std::string KeyTurnRight;
  std::string KeyForward;
  std::string KeyBackward;
};

}  // namespace pellam
