// Vertex and edge picks on given matrices, the CPU projection, and extents.
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

// Orthographic view of one world unit per pixel over a 200 x 200 viewport,
// depth -near..-far mapped to 0..1 (glOrtho(0, 200, 0, 200, 0, 100)).
TPickMatrices PixelView() {
    TPickMatrices v;
    const double l = 0, r = 200, b = 0, t = 200, n = 0, f = 100;
    double* p = v.Projection;
    for (int i = 0; i < 16; ++i) p[i] = 0;
    p[0] = 2 / (r - l);
    p[5] = 2 / (t - b);
    p[10] = -2 / (f - n);
    p[12] = -(r + l) / (r - l);
    p[13] = -(t + b) / (t - b);
    p[14] = -(f + n) / (f - n);
    p[15] = 1;
    v.Viewport[0] = 0;
    v.Viewport[1] = 0;
    v.Viewport[2] = 200;
    v.Viewport[3] = 200;
    return v;
}

// gluPerspective(60, 1, 1, 100) looking down -z from the origin, 200 x 200.
TPickMatrices PerspectiveView() {
    TPickMatrices v;
    const double fovy = 60.0 * M_PI / 180.0, n = 1, f = 100;
    const double c = 1.0 / std::tan(fovy / 2);
    double* p = v.Projection;
    for (int i = 0; i < 16; ++i) p[i] = 0;
    p[0] = c;
    p[5] = c;
    p[10] = (f + n) / (n - f);
    p[11] = -1;
    p[14] = 2 * f * n / (n - f);
    v.Viewport[2] = 200;
    v.Viewport[3] = 200;
    return v;
}

TCXPoint Pt(double x, double y, double z = -10, uint8_t flags = 0) {
    TCXPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.Flags = flags;
    return p;
}

void AddLine(TGraphicsLayer& layer, std::vector<TCXPoint> pts, bool hidden = false,
             int16_t kind = fmPolyline) {
    TCXGraphicsPoint o;
    o.Kind = kind;
    o.X = pts.front().x;
    o.Y = pts.front().y;
    o.Z = pts.front().z;
    if (hidden) o.Flags = kGraphicsHiddenFlag;
    layer.AddObject(o, pts);
}

class GraphicsLayerPick : public ::testing::Test {
protected:
    void SetUp() override { layer.Init(); }
    TGraphicsLayer layer;
    TPickMatrices view = PixelView();
    TCXVector3D hit;
    double dist = -1;
};

TEST(PickMatrices, ProjectsExactlyAsGluProject) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-2, 2);
    for (int trial = 0; trial < 200; ++trial) {
        TPickMatrices v;
        for (double& m : v.ModelView) m = u(rng);
        for (double& m : v.Projection) m = u(rng);
        v.Viewport[0] = 3;
        v.Viewport[1] = 7;
        v.Viewport[2] = 640;
        v.Viewport[3] = 480;
        const double x = u(rng) * 100, y = u(rng) * 100, z = u(rng) * 100;
        double gx, gy, gz, cx, cy, cz;
        ASSERT_EQ(gluProject(x, y, z, v.ModelView, v.Projection, v.Viewport, &gx, &gy, &gz), GL_TRUE);
        ASSERT_TRUE(v.Project(x, y, z, cx, cy, cz));
        EXPECT_EQ(cx, gx);
        EXPECT_EQ(cy, gy);
        EXPECT_EQ(cz, gz);
    }
}

