#include "sim/RealTimePace.h"

#include <algorithm>
#include <thread>

#include "pellam/Interrupt.h"

namespace pellam::sim {
namespace {

// A little more than the lines took lately, so that they end before the moment.
constexpr double kLeadMarginMs = 0.1;
// How fast a long feed (a frame preempted) is forgotten.
constexpr double kForgetting = 0.95;

}  // namespace

void RealTimePace::WaitUntil(Clock::time_point moment) {
  // A sleep to shortly before, then the last stretch watched closely: the
  // system's sleeps end late by more than the library's clock resolves.
  const Clock::time_point wake = moment - std::chrono::milliseconds(2);
  if (Clock::now() < wake) std::this_thread::sleep_until(wake);
  while (Clock::now() < moment) std::this_thread::yield();
}

void RealTimePace::BeforeLines(Ms t, std::size_t lines) {
  cli::ThrowIfInterrupted();
  // A frame's lines cost about one line's worth more than their number: the
  // first takes the catching of the library's boxes besides.
  const double lead_ms = static_cast<double>(lines + 1) * ms_per_line_ + kLeadMarginMs;
  WaitUntil(MomentOf(t) -
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(lead_ms)));
  lines_began_ = Clock::now();
  lines_ = lines;
}

void RealTimePace::BeforeOrdre(Ms t) {
  const Clock::time_point now = Clock::now();
  if (lines_ > 0) {
    const double per_line =
        std::chrono::duration<double, std::milli>(now - lines_began_).count() / static_cast<double>(lines_ + 1);
    ms_per_line_ = std::max(per_line, ms_per_line_ * kForgetting);
  }
  const Clock::time_point moment = MomentOf(t);
  if (now > moment) {
    start_ += now - moment;  // late: the schedule moves on
    return;
  }
  WaitUntil(moment);
}

}  // namespace pellam::sim
