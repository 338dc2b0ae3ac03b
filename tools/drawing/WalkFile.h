#pragma once
// A walked trajectory read from JSON lines, one object a line: the output of
// `pellam play --json` or a simulator's timeline. Every object that carries
// the player's position is a step of the walk; the others are passed over.
//
// A position is read from, in this order:
//   "x" and "y" (numbers) on the object itself,
//   "position": [x, y] or {"x": .., "y": ..},
//   "player": {"x": .., "y": .., ...}, whose other fields are read as below.
// With it: "t_ms" (the time), "zone" (a name, UTF-8), "combat" or "in_combat",
// "dead" or "is_dead" and "ghost" (a released spirit) (true/false or 1/0),
// and at a death its "cause" (a text written beside the death's cross).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/MapDrawing.h"

namespace pellam::drawing {

struct WalkSample {
  WalkStep step;
  std::string zone;  // empty when the line names none
};

struct WalkRead {
  std::vector<WalkSample> samples;
  std::string error;       // when a line is not a JSON object; samples are then empty
  int32_t error_line = 0;  // that line, 1-based
  int32_t lines = 0;       // lines read, blank ones included
};

WalkRead ReadWalk(std::string_view text);

// The steps in `zone` (UTF-8), and those that name no zone; every step when
// `zone` is empty.
std::vector<WalkStep> StepsInZone(const std::vector<WalkSample>& samples, const std::string& zone);

}  // namespace pellam::drawing
