// Surfaces from tied outlines: the work polygon and the bands of triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "surfaces/CXTriangulation.h"
#include "surfaces/PolygonTriangulation.h"

namespace zt {
namespace {

// A regular n-gon of radius r about the z axis at height z, counter-clockwise from above.
TPolygon Ring(int n, double r, double z, double turn = 0) {
    TPolygon p(n);
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2 * M_PI * i / n;
        p.Push(r * std::cos(a), r * std::sin(a), z);
    }
    return p;
}

std::set<std::vector<int>> Triangles(const TCXTriangulation& t) {
    std::set<std::vector<int>> out;
    for (const auto& tri : t.Triangles()) out.insert({tri.P1, tri.P2, tri.P3});
    return out;
}

TEST(Polygon, StorageAndPlane) {
    TPolygon none(2);
    EXPECT_EQ(none.Capacity, 0);
    EXPECT_FALSE(none.Push(0, 0, 0));
    TPolygon p = Ring(4, 1, 3);
    EXPECT_FALSE(p.Push(9, 9, 9));  // full
    ASSERT_TRUE(p.FitPlane());
    TPolygon above = Ring(4, 1, 5), below = Ring(4, 1, 1);
    EXPECT_TRUE(p.SideOfPlane(above));
    EXPECT_FALSE(p.SideOfPlane(below));
    p.Reverse();
    EXPECT_DOUBLE_EQ(p.Vertices[0].y, -1.0);
    ASSERT_TRUE(p.FitPlane());
    EXPECT_FALSE(p.SideOfPlane(above));
    ASSERT_TRUE(p.CalculateCentroid());
    EXPECT_NEAR(p.Centroid.x, 0, 1e-12);
    EXPECT_DOUBLE_EQ(p.Centroid.z, 3.0);
    TPolygon line(3);
    line.Push(0, 0, 0), line.Push(1, 1, 1), line.Push(2, 2, 2);
    EXPECT_FALSE(line.FitPlane());
}

TEST(OutlineTriangulation, TwoTiedSquaresMakeAClosedBand) {
    TOutlineStack stack;
    stack.Polygons = {Ring(4, 1, 0, M_PI / 4), Ring(4, 1, 10, M_PI / 4)};
    stack.TieLines = {{stack.Polygons[0].Vertices[0], stack.Polygons[1].Vertices[0]}};
    auto t = TriangulateOutlines(stack, 0xFFFF00);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetNumPoints(), 8);
    EXPECT_EQ(t->GetColour(), 0xFFFF00);
    // A lies below B's plane: B is the first work polygon and A, which has B
    // on the positive side of its own plane, is not reversed. The one link
    // joins B[0] (point 4) to A[0] (point 0), and the band turns outwards.
    const std::set<std::vector<int>> expected = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                                 {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    EXPECT_EQ(Triangles(*t), expected);
    // Every edge of the band is shared by two triangles: the band is closed.
    std::map<std::pair<int, int>, int> edges;
    for (const auto& tri : t->Triangles()) {
        const int v[3] = {tri.P1, tri.P2, tri.P3};
        for (int k = 0; k < 3; ++k) ++edges[{std::min(v[k], v[(k + 1) % 3]), std::max(v[k], v[(k + 1) % 3])}];
    }
    int rims = 0;
    for (const auto& [e, n] : edges) rims += n == 1;
    EXPECT_EQ(rims, 8);  // the two outlines themselves
    for (const auto& tri : t->Triangles()) EXPECT_NEAR(tri.NZ, 0.0f, 1e-6);
    // The first triangle faces out of the +y side.
    EXPECT_GT(t->TriangleAt(0)->NY, 0.99f);
}

TEST(OutlineTriangulation, BandCountsAndUntiedOutlines) {
    struct Case {
        const char* name;
        int n1, n2;
        bool tied;
        int triangles;
    };
    for (const Case c : {Case{"4 and 8", 4, 8, true, 12}, Case{"8 and 4", 8, 4, true, 12},
                         Case{"untied", 5, 5, false, 0}, Case{"7 and 3", 7, 3, true, 10}}) {
        SCOPED_TRACE(c.name);
        TOutlineStack stack;
        stack.Polygons = {Ring(c.n1, 1, 0), Ring(c.n2, 2, 5)};
        if (c.tied) stack.TieLines = {{stack.Polygons[0].Vertices[0], stack.Polygons[1].Vertices[0]}};
        // A tie line touching only one outline joins nothing.
        stack.TieLines.push_back({stack.Polygons[0].Vertices[1], {9, 9, 9}});
        auto t = TriangulateOutlines(stack, 0xFFFFFF);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetNumPoints(), c.n1 + c.n2);
        EXPECT_EQ(t->GetNumTriangles(), c.triangles);
        for (const auto& tri : t->Triangles())
            for (int v : {tri.P1, tri.P2, tri.P3}) EXPECT_LT(v, c.n1 + c.n2);
    }
    TOutlineStack one;
    one.Polygons = {Ring(4, 1, 0)};
    EXPECT_EQ(TriangulateOutlines(one, 0), nullptr);
}

TEST(OutlineTriangulation, TwoTiesSplitTheBand) {
    // Ties at vertices 0 and 2 of two hexagons: two bands of 2 + 2 steps each.
    TOutlineStack stack;
    stack.Polygons = {Ring(6, 1, 0), Ring(6, 1, 4)};
    const auto& a = stack.Polygons[0].Vertices;
    const auto& b = stack.Polygons[1].Vertices;
    stack.TieLines = {{a[0], b[0]}, {b[2], a[2]}};
    auto t = TriangulateOutlines(stack, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetNumTriangles(), 12);
    EXPECT_EQ(TiedPairs(stack).size(), 1u);
    // A chain of three outlines tied in turn gives two pairs, in order.
    const TCXVector3D b1 = b[1];
    stack.Polygons.push_back(Ring(6, 1, 8));
    stack.TieLines.push_back({b1, stack.Polygons[2].Vertices[1]});
    const auto pairs = TiedPairs(stack);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].A, 0);
    EXPECT_EQ(pairs[1].A, 1);
    EXPECT_EQ(pairs[1].B, 2);
}

}  // namespace
}  // namespace zt
