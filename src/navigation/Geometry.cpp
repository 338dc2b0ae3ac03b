// Plane geometry of map points: distance, bearing, difference of headings.
#include "navigation/Geometry.h"

#include <cmath>
#include <cstdlib>

#include "logs/Logs.h"
#include "model/ModelView.h"
#include "support/Text.h"

namespace pellam {
namespace {

// A 32-bit build that computes on the x87 unit keeps more precision than a
// double in its registers. Storing each step rounds it to a double as the
// 64-bit build does, so that truncations at whole values (a diagonal step is
// 45 degrees) come out alike on both. (The Windows build uses SSE2 as well.)
double AsDouble(double value) {
  volatile double stored = value;
  return stored;
}

uint64_t AbsDiff(int32_t a, int32_t b) {
  const int64_t d = static_cast<int64_t>(b) - static_cast<int64_t>(a);
  return static_cast<uint64_t>(d < 0 ? -d : d);  // at most 2^32 - 1
}

}  // namespace

SquaredDistance ExactSquaredDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Each square is below 2^64; their sum may need 65 bits.
  const uint64_t dx = AbsDiff(x1, x2);
  const uint64_t dy = AbsDiff(y1, y2);
  const uint64_t sx = dx * dx;
  const uint64_t low = sx + dy * dy;
  return SquaredDistance{low < sx, low};
}

double PlaneDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The exact sum, rounded once to the nearest real.
  const auto [carry, low] = ExactSquaredDistance(x1, y1, x2, y2);
  double sum;
  if (carry) {
    // Sum = 2^64 + low. Halve it, keeping the lost bit as a sticky bit so the
    // one rounding to 53 bits stays correct.
    const uint64_t half = (uint64_t{1} << 63) + ((low >> 1) | (low & 1));
    sum = AsDouble(static_cast<double>(half)) * 2.0;
  } else {
    sum = AsDouble(static_cast<double>(low));
  }
  return AsDouble(std::sqrt(sum));
}

int32_t WholeDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return TruncToInt32(PlaneDistance(x1, y1, x2, y2));
}

double DistancePoints(ModelView v, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  v.logs.Trace("DistancePoints");
  return PlaneDistance(x1, y1, x2, y2);
}

int32_t CalculerOrientation(ModelView v, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  v.logs.Trace("CalculerOrientation");
  const int64_t dx = static_cast<int64_t>(x2) - static_cast<int64_t>(x1);
  const int64_t dy = static_cast<int64_t>(y2) - static_cast<int64_t>(y1);
  int32_t r = 90;  // a vertical step: the slope is infinite
  if (dx != 0) {
    const double m = AsDouble(static_cast<double>(dy) / static_cast<double>(dx));
    const double cosine = AsDouble(std::sqrt(AsDouble(1.0 / AsDouble(m * m + 1.0))));
    r = TruncToInt32(AsDouble(AsDouble(std::acos(cosine)) * 57.29577951308232));
  }
  if (dy > 0 && dx > 0) return 360 - r;
  if (dy <= 0 && dx <= 0) return 180 - r;
  if (dy > 0) return 180 + r;  // dx <= 0
  return r;                    // dy <= 0, dx > 0
}

int32_t AngleBeetween(ModelView v, int32_t start, int32_t end) {
  v.logs.Trace("AngleBeetween");
  int64_t d = static_cast<int64_t>(end) - static_cast<int64_t>(start);
  if (d > 180) {
    d -= 360;
  } else if (d < -180) {
    d += 360;
  }
  return TruncToInt32(static_cast<double>(d));
}

}  // namespace pellam