TEST_F(GraphicsLayerPick, VertexWithinFivePixelsBoundsIncluded) {
    struct Case {
        double dx, dy;
        bool found;
        double distance;
    };
    const Case cases[] = {
        {5, 5, true, 5},     {-5, -5, true, 5}, {5.5, 0, false, 0}, {0, 5.5, false, 0},
        {-5.5, 0, false, 0}, {3, -1, true, 3},  {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        layer.Init();
        AddLine(layer, {Pt(100 + c.dx, 100 + c.dy), Pt(180, 180)});
        dist = -1;
        EXPECT_EQ(layer.PickVertex(view, 100, 100, &hit, &dist), c.found);
        if (c.found) {
            EXPECT_DOUBLE_EQ(dist, c.distance);
            EXPECT_EQ(hit, TCXVector3D(100 + c.dx, 100 + c.dy, -10));
        } else {
            EXPECT_EQ(dist, -1);  // untouched
        }
    }
}

TEST_F(GraphicsLayerPick, NearestVertexWinsAndTiesKeepTheFirst) {
    AddLine(layer, {Pt(103, 100), Pt(20, 20)});
    AddLine(layer, {Pt(100, 97, -20), Pt(101, 101, -30)});
    ASSERT_TRUE(layer.PickVertex(view, 100, 100, &hit, &dist));
    EXPECT_EQ(hit, TCXVector3D(101, 101, -30));
    EXPECT_EQ(dist, 1);

    layer.Init();
    AddLine(layer, {Pt(103, 100, -1), Pt(20, 20)});
    AddLine(layer, {Pt(100, 97, -2)});
    ASSERT_TRUE(layer.PickVertex(view, 100, 100, &hit, &dist));
    EXPECT_EQ(hit, TCXVector3D(103, 100, -1));
}

TEST_F(GraphicsLayerPick, VertexOutsideTheDepthRangeIsNeverPicked) {
    // Orthographic: a segment before the near plane and one beyond the far plane.
    AddLine(layer, {Pt(98, 100, 1), Pt(102, 100, 2)});
    AddLine(layer, {Pt(100, 98, -101), Pt(100, 102, -150)});
    EXPECT_FALSE(layer.PickVertex(view, 100, 100, &hit, &dist));
    EXPECT_FALSE(layer.PickEdgePoint(view, 100, 100, &hit, &dist));
    // A segment from before the near plane to beyond the far plane crosses the
    // depth range: its foot halfway is inside it.
    AddLine(layer, {Pt(90, 90, 1), Pt(110, 110, -101)});
    EXPECT_FALSE(layer.PickVertex(view, 100, 100, &hit, &dist));
    ASSERT_TRUE(layer.PickEdgePoint(view, 100, 100, &hit, &dist));
    EXPECT_NEAR(hit.z, -50, 1e-9);

    // Perspective: a point behind the eye that projects onto the cursor.
    TPickMatrices persp = PerspectiveView();
    double wx, wy, wz;
    ASSERT_TRUE(persp.Project(1, 1, 10, wx, wy, wz));
    layer.Init();
    AddLine(layer, {Pt(1, 1, 10), Pt(1, 1, 20)});
    EXPECT_FALSE(layer.PickVertex(persp, int(std::lround(wx)), int(std::lround(wy)), &hit, &dist));
    // The same direction in front of the eye is picked.
    layer.Init();
    AddLine(layer, {Pt(-1, -1, -10), Pt(5, 5, -50)});
    ASSERT_TRUE(persp.Project(-1, -1, -10, wx, wy, wz));
    EXPECT_TRUE(layer.PickVertex(persp, int(std::lround(wx)), int(std::lround(wy)), &hit, &dist));
    EXPECT_EQ(hit, TCXVector3D(-1, -1, -10));
}

TEST_F(GraphicsLayerPick, HiddenObjectsAreNotPickedButHiddenVerticesAre) {
    AddLine(layer, {Pt(100, 100), Pt(150, 150)}, /*hidden=*/true);
    EXPECT_FALSE(layer.PickVertex(view, 100, 100, &hit, &dist));
    EXPECT_FALSE(layer.PickEdgePoint(view, 125, 125, &hit, &dist));

    AddLine(layer, {Pt(50, 50, -10, kGraphicsHiddenFlag), Pt(60, 50)});
    ASSERT_TRUE(layer.PickVertex(view, 51, 51, &hit, &dist));
    EXPECT_EQ(hit, TCXVector3D(50, 50, -10));
}

TEST_F(GraphicsLayerPick, PointObjectsArePickedAtTheirPosition) {
    TCXGraphicsPoint o;
    o.Kind = fmPoint;
    o.X = 40;
    o.Y = 40;
    o.Z = -5;
    layer.AddObject(o, {Pt(150, 150)});  // its run is not a candidate
    ASSERT_TRUE(layer.PickVertex(view, 42, 41, &hit, &dist));
    EXPECT_EQ(hit, TCXVector3D(40, 40, -5));
    EXPECT_EQ(dist, 2);
    EXPECT_FALSE(layer.PickVertex(view, 150, 150, &hit, &dist));
    EXPECT_FALSE(layer.PickEdgePoint(view, 150, 150, &hit, &dist));
}

TEST_F(GraphicsLayerPick, IndicesOutsideTheArraysAreNeverUsed) {
    AddLine(layer, {Pt(100, 100), Pt(120, 100)});
    layer.Objects[0].FirstPolygon = 5;  // beyond the run count
    EXPECT_FALSE(layer.PickVertex(view, 100, 100, &hit, &dist));
    EXPECT_FALSE(layer.PickEdgePoint(view, 110, 100, &hit, &dist));
    layer.Objects[0].FirstPolygon = -3;
    layer.Objects[0].PolygonCount = 4;  // reaches run 0 only
    EXPECT_TRUE(layer.PickVertex(view, 100, 100, &hit, &dist));
    layer.Objects[0].FirstPolygon = 0;
    layer.Polygons[0].PointCount = 1000;  // cut at the vertex count
    EXPECT_TRUE(layer.PickVertex(view, 120, 100, &hit, &dist));
    layer.Polygons[0].FirstPoint = 2;  // at the vertex count: the run takes no part
    EXPECT_FALSE(layer.PickVertex(view, 120, 100, &hit, &dist));
}

TEST_F(GraphicsLayerPick, EdgePointIsTheFootOnTheSegmentInWorldCoordinates) {
    AddLine(layer, {Pt(20, 20, -10), Pt(180, 180, -30)});
    ASSERT_TRUE(layer.PickEdgePoint(view, 102, 98, &hit, &dist));
    // Foot of (102, 98) on the diagonal: (100, 100), halfway, so depth halfway.
    EXPECT_NEAR(hit.x, 100, 1e-9);
    EXPECT_NEAR(hit.y, 100, 1e-9);
    EXPECT_NEAR(hit.z, -20, 1e-9);
    EXPECT_NEAR(dist, 2, 1e-9);

    EXPECT_FALSE(layer.PickEdgePoint(view, 110, 90, &hit, &dist));  // 10 pixels off
}

TEST_F(GraphicsLayerPick, NoEdgeAcrossTheGapBetweenTwoPolylines) {
    AddLine(layer, {Pt(20, 100), Pt(80, 100)});
    AddLine(layer, {Pt(120, 100), Pt(180, 100)});
    EXPECT_FALSE(layer.PickEdgePoint(view, 100, 100, &hit, &dist));
    ASSERT_TRUE(layer.PickEdgePoint(view, 60, 103, &hit, &dist));
    EXPECT_NEAR(hit.x, 60, 1e-9);
    EXPECT_NEAR(hit.y, 100, 1e-9);
    EXPECT_NEAR(dist, 3, 1e-9);
}

TEST_F(GraphicsLayerPick, SegmentOnOnePixelYieldsThatPixel) {
    AddLine(layer, {Pt(100, 100, -10), Pt(100, 100, -30)});
    ASSERT_TRUE(layer.PickEdgePoint(view, 103, 96, &hit, &dist));
    EXPECT_NEAR(hit.x, 100, 1e-9);
    EXPECT_NEAR(hit.y, 100, 1e-9);
    EXPECT_NEAR(hit.z, -20, 1e-9);
    EXPECT_NEAR(dist, 4, 1e-9);
    EXPECT_FALSE(layer.PickEdgePoint(view, 106, 100, &hit, &dist));
}

TEST(ClosestPointOnSegment, Cases) {
    struct Case {
        TCXVector3D m, p, q;
        bool on;
        TCXVector3D f;
    };
    const Case cases[] = {
        // horizontal, vertical, diagonal, then feet beyond either end
        {{5, 3, 0}, {0, 0, 0}, {10, 0, 1}, true, {5, 0, 0.5}},
        {{3, 5, 0}, {0, 10, 1}, {0, 0, 0}, true, {0, 5, 0.5}},
        {{0, 4, 0}, {0, 0, 0}, {4, 4, 2}, true, {2, 2, 1}},
        {{12, 0, 0}, {0, 0, 0}, {10, 0, 1}, false, {}},
        {{-1, -1, 0}, {0, 0, 0}, {4, 4, 2}, false, {}},
        {{9, 9, 0}, {2, 2, 4}, {2, 2, 6}, true, {2, 2, 5}},
        {{10, 0, 0}, {0, 0, 0}, {10, 0, 1}, true, {10, 0, 1}},  // end point included
    };
    for (const Case& c : cases) {
        TCXVector3D f(-99, -99, -99);
        EXPECT_EQ(TGraphicsLayer::ClosestPointOnSegment(c.m, c.p, c.q, f), c.on);
        if (c.on) {
            EXPECT_NEAR(f.x, c.f.x, 1e-12);
            EXPECT_NEAR(f.y, c.f.y, 1e-12);
            EXPECT_NEAR(f.z, c.f.z, 1e-12);
        } else {
            EXPECT_EQ(f, TCXVector3D(-99, -99, -99));
        }
    }
}

TEST(GraphicsLayerExtents, SkipHiddenObjectsAndHiddenVertices) {
    TGraphicsLayer layer;
    layer.Init();
    double e[6] = {};
    EXPECT_FALSE(layer.GetExtents(e));

    AddLine(layer, {Pt(-50, -60, -70), Pt(500, 600, 700)}, /*hidden=*/true);
    ASSERT_TRUE(layer.GetExtents(e));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(e[k], e[k + 3]);  // only the hidden object's position
    EXPECT_EQ(e[0], -50);
    EXPECT_EQ(e[1], -60);
    EXPECT_EQ(e[2], -70);

    AddLine(layer, {Pt(1, 2, 3), Pt(4, 5, 6), Pt(1000, 1000, 1000, kGraphicsHiddenFlag), Pt(0, 8, 2)});
    ASSERT_TRUE(layer.GetExtents(e));
    const double want[6] = {0, 2, 2, 4, 8, 6};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(e[k], want[k]) << k;
}

// The vertex pick's quick screen-box test in front of the projection must not
// change what is found: against projecting every vertex with gluProject's
// arithmetic, on far-off coordinates, in perspective, with vertices placed
// right at the window's 5-pixel edges.
TEST(GraphicsLayerPickCull, FindsWhatProjectingEveryVertexFinds) {
    TPickMatrices v = PerspectiveView();
    const double ox = 500000.0, oy = 7000000.0;
    v.ModelView[12] = -ox;
    v.ModelView[13] = -oy;
    TGraphicsLayer layer;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-6.0, 6.0), depth(-40.0, -2.0);
    std::vector<TCXPoint> pts;
    for (int i = 0; i < 40; ++i) pts.push_back(Pt(ox + u(rng), oy + u(rng), depth(rng)));
    // Vertices exactly 5 pixels from (100, 100) at depth 10: unprojected from the window.
    for (const auto& d : {std::pair{5.0, 0.0}, {-5.0, 5.0}, {0.0, -5.0}, {5.0, 5.0}}) {
        TCXPoint p;
        ASSERT_TRUE(v.UnProject(100 + d.first, 100 + d.second, 0.9, p.x, p.y, p.z));
        pts.push_back(p);
    }
    AddLine(layer, pts);
    for (int x = 90; x <= 110; x += 2)
        for (int y = 90; y <= 110; y += 5) {
            double best = 1e36;
            bool any = false;
            TCXVector3D want;
            for (const TCXPoint& p : pts) {
                double wx, wy, wz;
                if (!v.Project(p.x, p.y, p.z, wx, wy, wz) || wz > 1 || wz < 0) continue;
                const double dx = std::fabs(wx - x), dy = std::fabs(wy - y);
                if (dx > 5 || dy > 5) continue;
                if (std::max(dx, dy) < best) {
                    best = std::max(dx, dy);
                    want = TCXVector3D(p.x, p.y, p.z);
                    any = true;
                }
            }
            TCXVector3D got;
            double d = -1;
            ASSERT_EQ(layer.PickVertex(v, x, y, &got, &d), any) << x << "," << y;
            if (!any) continue;
            EXPECT_EQ(got, want) << x << "," << y;
            EXPECT_EQ(d, best) << x << "," << y;
        }
}

}  // namespace
}  // namespace zt
