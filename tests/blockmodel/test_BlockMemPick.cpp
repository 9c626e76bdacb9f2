// Picking the point under the mouse on a block model: the drawn faces of the
// block displays and the polygons of the section display, with given matrices
// (no display).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"
#include "datafile/TrianglePlane.h"

using namespace zt;
using namespace zt::test;

namespace {
constexpr float N = kBlockNullValue;

// glOrtho(0, 100, 0, 100, -10, 10) on a 100 x 100 viewport: world x, y are
// window pixels and the window depth of z is 0.5 - z / 20 (z = 10 at the near
// plane, z = -10 at the far one). The model-view is the identity, or a turn of
// half a circle about the y axis to look at the model from below.
struct View {
    double mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double pj[16] = {0.02, 0, 0, 0, 0, 0.02, 0, 0, 0, 0, -0.1, 0, -1, -1, 0, 1};
    int vp[4] = {0, 0, 100, 100};

    // Seen from below, world x runs from right to left: window x = 100 - world x.
    static View FromBelow() {
        View v;
        v.mv[0] = -1;
        v.mv[10] = -1;
        v.mv[12] = 100;
        return v;
    }
};

std::unique_ptr<TCXBlockMem> Coloured(int nx, int ny, int nz, const std::vector<float>& values,
                                      std::vector<float> wx, std::vector<float> wy, std::vector<float> wz,
                                      double x0 = 0, double y0 = 0, double z0 = 0) {
    auto m = MakeModel(nx, ny, nz, values, wx, wy, wz, x0, y0, z0);
    m->CalcStatistics();
    m->ApplyColourScheme();
    return m;
}

struct Hit {
    bool found = false;
    TCXVector3D point{-7, -7, -7};  // sentinels: a miss must leave them alone
    double depth = -7;
};

Hit PickBlock(TCXBlockMem& m, const View& v, int x, int y) {
    Hit h;
    h.found = m.PickBlock(v.mv, v.pj, v.vp, x, y, &h.point, &h.depth);
    return h;
}

Hit PickSection(TCXBlockMem& m, TTrianglePlane& plane, const View& v, int x, int y) {
    Hit h;
    h.found = m.PickSection(&plane, v.mv, v.pj, v.vp, x, y, &h.point, &h.depth);
    return h;
}

void ExpectMiss(const Hit& h) {
    EXPECT_FALSE(h.found);
    EXPECT_EQ(h.point, TCXVector3D(-7, -7, -7));
    EXPECT_EQ(h.depth, -7);
}

void ExpectHit(const Hit& h, TCXVector3D p, double depth) {
    ASSERT_TRUE(h.found);
    EXPECT_NEAR(h.point.x, p.x, 1e-6);
    EXPECT_NEAR(h.point.y, p.y, 1e-6);
    EXPECT_NEAR(h.point.z, p.z, 1e-6);
    EXPECT_NEAR(h.depth, depth, 1e-9);
}

void ExpectIteratorReset(const TCXBlockMem& m) {
    int xlo, xhi, ylo, yhi, zlo, zhi;
    m.GetVisibleRange(&xlo, &xhi, &ylo, &yhi, &zlo, &zhi);
    EXPECT_EQ(m.IteratorX, xlo);
    EXPECT_EQ(m.IteratorY, ylo);
    EXPECT_EQ(m.IteratorZ, zlo);
}

}  // namespace

TEST(BlockMemPick, PointInScreenPolygonByCrossingCount) {
    // A square 10..20 x 10..20 through the identity row, and the same square
    // as the south face of a block's corners (row 1: corners 1, 5, 6, 2).
    const TCXVector3D square[4] = {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}};
    TCXVector3D corners[8];
    corners[1] = square[0];
    corners[5] = square[1];
    corners[6] = square[2];
    corners[2] = square[3];
    const TCXVector3D triangle[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    struct Case {
        int x, y;
        bool inSquare, inTriangle;
    } cases[] = {
        {15, 15, true, false}, {11, 19, true, false},  {25, 15, false, false},
        {5, 15, false, false}, {15, 25, false, false}, {15, 5, false, false},
        {2, 2, false, true},   {6, 6, false, false},   {-1, 2, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TCXBlockMem::PointInScreenPolygon(0, square, 4, c.x, c.y), c.inSquare) << c.x << "," << c.y;
        EXPECT_EQ(TCXBlockMem::PointInScreenPolygon(1, corners, 4, c.x, c.y), c.inSquare)
            << c.x << "," << c.y;
        EXPECT_EQ(TCXBlockMem::PointInScreenPolygon(0, triangle, 3, c.x, c.y), c.inTriangle)
            << c.x << "," << c.y;
    }
    // A corner on the mouse's row, to its right, does not turn a point beside
    // the polygon into a hit (the quad of a face seen obliquely); points
    // inside it on that row still are.
    const TCXVector3D oblique[4] = {{80, 60, 0}, {92.973, 57.673, 0}, {89.895, 47.866, 0}, {76.922, 50.193, 0}};
    EXPECT_FALSE(TCXBlockMem::PointInScreenPolygon(0, oblique, 4, 19, 60));
    EXPECT_FALSE(TCXBlockMem::PointInScreenPolygon(0, oblique, 4, 79, 60));
    EXPECT_TRUE(TCXBlockMem::PointInScreenPolygon(0, oblique, 4, 85, 55));
    EXPECT_TRUE(TCXBlockMem::PointInScreenPolygon(0, oblique, 4, 80, 59));
    const TCXVector3D diamond[4] = {{10, 5, 0}, {15, 10, 0}, {10, 15, 0}, {5, 10, 0}};
    EXPECT_FALSE(TCXBlockMem::PointInScreenPolygon(0, diamond, 4, 0, 15));
    EXPECT_FALSE(TCXBlockMem::PointInScreenPolygon(0, diamond, 4, 0, 10));
    EXPECT_TRUE(TCXBlockMem::PointInScreenPolygon(0, diamond, 4, 7, 10));
    // A face row outside the table or a polygon of another size is never hit.
    EXPECT_FALSE(TCXBlockMem::PointInScreenPolygon(6, corners, 4, 15, 15));
    EXPECT_FALSE(TCXBlockMem::PointInScreenPolygon(0, square, 5, 15, 15));
}

