#pragma once
// The plane of a block model section: through the view centre, parallel to the
// screen.
#include "datafile/TrianglePlane.h"

namespace zt {

struct TPickMatrices;

// Projects the centre to the window, unprojects the window's left edge points
// (0, 0) and (0, height) at the centre's depth, and sets plane through the
// three points. False (plane untouched) when a projection fails or the points
// make no plane.
bool ScreenSectionPlane(const TPickMatrices& matrices, double cx, double cy, double cz, int height,
                        TTrianglePlane& plane);

}  // namespace zt
