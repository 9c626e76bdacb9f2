#pragma once
// Triangulating a surface's points. Both ways give their triangles in a fixed
// order with fixed corner orders (they are stored in .ztr files and tables as
// they come out), so the fast paths here are built to give exactly what the
// plain rules give:
// - in a coordinate plane (U, V), with an optional search radius and the
//   eight-sector neighbour filter: for each point i, the candidate neighbours
//   are gathered in ascending index order and every pair of candidates above i
//   whose circle no other candidate blocks makes a triangle (i, a, b); whether
//   a candidate lies inside, on or outside a circle, on a line or inside the
//   angle at i is decided exactly, so that the triangles of points on one
//   circle are fanned from the lowest of them once;
// - in window coordinates, by incremental insertion into a super-triangle,
//   in point order, with the triangle list kept in the order that swapping the
//   last triangle into each removed one gives.
#include <cstdint>
#include <vector>

namespace zt {

struct TTriCorners {
    int32_t P1 = 0, P2 = 0, P3 = 0;
    bool operator==(const TTriCorners&) const = default;
};

// The sector (0 .. 7) of a neighbour at (du, dv) from a point.
int PlanarSector(double du, double dv);

// Triangles of n points in the plane (u, v), before orientation. radius <= 0:
// no distance limit. Fewer than 3 points: none. Three points: (0, 1, 2) unless
// they lie on one line. Runs on several threads for large inputs; the result
// does not depend on how many.
std::vector<TTriCorners> PlanarTriangles(const double* u, const double* v, int n, double radius);

// Makes every triangle counter-clockwise in (u, v): swaps P2 and P3 where the
// turn P1 -> P2 -> P3 is not >= 0 (so a NaN turn is swapped too).
void OrientTriangles(const double* u, const double* v, std::vector<TTriCorners>& triangles);

// Triangles of n points as they lie in the window (x, y), incremental insertion
// in point order. Fewer than 3 points: none. Three points: (0, 1, 2) unless they
// lie on one line.
std::vector<TTriCorners> WindowTriangles(const double* x, const double* y, int n);

// For each point, whether it repeats an earlier point exactly in the given
// coordinates (0.0 and -0.0 equal; a NaN never equals anything): the first of
// each group is kept, the later ones are marked 1. w may be null: then only
// (u, v) are compared.
std::vector<uint8_t> MarkRepeatedPoints(const double* u, const double* v, const double* w, int n);

}  // namespace zt