TEST(BlockMemPick, FaceHitGivesThePointAndItsDepthAndAMissTouchesNothing) {
    // One block 20..30 x 20..30 x 0..2: seen from above its top face at z = 2.
    auto m = Coloured(1, 1, 1, {5}, {10}, {10}, {2}, 20, 20, 0);
    View v;
    ExpectHit(PickBlock(*m, v, 25, 27), {25, 27, 2}, 0.4);
    ExpectIteratorReset(*m);
    ExpectMiss(PickBlock(*m, v, 50, 50));
    ExpectMiss(PickBlock(*m, v, 31, 25));
    // From below the bottom face, at window x 100 - 25.
    ExpectHit(PickBlock(*m, View::FromBelow(), 75, 27), {25, 27, 0}, 0.5);
}

TEST(BlockMemPick, NearestOfSeveralFacesWinsWhateverTheWalkOrder) {
    // A column of three layers with a null block between: from above the top
    // of the upper block is nearest although it is walked last, from below
    // the bottom of the lower block although the upper faces come after it.
    auto m = Coloured(1, 1, 3, {5, N, 6}, {10}, {10}, {1, 1, 1}, 0, 0, 0);
    ExpectHit(PickBlock(*m, View(), 5, 5), {5, 5, 3}, 0.35);
    ExpectHit(PickBlock(*m, View::FromBelow(), 95, 5), {5, 5, 0}, 0.5);
    // Two blocks side by side: each position finds its own block.
    auto row = Coloured(2, 1, 1, {5, 6}, {10, 10}, {10}, {4});
    ExpectHit(PickBlock(*row, View(), 3, 5), {3, 5, 4}, 0.3);
    ExpectHit(PickBlock(*row, View(), 17, 5), {17, 5, 4}, 0.3);
}

TEST(BlockMemPick, GeometryOutsideTheDepthRangeIsNeverPicked) {
    // In front of the near plane (z above 10) and behind the far plane (below -10).
    for (double z0 : {12.0, -20.0}) {
        auto m = Coloured(1, 1, 1, {5}, {10}, {10}, {2}, 0, 0, z0);
        ExpectMiss(PickBlock(*m, View(), 5, 5));
    }
    // A block reaching through the near plane: only its bottom face lies in range.
    auto m = Coloured(1, 1, 1, {5}, {10}, {10}, {15}, 0, 0, 0);
    ExpectHit(PickBlock(*m, View(), 5, 5), {5, 5, 0}, 0.5);
}

TEST(BlockMemPick, UnloadedAndNullModelsAreNeverHit) {
    TCXBlockMem missing("/nonexistent/folder/none.zbm");
    ASSERT_FALSE(missing.IsLoaded());
    Hit h;
    h.found = missing.PickBlock(View().mv, View().pj, View().vp, 5, 5, &h.point, &h.depth);
    ExpectMiss(h);
    auto empty = Coloured(2, 2, 1, {N, N, N, N}, {10, 10}, {10, 10}, {1});
    ExpectMiss(PickBlock(*empty, View(), 5, 5));
}

