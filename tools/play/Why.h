#pragma once
// `pellam play --why`: what decided each order, as the engine in this process
// records it (the rule row or the cycle's own outcome, with its reason), and
// what the library knew of the player and its target at that moment.
#include <cstdint>
#include <string>

#include "host/Tooling.h"

namespace pellam::play {

// The library's model when it decided. Texts in UTF-8.
struct DecidedState {
  bool player = false;  // false until the library has a player record
  int64_t hp = 0, maxhp = 0;
  std::string power_kind;  // mana, rage, focus or energy
  int64_t power = 0, maxpower = 0;
  std::string zone;
  int64_t x = 0, y = 0;
  bool combat = false;
  bool target = false;  // false while the player targets nothing
  std::string target_name;
  int64_t target_hp = 0, target_maxhp = 0;
};

struct Why {
  std::string rule;    // UTF-8; empty when the call recorded nothing (it failed)
  std::string reason;  // UTF-8
  DecidedState state;
};

// What the engine knows of the player and its target now.
DecidedState ReadDecidedState(const ModelSnapshot& model);
// What the engine recorded as having decided its last cycle.
Why ReadWhy(const LastDecision& decided, DecidedState before);

// One line: "health 310/310, mana 420/420, target Sanglier tacheté 96/100,
// at 4081,4212 in Durotar, in combat".
std::string StateLine(const DecidedState& state);

}  // namespace pellam::play
