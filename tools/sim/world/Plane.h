#pragma once
// Plane geometry of the simulated ground, in the game map's conventions:
// headings in degrees, 0 toward increasing x and 90 toward decreasing y.
// Only +, -, *, / and sqrt are used (all exactly rounded by IEEE 754), and the
// sine and cosine are our own polynomials, so that a run gives the same
// positions on every platform; libm's trigonometry differs between systems.
#include "sim/world/Basics.h"

namespace pellam::sim {

double Distance(Point a, Point b);

// The unit vector of a heading: (cos h, -sin h) in map coordinates.
Point HeadingVector(double degrees);

// True when `to` lies within half of `arc` degrees of the facing (a unit
// vector) seen from `from`.
bool InFront(Point from, Point facing, Point to, double arc);

// True when the segment p-q crosses the wall w (touching counts).
bool Crosses(Point p, Point q, const Segment& w);

// The whole number a map position or an amount is shown as: the nearest, halves up.
int32_t Whole(double v);

}  // namespace pellam::sim
