// Placeholder until this unit is written.
#include "navigation/Geometry.h"

#include "host/Engine.h"

namespace pellam {

double DistancePoints(Engine&, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t CalculerOrientation(Engine&, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t AngleBeetween(Engine&, int32_t, int32_t) { return 0; }

}  // namespace pellam
