#pragma once
// The ground: open, but for the walls that neither she nor the creatures can
// cross, and that hide a creature behind them.
#include <vector>

#include "sim/world/Basics.h"

namespace pellam::sim {

class Ground {
 public:
  explicit Ground(const std::vector<Segment>& walls) : walls_(walls) {}

  // Whether a wall crosses the way from one point to the other.
  bool Blocked(Point from, Point to) const;
  // Moves `from` toward `to` by at most `step`, stopping `stop_short` away;
  // walls stop the move.
  Point MoveToward(Point from, Point to, double step, double stop_short) const;
  // The same, but where a wall is in the way it goes along the wall, round
  // its end nearer the goal: how creatures and pets find their way.
  Point MoveAround(Point from, Point to, double step, double stop_short) const;

 private:
  const std::vector<Segment>& walls_;
};

// A direction of length 1; (1, 0) for none.
Point Normalised(Point v);

}  // namespace pellam::sim
