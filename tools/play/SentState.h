#pragma once
// What the session last sent about the player and the player's target, as
// the records carried it (names as texts, in UTF-8), so that other tools can
// follow a walk or a fight from the orders alone.
#include <cstdint>
#include <optional>
#include <string>

namespace pellam::play {

struct PlayerState {
  std::string name;  // empty when the record gave no text
  std::string zone;  // from the player's profile
  int64_t x = 0, y = 0;
  int64_t hp = 0, maxhp = 0;
  std::string power_kind;  // mana, rage, focus or energy
  int64_t power = 0, maxpower = 0;
  bool combat = false;
  bool dead = false;  // from the player's profile
};

struct TargetState {
  std::string name;
  std::optional<int64_t> hp, maxhp;  // none until a record of that creature was sent
};

struct SentState {
  std::optional<PlayerState> player;  // none until a player record was sent
  std::optional<TargetState> target;  // none while the player's target names nothing
};

}  // namespace pellam::play
