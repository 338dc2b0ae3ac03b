#pragma once
// The abilities layer's handle: navigation's view (a cast of a consumable
// first stops the character with the movement keys), the spell tables and
// the messenger.
#include "navigation/NavView.h"

namespace pellam {

struct AbilitiesState;
class TMessenger;

struct AbilitiesView : NavView {
  AbilitiesState& abilities;  // spell costs, cooldowns, running cooldowns, shape-change time
  TMessenger& Messenger;      // the support units' diagnostics (discarded)
};

}  // namespace pellam
