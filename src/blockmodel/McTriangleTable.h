#pragma once
// The marching-cubes table of the contour surfaces: for each of the 256 cases
// of a cube (bit n set when corner n is at or above the contour value) the
// triangles of the surface inside the cube.
//
// Cube corners, with (i, j, k) the block indexes along x, y and z:
//   0 (i, j, k)      1 (i+1, j, k)      2 (i+1, j, k+1)      3 (i, j, k+1)
//   4 (i, j+1, k)    5 (i+1, j+1, k)    6 (i+1, j+1, k+1)    7 (i, j+1, k+1)
//
// Row layout: byte 0 the number of triangles (0 to 5), then three edge bytes
// per triangle; the bytes behind the last triangle are 0. An edge byte holds
// the two corners of a cube edge, the corner below the value in the high
// nibble and the corner at or above it in the low one (row 71 has two
// reversed). Seen along (p1 - p0) x (p2 - p0) a triangle faces from the
// corners at or above the value towards those below.
#include <cstdint>

namespace zt {

inline constexpr int kMcRows = 256;
inline constexpr int kMcRowBytes = 16;
inline constexpr int kMcMaxTriangles = 5;

using TMcTriangleTable = uint8_t[kMcRows][kMcRowBytes];

// The table, built once on first use.
const TMcTriangleTable& McTriangleTable();

// Offsets of each corner along x, y and z (0 or 1).
extern const uint8_t kMcCornerOffset[8][3];

}  // namespace zt
