#pragma once
// The cut of one block by a plane, for the section display.
//
// Cube corners in the marching-cubes order, with (i, j, k) the block indexes
// along x, y and z: 0 (i, j, k), 1 (i+1, j, k), 2 (i+1, j, k+1), 3 (i, j, k+1),
// 4 to 7 the same at j+1.
#include <cstdint>

#include "datafile/CXVector3D.h"

namespace zt {

class TTrianglePlane;

// The twelve edges of the cube as corner pairs.
extern const uint8_t kCubeEdges[12][2];

// Bit n set when corner n lies on the plane's positive side (a point on the
// plane counts as positive).
int SectionCase(const TTrianglePlane& plane, const TCXVector3D corners[8]);

// The polygon in which the plane cuts the cube of case c (c neither 0 nor
// 255): the plane's points on the edges whose ends lie on opposite sides, in
// order round the polygon, wound so that (p1 - p0) x (p2 - p0) points from the
// positive corners towards the negative ones. Returns the number of points
// (3 to 6; 0 for the cases 0 and 255).
int SectionPolygon(const TTrianglePlane& plane, const TCXVector3D corners[8], int c, TCXVector3D out[6]);

}  // namespace zt
