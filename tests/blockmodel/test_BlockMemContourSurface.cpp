// A block model's contour turned into a triangulated surface.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "support/TempDir.h"
#include "surfaces/CXTriangulation.h"

using namespace zt;
using namespace zt::test;

namespace {

// Each value is 10 minus the block's distance from the centre, so a contour at value a is a shell
// of radius about 10 - a. It stays closed only while it fits inside the outermost block centres:
// for n = 8 the centre is 3.5, and the radius of 2.5 at value 7.5 fits.
std::unique_ptr<TCXBlockMem> Ball(int n) {
    std::vector<float> v;
    const double c = (n - 1) / 2.0;
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                v.push_back(static_cast<float>(
                    10.0 - std::sqrt((i - c) * (i - c) + (j - c) * (j - c) + (k - c) * (k - c))));
    return MakeModel(n, n, n, v);
}

TEST(ContourToTriangulation, NeighbouringCubesShareTheirEdgePoints) {
    // No block here holds exactly 7.5: squared distances are 19/4, 27/4 and so on, while 2.5
    // squared is 25/4. No triangle shrinks onto a block centre, so none is dropped and the two
    // triangle counts can be compared directly.
    auto m = Ball(8);
    std::vector<double> walk;
    ASSERT_TRUE(m->ContourTriangles(7.5f, walk));
    // Nine doubles make one triangle: three points of x, y, z.
    const size_t walked = walk.size() / 9;
    ASSERT_GT(walked, 50u);

    std::unique_ptr<TCXTriangulation> s = m->ContourToTriangulation(7.5f, nullptr);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->IsNew);
    // Every walked triangle is there, with its points in table order.
    ASSERT_EQ(size_t(s->GetNumTriangles()), walked);
    for (size_t t = 0; t < walked; ++t) {
        const TCXTriangulationIndices& tri = s->Triangles()[t];
        const int idx[3] = {tri.P1, tri.P2, tri.P3};
        for (int v = 0; v < 3; ++v) {
            const TCXTriangulationPoint& p = s->Points()[size_t(idx[v])];
            // Exact comparison is intended: sharing a point must not move it, not even by
            // rounding.
            EXPECT_EQ(p.X, walk[9 * t + 3 * v]);
            EXPECT_EQ(p.Y, walk[9 * t + 3 * v + 1]);
            EXPECT_EQ(p.Z, walk[9 * t + 3 * v + 2]);
        }
    }
    // Each point is stored once ...
    std::set<std::tuple<double, double, double>> distinct;
    // The set merges equal coordinates, so the sizes agree only if no two stored points coincide.
    for (const TCXTriangulationPoint& p : s->Points()) distinct.insert({p.X, p.Y, p.Z});
    EXPECT_EQ(distinct.size(), size_t(s->GetNumPoints()));
    // ... so the closed shell is closed by index too: every edge has two
    // triangles, running once each way.
    std::map<std::pair<int, int>, int> edges;
    for (const TCXTriangulationIndices& t : s->Triangles()) {
        const int v[3] = {t.P1, t.P2, t.P3};
        for (int e = 0; e < 3; ++e) ++edges[{v[e], v[(e + 1) % 3]}];
    }
    // Each edge is in the map twice, once per direction, which is why the Euler check halves the
    // map's size.
    for (const auto& [e, n] : edges) {
        EXPECT_EQ(n, 1);
        EXPECT_EQ(edges.count({e.second, e.first}), 1u);
    }
    // Euler: a sphere has V - E + F = 2.
    EXPECT_EQ(s->GetNumPoints() - int(edges.size() / 2) + s->GetNumTriangles(), 2);
    // The normals are calculated: unit length.
    for (const TCXTriangulationIndices& t : s->Triangles())
        EXPECT_NEAR(t.NX * t.NX + t.NY * t.NY + t.NZ * t.NZ, 1.0f, 1e-5f);
}

TEST(ContourToTriangulation, TrianglesWithARepeatedPointAreDropped) {
    // A value equal to block 0's squeezes its triangle onto that block's centre.
    auto m = MakeModel(2, 2, 2, {5, 0, 0, 0, 0, 0, 0, 0});
    std::vector<double> walk;
    ASSERT_TRUE(m->ContourTriangles(5.0f, walk));
    // The walk still emits the collapsed triangle; it is the conversion that leaves it out.
    ASSERT_EQ(walk.size(), 9u);
    std::unique_ptr<TCXTriangulation> s = m->ContourToTriangulation(5.0f, nullptr);
    EXPECT_EQ(s->GetNumTriangles(), 0);
    // The three equal corners become one stored point, which stays although no triangle uses it.
    EXPECT_EQ(s->GetNumPoints(), 1);
    // One corner cut at a quarter: one triangle of three points.
    s = m->ContourToTriangulation(1.25f, nullptr);
    EXPECT_EQ(s->GetNumTriangles(), 1);
    EXPECT_EQ(s->GetNumPoints(), 3);
}

TEST(ContourToTriangulation, NoCubesOrNoCrossingGiveAnEmptySurface) {
    // In the thin models 0.5 lies between the values 0 and 1, so it is the lack of cubes that
    // empties them. The 3 x 3 x 3 models hold 0 .. 26, with -1 below and 28.5 above them all.
    struct Case {
        int nx, ny, nz;
        float value;
    } cases[] = {{1, 3, 3, 0.5f}, {3, 1, 3, 0.5f}, {3, 3, 1, 0.5f}, {3, 3, 3, -1.0f}, {3, 3, 3, 28.5f}};
    for (const Case& c : cases) {
        std::vector<float> v;
        for (int i = 0; i < c.nx * c.ny * c.nz; ++i) v.push_back(static_cast<float>(i));
        auto m = MakeModel(c.nx, c.ny, c.nz, v);
        std::unique_ptr<TCXTriangulation> s = m->ContourToTriangulation(c.value, nullptr);
        EXPECT_EQ(s->GetNumTriangles(), 0);
        EXPECT_EQ(s->GetNumPoints(), 0);
    }
}

TEST(ContourToTriangulation, StepsTheProgressBarAndLeavesTheModelsContourAlone) {
    auto m = Ball(21);
    m->SetContourValue(9.0f);
    // A copy, not a reference, so the later comparison is with the surface as it was before the
    // conversion at another value.
    const std::vector<double> before = m->ContourSurface();
    RecordingProgress progress;
    std::unique_ptr<TCXTriangulation> s = m->ContourToTriangulation(5.0f, &progress);
    EXPECT_GT(s->GetNumTriangles(), 0);
    EXPECT_EQ(progress.steps, 10);
    EXPECT_EQ(m->GetContourValue(), 9.0f);
    EXPECT_EQ(m->ContourSurface(), before);
}

TEST(ContourToTriangulation, TheSurfaceSavesAndReadsBack) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TempDir dir;
    auto m = Ball(6);
    std::unique_ptr<TCXTriangulation> s = m->ContourToTriangulation(8.0f, nullptr);
    // Without triangles the equal counts after reading back would prove little.
    ASSERT_GT(s->GetNumTriangles(), 0);
    ASSERT_TRUE(s->SaveToFile(dir.File("shell.ztr")));
    TCXTriangulation back(dir.File("shell.ztr"));
    ASSERT_TRUE(back.Loaded());
    EXPECT_EQ(back.GetNumPoints(), s->GetNumPoints());
    EXPECT_EQ(back.GetNumTriangles(), s->GetNumTriangles());
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
