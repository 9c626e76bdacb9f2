// Contour surfaces of block models: the triangles of tiny models, the
// closed surface of a larger one, the kept surface and picking it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ContourWalk.h"
#include "platform/Progress.h"

using namespace zt;
using namespace zt::test;

namespace {
constexpr float N = kBlockNullValue;

std::vector<double> At(TCXBlockMem& m, float value) {
    std::vector<double> t;
    EXPECT_TRUE(m.ContourTriangles(value, t));
    return t;
}

// A field falling off from a centre: values = distance from (cx, cy, cz) in blocks.
std::unique_ptr<TCXBlockMem> Ball(int n, std::vector<float> wx = {}) {
    std::vector<float> v;
    const double c = (n - 1) / 2.0;
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                v.push_back(static_cast<float>(10.0 - std::sqrt((i - c) * (i - c) + (j - c) * (j - c) + (k - c) * (k - c))));
    return MakeModel(n, n, n, v, wx);
}

TEST(BlockMemContour, NoSurfaceWithoutCubesOrOutsideTheValues) {
    struct Case {
        int nx, ny, nz;
        float value;
    } cases[] = {
        {1, 3, 3, 0.5f}, {3, 1, 3, 0.5f}, {3, 3, 1, 0.5f},  // one block thick: no cubes
        {3, 3, 3, -1.0f},                                   // every corner at or above
        {3, 3, 3, 28.5f},                                   // none
    };
    for (const Case& c : cases) {
        std::vector<float> v;
        for (int i = 0; i < c.nx * c.ny * c.nz; ++i) v.push_back(static_cast<float>(i));
        auto m = MakeModel(c.nx, c.ny, c.nz, v);
        EXPECT_TRUE(At(*m, c.value).empty()) << c.nx << c.ny << c.nz << " at " << c.value;
    }
}

TEST(BlockMemContour, OneCornerCutAtTheMidpointsFacingAwayFromIt) {
    // 2 x 2 x 2 blocks of widths 2, 4, 6 from (10, 20, 30): centres 11/13,
    // 22/26, 33/39. Block 0 holds 1, the others 0.
    auto m = MakeModel(2, 2, 2, {1, 0, 0, 0, 0, 0, 0, 0}, {2, 2}, {4, 4}, {6, 6}, 10, 20, 30);
    const std::vector<double> t = At(*m, 0.25f);
    ASSERT_EQ(t.size(), 9u);
    // Row 1: edges 1-0, 4-0, 3-0, a quarter of the way from the corner below.
    const double want[9] = {12.5, 22, 33, 11, 25, 33, 11, 22, 37.5};
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(t[i], want[i]) << i;
    TCXVector3D tri[3] = {{t[0], t[1], t[2]}, {t[3], t[4], t[5]}, {t[6], t[7], t[8]}};
    TCXVector3D n;
    ASSERT_TRUE(TCXBlockMem::TriangleNormal(tri, &n));
    EXPECT_GT(n.x, 0);
    EXPECT_GT(n.y, 0);
    EXPECT_GT(n.z, 0);
    EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0, 1e-12);
}

TEST(BlockMemContour, AValueEqualToABlockCountsItAtOrAbove) {
    auto m = MakeModel(2, 2, 2, {5, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<double> t = At(*m, 5.0f);
    // The triangle shrinks to the block's centre: kept by the walk, left out
    // of the drawing by its zero normal.
    ASSERT_EQ(t.size(), 9u);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(t[3 * p], 0.5);
        EXPECT_EQ(t[3 * p + 1], 0.5);
        EXPECT_EQ(t[3 * p + 2], 0.5);
    }
    TCXVector3D tri[3] = {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}}, n{7, 7, 7};
    EXPECT_FALSE(TCXBlockMem::TriangleNormal(tri, &n));
    EXPECT_EQ(n, TCXVector3D(7, 7, 7));
    EXPECT_TRUE(At(*m, 5.0001f).empty());
}

TEST(BlockMemContour, NullBlocksAreLowValuesAndPointsSitAtTheirNeighbour) {
    auto m = MakeModel(2, 2, 2, {3, N, N, N, N, N, N, N});
    const std::vector<double> t = At(*m, 1.0f);
    ASSERT_EQ(t.size(), 9u);
    for (double c : t) EXPECT_NEAR(c, 0.5, 1e-12);
}

// A closed surface inside the model: every edge of its triangles is shared by
// exactly two of them, once in each direction, and the shared points are
// exactly equal; the surface faces outwards, away from the high values.
TEST(BlockMemContour, ClosedSurfaceOfABallIsWatertightAndFacesOut) {
    for (auto widths : {std::vector<float>{}, std::vector<float>{1, 3, 0.5f, 2, 2, 1, 4, 1, 1}}) {
        auto m = Ball(9, widths);
        const std::vector<double> t = At(*m, 7.2f);
        ASSERT_GT(t.size(), 9u * 40);
        using P = std::tuple<double, double, double>;
        std::map<std::pair<P, P>, int> directed;
        double cx = 0, cy = 0, cz = 0;
        for (size_t i = 0; i < t.size(); i += 3) cx += t[i], cy += t[i + 1], cz += t[i + 2];
        const double n = static_cast<double>(t.size() / 3);
        cx /= n, cy /= n, cz /= n;
        for (size_t i = 0; i < t.size(); i += 9) {
            const P p[3] = {{t[i], t[i + 1], t[i + 2]}, {t[i + 3], t[i + 4], t[i + 5]}, {t[i + 6], t[i + 7], t[i + 8]}};
            for (int s = 0; s < 3; ++s) ++directed[{p[s], p[(s + 1) % 3]}];
            double nrm[3];
            if (ContourTriangleNormal(&t[i], nrm)) {
                const double out = (t[i] - cx) * nrm[0] + (t[i + 1] - cy) * nrm[1] + (t[i + 2] - cz) * nrm[2];
                EXPECT_GT(out, 0.0) << "triangle " << i / 9 << " faces inwards";
            }
        }
        for (const auto& [edge, count] : directed) {
            EXPECT_EQ(count, 1);
            const auto back = directed.find({edge.second, edge.first});
            EXPECT_TRUE(back != directed.end() && back->second == 1) << "an open or doubled edge";
        }
    }
}

