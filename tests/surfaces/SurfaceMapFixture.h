#pragma once
// A small registered surface map the surface map tests share.
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"

namespace zt::test {

// A 4 x 2 texture of distinct pixels over the rectangle (10, 20) .. (18, 24)
// at height 5, registered in matrix mode, two registration points, a flat drape.
inline void FillSmallMap(TCXSurfaceMap& m) {
    TCXSurfaceMapHeader& h = *m.Header;
    h.TextureWidth = 4;
    h.TextureHeight = 2;
    m.Pixels.resize(4 * 2 * 4);
    for (size_t i = 0; i < m.Pixels.size(); ++i) m.Pixels[i] = static_cast<uint8_t>(i * 7 + 1);
    h.Corners[0] = {10, 20, 5};
    h.Corners[1] = {18, 20, 5};
    h.Corners[2] = {18, 24, 5};
    h.Corners[3] = {10, 24, 5};
    h.TexS = {0, 0, 0};
    h.TexT = {1.0 / 8, 1.0 / 4, 1.0};
    h.MatrixMode = 1;
    h.Transparency = 0.75f;
    h.ProjectionAxis = paNone;
    h.DisplayOffset = {1, 2, 3};
    TRegistrationPoint a, b;
    TRegistrationPoint::SetText(a.PixelX, "0.00");
    TRegistrationPoint::SetText(a.PixelY, "0.00");
    TRegistrationPoint::SetText(a.Easting, "10");
    TRegistrationPoint::SetText(a.Northing, "20");
    TRegistrationPoint::SetText(a.RL, "5");
    TRegistrationPoint::SetText(b.PixelX, "4.00");
    TRegistrationPoint::SetText(b.PixelY, "2.00");
    TRegistrationPoint::SetText(b.Easting, "18");
    m.RegistrationPoints = {a, b};
    m.BuildTransform();
    m.MakeFlatTriangulation();
}

}  // namespace zt::test
