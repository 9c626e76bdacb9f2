// What the extended surface draws in each colour and shading mode, its
// section lines and picks with hidden triangles and the display offset.
#include <gtest/gtest.h>

#include "PickMatrices.h"
#include "datafile/TrianglePlane.h"
#include "platform/Messages.h"
#include "surfaces/CXExTriangulation.h"

namespace zt {
namespace {

class ExDraw : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink scope{&sink};
    TCXExTriangulation t;

    void SetUp() override {
        // Two triangles of the square [0, 40]^2 at z = 0.
        t.AddPointXYZ({0, 0, 0});
        t.AddPointXYZ({40, 0, 0});
        t.AddPointXYZ({40, 40, 0});
        t.AddPointXYZ({0, 40, 0});
        t.AddTriangle(0, 1, 2);
        t.AddTriangle(0, 2, 3);
        t.CalculateNormals();
        for (int i = 0; i < 4; ++i) {
            t.PointAt(i)->Colour = 0x010203u * uint32_t(i + 1);
            t.PointAt(i)->NX = 0.1f * float(i);
        }
        t.TriangleAt(0)->Colour = 0x0000FF;
        t.TriangleAt(1)->Colour = 0x00FF00;
        t.SetColour(0xFFFFFF);
    }
};

TEST_F(ExDraw, ColourAndShadingModesAsArrays) {
    struct Case {
        int colour, shading;
        bool smooth;
        size_t colours;  // bytes
        size_t normals;  // floats
    } cases[] = {
        {0, 0, false, 0, 18}, {1, 0, false, 18, 18}, {2, 0, true, 18, 18},  {0, 1, true, 0, 18},
        {2, 1, true, 18, 18}, {3, 0, false, 0, 18},  {1, 2, false, 18, 0},
    };
    for (const Case& c : cases) {
        t.SetColourMode(c.colour);
        t.SetShadingMode(c.shading);
        const TExTriangulationGeometry& g = t.Geometry();
        EXPECT_EQ(g.VertexCount(), 6u);
        EXPECT_EQ(g.Smooth, c.smooth) << c.colour << c.shading;
        EXPECT_EQ(g.Colours.size(), c.colours) << c.colour << c.shading;
        EXPECT_EQ(g.Normals.size(), c.normals) << c.colour << c.shading;
    }
    // Triangle colours once per corner of each triangle; point colours per corner.
    t.SetColourMode(1);
    t.SetShadingMode(0);
    EXPECT_EQ(std::vector<uint8_t>(t.Geometry().Colours.begin(), t.Geometry().Colours.begin() + 12),
              (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0}));
    t.SetColourMode(2);
    const auto& pc = t.Geometry().Colours;
    EXPECT_EQ(std::vector<uint8_t>(pc.begin(), pc.begin() + 9), (std::vector<uint8_t>{3, 2, 1, 6, 4, 2, 9, 6, 3}));
    // Flat: the face normal on each corner; smooth: the corner's own.
    EXPECT_EQ(t.Geometry().Normals[5], 1.0f);
    t.SetShadingMode(1);
    EXPECT_FLOAT_EQ(t.Geometry().Normals[3], 0.1f);
}

TEST_F(ExDraw, HiddenTrianglesAndTheOffset) {
    t.TriangleAt(1)->Flags = kTriangleHidden;
    t.Header->OffsetOn = 1;
    t.Header->DisplayOffset = {10, 0, 0};
    EXPECT_EQ(t.Geometry().VertexCount(), 3u);
    EXPECT_EQ(t.Geometry().Vertices[3], 50.0f);

    // Picks see only the visible triangle, at its displayed place.
    const test::Matrices m = test::PixelOrtho(100, 100);
    TCXVector3D p;
    double depth = 0;
    EXPECT_TRUE(t.PickSurfacePoint(m.mv, m.pr, m.vp, 45, 5, &p, &depth));
    EXPECT_NEAR(p.x, 45, 1e-6);
    EXPECT_FALSE(t.PickSurfacePoint(m.mv, m.pr, m.vp, 15, 35, &p, &depth));  // the hidden one
    double distance = 0;
    EXPECT_TRUE(t.PickVertex(m.mv, m.pr, m.vp, 49, 1, &p, &distance));
    EXPECT_NEAR(p.x, 50, 1e-6);

    // Section lines of the visible triangle only.
    TTrianglePlane plane(30, 0, 0, 30, 1, 0, 30, 0, 1);
    plane.ComputePlane();
    EXPECT_EQ(t.SectionSegments(plane).size(), 1u);
    t.TriangleAt(1)->Flags = 0;
    EXPECT_EQ(t.SectionSegments(plane).size(), 2u);
}

}  // namespace
}  // namespace zt
