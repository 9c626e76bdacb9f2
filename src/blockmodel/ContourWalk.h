#pragma once
// The cube walk of the contour surfaces, on values held in memory: cubes whose
// corners are the centres of eight neighbouring blocks, cut by the
// marching-cubes table. Points are the block centres interpolated along the
// cut edges, in double precision; two cubes that share an edge give it exactly
// the same point.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zt {

// The block centres of a model along each axis (nx, ny, nz of them).
struct TContourGrid {
    int nx = 0, ny = 0, nz = 0;
    const double* cx = nullptr;
    const double* cy = nullptr;
    const double* cz = nullptr;
};

// Centres from the first block's low edge and the widths: edge + width[0] / 2,
// then + width[n] / 2 + width[n + 1] / 2 (so that every walk finds the same
// coordinates).
void ContourCentres(double edge0, const float* widths, int n, std::vector<double>& centres);

// Appends the triangles of the cubes between layer k (values `lower`) and
// layer k + 1 (`upper`), nx * ny values each in block order, as nine doubles
// each (three points in table order).
void ContourLayerPair(const TContourGrid& grid, const float* lower, const float* upper, int k, float value,
                      std::vector<double>& out);

// The whole walk over a model whose values are all in memory (block order),
// layer pairs shared among `threads` threads (1: on the caller's thread). The
// triangles come in walk order whatever the thread count.
void ContourAllLayers(const TContourGrid& grid, const float* values, float value, int threads,
                      std::vector<double>& out);

// n = the unit vector of (tri[1] - tri[0]) x (tri[2] - tri[0]); false, n
// untouched, when its length is 0 (or not a number).
bool ContourTriangleNormal(const double tri[9], double n[3]);

}  // namespace zt
