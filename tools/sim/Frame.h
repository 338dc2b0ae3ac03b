#pragma once
// The simulator's frame: every part of a run steps by it.
#include "sim/world/Basics.h"

namespace pellam::sim {

inline constexpr Ms kFrameMs = 100;

}  // namespace pellam::sim
