#pragma once
// Navigation state: the path tree of every zone, path recording, the movement
// controller's memory, the farming circuit and the movement keys.
#include <array>
#include <cstdint>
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

struct NavigationState {
  static constexpr int32_t kZones = 60;
  static constexpr int32_t kEdgeSlots = 500;
  static constexpr int32_t kCircuitPoints = 20;

  using ZoneEdges = std::array<std::optional<TArete>, kEdgeSlots + 1>;  // slots 1..500
  std::vector<ZoneEdges> PathTree = std::vector<ZoneEdges>(kZones + 1);  // zones 1..60

  TPoint LastPathPoint;  // start of the next recorded edge
  TPoint MoveTarget;     // destination the current path was built for
  int32_t PrevPosX = 0;
  int32_t PrevPosY = 0;
  int32_t StuckCount = 1;

  std::array<TPoint, kCircuitPoints + 1> CycleFarm{};  // waypoints 1..20; X = 0 ends the circuit
  int32_t FarmDestX = 0;
  int32_t FarmDestY = 0;

  std::string KeyTurnLeft;
  std::string KeyTurnRight;
  std::string KeyForward;
  std::string KeyBackward;
};

}  // namespace pellam
