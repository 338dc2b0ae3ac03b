#pragma once
#include <cstdint>

namespace pellam {

struct ModelView;

// sqrt(dx² + dy²), the sum formed exactly for any two int32 points.
double DistancePoints(ModelView v, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Bearing in whole degrees (0..360) from point 1 to point 2.
int32_t CalculerOrientation(ModelView v, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// End - Start normalised to -180..180.
int32_t AngleBeetween(ModelView v, int32_t start, int32_t end);

// dx² + dy² exactly: up to 65 bits, as the low 64 bits and a carry. Ordered
// like the distance, so nearest points can be compared without a root.
struct SquaredDistance {
  bool carry;
  uint64_t low;
  friend bool operator<(const SquaredDistance& a, const SquaredDistance& b) {
    return a.carry != b.carry ? b.carry : a.low < b.low;
  }
};
SquaredDistance ExactSquaredDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The same distance without a trace line, for loops that measure many points.
double PlaneDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The distance truncated toward zero, saturating at 2147483647.
int32_t WholeDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace pellam
