#pragma once
// Private parts of TCXTriangulation shared by its source files.
#include <cstdint>
#include <vector>

#include "surfaces/CXTriangulation.h"

namespace zt {

// Axis 0, 1, 2 of a position.
inline double AxisOf(const TCXVector3D& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
inline double& AxisOf(TCXVector3D& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// A uniform grid over the (U, V) boxes of the triangles: each cell lists, in
// ascending order, the triangles whose box meets it.
struct TCXTriangulation::ElevationGrid {
    uint64_t Revision = 0;
    int AxisU = -1;
    int AxisV = -1;
    double MaxU = -1e37;  // the largest U of the points: the test ray's reach
    double MinU = 0, MinV = 0, ScaleU = 0, ScaleV = 0;
    int NU = 0, NV = 0;
    std::vector<uint32_t> CellStart;  // NU * NV + 1
    std::vector<int32_t> Items;
    std::vector<double> Boxes;  // min u, min v, max u, max v per triangle (NaN: never a candidate)

    int CellU(double u) const;
    int CellV(double v) const;
};

// A uniform 3D grid over the boxes of the visible triangles at their displayed
// positions: each cell lists the triangles whose box (slightly widened) meets it.
struct TCXTriangulation::PickGrid {
    uint64_t Revision = ~uint64_t(0);
    TCXVector3D Offset;
    bool OffsetOn = false;
    double Min[3] = {0, 0, 0};
    double Max[3] = {0, 0, 0};
    double Scale[3] = {0, 0, 0};
    int N[3] = {0, 0, 0};
    std::vector<uint32_t> CellStart;
    std::vector<int32_t> Items;
    std::vector<int32_t> Unplaced;  // visible triangles with a corner not finite or too far out
    mutable std::vector<uint32_t> Stamp;  // per triangle: the look-up that took it last
    mutable uint32_t Visit = 0;
    // The triangles reaching behind the eye that a pick must try, for the
    // matrices they were found with (the mouse moves far more often than the view).
    mutable std::vector<int32_t> Behind;
    mutable double BehindModelView[16] = {};
    mutable double BehindProjection[16] = {};
    mutable bool BehindValid = false;

    int Cell(int axis, double c) const;
};

}  // namespace zt
