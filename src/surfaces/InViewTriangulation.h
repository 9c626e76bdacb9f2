#pragma once
// The in-view insertion with a word on how it went, for tests and
// benchmarks; WindowTriangles (PointTriangulation.h) gives the same triangles.
#include <vector>

#include "surfaces/PointTriangulation.h"

namespace zt {

// As WindowTriangles; plainWalk is set when a tie the neighbour walk cannot
// settle made the insertion go over the whole triangle list for every point
// (exact, but quadratic), and cleared otherwise.
std::vector<TTriCorners> WindowTriangles(const double* x, const double* y, int n, bool& plainWalk);

}  // namespace zt
