#include "view/core/SectionPlane.h"

#include "graphics/GraphicsLayer.h"

namespace zt {

bool ScreenSectionPlane(const TPickMatrices& m, double cx, double cy, double cz, int height,
                        TTrianglePlane& plane) {
    double wx = 0.0, wy = 0.0, wz = 0.0;
    if (!m.Project(cx, cy, cz, wx, wy, wz)) return false;
    TCXVector3D low, high;
    if (!m.UnProject(0.0, 0.0, wz, low.x, low.y, low.z)) return false;
    if (!m.UnProject(0.0, static_cast<double>(height), wz, high.x, high.y, high.z)) return false;
    TTrianglePlane p;
    p.SetPoints({cx, cy, cz}, low, high);
    TCXVector3D unit;
    if (!p.GetUnitNormal(unit)) return false;
    plane = p;
    return true;
}

}  // namespace zt
