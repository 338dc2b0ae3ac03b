#pragma once
// The world's own basic types: time, points and walls. Times are whole
// milliseconds; distances are map units.
#include <cstdint>

namespace pellam::sim {

using Ms = int64_t;

struct Point {
  double x = 0;
  double y = 0;
};

// A wall the character and the creatures cannot cross.
struct Segment {
  Point a, b;
};

}  // namespace pellam::sim
