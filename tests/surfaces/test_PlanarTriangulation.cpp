// The planar point triangulation against the implementation it replaced (kept
// in ReferencePlanarTriangulation.h) on inputs without near-ties, against the
// rule written out plainly with exact decisions on inputs with ties, and, for
// grids at survey coordinates, rotated grids and points on a circle, checked
// to be a proper triangulation of the points' hull.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "surfaces/LiteralPointTriangulation.h"
#include "surfaces/PlanePredicates.h"
#include "surfaces/PointTriangulation.h"
#include "surfaces/ReferencePlanarTriangulation.h"

namespace zt {
namespace {

using Tris = std::vector<TTriCorners>;

struct Pts {
    std::vector<double> u, v;
    void Add(double a, double b) { u.push_back(a), v.push_back(b); }
    int n() const { return static_cast<int>(u.size()); }
};

Tris New(const Pts& p, double radius) { return PlanarTriangles(p.u.data(), p.v.data(), p.n(), radius); }

// The first place where two lists differ, for the failure message.
std::string FirstDifference(const Tris& a, const Tris& b) {
    const size_t m = std::min(a.size(), b.size());
    for (size_t k = 0; k < m; ++k)
        if (!(a[k] == b[k]))
            return "at " + std::to_string(k) + ": (" + std::to_string(a[k].P1) + "," + std::to_string(a[k].P2) +
                   "," + std::to_string(a[k].P3) + ") against (" + std::to_string(b[k].P1) + "," +
                   std::to_string(b[k].P2) + "," + std::to_string(b[k].P3) + ")";
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// --- Inputs -----------------------------------------------------------------

Pts Random(int n, unsigned seed, double side = 1000) {
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> d(0, side);
    Pts p;
    for (int i = 0; i < n; ++i) p.Add(d(g), d(g));
    return p;
}

Pts Clustered(int n, unsigned seed) {
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> centre(0, 1000);
    std::normal_distribution<double> spread(0, 8);
    Pts p;
    double cu = 0, cv = 0;
    for (int i = 0; i < n; ++i) {
        if (i % 200 == 0) cu = centre(g), cv = centre(g);
        p.Add(cu + spread(g), cv + spread(g));
    }
    return p;
}

// An integer grid of w x h points in row order (u fastest), column order, or shuffled.
enum class Order { Rows, Columns, Shuffled };
Pts Grid(int w, int h, Order order, double step = 1, double u0 = 0, double v0 = 0) {
    std::vector<std::pair<int, int>> cells;
    if (order == Order::Columns) {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) cells.push_back({x, y});
    } else {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) cells.push_back({x, y});
    }
    if (order == Order::Shuffled) std::shuffle(cells.begin(), cells.end(), std::mt19937(7));
    Pts p;
    for (auto [x, y] : cells) p.Add(u0 + x * step, v0 + y * step);
    return p;
}

// Random points with a few more on the sides of their square, far apart:
// long hull edges, whose ends see thousands of points within reach.
Pts WithSparseRim(int n, unsigned seed) {
    Pts p = Random(n, seed);
    std::mt19937_64 g(seed + 1);
    std::uniform_real_distribution<double> d(0, 1000);
    for (int k = 0; k < 12; ++k) {
        p.Add(d(g), -1), p.Add(d(g), 1001), p.Add(-1, d(g)), p.Add(1001, d(g));
    }
    // Two far groups: long edges across the gap between them.
    for (int k = 0; k < 200; ++k) p.Add(5000 + d(g) / 50, 200 + d(g) / 50), p.Add(-3000 + d(g) / 50, 900 + d(g) / 50);
    return p;
}

// Points on a convex arc (every one on the hull) over a few inside: the
// hull's long edges end at points whose nearer neighbours crowd the sectors.
Pts ArcOverPoints(int arc, int inside, unsigned seed) {
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> d(0, 1);
    Pts p;
    for (int k = 0; k < inside; ++k) p.Add(100 * d(g), 30 * d(g) + 2);
    for (int k = 0; k < arc; ++k) {
        const double x = 100 * d(g);
        p.Add(x, -0.02 * (x - 50) * (x - 50) + 50 + 35);
    }
    return p;
}

Pts Rotated(int w, int h, double angle) {
    Pts p;
    const double c = std::cos(angle), s = std::sin(angle);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.Add(1000 + x * c - y * s, 2000 + x * s + y * c);
    return p;
}

Pts Circle(int n, double radius = 100) {
    Pts p;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k / n;
        p.Add(500 + radius * std::cos(a), 500 + radius * std::sin(a));
    }
    return p;
}

