#pragma once
// The frames of a run through a built library, in real time. The library
// reads the real clock at every call and rounds the intervals it measures to
// the millisecond; in process its clock is the world's, and every call of a
// frame happens at the frame's moment. So each frame's Ordre is made on its
// moment of one schedule (100 ms a frame from the start), and its lines are
// fed just before: every interval the library measures then rounds to the
// world's while a frame's lines take less than half a millisecond, and the
// intervals from one Ordre to another (its throttle, cooldowns, loot) stay
// the world's whatever the lines take. A frame that comes late (a busy
// machine) moves the schedule on by as much: the intervals after it stay
// right, and none is ever shorter than the world's.
#include <chrono>
#include <cstddef>

#include "sim/world/Basics.h"

namespace pellam::sim {

class RealTimePace {
 public:
  using Clock = std::chrono::steady_clock;

  // The schedule starts now: the world's time 0.
  RealTimePace() : start_(Clock::now()) {}

  // Waits until the lines of the frame at `t` are due: their feeding is to
  // end on the frame's moment. Throws cli::Interrupted once a stop was asked.
  void BeforeLines(Ms t, std::size_t lines);
  // Waits for the frame's moment, after its lines: the Ordre goes then.
  void BeforeOrdre(Ms t);

 private:
  Clock::time_point MomentOf(Ms t) const { return start_ + std::chrono::milliseconds(t); }
  static void WaitUntil(Clock::time_point moment);

  Clock::time_point start_;
  Clock::time_point lines_began_;
  std::size_t lines_ = 0;
  double ms_per_line_ = 0.2;  // what feeding a line takes, as seen lately (see BeforeLines)
};

}  // namespace pellam::sim
