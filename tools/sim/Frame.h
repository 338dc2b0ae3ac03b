#pragma once
// The simulator's frame: every part of a run steps by it.
#include "sim/world/Basics.h"

namespace pellam::sim {

inline constexpr Ms kFrameMs = 100;

// What a run of `duration` simulates: whole frames, the last one begun before the end.
constexpr Ms WholeFrames(Ms duration) { return duration <= 0 ? 0 : (duration + kFrameMs - 1) / kFrameMs * kFrameMs; }

}  // namespace pellam::sim
