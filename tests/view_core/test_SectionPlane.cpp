#include <gtest/gtest.h>

#include <cmath>

#include "graphics/GraphicsLayer.h"
#include "view/core/SectionPlane.h"

namespace zt {
namespace {

TPickMatrices Matrices(const double (&modelView)[16]) {
    TPickMatrices m;
    for (int i = 0; i < 16; ++i) m.ModelView[i] = modelView[i];
    m.Viewport[2] = 100;
    m.Viewport[3] = 80;
    return m;
}

// The section plane holds the view centre and is parallel to the screen: every
// point at the centre's depth lies on it, and its normal is the viewing axis.
TEST(ScreenSectionPlane, PassesThroughTheCentreParallelToTheScreen) {
    struct Case {
        const char* name;
        double modelView[16];  // column-major
        TCXVector3D axis;      // world direction of the viewing axis
    };
    const Case cases[] = {
        {"looking down z", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1}},
        // Turned 90 degrees about x: the screen's depth is world y.
        {"looking along y", {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}, {0, 1, 0}},
    };
    const TCXVector3D centre{0.2, -0.3, 0.4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTrianglePlane plane;
        ASSERT_TRUE(ScreenSectionPlane(Matrices(c.modelView), centre.x, centre.y, centre.z, 80, plane));
        EXPECT_NEAR(plane.Evaluate(centre), 0.0, 1e-12);
        TCXVector3D n;
        ASSERT_TRUE(plane.GetUnitNormal(n));
        EXPECT_NEAR(std::fabs(n.x * c.axis.x + n.y * c.axis.y + n.z * c.axis.z), 1.0, 1e-12);
        // A point off the centre across the screen is on the plane; one along the axis is not.
        const TCXVector3D across{centre.x + (1 - c.axis.x) * 0.5, centre.y + (1 - c.axis.y) * 0.25,
                                 centre.z + (1 - c.axis.z) * 0.5};
        EXPECT_NEAR(plane.Evaluate(across), 0.0, 1e-12);
        const TCXVector3D along{centre.x + c.axis.x * 0.1, centre.y + c.axis.y * 0.1,
                                centre.z + c.axis.z * 0.1};
        EXPECT_GT(std::fabs(plane.Evaluate(along)), 1e-3);
    }
}

TEST(ScreenSectionPlane, MatricesThatCannotProjectGiveNoPlane) {
    TPickMatrices m;
    for (double& v : m.Projection) v = 0.0;
    TTrianglePlane plane;
    plane.A = 7.0;
    EXPECT_FALSE(ScreenSectionPlane(m, 1, 2, 3, 80, plane));
    EXPECT_EQ(plane.A, 7.0);  // untouched
}

}  // namespace
}  // namespace zt
