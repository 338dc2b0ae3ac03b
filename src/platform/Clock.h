#pragma once
// Times are days on the local clock; what lies between two of them is taken
// in milliseconds, the one way every part of the library measures it.
#include <cmath>

#include "platform/Platform.h"

namespace pellam {

// Whole milliseconds from `earlier` to `later`, rounded to the nearest. A day
// value near today's date is exact only to about 0.6 microseconds, and a
// clock moved in steps (the tests' manual clock) adds that much at every
// step, so an interval of exactly 1500 ms can come out as 1499.99999 or
// 1500.00001 ms. Rounding to the millisecond puts an interval that lies on a
// threshold (1100 ms, 1500 ms, 4 s, 4.5 s, 15 s) on its side whichever clock
// measured it, where a microsecond grid still misses about one reading in
// twenty of a clock set from whole milliseconds.
inline double ElapsedMs(double later, double earlier) { return std::round((later - earlier) * kMsPerDay); }

}  // namespace pellam
