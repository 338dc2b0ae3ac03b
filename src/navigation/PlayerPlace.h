#pragma once
// Where the player is, as navigation reads it. Until the first player-status
// record (PlayerSlot 0) the player has no zone name and the position (0, 0).
#include <string>

#include "model/World.h"

namespace pellam {

inline const std::string& PlayerZoneName(const World& world) {
  static const std::string kNone;
  const TCreature* player = world.Player();
  return player != nullptr ? player->Zone : kNone;
}

inline TPoint PlayerPosition(const World& world) {
  const TCreature* player = world.Player();
  return player != nullptr ? TPoint{player->X, player->Y} : TPoint{};
}

}  // namespace pellam
