// Intervals that lie exactly on a threshold of the library, measured by the
// two clocks the tests and `pellam play` run on: one set from whole
// milliseconds since its start, and the manual clock moved in steps.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Clock.h"
#include "platform/ManualPlatform.h"

namespace pellam {
namespace {

// The throttle, a cooldown, the loot pause and wait, the eviction's whole
// seconds, the untouched target.
constexpr double kThresholdsMs[] = {1100, 1500, 4000, 4500, 5000, 15000};

TEST(ElapsedMs, AnIntervalOnAThresholdIsMeasuredExactlyOnEitherClock) {
  // Start times spread over five weeks of `pellam play`'s clock.
  uint64_t since_start_ms = 12345;
  for (int sample = 0; sample < 60; ++sample) {
    since_start_ms = (since_start_ms * 6364136223846793005ULL + 1442695040888963407ULL) % 3024000000ULL;
    const auto earlier_ms = static_cast<double>(since_start_ms);
    for (const double t : kThresholdsMs) {
      const double earlier = ManualPlatform::kDefaultStart + earlier_ms / kMsPerDay;
      const double later = ManualPlatform::kDefaultStart + (earlier_ms + t) / kMsPerDay;
      EXPECT_EQ(ElapsedMs(later, earlier), t) << "set from whole ms: " << earlier_ms << " + " << t;
      // The manual clock reaching the same time in twenty steps.
      ManualPlatform clock(earlier);
      for (int step = 0; step < 20; ++step) clock.AdvanceMs(t / 20);
      EXPECT_EQ(ElapsedMs(clock.Now(), earlier), t) << "in steps: " << earlier_ms << " + " << t;
    }
  }
}

TEST(ElapsedMs, OneMillisecondEitherSideOfAThresholdStaysThere) {
  for (const double t : kThresholdsMs) {
    ManualPlatform clock;
    const double start = clock.Now();
    clock.AdvanceMs(t - 1);
    EXPECT_EQ(ElapsedMs(clock.Now(), start), t - 1);
    clock.AdvanceMs(2);
    EXPECT_EQ(ElapsedMs(clock.Now(), start), t + 1);
    EXPECT_EQ(ElapsedMs(start, clock.Now()), -(t + 1));  // backwards: negative
  }
}

}  // namespace
}  // namespace pellam
