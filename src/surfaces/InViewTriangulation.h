#pragma once
// The in-view insertion with a word on how it went, for tests and
// benchmarks; WindowTriangles (PointTriangulation.h) gives the same triangles.
#include <vector>

#include "surfaces/PointTriangulation.h"

namespace zt {

// As WindowTriangles; circleSearch is set when a tie the neighbour walk cannot
// settle (exact repeats, points on one circle up to rounding) made the
// insertion find the triangles to remove through a grid of their circles'
// boxes instead (the same triangles, found more slowly), cleared otherwise.
std::vector<TTriCorners> WindowTriangles(const double* x, const double* y, int n, bool& circleSearch);

}  // namespace zt
