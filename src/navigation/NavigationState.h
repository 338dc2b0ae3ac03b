#pragma once
// Navigation state: the path tree of every zone, the path finder's index and
// working lists, path recording, the movement controller's memory, the
// farming circuit and the movement keys.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "model/Creature.h"
#include "navigation/PathIndex.h"
#include "navigation/PathQuery.h"
#include "navigation/PathTree.h"

namespace pellam {

struct NavigationState {
  static constexpr int32_t kZones = PathTreeStore::kZones;
  static constexpr int32_t kEdgeSlots = PathTreeStore::kEdgeSlots;
  static constexpr int32_t kCircuitPoints = 20;
  using ZoneEdges = PathTreeStore::ZoneEdges;

  PathTreeStore PathTree;  // every zone's edge slots; all writes go through it
  // Per zone: its file did not load completely in this run (a bad or missing
  // line, a read failure, edges behind the terminating slot), so the next
  // save keeps a copy of it before replacing it.
  std::array<bool, kZones + 1> path_file_damaged{};

  PathIndex finder_index;                // the index of the zone the finder searched last
  PathTreeStore::Stamp finder_index_of;  // the zone and version it was made of
  PathQuery finder_query;                // the finder's working lists
  // The trees (searched zone, then snapped zone) whose search last showed
  // the loop report: the same trees only trace it, so a disconnected tree
  // does not stop the host with a box at every waypoint.
  std::optional<std::pair<PathTreeStore::Stamp, PathTreeStore::Stamp>> loop_reported_for;

  TPoint LastPathPoint;  // start of the next recorded edge
  TPoint MoveTarget;     // destination the current path was built for
  int32_t PrevPosX = 0;  // the player's position at the last step of the movement controller
  int32_t PrevPosY = 0;
  int32_t StuckCount = 1;  // steps in a row without moving, from 1

  std::array<TPoint, kCircuitPoints + 1> CycleFarm{};  // waypoints 1..20; X = 0 ends the circuit
  int32_t FarmDestX = 0;                               // the waypoint walked to; 0: none yet
  int32_t FarmDestY = 0;

  // The four movement keys, set at start-up; empty until then.
  std::string KeyTurnLeft;
  std::string KeyTurnRight;
  std::string KeyForward;
  std::string KeyBackward;
};

}  // namespace pellam
