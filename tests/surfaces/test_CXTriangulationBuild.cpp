// The surface's own triangulation members: which coordinates they use, what
// they clear, their answers, and the window projection of the in-view one.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "surfaces/CXTriangulation.h"
#include "surfaces/PointTriangulation.h"

namespace zt {
namespace {

void AddPoints(TCXTriangulation& s, const std::vector<TCXVector3D>& pts) {
    for (const auto& p : pts) s.AddPointXYZ(p);
}

std::vector<TTriCorners> Corners(const TCXTriangulation& s) {
    std::vector<TTriCorners> out;
    for (const auto& t : s.Triangles()) out.push_back({t.P1, t.P2, t.P3});
    return out;
}

TEST(TriangulatePlanar, TriangulatesInTheChosenPlaneAndOrientsThere) {
    // A square standing in the east section (Y, Z), X varying at random: the
    // east axis gives the square's two triangles, counter-clockwise in (Y, Z).
    TCXTriangulation s;
    AddPoints(s, {{5, 0, 0}, {-3, 1, 0}, {7, 1, 1}, {2, 0, 1}});
    ASSERT_TRUE(s.TriangulatePlanar(1, 2, 0));
    const std::vector<TTriCorners> expect{{0, 1, 2}, {0, 2, 3}};
    EXPECT_TRUE(Corners(s) == expect);
    for (const auto& t : s.Triangles()) {
        EXPECT_EQ(t.Flags, 0);
        EXPECT_EQ(t.NX, 0.0f);
        EXPECT_EQ(t.NZ, 0.0f);
    }
    EXPECT_TRUE(s.Modified);

    // In plan (X, Y) the same points give what the plain function gives there.
    ASSERT_TRUE(s.TriangulatePlanar(0, 1, 0));
    const double u[] = {5, -3, 7, 2}, v[] = {0, 1, 1, 0};
    std::vector<TTriCorners> plan = PlanarTriangles(u, v, 4, 0);
    OrientTriangles(u, v, plan);
    EXPECT_TRUE(Corners(s) == plan);
}

TEST(TriangulatePlanar, ClearsTheOldTrianglesAlsoWhenItFails) {
    TCXTriangulation s;
    AddPoints(s, {{0, 0, 0}, {1, 0, 0}});
    s.AddTriangle(0, 1, 1);
    EXPECT_FALSE(s.TriangulatePlanar(0, 1, 0));
    EXPECT_EQ(s.GetNumTriangles(), 0);
    s.AddTriangle(0, 1, 1);
    EXPECT_FALSE(s.TriangulateInView());
    EXPECT_EQ(s.GetNumTriangles(), 0);

    // Three points on one line: true, but no triangle.
    s.AddPointXYZ({2, 0, 5});
    EXPECT_TRUE(s.TriangulatePlanar(0, 1, 0));
    EXPECT_EQ(s.GetNumTriangles(), 0);
    // Three points off a line: one triangle, counter-clockwise in the plane.
    s.PointAt(2)->Y = -1;
    EXPECT_TRUE(s.TriangulatePlanar(0, 1, 0));
    const std::vector<TTriCorners> one{{0, 2, 1}};
    EXPECT_TRUE(Corners(s) == one);
}

TEST(OrientTriangles, LeavesTrianglesWithCornersOutsideThePointList) {
    TCXTriangulation s;
    AddPoints(s, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    s.AddTriangle(0, 1, 2);
    s.AddTriangle(0, 1, 7);
    s.AddTriangle(-1, 1, 2);
    s.OrientTriangles(0, 1);
    const std::vector<TTriCorners> expect{{0, 2, 1}, {0, 1, 7}, {-1, 1, 2}};
    EXPECT_TRUE(Corners(s) == expect);
}

TEST(TriangulateInView, UsesTheWindowPositionsTheProjectionGives) {
    // Model-view turns the points 90 degrees about X (window y is then the
    // points' Z); an orthographic projection of [-10, 10] onto a 200 x 100
    // viewport at (5, 7).
    const double modelView[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    const double projection[16] = {0.1, 0, 0, 0, 0, 0.1, 0, 0, 0, 0, -0.1, 0, 0, 0, 0, 1};
    const int viewport[4] = {5, 7, 200, 100};
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> d(-9, 9);
    TCXTriangulation s;
    std::vector<double> wx, wy;
    for (int k = 0; k < 300; ++k) {
        const TCXVector3D p{d(rng), d(rng), d(rng)};
        s.AddPointXYZ(p);
        wx.push_back(5 + 200 * (0.1 * p.x * 0.5 + 0.5));
        wy.push_back(7 + 100 * (0.1 * p.z * 0.5 + 0.5));
    }
    ASSERT_TRUE(s.TriangulateInView(modelView, projection, viewport));
    const std::vector<TTriCorners> expect = WindowTriangles(wx.data(), wy.data(), 300);
    ASSERT_GT(expect.size(), 400u);
    EXPECT_TRUE(Corners(s) == expect);
}

}  // namespace
}  // namespace zt
