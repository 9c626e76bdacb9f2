// Triangulated surface files (.ztr): opened as the view opens them, then drawn
// into arrays, sectioned, picked, clipped, looked up and saved and opened again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "datafile/TrianglePlane.h"
#include "surfaces/CXTriangulation.h"

namespace {

// An orthographic view of the extents (min x, y, z, max x, y, z) from above
// on a 64 x 64 viewport.
struct TopView {
    double mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double pj[16] = {};
    int vp[4] = {0, 0, 64, 64};

    explicit TopView(const double e[6]) {
        auto span = [](double a, double b) { return std::isfinite(b - a) && b - a > 0 ? b - a : 1.0; };
        const double sx = span(e[0], e[3]), sy = span(e[1], e[4]), sz = span(e[2], e[5]);
        pj[0] = 2.0 / sx;
        pj[5] = 2.0 / sy;
        pj[10] = -2.0 / (sz + 2.0);
        pj[12] = -(2.0 * e[0] + sx) / sx;
        pj[13] = -(2.0 * e[1] + sy) / sy;
        pj[14] = (e[2] + e[5]) / (sz + 2.0);
        pj[15] = 1.0;
    }
};

void Touch(zt::TCXTriangulation& t) {
    double e[6] = {0, 0, 0, 1, 1, 1};
    t.GetExtents(e);
    t.Geometry();
    const zt::TCXVector3D lo{e[0], e[1], e[2]}, hi{e[3], e[4], e[5]};
    const zt::TCXVector3D mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    zt::TTrianglePlane plane(mid.x, mid.y, mid.z, mid.x + 1, mid.y, mid.z + 0.5, mid.x, mid.y + 1,
                             mid.z + 0.25);
    plane.ComputePlane();
    t.SectionSegments(plane);

    const TopView v(e);
    for (int p : {0, 17, 32, 63}) {
        zt::TCXVector3D point;
        double d = 0;
        t.PickSurfacePoint(v.mv, v.pj, v.vp, p, 63 - p, &point, &d);
        t.PickEdgePoint(v.mv, v.pj, v.vp, p, p, &point, &d);
        t.PickVertex(v.mv, v.pj, v.vp, p, 63 - p, &point, &d);
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = axis == 0 ? 1 : 0, w = axis == 2 ? 1 : 2;
        zt::TCXVector3D found[1];
        int count = 0;
        t.ElevationAtPoint(mid, found, &count, u, w);
        const zt::TCXVector3D polygon[4] = {lo, {hi.x, lo.y, mid.z}, hi, {lo.x, hi.y, mid.z}};
        if (auto clipped = t.ClipToPolygon(polygon, 4, static_cast<unsigned char>(axis))) clipped->Geometry();
    }
    if (t.GetNumPoints() > 0) t.FindPoint(t.Points()[t.GetNumPoints() - 1].Position());
    t.CalculateNormals();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".ztr");
    if (!in.Ok()) return 0;
    zt::TCXTriangulation surface(in.Path());
    if (!surface.Loaded()) return 0;
    Touch(surface);
    const std::string saved = zt::fuzz::ScratchPath("saved.ztr");
    if (surface.SaveToFile(saved)) {
        zt::TCXTriangulation again(saved);
        if (again.Loaded()) again.Geometry();
    }
    return 0;
}
