#pragma once
// What the lines the host fed said about the player, read by the library's
// record layouts: position, health, power and the combat flag from the
// player's status, the maximums, the power kind and death from the profile.
// The host's JSON events carry it as `pellam play --json` carries what a
// session sent, so that a real session's walk can be drawn. Names travel as
// indexes into the game texts, which the host does not read: they stay empty.
#include <cstdint>
#include <optional>
#include <span>

#include "play/SentState.h"

namespace pellam::host {

class LineState {
 public:
  // A line the library takes: new, passing the checksum. `digits` digit 1 first.
  void Take(std::span<const int32_t> digits, int32_t radix);
  // Nothing until a player status line came.
  const play::SentState& state() const { return state_; }
  bool HasPlayer() const { return state_.player.has_value(); }

 private:
  play::SentState state_;
  // The profile's figures, kept until the first status line.
  std::optional<play::PlayerState> profile_;
};

}  // namespace pellam::host
