#pragma once
// What navigation reads of the player. Until the first player-status record
// (PlayerSlot 0) the player has no zone name and the position (0, 0).
#include <string>

#include "engine/Engine.h"

namespace pellam::nav {

inline const std::string& PlayerZoneName(const Engine& e) {
  static const std::string kNone;
  const TCreature* player = e.world.Player();
  return player != nullptr ? player->Zone : kNone;
}

inline TPoint PlayerPosition(const Engine& e) {
  const TCreature* player = e.world.Player();
  return player != nullptr ? TPoint{player->X, player->Y} : TPoint{};
}

}  // namespace pellam::nav
