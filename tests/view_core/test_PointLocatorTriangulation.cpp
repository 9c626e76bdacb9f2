// Locating a mouse position on triangulated surfaces: their vertex, edge and
// surface picks in each location mode and in the hover read-out.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "surfaces/CXTriangulation.h"
#include "view/core/PointLocator.h"
#include "view/core/ViewModes.h"
#include "view_core/ViewTestMatrices.h"

namespace zt {
namespace {

// World x, y are window pixels of a 100 x 100 window (y upwards), z = 0 at
// depth 0.5 and z = 1 at 0.45. Client y is 100 - window y.
class PointLocatorTriangulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        params.CentreX = 50;
        params.CentreY = 50;
        params.CentreZ = 0;
    }
    // The square (20, 20) .. (80, 80) at height z, two triangles.
    TCXTriangulation& AddSquare(double z) {
        auto t = std::make_unique<TCXTriangulation>();
        t->AddPointXYZ({20, 20, z});
        t->AddPointXYZ({80, 20, z});
        t->AddPointXYZ({80, 80, z});
        t->AddPointXYZ({20, 80, z});
        t->AddTriangle(0, 1, 2);
        t->AddTriangle(0, 2, 3);
        auto record = std::make_unique<TLayerRecord>();
        record->Kind = lkTriangulation;
        record->Layer = t.get();
        record->Visible = 1;
        record->Pickable = 1;
        layers.push_back(std::move(record));
        owned.push_back(std::move(t));
        return *owned.back();
    }
    bool Locate(int mode, int x, int windowY, TCXPoint& out) {
        TPointLocator locator(layers, view, params, 100, 100);
        return locator.Locate(mode, x, 100 - windowY, out);
    }
    std::vector<std::unique_ptr<TLayerRecord>> layers;
    std::vector<std::unique_ptr<TCXTriangulation>> owned;
    TPickMatrices view = test::WindowPixelMatrices(100, 100);
    TViewParams params;
};

TEST_F(PointLocatorTriangulationTest, EachModeAsksTheSurfaceItsOwnPick) {
    AddSquare(1);
    struct Case {
        int mode;
        int x, y;
        bool found;
        TCXVector3D at;
    };
    const Case cases[] = {
        {lmPointOnSurface, 50, 40, true, {50, 40, 1}},
        {lmPointOnSurface, 90, 40, false, {}},  // outside the square
        {lmPointOnPoint, 22, 21, true, {20, 20, 1}},
        {lmPointOnPoint, 50, 40, false, {}},  // no vertex within 5 pixels
        {lmPointOnLine, 50, 22, true, {50, 20, 1}},
        {lmPointOnLine, 50, 35, false, {}},  // 7.5 pixels across from the diagonal
        {lmPointOnBlock, 50, 40, false, {}},
        {lmPointOnSurfaceMap, 50, 40, false, {}},
    };
    for (const Case& c : cases) {
        TCXPoint out;
        EXPECT_EQ(Locate(c.mode, c.x, c.y, out), c.found) << c.mode << " at " << c.x << ", " << c.y;
        if (!c.found) continue;
        EXPECT_NEAR(out.x, c.at.x, 1e-6) << c.mode;
        EXPECT_NEAR(out.y, c.at.y, 1e-6) << c.mode;
        EXPECT_NEAR(out.z, c.at.z, 1e-6) << c.mode;
    }
}

TEST_F(PointLocatorTriangulationTest, NearerSurfaceWinsAndHiddenOnesAreNotAsked) {
    AddSquare(1);
    TCXTriangulation& upper = AddSquare(3);  // later in the list, nearer the eye
    TCXPoint out;
    ASSERT_TRUE(Locate(lmPointOnSurface, 50, 40, out));
    EXPECT_NEAR(out.z, 3, 1e-6);
    TPointLocator locator(layers, view, params, 100, 100);
    TCXVector3D hover;
    ASSERT_TRUE(locator.Hover(50, 40, hover));
    EXPECT_NEAR(hover.z, 3, 1e-6);

    layers[1]->Pickable = 0;
    ASSERT_TRUE(Locate(lmPointOnSurface, 50, 40, out));
    EXPECT_NEAR(out.z, 1, 1e-6);
    layers[1]->Pickable = 1;
    layers[1]->Visible = 0;
    ASSERT_TRUE(locator.Hover(50, 40, hover));
    EXPECT_NEAR(hover.z, 1, 1e-6);
    layers[1]->Visible = 1;

    // A hidden triangle of the upper surface lets the lower one through there.
    upper.TriangleAt(1)->Flags = kTriangleHidden;
    ASSERT_TRUE(Locate(lmPointOnSurface, 30, 60, out));  // in triangle 0, 2, 3
    EXPECT_NEAR(out.z, 1, 1e-6);
    ASSERT_TRUE(Locate(lmPointOnSurface, 60, 30, out));  // in triangle 0, 1, 2
    EXPECT_NEAR(out.z, 3, 1e-6);
}

TEST_F(PointLocatorTriangulationTest, DisplayOffsetMovesWhatIsFound) {
    TCXTriangulation& t = AddSquare(0);
    t.Header->OffsetOn = 1;
    t.Header->DisplayOffset = {5, 0, 1};
    TCXPoint out;
    ASSERT_TRUE(Locate(lmPointOnPoint, 86, 21, out));
    EXPECT_NEAR(out.x, 85, 1e-6);
    EXPECT_NEAR(out.z, 1, 1e-6);
    EXPECT_FALSE(Locate(lmPointOnSurface, 22, 50, out));  // left of the moved square
}

}  // namespace
}  // namespace zt