Tris ExactLiteral(const Pts& p, double radius) { return test::LiteralPlanarExact(p.u, p.v, radius); }

// --- A proper triangulation of the hull ------------------------------------

double HullArea(const Pts& p) {
    std::vector<int> idx(p.n());
    std::iota(idx.begin(), idx.end(), 0);
    std::sort(idx.begin(), idx.end(), [&](int a, int b) { return std::pair(p.u[a], p.v[a]) < std::pair(p.u[b], p.v[b]); });
    std::vector<int> h(2 * idx.size());
    int k = 0;
    auto turn = [&](int o, int a, int b) { return plane::Orient(p.u[o], p.v[o], p.u[a], p.v[a], p.u[b], p.v[b]); };
    for (size_t i = 0; i < idx.size(); ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], idx[i]) <= 0) --k;
        h[k++] = idx[i];
    }
    for (int i = static_cast<int>(idx.size()) - 2, lo = k + 1; i >= 0; --i) {
        while (k >= lo && turn(h[k - 2], h[k - 1], idx[i]) <= 0) --k;
        h[k++] = idx[i];
    }
    long double area = 0;
    for (int i = 0; i + 1 < k; ++i) {
        const long double x1 = p.u[h[i]] - p.u[0], y1 = p.v[h[i]] - p.v[0];
        const long double x2 = p.u[h[i + 1]] - p.u[0], y2 = p.v[h[i + 1]] - p.v[0];
        area += x1 * y2 - x2 * y1;
    }
    return static_cast<double>(area / 2);
}

// Every triangle has an area, every edge has at most one triangle on each side
// (so none overlaps a neighbour across an edge), and the areas add up to the
// hull's (so none overlaps any other and no gap is left): summed in long
// double about the first point, to 1e-9 of the hull's area.
void ExpectProperTriangulation(const Pts& p, const Tris& t) {
    std::map<std::pair<int, int>, std::pair<int, int>> sides;  // edge (low, high) -> triangles left, right
    long double area = 0;
    for (const TTriCorners& x : t) {
        const int o = plane::Orient(p.u[x.P1], p.v[x.P1], p.u[x.P2], p.v[x.P2], p.u[x.P3], p.v[x.P3]);
        ASSERT_NE(o, 0) << "a flat triangle";
        const int c[3] = {x.P1, x.P2, x.P3};
        for (int e = 0; e < 3; ++e) {
            int a = c[e], b = c[(e + 1) % 3];
            bool left = o > 0;
            if (a > b) std::swap(a, b), left = !left;
            auto& s = sides[{a, b}];
            (left ? s.first : s.second) += 1;
        }
        const long double x1 = p.u[x.P2] - p.u[x.P1], y1 = p.v[x.P2] - p.v[x.P1];
        const long double x2 = p.u[x.P3] - p.u[x.P1], y2 = p.v[x.P3] - p.v[x.P1];
        area += std::fabs(x1 * y2 - x2 * y1) / 2;
    }
    int bad = 0;
    for (const auto& [e, s] : sides) bad += s.first > 1 || s.second > 1;
    EXPECT_EQ(bad, 0) << "edges with two triangles on one side";
    const double hull = HullArea(p);
    EXPECT_NEAR(static_cast<double>(area), hull, 1e-9 * hull) << t.size() << " triangles";
}

// --- Tests ------------------------------------------------------------------

