#pragma once
#include <cstdint>

namespace pellam {

struct Engine;

// sqrt(dx² + dy²), the sum formed exactly for any two int32 points.
double DistancePoints(Engine& e, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Bearing in whole degrees (0..360) from point 1 to point 2.
int32_t CalculerOrientation(Engine& e, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// End - Start normalised to -180..180.
int32_t AngleBeetween(Engine& e, int32_t start, int32_t end);

// The same distance without a trace line, for loops that measure many points.
double PlaneDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The distance truncated toward zero, saturating at 2147483647.
int32_t WholeDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace pellam
