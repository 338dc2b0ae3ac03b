#include "sim/world/Plane.h"

#include <cmath>
#include <cstdint>

namespace pellam::sim {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Taylor series to the 17th power on |x| <= pi/4, where their error is below
// the last bit of a double.
double SinSmall(double x) {
  const double x2 = x * x;
  double term = x, sum = x;
  for (int n = 1; n <= 8; ++n) {
    term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

double CosSmall(double x) {
  const double x2 = x * x;
  double term = 1, sum = 1;
  for (int n = 1; n <= 8; ++n) {
    term *= -x2 / static_cast<double>((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

// A heading brought into [0, 360).
double NormalHeading(double degrees) {
  double h = std::fmod(degrees, 360.0);  // exact
  if (h < 0) h += 360.0;
  if (h >= 360.0) h -= 360.0;
  return h;
}

}  // namespace

double Distance(Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

Point HeadingVector(double degrees) {
  const double h = NormalHeading(degrees);
  // The octant's angle from the nearest multiple of 90, within +-45 degrees.
  const int quadrant = static_cast<int>(std::floor((h + 45.0) / 90.0)) % 4;
  const double r = (h - 90.0 * std::floor((h + 45.0) / 90.0)) * (kPi / 180.0);
  const double s = SinSmall(r), c = CosSmall(r);
  double cos_h, sin_h;
  switch (quadrant) {
    case 0:
      cos_h = c;
      sin_h = s;
      break;
    case 1:
      cos_h = -s;
      sin_h = c;
      break;
    case 2:
      cos_h = -c;
      sin_h = -s;
      break;
    default:
      cos_h = s;
      sin_h = -c;
      break;
  }
  return {cos_h, -sin_h};
}

bool InFront(Point from, Point facing, Point to, double arc) {
  const double d = Distance(from, to);
  if (d == 0 || arc >= 360) return true;
  const double along = (facing.x * (to.x - from.x) + facing.y * (to.y - from.y)) / d;
  const Point half = HeadingVector(arc / 2);  // its x is cos(arc / 2)
  return along >= half.x;
}

bool Crosses(Point p, Point q, const Segment& w) {
  auto cross = [](Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  const double d1 = cross(w.a, w.b, p), d2 = cross(w.a, w.b, q);
  const double d3 = cross(p, q, w.a), d4 = cross(p, q, w.b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto on = [](Point a, Point b, Point c) {  // c on the segment a-b, given the three are collinear
    return std::fmin(a.x, b.x) <= c.x && c.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= c.y &&
           c.y <= std::fmax(a.y, b.y);
  };
  return (d1 == 0 && on(w.a, w.b, p)) || (d2 == 0 && on(w.a, w.b, q)) || (d3 == 0 && on(p, q, w.a)) ||
         (d4 == 0 && on(p, q, w.b));
}

int32_t Whole(double v) {
  const double r = std::floor(v + 0.5);
  if (!(r > -2147483648.0)) return INT32_MIN;  // NaN as well
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(r);
}

}  // namespace pellam::sim