struct Case {
    const char* name;
    std::function<Pts()> make;
    double radius;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Inputs in general position (or integer grids, whose ties the doubles settle
// exactly): the same list as the implementation before.
class SameAsBefore : public ::testing::TestWithParam<Case> {};

TEST_P(SameAsBefore, TriangleForTriangle) {
    const Case& c = GetParam();
    const Pts p = c.make();
    const Tris before = test::reference::PlanarTriangles(p.u.data(), p.v.data(), p.n(), c.radius);
    const Tris now = New(p, c.radius);
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(now == before) << FirstDifference(now, before);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SameAsBefore,
    ::testing::Values(Case{"random", [] { return Random(6000, 1); }, 0},
                      Case{"random_radius_2_spacings", [] { return Random(6000, 2); }, 2 * 1000 / std::sqrt(6000.0)},
                      Case{"random_radius_6_spacings", [] { return Random(6000, 3); }, 6 * 1000 / std::sqrt(6000.0)},
                      Case{"random_on_threads", [] { return Random(30000, 4); }, 0},
                      Case{"clustered", [] { return Clustered(6000, 5); }, 0},
                      Case{"sparse_rim_and_far_groups", [] { return WithSparseRim(4000, 8); }, 0},
                      Case{"sparse_rim_radius", [] { return WithSparseRim(4000, 9); }, 40},
                      Case{"clustered_radius", [] { return Clustered(6000, 6); }, 3},
                      Case{"grid_rows", [] { return Grid(70, 50, Order::Rows); }, 0},
                      Case{"grid_columns", [] { return Grid(70, 50, Order::Columns); }, 0},
                      Case{"grid_shuffled", [] { return Grid(70, 50, Order::Shuffled); }, 0},
                      Case{"grid_radius_1_5", [] { return Grid(60, 60, Order::Shuffled); }, 1.5},
                      Case{"grid_radius_1", [] { return Grid(40, 40, Order::Rows); }, 1},
                      Case{"grid_half_steps_far_off", [] { return Grid(50, 40, Order::Rows, 0.5, 4096, -8192); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Small inputs, ties included: the plain rule with every decision exact.
class SameAsExactRule : public ::testing::TestWithParam<Case> {};

TEST_P(SameAsExactRule, TriangleForTriangle) {
    const Case& c = GetParam();
    const Pts p = c.make();
    const Tris rule = ExactLiteral(p, c.radius);
    const Tris now = New(p, c.radius);
    EXPECT_TRUE(now == rule) << FirstDifference(now, rule);
}

Pts WithRepeats() {
    Pts p = Random(300, 11, 100);
    for (int k = 0; k < 40; ++k) p.Add(p.u[k * 7], p.v[k * 7]);  // later copies
    Pts q;
    q.Add(p.u[5], p.v[5]);  // an early copy of point 5
    for (int k = 0; k < p.n(); ++k) q.Add(p.u[k], p.v[k]);
    return q;
}

Pts Collinear(int n) {
    Pts p;
    for (int k = 0; k < n; ++k) p.Add(3 * ((k * 37) % n), -2 * ((k * 37) % n));
    return p;
}

Pts CocircularIntegers() {
    // The twelve integer points at distance 5 from (0, 0), shuffled, with the centre and a few outside.
    Pts p;
    const int pts[][2] = {{4, 3}, {0, -5}, {-3, 4}, {5, 0}, {-4, -3}, {3, -4}, {0, 5},
                          {-5, 0}, {3, 4}, {-4, 3}, {4, -3}, {-3, -4}, {0, 0}, {9, 9}, {-8, 7}};
    for (auto& x : pts) p.Add(x[0], x[1]);
    return p;
}

// Points so far apart that their squared distances overflow: never
// candidates, so no triangles; with points that are not finite among them.
Pts Huge() {
    Pts p = Random(60, 41, 2);
    for (int k = 0; k < p.n(); ++k) p.u[k] = (p.u[k] - 1) * 1e200, p.v[k] = (p.v[k] - 1) * 1e200;
    p.Add(std::nan(""), 1), p.Add(INFINITY, 0), p.Add(1, -INFINITY);
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SameAsExactRule,
    ::testing::Values(Case{"random", [] { return Random(400, 21); }, 0},
                      Case{"random_radius", [] { return Random(400, 22); }, 90},
                      Case{"clustered", [] { return Clustered(400, 23); }, 0},
                      Case{"arc_over_points", [] { return ArcOverPoints(60, 300, 24); }, 0},
                      Case{"arc_first", [] {
                           Pts p = ArcOverPoints(80, 0, 25), q = ArcOverPoints(0, 300, 26);
                           for (int k = 0; k < q.n(); ++k) p.Add(q.u[k], q.v[k]);
                           return p;
                       }, 0},
                      Case{"grid_shuffled", [] { return Grid(15, 12, Order::Shuffled); }, 0},
                      Case{"grid_radius", [] { return Grid(15, 12, Order::Columns); }, 1.2},
                      // Cells of four on a circle, their lower corners among the candidates or not.
                      Case{"grid_shuffled_radius_1_2", [] { return Grid(15, 12, Order::Shuffled); }, 1.2},
                      Case{"grid_shuffled_radius_1_5", [] { return Grid(15, 12, Order::Shuffled); }, 1.5},
                      Case{"survey_grid", [] { return Grid(14, 14, Order::Rows, 0.1, 500000.1, 7000000.1); }, 0},
                      Case{"survey_grid_radius", [] { return Grid(14, 14, Order::Rows, 0.1, 500000.1, 7000000.1); }, 0.25},
                      Case{"rotated_grid", [] { return Rotated(14, 14, 0.1); }, 0},
                      Case{"circle", [] { return Circle(150); }, 0},
                      Case{"circle_radius", [] { return Circle(150); }, 30},
                      Case{"cocircular_integers", CocircularIntegers, 0},
                      Case{"cocircular_integers_radius", CocircularIntegers, 6},
                      Case{"repeats", WithRepeats, 0},
                      Case{"repeats_radius", WithRepeats, 15},
                      Case{"repeats_wide_radius", WithRepeats, 30},
                      Case{"collinear", [] { return Collinear(60); }, 0},
                      Case{"huge_and_not_finite", Huge, 0},
                      Case{"tiny", [] {
                           Pts p = Random(80, 43, 1);
                           for (int k = 0; k < p.n(); ++k) p.u[k] *= 1e-150, p.v[k] *= 1e-150;
                           return p;
                       }, 0},
                      Case{"not_finite_among_random", [] {
                           Pts p = Random(200, 42, 100);
                           p.u[17] = std::nan(""), p.v[50] = INFINITY, p.u[120] = -INFINITY;
                           return p;
                       }, 0},
                      Case{"collinear_and_one_off", [] {
                           Pts p = Collinear(40);
                           p.Add(1, 5);
                           return p;
                       }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the doubles could not tell which side of a circle a point lies, the
// old rule made both diagonals of a cell (and around a circle, fans of
// triangles over each other). Now each cell is fanned once.
class ProperTriangulation : public ::testing::TestWithParam<Case> {};

TEST_P(ProperTriangulation, NoOverlapAndTheHullCovered) {
    const Pts p = GetParam().make();
    ExpectProperTriangulation(p, New(p, GetParam().radius));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ProperTriangulation,
    ::testing::Values(Case{"survey_grid", [] { return Grid(60, 50, Order::Rows, 0.1, 500000.1, 7000000.1); }, 0},
                      Case{"survey_grid_shuffled", [] { return Grid(60, 50, Order::Shuffled, 0.1, 500000.1, 7000000.1); }, 0},
                      Case{"rotated_grid", [] { return Rotated(60, 50, 0.01); }, 0},
                      Case{"circle", [] { return Circle(2000); }, 0},
                      Case{"cocircular_integers", CocircularIntegers, 0},
                      Case{"grid", [] { return Grid(40, 30, Order::Shuffled); }, 0},
                      Case{"random", [] { return Random(3000, 31); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanarTriangles, CocircularCellIsFannedFromItsLowestPoint) {
    // A square listed with its lowest-numbered corner at the top right: both
    // triangles share the diagonal from that corner, once.
    Pts p;
    p.Add(1, 1), p.Add(0, 0), p.Add(1, 0), p.Add(0, 1);
    Tris t = New(p, 0);
    OrientTriangles(p.u.data(), p.v.data(), t);
    const Tris want{{0, 1, 2}, {0, 3, 1}};
    EXPECT_TRUE(t == want);
}

TEST(PlanarTriangles, RepeatedPlaceMakesNoTriangleFromTheLaterCopy) {
    // Point 4 repeats point 0: it is a candidate on every circle through 0.
    Pts p;
    p.Add(0, 0), p.Add(4, 0), p.Add(0, 3), p.Add(5, 4), p.Add(0, 0);
    EXPECT_TRUE(New(p, 0) == ExactLiteral(p, 0));
}

}  // namespace
}  // namespace zt
