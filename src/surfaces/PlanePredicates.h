#pragma once
// Orientation and in-circle decisions in a plane, exact for every finite input
// whose products neither overflow nor underflow: a quick test in doubles
// settles the clear cases, and the close ones are decided on the exact values
// (sums of doubles that hold every bit).

#include <cmath>

namespace zt::plane {

namespace detail {

constexpr double kEps = 1.1102230246251565e-16;  // half an ulp of 1

// The cases the quick tests below leave open; det is the quick value.
int OrientClose(double au, double av, double bu, double bv, double cu, double cv, double det);
int InCircleClose(double au, double av, double bu, double bv, double cu, double cv, double du, double dv, double det);

}  // namespace detail

// +1 when c lies left of the line a -> b (a counter-clockwise turn), -1 right, 0 on it.
inline int Orient(double au, double av, double bu, double bv, double cu, double cv) {
    const double l = (bu - au) * (cv - av), r = (bv - av) * (cu - au);
    const double det = l - r;
    const double bound = (3.0 + 16.0 * detail::kEps) * detail::kEps * (std::fabs(l) + std::fabs(r));
    if (det > bound) return 1;
    if (-det > bound) return -1;
    return detail::OrientClose(au, av, bu, bv, cu, cv, det);
}

// For a, b, c in counter-clockwise order: +1 when d lies inside their circle,
// -1 outside, 0 on it (the sign flips for a clockwise a, b, c).
inline int InCircle(double au, double av, double bu, double bv, double cu, double cv, double du, double dv) {
    const double adx = au - du, ady = av - dv, bdx = bu - du, bdy = bv - dv, cdx = cu - du, cdy = cv - dv;
    const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy, alift = adx * adx + ady * ady;
    const double cdxady = cdx * ady, adxcdy = adx * cdy, blift = bdx * bdx + bdy * bdy;
    const double adxbdy = adx * bdy, bdxady = bdx * ady, clift = cdx * cdx + cdy * cdy;
    const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    const double bound = (10.0 + 96.0 * detail::kEps) * detail::kEps * permanent;
    if (det > bound) return 1;
    if (-det > bound) return -1;
    return detail::InCircleClose(au, av, bu, bv, cu, cv, du, dv, det);
}

}  // namespace zt::plane
