// The plane Delaunay triangulation's own records: the links after the build
// (large ones are renumbered), the ties marked around one vertex against those
// marked for all, on grids whose squares tie and on random points.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "surfaces/PlaneDelaunay.h"

namespace zt::plane {
namespace {

struct Layout {
    const char* name;
    std::vector<Point> pts;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

std::vector<Layout> Layouts() {
    std::vector<Layout> out;
    std::mt19937 rng(7);
    {
        // Past the size where the triangles are renumbered; every square ties.
        Layout l{"shuffled_grid", {}};
        for (int k = 0; k < 90 * 90; ++k) l.pts.push_back({1000.0 + 2 * (k % 90), 5000.0 + 2 * (k / 90)});
        std::shuffle(l.pts.begin(), l.pts.end(), rng);
        out.push_back(std::move(l));
    }
    {
        Layout l{"random_with_repeats", {}};
        std::uniform_real_distribution<double> d(0, 1000);
        for (int k = 0; k < 6000; ++k) l.pts.push_back({500000 + d(rng), 7000000 + d(rng)});
        for (int k = 0; k < 300; ++k) l.pts.push_back(l.pts[k * 7]);
        out.push_back(std::move(l));
    }
    {
        Layout l{"small_grid", {}};
        for (int k = 0; k < 8 * 8; ++k) l.pts.push_back({0.5 * (k % 8), 0.5 * (k / 8)});
        out.push_back(std::move(l));
    }
    return out;
}

class PlaneDelaunayRecords : public testing::TestWithParam<Layout> {};

TEST_P(PlaneDelaunayRecords, LinksAreMutualAndStarsClose) {
    const Layout& l = GetParam();
    std::vector<int> ids(l.pts.size());
    for (size_t k = 0; k < ids.size(); ++k) ids[k] = static_cast<int>(k);
    Delaunay d;
    d.Build(l.pts.data(), ids.data(), static_cast<int>(ids.size()));
    ASSERT_TRUE(d.HasTriangles());
    for (int k = 0; k < d.VertexCount(); ++k) {
        if (d.Rep(k) != k) {
            EXPECT_LT(d.AtVertex(k), 0) << k;
            continue;
        }
        ASSERT_GE(d.AtVertex(k), 0) << k;
        const bool closed = d.ForEachAround(k, [&](int t, int at) {
            const Delaunay::Tri& tr = d.Triangle(t);
            EXPECT_EQ(tr.v[at], k);
            for (int e = 0; e < 3; ++e) {
                const Delaunay::Tri& ty = d.Triangle(tr.n[e]);
                const int back = std::find(ty.n, ty.n + 3, t) - ty.n;
                ASSERT_LT(back, 3) << "triangle " << t << " edge " << e;
                // The shared edge is the same two vertices, the other way round.
                EXPECT_EQ(ty.v[(back + 1) % 3], tr.v[(e + 2) % 3]);
                EXPECT_EQ(ty.v[(back + 2) % 3], tr.v[(e + 1) % 3]);
            }
        });
        EXPECT_TRUE(closed) << k;
    }
}

TEST_P(PlaneDelaunayRecords, TiesAroundAVertexAreThoseOfTheWhole) {
    const Layout& l = GetParam();
    std::vector<int> ids(l.pts.size());
    for (size_t k = 0; k < ids.size(); ++k) ids[k] = static_cast<int>(k);
    Delaunay all, one;
    all.Build(l.pts.data(), ids.data(), static_cast<int>(ids.size()));
    one.Build(l.pts.data(), ids.data(), static_cast<int>(ids.size()));
    all.MarkTies();
    int tied = 0;
    for (int k = 0; k < all.VertexCount(); k += 37) {
        if (all.Rep(k) != k) continue;
        one.MarkTiesAround(k);
        // Every triangle the cells at k take in: those at k, then across each tie.
        std::vector<int> todo, seen;
        all.ForEachAround(k, [&](int t, int) { todo.push_back(t); });
        while (!todo.empty()) {
            const int t = todo.back();
            todo.pop_back();
            if (std::find(seen.begin(), seen.end(), t) != seen.end()) continue;
            seen.push_back(t);
            const Delaunay::Tri& tr = all.Triangle(t);
            if (tr.v[0] < 0 || tr.v[1] < 0 || tr.v[2] < 0) continue;
            EXPECT_EQ(one.Ties(t), all.Ties(t)) << "vertex " << k << " triangle " << t;
            for (int e = 0; e < 3; ++e)
                if (all.Ties(t) & (1u << e)) todo.push_back(tr.n[e]), ++tied;
        }
    }
    if (std::string(l.name).find("grid") != std::string::npos) {
        EXPECT_GT(tied, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlaneDelaunayRecords, testing::ValuesIn(Layouts()),
                         [](const testing::TestParamInfo<Layout>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zt::plane
