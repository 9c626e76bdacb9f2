// Building a surface's triangles from its points, in a coordinate plane or as
// the points lie in the window.
#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "surfaces/CXTriangulation.h"
#include "surfaces/PointTriangulation.h"
#include "surfaces/SurfaceRecords_p.h"

namespace zt {

namespace {

// An axis other than 0 or 1 reads Z, so a wrong axis number is not reported here.
double Coordinate(const TCXTriangulationPoint& p, int axis) {
    switch (axis) {
        case 0: return p.X;
        case 1: return p.Y;
        default: return p.Z;
    }
}

// Entry k of the output belongs to point k. The corner numbers a triangulator finds in these
// arrays can therefore be used directly as point indices.
void Coordinates(std::span<const TCXTriangulationPoint> points, int axis, std::vector<double>& out) {
    out.resize(points.size());
    for (size_t k = 0; k < points.size(); ++k) out[k] = Coordinate(points[k], axis);
}

}  // namespace

// Old triangles go before the point count is checked, so a call that returns false leaves the
// surface without triangles. True means that the triangulation ran, and the list it found may
// still be empty.
bool TCXTriangulation::TriangulatePlanar(int axisU, int axisV, double radius) {
    ClearTriangles();
    const int n = GetNumPoints();
    if (n < 3) return false;
    std::vector<double> u, v;
    Coordinates(points_, axisU, u);
    Coordinates(points_, axisV, v);
    const std::vector<TTriCorners> found = PlanarTriangles(u.data(), v.data(), n, radius);
    triangles_.reserve(found.size());
    for (const TTriCorners& t : found) AddTriangle(t.P1, t.P2, t.P3);
    OrientTriangles(axisU, axisV);
    return true;
}

// The matrices and viewport are read from OpenGL's current state, so a context must be current and
// the view already set up.
bool TCXTriangulation::TriangulateInView() {
    double modelView[16], projection[16];
    int viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    return TriangulateInView(modelView, projection, viewport);
}

bool TCXTriangulation::TriangulateInView(const double modelView[16], const double projection[16],
                                         const int viewport[4]) {
    ClearTriangles();
    const int n = GetNumPoints();
    if (n < 3) return false;
    // A point that does not project (on the eye's plane) stays at the window's origin.
    std::vector<double> x(n, 0.0), y(n, 0.0);
    for (int k = 0; k < n; ++k) {
        const TCXTriangulationPoint& p = points_[k];
        double wx = 0, wy = 0, wz = 0;
        if (gluProject(p.X, p.Y, p.Z, modelView, projection, viewport, &wx, &wy, &wz) == GL_TRUE)
            x[k] = wx, y[k] = wy;
    }
    const std::vector<TTriCorners> found = WindowTriangles(x.data(), y.data(), n);
    triangles_.reserve(found.size());
    for (const TTriCorners& t : found) AddTriangle(t.P1, t.P2, t.P3);
    return true;
}

// The sign of turn, twice the triangle's signed area in (U, V), tells the winding. Corners (0,0),
// (0,1), (1,0) give 0*0 - 1*1 = -1, so the last two are swapped and the triangle turns the other
// way.
void TCXTriangulation::OrientTriangles(int axisU, int axisV) {
    const int n = GetNumPoints();
    for (TCXTriangulationIndices& t : triangles_) {
        if (!CornersIn(t, n)) continue;
        const TCXTriangulationPoint &a = points_[t.P1], &b = points_[t.P2], &c = points_[t.P3];
        const double au = Coordinate(a, axisU), av = Coordinate(a, axisV);
        const double turn = (Coordinate(b, axisU) - au) * (Coordinate(c, axisV) - av) -
                            (Coordinate(c, axisU) - au) * (Coordinate(b, axisV) - av);
        // Written as a negated test so that a NaN turn also swaps; a zero area keeps its order.
        if (!(turn >= 0)) std::swap(t.P2, t.P3);
    }
    // The new revision makes the elevation grid and the display caches rebuild on their next use.
    ++revision_;
    Modified = true;
}

}  // namespace zt
