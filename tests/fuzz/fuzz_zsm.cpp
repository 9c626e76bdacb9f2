// Surface map files (.zsm): opened as the view opens them, then drawn into
// arrays, picked, given a transparency and saved and opened again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".zsm");
    if (!in.Ok()) return 0;
    zt::TCXSurfaceMap map(in.Path());
    if (!map.Loaded()) return 0;
    map.Geometry();
    double e[6] = {0, 0, 0, 1, 1, 1};
    map.GetExtents(e);
    const double mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double pj[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    const int vp[4] = {0, 0, 16, 16};
    zt::TCXVector3D p;
    double depth = 0;
    map.PickSurfacePoint(mv, pj, vp, 8, 8, &p, &depth);
    map.SetTracking(true);
    map.Geometry();
    map.SetTransparency(0.5f);
    const std::string saved = zt::fuzz::ScratchPath("saved.zsm");
    if (map.SaveToFile(saved)) {
        zt::TCXSurfaceMap again(saved);
        if (again.Loaded()) again.Geometry();
    }
    return 0;
}