TEST(BlockMemPick, CutoffModesPickOnlyTheBlocksTheyDraw) {
    // Values 1, 1, 9, 9: with the cutoff at 5 only the two east blocks are drawn.
    auto m = Coloured(4, 1, 1, {1, 1, 9, 9}, {10, 10, 10, 10}, {10}, {2});
    m->SetCutoff(5);
    m->SetDisplayMode(dmCutoff);
    ExpectMiss(PickBlock(*m, View(), 15, 5));
    ExpectHit(PickBlock(*m, View(), 25, 5), {25, 5, 2}, 0.4);
    // The slice mode leaves out the blocks of class 0, the lowest value here.
    m->SetDisplayMode(dmSliceClip);
    ExpectMiss(PickBlock(*m, View(), 5, 5));
    ExpectHit(PickBlock(*m, View(), 35, 5), {35, 5, 2}, 0.4);
    ExpectIteratorReset(*m);
}

TEST(BlockMemPick, InterpolatedFacesPickTheQuadsThroughTheBlockCentres) {
    // 2 x 2 x 2 blocks of 10 x 10 x 2: centres at x, y = 5, 15 and z = 1, 3.
    // From above the bottom side's quad at z = 1 is the nearest such quad.
    auto m = Coloured(2, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {10, 10}, {10, 10}, {2, 2});
    ExpectHit(PickBlock(*m, View(), 8, 12), {8, 12, 4}, 0.3);  // block faces
    m->SetDisplayMode(dmInterpolatedFaces);
    ExpectHit(PickBlock(*m, View(), 8, 12), {8, 12, 1}, 0.45);
    // Inside the blocks but outside the centre-line quads.
    ExpectMiss(PickBlock(*m, View(), 3, 3));
    ExpectIteratorReset(*m);
    // A quad with a null corner block is left out whole.
    auto holed = Coloured(2, 2, 2, {N, 2, 3, 4, 5, 6, 7, 8}, {10, 10}, {10, 10}, {2, 2});
    holed->SetDisplayMode(dmInterpolatedFaces);
    ExpectMiss(PickBlock(*holed, View(), 8, 12));
}

TEST(BlockMemPick, SectionPicksTheCutOfTheNonNullBlocks) {
    // 2 x 1 x 2 blocks of 10 x 10 x 2, the west lower block null; the plane
    // z = 1 cuts the lower layer.
    auto m = Coloured(2, 1, 2, {N, 2, 3, 4}, {10, 10}, {10}, {2, 2});
    m->SetDisplayMode(dmSection);
    TTrianglePlane plane(0, 0, 1, 1, 0, 1, 0, 1, 1);
    ExpectHit(PickSection(*m, plane, View(), 14, 6), {14, 6, 1}, 0.45);
    ExpectIteratorReset(*m);
    ExpectMiss(PickSection(*m, plane, View(), 4, 6));   // the null block's hole
    ExpectMiss(PickSection(*m, plane, View(), 40, 6));  // beside the model
    // A plane that misses the visible box.
    TTrianglePlane above(0, 0, 9, 1, 0, 9, 0, 1, 9);
    ExpectMiss(PickSection(*m, above, View(), 14, 6));
    // A vertical plane x = 8 seen edge-on from above has no area to hit; seen
    // along the x axis its cut of the upper west block is found at the depth
    // of x = 8, and the null block below leaves a hole.
    TTrianglePlane vertical(8, 0, 0, 8, 1, 0, 8, 0, 1);
    ExpectMiss(PickSection(*m, vertical, View(), 8, 5));
    View side;  // window x = world y, window y = world z, eye z = world x
    const double mv[16] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    std::copy(std::begin(mv), std::end(mv), side.mv);
    ExpectHit(PickSection(*m, vertical, side, 5, 3), {8, 5, 3}, 0.5 - 8.0 / 20);
    ExpectMiss(PickSection(*m, vertical, side, 5, 1));
}

TEST(BlockMemPick, PerspectiveHitLiesOnTheFaceUnderTheMouse) {
    // A 90 degree frustum (near 1, far 100) from 50 above the middle of one
    // block 0..10 x 0..10 x 0..2: window x, y of 100 x 100 pixels reach
    // (pixel - 50) / 50 of the eye distance to either side.
    View v;
    const double pj[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -101.0 / 99, -1, 0, 0, -200.0 / 99, 0};
    std::copy(std::begin(pj), std::end(pj), v.pj);
    v.mv[12] = -5;
    v.mv[13] = -5;
    v.mv[14] = -50;
    auto m = Coloured(1, 1, 1, {5}, {10}, {10}, {2});
    // The top face lies 48 from the eye.
    const double depth = ((101.0 / 99 * 48 - 200.0 / 99) / 48) * 0.5 + 0.5;
    ExpectHit(PickBlock(*m, v, 50, 50), {5, 5, 2}, depth);
    ExpectHit(PickBlock(*m, v, 54, 52), {5 + 0.08 * 48, 5 + 0.04 * 48, 2}, depth);
    // Just past the face's edge in the window (x = 5 + 0.12 * 48 > 10).
    ExpectMiss(PickBlock(*m, v, 56, 50));
}
