#pragma once
// Orientation and in-circle decisions in a plane, exact for every finite input
// whose products neither overflow nor underflow: a quick test in doubles
// settles the clear cases, and the close ones are decided on the exact values
// (sums of doubles that hold every bit).

namespace zt::plane {

// +1 when c lies left of the line a -> b (a counter-clockwise turn), -1 right, 0 on it.
int Orient(double au, double av, double bu, double bv, double cu, double cv);

// For a, b, c in counter-clockwise order: +1 when d lies inside their circle,
// -1 outside, 0 on it (the sign flips for a clockwise a, b, c).
int InCircle(double au, double av, double bu, double bv, double cu, double cv, double du, double dv);

}  // namespace zt::plane
