#pragma once
// The intake layer's handle: navigation's view (a change of zone loads the
// zone's path tree and circuit) and the line protocol's state.
#include "navigation/NavView.h"

namespace pellam {

struct IntakeState;

struct IntakeView : NavView {
  IntakeState& intake;  // the colour buffer, the digits and the line counters
};

}  // namespace pellam
