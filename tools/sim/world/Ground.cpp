#include "sim/world/Ground.h"

#include <algorithm>
#include <cmath>

#include "sim/world/Plane.h"

namespace pellam::sim {

Point Normalised(Point v) {
  const double n = std::sqrt(v.x * v.x + v.y * v.y);
  return n == 0 ? Point{1, 0} : Point{v.x / n, v.y / n};
}

bool Ground::Blocked(Point from, Point to) const {
  return std::any_of(walls_.begin(), walls_.end(), [&](const Segment& w) { return Crosses(from, to, w); });
}

Point Ground::MoveToward(Point from, Point to, double step, double stop_short) const {
  const double d = Distance(from, to);
  if (d <= stop_short || d == 0) return from;
  const double go = std::min(step, d - stop_short);
  const Point next{from.x + (to.x - from.x) / d * go, from.y + (to.y - from.y) / d * go};
  return Blocked(from, next) ? from : next;
}

Point Ground::MoveAround(Point from, Point to, double step, double stop_short) const {
  const double d = Distance(from, to);
  if (d <= stop_short || d == 0) return from;
  const double go = std::min(step, d - stop_short);
  const Point next{from.x + (to.x - from.x) / d * go, from.y + (to.y - from.y) / d * go};
  for (const Segment& w : walls_) {
    if (!Crosses(from, next, w)) continue;
    // Round the end that makes the shorter way, a little beyond it.
    const bool by_a = Distance(from, w.a) + Distance(w.a, to) <= Distance(from, w.b) + Distance(w.b, to);
    const Point end = by_a ? w.a : w.b, other = by_a ? w.b : w.a;
    const Point out = Normalised({end.x - other.x, end.y - other.y});
    constexpr double kClearance = 2;
    return MoveToward(from, {end.x + out.x * kClearance, end.y + out.y * kClearance}, step, 0);
  }
  return next;
}

}  // namespace pellam::sim
