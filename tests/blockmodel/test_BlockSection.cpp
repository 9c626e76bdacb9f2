// Model sections: the cut of the visible blocks by a plane, as the arrays the
// section display draws (no display).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/BlockSection.h"
#include "datafile/TrianglePlane.h"

using namespace zt;
using namespace zt::test;

namespace {
constexpr float N = kBlockNullValue;

TTrianglePlane Through(TCXVector3D a, TCXVector3D b, TCXVector3D c) {
    return TTrianglePlane(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z);
}

TCXVector3D Cross(const TCXVector3D& u, const TCXVector3D& v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
double Length(const TCXVector3D& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
double Dot(const TCXVector3D& u, const TCXVector3D& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

// A 2 x 2 x 2 model of unit blocks from the origin, values 1..8.
std::unique_ptr<TCXBlockMem> Cube(std::vector<float> values = {1, 2, 3, 4, 5, 6, 7, 8}) {
    auto m = MakeModel(2, 2, 2, values);
    m->CalcStatistics();
    m->ApplyColourScheme();
    return m;
}

struct Section {
    size_t triangles = 0;
    double area = 0;
    bool facesNegativeSide = true;  // every triangle wound towards the negative corners
    double minZ = 1e30, maxZ = -1e30;
};

Section Measure(TCXBlockMem& m, TTrianglePlane& plane) {
    const TBlockDrawArrays& a = m.SectionDrawCache(&plane).Arrays;
    Section s;
    s.triangles = a.PrimitiveCount();
    const TCXVector3D normal{plane.A, plane.B, plane.C};
    auto at = [&a](size_t v) {
        return TCXVector3D{a.Positions[3 * v], a.Positions[3 * v + 1], a.Positions[3 * v + 2]};
    };
    for (size_t t = 0; t < s.triangles; ++t) {
        const TCXVector3D p0 = at(3 * t), p1 = at(3 * t + 1), p2 = at(3 * t + 2);
        const TCXVector3D n = Cross(p1 - p0, p2 - p0);
        s.area += Length(n) / 2;
        if (Length(n) > 1e-9 && Dot(n, normal) >= 0) s.facesNegativeSide = false;
        for (const TCXVector3D& p : {p0, p1, p2}) {
            s.minZ = std::min(s.minZ, p.z);
            s.maxZ = std::max(s.maxZ, p.z);
        }
    }
    return s;
}
}  // namespace

struct PlaneCase {
    const char* name;
    TCXVector3D p0, p1, p2;  // the plane; its positive side is where (p1-p0) x (p2-p0) points
    std::vector<int> nullBlocks;
    std::vector<int> range;
    size_t triangles;  // 0: not checked (cuts through corners add empty triangles)
    double area;
    friend void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }
};

class SectionOf2x2x2 : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(SectionOf2x2x2, CoversTheCutOfTheVisibleNonNullBlocks) {
    const PlaneCase& c = GetParam();
    std::vector<float> v = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i : c.nullBlocks) v[i] = N;
    auto m = Cube(v);
    if (!c.range.empty())
        m->SetVisibleRange(c.range[0], c.range[1], c.range[2], c.range[3], c.range[4], c.range[5]);
    TTrianglePlane plane = Through(c.p0, c.p1, c.p2);
    ASSERT_TRUE(m->PlaneCutsModel(&plane));
    const Section s = Measure(*m, plane);
    if (c.triangles) {
        EXPECT_EQ(s.triangles, c.triangles);
    }
    EXPECT_NEAR(s.area, c.area, 1e-9);
    EXPECT_TRUE(s.facesNegativeSide);
    // The walk leaves the iterator reset.
    EXPECT_EQ(m->IteratorX, m->Header.VisibleRange[0]);
    EXPECT_EQ(m->IteratorZ, m->Header.VisibleRange[4]);
}

INSTANTIATE_TEST_SUITE_P(
    BlockSection, SectionOf2x2x2,
    ::testing::Values(
        PlaneCase{"HalfwayUpTheLowerLayer", {0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5}, {}, {}, 8, 4.0},
        PlaneCase{"NullBlockLeavesAHole", {0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5}, {0}, {}, 6, 3.0},
        PlaneCase{
            "TrimmedToOneColumn", {0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5}, {}, {0, 0, 0, 1, 0, 1}, 4, 2.0},
        PlaneCase{"RangePastTheModel", {0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5}, {}, {0, 5, 0, 9, 0, 2}, 8, 4.0},
        // Through the centre: a regular hexagon of side sqrt(2).
        PlaneCase{"DiagonalThroughTheCentre", {3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {}, {}, 0, 3 * std::sqrt(3.0)},
        // On the faces between the layers: points on the plane count as
        // positive, so the blocks on the negative side draw the cut and those
        // touching it from the positive side (case 255) do not.
        PlaneCase{"AlongTheMiddleFacesUpward", {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {}, {}, 8, 4.0},
        PlaneCase{"AlongTheMiddleFacesDownward", {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {}, {}, 8, 4.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockSection, TheBlocksOnTheNegativeSideDrawAFaceOnThePlane) {
    auto m = Cube();
    TTrianglePlane up = Through({0, 0, 1}, {1, 0, 1}, {0, 1, 1});
    Section s = Measure(*m, up);
    EXPECT_EQ(s.minZ, 1.0);
    EXPECT_EQ(s.maxZ, 1.0);
    // Block colours: the lower layer (blocks 0..3) draws, so the colours are theirs.
    const TBlockDrawArrays& a = m->SectionDrawCache(&up).Arrays;
    const TRgb first = RgbOf(m->GetBlockColour(0));
    EXPECT_EQ(a.Colours[0], first.r);
    EXPECT_EQ(a.Colours[1], first.g);
    EXPECT_EQ(a.Colours[2], first.b);
    // One normal for the whole section: the plane's unit normal.
    EXPECT_FALSE(a.PerVertexNormals);
    EXPECT_EQ(a.Normal[2], 1.0);
}

TEST(BlockSection, APlaneThatMissesTheVisibleBoxDrawsNothing) {
    auto m = Cube();
    TTrianglePlane above = Through({0, 0, 5}, {1, 0, 5}, {0, 1, 5});
    EXPECT_FALSE(m->PlaneCutsModel(&above));
    EXPECT_FALSE(m->DrawSection(&above));
    EXPECT_EQ(m->SectionDrawCache(&above).Arrays.VertexCount(), 0u);
    // Trimmed to the lower layer, a plane through the upper one misses it.
    m->SetVisibleRange(0, 1, 0, 1, 0, 0);
    TTrianglePlane upper = Through({0, 0, 1.5}, {1, 0, 1.5}, {0, 1, 1.5});
    EXPECT_FALSE(m->PlaneCutsModel(&upper));
    EXPECT_EQ(m->SectionDrawCache(&upper).Arrays.VertexCount(), 0u);
    m->SetVisibleRange(0, 1, 0, 1, 0, 1);
    EXPECT_EQ(m->SectionDrawCache(&upper).Arrays.PrimitiveCount(), 8u);
}

TEST(BlockSection, NextSectionBlockWalksEveryVisibleBlockWithCubeCorners) {
    auto m = Cube({1, N, 3, 4, 5, 6, 7, 8});
    m->ResetIterator();
    TCXVector3D c[8];
    int64_t index = -1;
    std::vector<int64_t> seen;
    while (m->NextSectionBlock(c, &index)) {
        seen.push_back(index);
        if (index == 1) {
            // Block (1, 0, 0): 0 low corner, 1 high x, 2 high x and z, 3 high z,
            // 4..7 the same at high y.
            const TCXVector3D expected[8] = {{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1},
                                             {1, 1, 0}, {2, 1, 0}, {2, 1, 1}, {1, 1, 1}};
            for (int i = 0; i < 8; ++i) EXPECT_EQ(c[i], expected[i]) << i;
        }
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));  // the null block too
    EXPECT_EQ(m->IteratorX, 0);
}

TEST(BlockSection, SectionArraysFollowThePlaneAndTheModel) {
    auto m = Cube();
    TTrianglePlane low = Through({0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5});
    EXPECT_EQ(m->SectionDrawCache(&low).Arrays.PrimitiveCount(), 8u);
    TTrianglePlane side = Through({0.5, 0, 0}, {0.5, 1, 0}, {0.5, 0, 1});
    EXPECT_DOUBLE_EQ(Measure(*m, side).area, 4.0);
    m->ClassIndex[0] = 255;
    m->InvalidateDrawing();
    EXPECT_DOUBLE_EQ(Measure(*m, side).area, 3.0);
}

struct PolygonCase {
    const char* name;
    TCXVector3D p0, p1, p2;
    int points;
    double area;
    friend void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }
};

class CutOfAUnitCube : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(CutOfAUnitCube, IsOneConvexPolygonInBoundaryOrder) {
    const PolygonCase& c = GetParam();
    const TCXVector3D cube[8] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1},
                                 {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    TTrianglePlane plane = Through(c.p0, c.p1, c.p2);
    const int cs = SectionCase(plane, cube);
    TCXVector3D pts[6];
    ASSERT_EQ(SectionPolygon(plane, cube, cs, pts), c.points);
    // Fanned from point 0 in the returned order, the triangles add up to the
    // polygon's area only when the order runs round its boundary, and all
    // face away from the positive corners.
    const TCXVector3D normal{plane.A, plane.B, plane.C};
    double area = 0;
    for (int i = 1; i + 1 < c.points; ++i) {
        const TCXVector3D n = Cross(pts[i] - pts[0], pts[i + 1] - pts[0]);
        area += Length(n) / 2;
        EXPECT_LT(Dot(n, normal), 0.0) << i;
    }
    EXPECT_NEAR(area, c.area, 1e-12);
    for (int i = 0; i < c.points; ++i) EXPECT_NEAR(plane.Evaluate(pts[i]), 0.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    BlockSection, CutOfAUnitCube,
    ::testing::Values(
        PolygonCase{"CornerTriangle", {0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}, 3, std::sqrt(3.0) / 8},
        PolygonCase{"MidSquare", {0.5, 0, 0}, {0.5, 1, 0}, {0.5, 0, 1}, 4, 1.0},
        // x + y + 3z = 1.5: the unit square less a corner of 1/8, seen at a slant.
        PolygonCase{"Pentagon", {1.5, 0, 0}, {0, 1.5, 0}, {0, 0, 0.5}, 5, 0.875 * std::sqrt(11.0) / 3},
        PolygonCase{"Hexagon", {1.5, 0, 0}, {0, 1.5, 0}, {0, 0, 1.5}, 6, 3 * std::sqrt(3.0) / 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockSection, UncutCasesGiveNoPolygon) {
    const TCXVector3D cube[8] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1},
                                 {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    TTrianglePlane below = Through({0, 0, -1}, {1, 0, -1}, {0, 1, -1});
    EXPECT_EQ(SectionCase(below, cube), 255);
    TCXVector3D pts[6];
    EXPECT_EQ(SectionPolygon(below, cube, 255, pts), 0);
    EXPECT_EQ(SectionPolygon(below, cube, 0, pts), 0);
}

TEST(BlockSection, ArraysHoldTheCutOfEveryBlockTheSectionWalkMeets) {
    // Uneven widths, null blocks and a trimmed range; planes at a slant, on
    // block faces and through block corners.
    std::vector<float> v(7 * 5 * 4);
    for (size_t i = 0; i < v.size(); ++i) v[i] = (i % 11 == 3) ? N : static_cast<float>((i * 37) % 17 + 1);
    auto m = MakeModel(7, 5, 4, v, {1, 2, 0.5f, 3, 1, 1, 2.5f}, {2, 1, 1, 4, 0.25f}, {1, 3, 0.5f, 2}, 1000.5,
                       -20.25, 300);
    m->CalcStatistics();
    m->ApplyColourScheme();
    m->SetVisibleRange(1, 6, 0, 3, 1, 3);
    const std::vector<std::array<TCXVector3D, 3>> planes = {
        {{{1003, -20, 300}, {1004, -10, 301}, {1002, -15, 306}}},
        {{{1003.5, 0, 0}, {1003.5, 1, 0}, {1003.5, 0, 1}}},                       // on the faces of column 3
        {{{0, -17.25, 0}, {0, -17.25, 1}, {1, -17.25, 0}}},                       // on a row's faces
        {{{1000.5, -20.25, 300}, {1003.5, -18.25, 301}, {1001.5, -17.25, 304}}},  // through corners
        {{{1000, -30, 299}, {1012, -5, 310}, {1000, -5, 305}}}};
    for (const auto& p : planes) {
        TTrianglePlane plane = Through(p[0], p[1], p[2]);
        std::vector<float> expected;
        m->ResetIterator();
        TCXVector3D c[8], pts[6];
        int64_t index = 0;
        while (m->NextSectionBlock(c, &index)) {
            const int cs = SectionCase(plane, c);
            if (cs == 0 || cs == 255 || m->GetBlockColour(index) == NoColour) continue;
            const int n = SectionPolygon(plane, c, cs, pts);
            for (int i = 1; i + 1 < n; ++i)
                for (const TCXVector3D& q : {pts[0], pts[i], pts[i + 1]})
                    expected.insert(expected.end(), {float(q.x), float(q.y), float(q.z)});
        }
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(m->SectionDrawCache(&plane).Arrays.Positions, expected);
    }
}
