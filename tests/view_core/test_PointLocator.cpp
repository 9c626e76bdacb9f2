// Locating a mouse position in each location mode over a layer list.
#include <gtest/gtest.h>

#include "blockmodel/BlockModelTestUtil.h"
#include "view/core/PointLocator.h"
#include "view/core/ViewModes.h"
#include "graphics/GraphicsLayerFixture.h"
#include "view_core/ViewTestMatrices.h"

namespace zt {
namespace {

using test::AddShape;
using test::Vertex;

// World x, y are window pixels of a 100 x 100 window (y upwards); the view
// centre at (50, 50, 0). Client y is 100 - window y.
class PointLocatorTest : public test::GraphicsLayerTest {
protected:
    void SetUp() override {
        GraphicsLayerTest::SetUp();
        params.CentreX = 50;
        params.CentreY = 50;
        params.CentreZ = 0;
    }
    TGraphicsLayer& AddLayer() {
        auto layer = std::make_unique<TGraphicsLayer>();
        auto record = std::make_unique<TLayerRecord>();
        record->Kind = lkGraphicsLayer;
        record->Layer = layer.get();
        layers.push_back(std::move(record));
        owned.push_back(std::move(layer));
        return *owned.back();
    }
    bool Locate(int mode, int x, int clientY, TCXPoint& out) {
        TPointLocator locator(layers, view, params, 100, 100);
        locator.SetGrid(gridShown, gridSpacing);
        return locator.Locate(mode, x, clientY, out);
    }
    std::vector<std::unique_ptr<TLayerRecord>> layers;
    std::vector<std::unique_ptr<TGraphicsLayer>> owned;
    TPickMatrices view = test::WindowPixelMatrices(100, 100);
    TViewParams params;
    bool gridShown = false;
    double gridSpacing = 10.0;
};

TEST_F(PointLocatorTest, PlanePointWhenNothingIsFound) {
    TCXPoint out;
    out.Flags = 0x20;
    EXPECT_TRUE(Locate(lmPointOnPlane, 30, 60, out));
    EXPECT_EQ(out.Flags, 0);
    EXPECT_NEAR(out.x, 30, 1e-9);
    EXPECT_NEAR(out.y, 40, 1e-9);  // window y = 100 - 60
    EXPECT_NEAR(out.z, 0, 1e-9);
    // Every other mode finds nothing here and still gives the plane point.
    for (int mode : {lmPointOnPoint, lmPointOnGrid, lmPointOnLine, lmPointOnSurface, lmPointOnSurfaceMap,
                     lmPointOnBlock}) {
        TCXPoint p;
        EXPECT_FALSE(Locate(mode, 30, 60, p)) << mode;
        EXPECT_NEAR(p.x, 30, 1e-9) << mode;
        EXPECT_NEAR(p.y, 40, 1e-9) << mode;
    }
}

TEST_F(PointLocatorTest, PointAndLineSnaps) {
    AddShape(AddLayer(), fmPolyline, {Vertex(20, 20, 0), Vertex(80, 20, 0)});
    TCXPoint out;
    ASSERT_TRUE(Locate(lmPointOnPoint, 23, 100 - 22, out));
    EXPECT_EQ(out.x, 20);
    EXPECT_EQ(out.y, 20);
    ASSERT_TRUE(Locate(lmPointOnLine, 50, 100 - 23, out));
    EXPECT_NEAR(out.x, 50, 1e-9);
    EXPECT_NEAR(out.y, 20, 1e-9);
    // Too far from the line in y: the plane point.
    EXPECT_FALSE(Locate(lmPointOnLine, 50, 100 - 26, out));
    EXPECT_NEAR(out.y, 26, 1e-9);
}

TEST_F(PointLocatorTest, TieGoesToTheEarlierLayerAndFlagsAreHonoured) {
    // Both layers hold a vertex 2 pixels from (50, 50).
    AddShape(AddLayer(), fmPoint, {Vertex(52, 50, 0)});
    AddShape(AddLayer(), fmPoint, {Vertex(48, 50, 0)});
    TCXPoint out;
    ASSERT_TRUE(Locate(lmPointOnPoint, 50, 50, out));
    EXPECT_EQ(out.x, 52);

    layers[0]->Pickable = 0;  // visible but not pickable: never takes part
    ASSERT_TRUE(Locate(lmPointOnPoint, 50, 50, out));
    EXPECT_EQ(out.x, 48);

    layers[0]->Pickable = 1;
    layers[0]->Visible = 0;  // a hidden layer is never snapped to
    ASSERT_TRUE(Locate(lmPointOnPoint, 50, 50, out));
    EXPECT_EQ(out.x, 48);

    layers[1]->Visible = 0;
    EXPECT_FALSE(Locate(lmPointOnPoint, 50, 50, out));
    EXPECT_NEAR(out.x, 50, 1e-9);

    // A strictly nearer vertex of a later layer wins.
    layers[0]->Visible = layers[1]->Visible = 1;
    AddShape(AddLayer(), fmPoint, {Vertex(49, 50, 0)});
    ASSERT_TRUE(Locate(lmPointOnPoint, 50, 50, out));
    EXPECT_EQ(out.x, 49);
}

TEST_F(PointLocatorTest, HiddenObjectsAreNeverSnappedTo) {
    TGraphicsLayer& layer = AddLayer();
    AddShape(layer, fmPolyline, {Vertex(50, 50, 0), Vertex(90, 50, 0)}, 0, /*hidden=*/true);
    AddShape(layer, fmPoint, {Vertex(46, 50, 0)});
    TCXPoint out;
    ASSERT_TRUE(Locate(lmPointOnPoint, 50, 50, out));
    EXPECT_EQ(out.x, 46);  // not the hidden vertex under the mouse
    EXPECT_FALSE(Locate(lmPointOnLine, 70, 50, out));

    TPointLocator locator(layers, view, params, 100, 100);
    TCXVector3D hover;
    ASSERT_TRUE(locator.Hover(50, 50, hover));
    EXPECT_EQ(hover.x, 46);
}

TEST_F(PointLocatorTest, GridSnapOnlyWhileTheGridIsShown) {
    TCXPoint out;
    gridShown = false;
    EXPECT_FALSE(Locate(lmPointOnGrid, 22, 100 - 31, out));
    EXPECT_NEAR(out.x, 22, 1e-9);  // the plane point
    gridShown = true;
    ASSERT_TRUE(Locate(lmPointOnGrid, 22, 100 - 31, out));
    EXPECT_EQ(out.x, 20);
    EXPECT_EQ(out.y, 30);
    EXPECT_EQ(out.z, 0);
    gridSpacing = 0;
    EXPECT_FALSE(Locate(lmPointOnGrid, 22, 100 - 31, out));
}

TEST_F(PointLocatorTest, HoverPicksTheNearestVertexOfAllLayers) {
    AddShape(AddLayer(), fmPoint, {Vertex(54, 50, 0)});
    AddShape(AddLayer(), fmPolyline, {Vertex(10, 10, 0), Vertex(51, 52, 0)});
    TPointLocator locator(layers, view, params, 100, 100);
    TCXVector3D p;
    ASSERT_TRUE(locator.Hover(50, 50, p));
    EXPECT_EQ(p, TCXVector3D(51, 52, 0));
    EXPECT_FALSE(locator.Hover(80, 80, p));
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// A block model layer of 2 x 2 x 1 blocks of 10 x 10 x 2 from (40, 40, -1):
// seen from above its top at z = 1 (depth 0.45); the view's section plane
// through the centre (50, 50, 0) parallel to the screen cuts it at z = 0.
class PointLocatorBlockModelTest : public PointLocatorTest {
protected:
    TCXBlockMem& AddModel(double z0 = -1) {
        auto m = test::MakeModel(2, 2, 1, {1, 2, 3, 4}, {10, 10}, {10, 10}, {2}, 40, 40, z0);
        m->CalcStatistics();
        m->ApplyColourScheme();
        auto record = std::make_unique<TLayerRecord>();
        record->Kind = lkBlockModel;
        record->Layer = m.get();
        layers.push_back(std::move(record));
        models.push_back(std::move(m));
        return *models.back();
    }
    std::vector<std::unique_ptr<TCXBlockMem>> models;
};

TEST_F(PointLocatorBlockModelTest, BlockModelsAreFoundByTheirDisplayMode) {
    TCXBlockMem& m = AddModel();
    TCXPoint out;
    ASSERT_TRUE(Locate(lmPointOnBlock, 45, 100 - 55, out));
    EXPECT_NEAR(out.x, 45, 1e-9);
    EXPECT_NEAR(out.y, 55, 1e-9);
    EXPECT_NEAR(out.z, 1, 1e-9);
    // Only the block mode looks at block models.
    EXPECT_FALSE(Locate(lmPointOnPoint, 45, 100 - 55, out));
    EXPECT_FALSE(Locate(lmPointOnBlock, 70, 100 - 55, out));

    TPointLocator locator(layers, view, params, 100, 100);
    TCXVector3D hover;
    ASSERT_TRUE(locator.Hover(45, 55, hover));
    EXPECT_NEAR(hover.z, 1, 1e-9);

    m.SetDisplayMode(dmSection);
    ASSERT_TRUE(Locate(lmPointOnBlock, 45, 100 - 55, out));
    EXPECT_NEAR(out.z, 0, 1e-9);
    ASSERT_TRUE(locator.Hover(55, 45, hover));
    EXPECT_NEAR(hover.x, 55, 1e-9);
    EXPECT_NEAR(hover.z, 0, 1e-9);

    // Contour surfaces give nothing to pick.
    m.SetDisplayMode(dmContour);
    EXPECT_FALSE(Locate(lmPointOnBlock, 45, 100 - 55, out));
}

TEST_F(PointLocatorBlockModelTest, HiddenOrUnpickableModelsAndNearerLayersWin) {
    AddModel();
    TCXPoint out;
    layers[0]->Visible = 0;
    EXPECT_FALSE(Locate(lmPointOnBlock, 45, 100 - 55, out));
    layers[0]->Visible = 1;
    layers[0]->Pickable = 0;
    EXPECT_FALSE(Locate(lmPointOnBlock, 45, 100 - 55, out));
    layers[0]->Pickable = 1;
    // A second model two units higher is nearer and wins though it comes later.
    AddModel(1);
    ASSERT_TRUE(Locate(lmPointOnBlock, 45, 100 - 55, out));
    EXPECT_NEAR(out.z, 3, 1e-9);
}

}  // namespace
}  // namespace zt
