// Extended triangulation files (.ztx), and .ztr files converted into one:
// opened as the view opens them, prepared, drawn into arrays in every colour
// and shading mode, sectioned, picked, saved and opened again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "datafile/TrianglePlane.h"
#include "surfaces/CXExTriangulation.h"

namespace {

void Touch(zt::TCXExTriangulation& t) {
    double e[6] = {0, 0, 0, 1, 1, 1};
    t.GetExtents(e);
    for (int colour = 0; colour < 4; ++colour)
        for (int shading = 0; shading < 3; ++shading) {
            t.SetColourMode(colour);
            t.SetShadingMode(shading);
            t.Geometry();
        }
    zt::TTrianglePlane plane(e[0], e[1], e[2], e[3], e[4], e[5], e[0], e[4], e[2]);
    plane.ComputePlane();
    t.SectionSegments(plane);
    const double mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double pj[16] = {0.01, 0, 0, 0, 0, 0.01, 0, 0, 0, 0, -0.01, 0, 0, 0, 0, 1};
    const int vp[4] = {0, 0, 64, 64};
    zt::TCXVector3D p;
    double d = 0;
    t.PickSurfacePoint(mv, pj, vp, 32, 32, &p, &d);
    t.PickEdgePoint(mv, pj, vp, 10, 50, &p, &d);
    t.PickVertex(mv, pj, vp, 50, 10, &p, &d);
    if (t.GetNumTriangles() < 5000) t.Prepare();
    std::vector<zt::EDGE> ring;
    if (t.GetNumPoints() > 0) t.ReadNeighbourRing(t.GetNumPoints() - 1, ring);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    // The last byte of the 16-byte tag is never compared (it ends the text):
    // an odd one has the bytes opened as a .ztr, which is converted.
    const bool plain = size > 15 && (data[15] & 1);
    zt::fuzz::InputFile in(data, size, plain ? ".ztr" : ".ztx");
    if (!in.Ok()) return 0;
    zt::TCXExTriangulation surface(in.Path());
    if (!surface.Loaded()) return 0;
    Touch(surface);
    const std::string saved = zt::fuzz::ScratchPath("saved.ztx");
    if (surface.SaveToFile(saved)) {
        zt::TCXExTriangulation again(saved);
        if (again.Loaded()) again.Geometry();
    }
    return 0;
}
