// Drawing arrays, section segments and the three picks, with given matrices.
#include <gtest/gtest.h>

#include <random>

#include "datafile/TrianglePlane.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/PickMatrices.h"
#include "surfaces/TriangulationFixture.h"

namespace zt {
namespace {

TEST(TriangulationGeometry, VisibleTrianglesWithTheirNormalsAndTheOffset) {
    TCXTriangulation t;
    test::AddUnitSquare(t);
    t.CalculateNormals();
    t.TriangleAt(1)->Flags = kTriangleHidden;
    t.AddTriangle(0, 1, 99);  // a corner that is no point
    const TTriangulationGeometry& g = t.Geometry();
    ASSERT_EQ(g.VertexCount(), 3u);
    EXPECT_EQ(g.Vertices[3], 1.0f);  // (1, 0, 1)
    EXPECT_EQ(g.Normals[2], t.Triangles()[0].NZ);
    EXPECT_EQ(g.Normals[8], t.Triangles()[0].NZ);

    t.Header->OffsetOn = 1;
    t.Header->DisplayOffset = {10, 20, 30};
    EXPECT_EQ(t.Geometry().Vertices[3], 11.0f);
    EXPECT_EQ(t.Geometry().Vertices[5], 31.0f);
    t.TriangleAt(1)->Flags = 0;
    EXPECT_EQ(t.Geometry().VertexCount(), 6u);
    t.AddTriangle(0, 2, 3);
    EXPECT_EQ(t.Geometry().VertexCount(), 9u);
}

// The plane z = 0 with its positive side up.
TTrianglePlane Ground() {
    TTrianglePlane p;
    p.SetPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    return p;
}

TEST(SectionSegments, Cases) {
    struct Case {
        const char* what;
        TCXVector3D a, b, c;
        int segments;
        TCXVector3D from, to;
    };
    const Case cases[] = {
        {"edge in the plane, third corner below", {0, 0, 0}, {2, 0, 0}, {1, 1, -1}, 1, {2, 0, 0}, {0, 0, 0}},
        {"edge in the plane, third corner above", {0, 0, 0}, {2, 0, 0}, {1, 1, 1}, 0, {}, {}},
        {"one corner on the plane, the rest above", {0, 0, 0}, {2, 0, 1}, {1, 1, 1}, 0, {}, {}},
        {"one corner on the plane, the rest below", {0, 0, 0}, {2, 0, -1}, {1, 1, -1}, 0, {}, {}},
        {"one corner on the plane, the others either side", {0, 0, 0}, {2, 0, 1}, {2, 2, -1}, 1, {2, 1, 0}, {0, 0, 0}},
        {"crossing", {0, 0, -1}, {2, 0, 1}, {0, 2, 1}, 1, {0, 1, 0}, {1, 0, 0}},
        {"wholly above", {0, 0, 1}, {2, 0, 1}, {0, 2, 2}, 0, {}, {}},
        {"in the plane", {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        TCXTriangulation t;
        t.AddPointXYZ(c.a);
        t.AddPointXYZ(c.b);
        t.AddPointXYZ(c.c);
        t.AddTriangle(0, 1, 2);
        const auto s = t.SectionSegments(Ground());
        ASSERT_EQ(int(s.size()), c.segments) << c.what;
        if (c.segments == 0) continue;
        EXPECT_TRUE(s[0].A == c.from) << c.what << " " << s[0].A.x << " " << s[0].A.y;
        EXPECT_TRUE(s[0].B == c.to) << c.what << " " << s[0].B.x << " " << s[0].B.y;
    }
}

TEST(SectionSegments, HiddenTrianglesAndTheOffset) {
    TCXTriangulation t;
    for (int i = 0; i < 3; ++i) {
        const int a = t.AddPointXYZ({0, 0, -1.0 - i}), b = t.AddPointXYZ({2, 0, 1}), c = t.AddPointXYZ({0, 2, 1});
        TCXTriangulationIndices r;
        r.P1 = a, r.P2 = b, r.P3 = c;
        r.Flags = i == 1 ? kTriangleHidden : 0;
        t.AddTriangle(r);
    }
    EXPECT_EQ(t.SectionSegments(Ground()).size(), 2u);
    t.Header->OffsetOn = 1;
    t.Header->DisplayOffset = {0, 0, 5};  // lifted clear of the plane
    EXPECT_EQ(t.SectionSegments(Ground()).size(), 0u);
}

class Picks : public ::testing::Test {
protected:
    test::Matrices m = test::PixelOrtho(100, 100);
};

TEST_F(Picks, SurfacePoint) {
    TCXTriangulation t;
    // Two triangles over the same pixels at equal depth, then a nearer one off to the side.
    for (int k = 0; k < 2; ++k) {
        const int a = t.AddPointXYZ({10, 10, 0}), b = t.AddPointXYZ({50, 10, 0}), c = t.AddPointXYZ({10, 50, 0});
        t.AddTriangle(a, b, c);
    }
    const int a = t.AddPointXYZ({60, 60, 5}), b = t.AddPointXYZ({90, 60, 5}), c = t.AddPointXYZ({60, 90, 5});
    t.AddTriangle(a, b, c);
    TCXVector3D p{-1, -1, -1};
    double depth = -1;
    ASSERT_TRUE(t.PickSurfacePoint(m.mv, m.pr, m.vp, 20, 20, &p, &depth));
    EXPECT_NEAR(p.x, 20, 1e-9);
    EXPECT_NEAR(p.z, 0, 1e-9);
    EXPECT_NEAR(depth, 0.5, 1e-12);
    ASSERT_TRUE(t.PickSurfacePoint(m.mv, m.pr, m.vp, 65, 65, &p, &depth));
    EXPECT_NEAR(p.z, 5, 1e-9);
    EXPECT_NEAR(depth, 0.25, 1e-12);
    p = {-1, -1, -1};
    EXPECT_FALSE(t.PickSurfacePoint(m.mv, m.pr, m.vp, 55, 20, &p, &depth));
    EXPECT_EQ(p.x, -1);  // untouched

    // Hidden, or beyond the far plane: never picked.
    t.TriangleAt(2)->Flags = kTriangleHidden;
    EXPECT_FALSE(t.PickSurfacePoint(m.mv, m.pr, m.vp, 65, 65, &p, &depth));
    t.TriangleAt(2)->Flags = 0;
    for (int i = 6; i < 9; ++i) t.PointAt(i)->Z = -20;
    EXPECT_FALSE(t.PickSurfacePoint(m.mv, m.pr, m.vp, 65, 65, &p, &depth));
    EXPECT_FALSE(t.PickSurfacePointByWalk(m.mv, m.pr, m.vp, 65, 65, &p, &depth));
    // The display offset moves what is picked.
    t.Header->OffsetOn = 1;
    t.Header->DisplayOffset = {0, 0, 21};
    ASSERT_TRUE(t.PickSurfacePoint(m.mv, m.pr, m.vp, 65, 65, &p, &depth));
    EXPECT_NEAR(p.z, 1, 1e-9);
}

TEST_F(Picks, VertexWithinFivePixels) {
    TCXTriangulation t;
    t.AddPointXYZ({50, 50, 0});
    t.AddPointXYZ({80, 50, 0});
    t.AddPointXYZ({50, 80, 0});
    t.AddTriangle(0, 1, 2);
    TCXVector3D p;
    double d = -1;
    ASSERT_TRUE(t.PickVertex(m.mv, m.pr, m.vp, 45, 45, &p, &d));
    EXPECT_TRUE(p == TCXVector3D(50, 50, 0));
    EXPECT_NEAR(d, 5, 1e-9);
    t.PointAt(0)->X = 50.01;
    t.PointAt(0)->Y = 50.01;
    EXPECT_FALSE(t.PickVertex(m.mv, m.pr, m.vp, 45, 45, &p, &d));
    ASSERT_TRUE(t.PickVertex(m.mv, m.pr, m.vp, 78, 52, &p, &d));
    EXPECT_EQ(p.x, 80);
    EXPECT_NEAR(d, 2, 1e-9);
}

TEST_F(Picks, EdgePoint) {
    TCXTriangulation t;
    t.AddPointXYZ({10, 10, 0});
    t.AddPointXYZ({90, 10, 0});
    t.AddPointXYZ({10, 90, 0});
    t.AddTriangle(0, 1, 2);
    struct Case {
        int x, y;
        bool found;
        double px, py, dist;
    };
    const Case cases[] = {
        {40, 13, true, 40, 10, 3},   // above the bottom edge
        {7, 50, true, 10, 50, 3},    // left of the vertical edge
        {52, 52, true, 50, 50, 2},   // beside the slanted edge
        {40, 20, false, 0, 0, 0},    // inside, far from every edge
        {95, 10, false, 0, 0, 0},    // past the end of the bottom edge
    };
    for (const Case& c : cases) {
        TCXVector3D p;
        double d;
        ASSERT_EQ(t.PickEdgePoint(m.mv, m.pr, m.vp, c.x, c.y, &p, &d), c.found) << c.x << "," << c.y;
        if (!c.found) continue;
        EXPECT_NEAR(p.x, c.px, 1e-9);
        EXPECT_NEAR(p.y, c.py, 1e-9);
        EXPECT_NEAR(d, c.dist, 1e-9);
    }
}

// The surface pick asks only the triangles near the line of sight; it must
// find what projecting every triangle finds, in perspective and with the eye
// amid the surface.
TEST(PickSurfacePoint, AnswersAsTheWalk) {
    TCXTriangulation t;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> h(-3, 3);
    test::AddGrid(t, 40, 1.0, [&](double, double) { return h(rng); });
    test::AddGrid(t, 4, 10.0, [](double x, double y) { return 2 + 0.1 * x - 0.05 * y; });  // a sheet crossing it
    const double eyes[][3] = {{-30, -20, 40}, {20, 20, 2}, {60, 45, -10}};
    const double centre[3] = {20, 20, 0};
    int hits = 0;
    // Each view also with its depth range turned round (near at 1, far at 0),
    // which puts what lies behind the eye before the near plane instead of
    // beyond the far one.
    for (int k = 0; k < 6; ++k) {
        const auto& eye = eyes[k % 3];
        test::Matrices m = test::Camera(eye, centre, 60, 120, 90, 0.5, 200);
        if (k >= 3) {
            m.pr[10] = -m.pr[10];
            m.pr[14] = -m.pr[14];
        }
        for (int y = 0; y < 90; y += 3)
            for (int x = 0; x < 120; x += 3) {
                TCXVector3D a{1, 1, 1}, b{1, 1, 1};
                double da = 7, db = 7;
                const bool fa = t.PickSurfacePoint(m.mv, m.pr, m.vp, x, y, &a, &da);
                const bool fb = t.PickSurfacePointByWalk(m.mv, m.pr, m.vp, x, y, &b, &db);
                ASSERT_EQ(fa, fb) << x << "," << y;
                ASSERT_EQ(da, db);
                ASSERT_TRUE(a == b);
                hits += fa;
            }
    }
    EXPECT_GT(hits, 600);

    // Triangles reaching behind the eye project inside out; the walk may
    // still accept such a triangle at some pixels, and so must the look-up.
    TCXTriangulation behind;
    behind.AddPointXYZ({5, -1, -1});
    behind.AddPointXYZ({5, 1, -1});
    behind.AddPointXYZ({-5, 0, 1});
    behind.AddPointXYZ({-5, 3, -1});
    behind.AddTriangle(0, 1, 2);
    behind.AddTriangle(1, 3, 2);
    const double eye[3] = {0, 0, 0}, ahead[3] = {10, 0, 0};
    const test::Matrices m = test::Camera(eye, ahead, 90, 60, 60, 0.1, 100);
    int agreed = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            TCXVector3D a, b;
            double da = 7, db = 7;
            const bool fa = behind.PickSurfacePoint(m.mv, m.pr, m.vp, x, y, &a, &da);
            ASSERT_EQ(fa, behind.PickSurfacePointByWalk(m.mv, m.pr, m.vp, x, y, &b, &db)) << x << "," << y;
            ASSERT_EQ(da, db);
            agreed += fa;
        }
    EXPECT_GT(agreed, 0);

    // The same amid a large surface, whose grid cells are small: the triangles
    // under the eye that reach behind it are found at pixels far from them.
    TCXTriangulation wide;
    test::AddGrid(wide, 100, 1.0, [&](double, double) { return 0.2 * h(rng); });
    // Two eyes, each way round; the second eye reaches other triangles behind it.
    const double lows[2][3] = {{50.3, 50.6, 0.8}, {30.2, 70.4, 0.7}};
    const double alongs[2][3] = {{90, 52, 0.5}, {5, 60, 0.4}};
    for (int k = 0; k < 4; ++k) {
        const bool reversed = k % 2 == 1;
        test::Matrices v = test::Camera(lows[k / 2], alongs[k / 2], 120, 80, 60, 0.05, 300);
        if (reversed) {
            v.pr[10] = -v.pr[10];
            v.pr[14] = -v.pr[14];
        }
        int same = 0;
        for (int y = 0; y < 60; y += 2)
            for (int x = 0; x < 80; x += 2) {
                TCXVector3D a, b;
                double da = 7, db = 7;
                const bool fa = wide.PickSurfacePoint(v.mv, v.pr, v.vp, x, y, &a, &da);
                ASSERT_EQ(fa, wide.PickSurfacePointByWalk(v.mv, v.pr, v.vp, x, y, &b, &db)) << x << "," << y;
                ASSERT_EQ(da, db) << x << "," << y;
                ASSERT_TRUE(a == b) << x << "," << y;
                same += fa;
            }
        EXPECT_GT(same, 100) << k;
    }
}

// A corner near the limits of the doubles makes the grid's extent overflow;
// the look-up must still answer as the walk.
TEST(PickSurfacePoint, CornersNearTheDoublesLimits) {
    TCXTriangulation t;
    test::AddGrid(t, 20, 1.0, [](double x, double y) { return 0.1 * x - 0.1 * y; });
    const int a = t.AddPointXYZ({-1.5e308, 5, 1});
    const int b = t.AddPointXYZ({1.5e308, 5, 1});
    const int c = t.AddPointXYZ({0, 1.5e308, 1});
    t.AddTriangle(a, b, c);
    const double eye[3] = {-10, -10, 30}, centre[3] = {10, 10, 0};
    const test::Matrices m = test::Camera(eye, centre, 60, 80, 60, 0.5, 200);
    int hits = 0;
    for (int y = 0; y < 60; y += 2)
        for (int x = 0; x < 80; x += 2) {
            TCXVector3D pa{1, 1, 1}, pb{1, 1, 1};
            double da = 7, db = 7;
            const bool fa = t.PickSurfacePoint(m.mv, m.pr, m.vp, x, y, &pa, &da);
            ASSERT_EQ(fa, t.PickSurfacePointByWalk(m.mv, m.pr, m.vp, x, y, &pb, &db)) << x << "," << y;
            ASSERT_EQ(da, db);
            ASSERT_TRUE(pa == pb);
            hits += fa;
        }
    EXPECT_GT(hits, 100);
}

}  // namespace
}  // namespace zt