TEST(BlockMemContour, TrimsDoNotChangeTheSurfaceAndThreadsDoNotReorderIt) {
    auto m = Ball(9);
    const std::vector<double> whole = At(*m, 6.5f);
    m->SetTrim(2, 1, 3, 0, 1, 2);
    m->SetVisibleRange(2, 7, 3, 8, 1, 6);
    EXPECT_EQ(At(*m, 6.5f), whole);

    std::vector<double> cx, cy, cz;
    std::vector<float> w(9, 1.0f);
    ContourCentres(0.0, w.data(), 9, cx);
    ContourCentres(0.0, w.data(), 9, cy);
    ContourCentres(0.0, w.data(), 9, cz);
    const std::vector<float> values = PagedValues(*m);
    TContourGrid g{9, 9, 9, cx.data(), cy.data(), cz.data()};
    for (int threads : {1, 3, 8, 20}) {
        std::vector<double> t;
        ContourAllLayers(g, values.data(), 6.5f, threads, t);
        EXPECT_EQ(t, whole) << threads << " threads";
    }
}

TEST(BlockMemContour, TheSurfaceIsKeptAndFollowsValueAndModelChanges) {
    auto m = Ball(7);
    m->SetContourValue(8.0f);
    const std::vector<double> first = m->ContourSurface();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(&m->ContourSurface(), &m->ContourSurface());
    const std::vector<double> wanted = At(*m, 7.0f);

    // Once read, the values are held: a sweep to another value works with the
    // paging file gone.
    m->PagingFile.Close();
    m->SetContourValue(7.0f);
    EXPECT_EQ(m->ContourSurface(), wanted);
    m->SetContourValue(8.0f);
    EXPECT_EQ(m->ContourSurface(), first);

    // New values: the surface is walked again.
    auto k = Ball(7);
    k->SetContourValue(8.0f);
    ASSERT_EQ(k->ContourSurface(), first);
    k->RewindPagingFile();
    for (int i = 0; i < 7 * 7 * 7; ++i) k->WriteValue(0.0f);
    EXPECT_TRUE(k->ContourSurface().empty());
}

TEST(BlockMemContour, ProgressStepsAboutTenTimesOverTheLayers) {
    auto m = Ball(21);
    RecordingProgress progress;
    std::vector<double> t;
    ASSERT_TRUE(m->ContourTriangles(7.0f, t, &progress));
    EXPECT_EQ(t, At(*m, 7.0f));
    // NZ 21, step 2.1: layers 1, 3, 5, 7, 9, 11, 13, 15, 17, 19 (20 layer pairs).
    EXPECT_EQ(progress.steps, 10);
}

// glOrtho(0, 100, 0, 100, -10, 10) on a 100 x 100 viewport with the identity
// model-view: world x, y are window pixels, window depth 0.5 - z / 20.
struct View {
    double mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double pj[16] = {0.02, 0, 0, 0, 0, 0.02, 0, 0, 0, 0, -0.1, 0, -1, -1, 0, 1};
    int vp[4] = {0, 0, 100, 100};
};

TEST(BlockMemContour, PicksTheNearestTriangleUnderTheMouse) {
    // Three layers of 10 x 10 blocks (widths 10, z widths 2 from z -3):
    // centres z -2, 0, 2. Values 0, 1, 2 by layer: the contour at 0.5 is the
    // plane z = -1, at 1.5 the plane z = 1.
    std::vector<float> v;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 100; ++i) v.push_back(static_cast<float>(k));
    auto m = MakeModel(10, 10, 3, v, std::vector<float>(10, 10.0f), std::vector<float>(10, 10.0f), {2, 2, 2}, 0, 0, -3);
    View view;
    TCXVector3D p{-7, -7, -7};
    double depth = -7;
    m->SetContourValue(1.5f);
    ASSERT_TRUE(m->PickContour(view.mv, view.pj, view.vp, 40, 60, &p, &depth));
    EXPECT_NEAR(p.x, 40, 1e-6);
    EXPECT_NEAR(p.y, 60, 1e-6);
    EXPECT_NEAR(p.z, 1, 1e-6);
    EXPECT_NEAR(depth, 0.45, 1e-9);
    m->SetContourValue(0.5f);
    ASSERT_TRUE(m->PickContour(view.mv, view.pj, view.vp, 40, 60, &p, &depth));
    EXPECT_NEAR(p.z, -1, 1e-6);
    EXPECT_NEAR(depth, 0.55, 1e-9);

    // Outside the surface (the centres span 5 .. 95) and above every value: no hit, outputs untouched.
    TCXVector3D q{-7, -7, -7};
    double d = -7;
    EXPECT_FALSE(m->PickContour(view.mv, view.pj, view.vp, 2, 50, &q, &d));
    m->SetContourValue(9.0f);
    EXPECT_FALSE(m->PickContour(view.mv, view.pj, view.vp, 40, 60, &q, &d));
    EXPECT_EQ(q, TCXVector3D(-7, -7, -7));
    EXPECT_EQ(d, -7);
}

}  // namespace
