// Triangulating points in a plane and in the window: exact triangle lists of
// small cases, and the fast versions against the plain rules on larger layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "surfaces/PointTriangulation.h"
#include "surfaces/LiteralPointTriangulation.h"

namespace zt {
namespace {

using Tris = std::vector<TTriCorners>;

std::string Show(const Tris& t) {
    std::string s;
    for (const auto& x : t)
        s += "(" + std::to_string(x.P1) + "," + std::to_string(x.P2) + "," + std::to_string(x.P3) + ")";
    return s;
}

struct Pts {
    std::vector<double> u, v;
    void Add(double a, double b) { u.push_back(a), v.push_back(b); }
    int n() const { return static_cast<int>(u.size()); }
};

Tris Planar(const Pts& p, double radius = 0) {
    Tris t = PlanarTriangles(p.u.data(), p.v.data(), p.n(), radius);
    OrientTriangles(p.u.data(), p.v.data(), t);
    return t;
}

Tris Window(const Pts& p) { return WindowTriangles(p.u.data(), p.v.data(), p.n()); }

TEST(PlanarSector, FollowsTheTableRowByRow) {
    struct Case {
        double du, dv;
        int sector;
    } cases[] = {{2, 1, 0}, {1, 1, 1}, {0, 0, 1}, {0, 3, 1}, {-1, 2, 2}, {-2, 2, 2}, {-3, 2, 3}, {-3, 0, 3},
                 {-2, -1, 4}, {-1, -1, 4}, {-1, -2, 5}, {0, -2, 6}, {2, -2, 6}, {3, -2, 7}};
    for (const Case& c : cases) EXPECT_EQ(PlanarSector(c.du, c.dv), c.sector) << c.du << "," << c.dv;
}

struct SmallCase {
    const char* name;
    std::vector<std::pair<double, double>> points;
    Tris planar;  // oriented counter-clockwise
    Tris window;
};

class SmallTriangulations : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallTriangulations, GiveExactlyTheseTriangles) {
    const SmallCase& c = GetParam();
    Pts p;
    for (auto [a, b] : c.points) p.Add(a, b);
    EXPECT_EQ(Show(Planar(p)), Show(c.planar));
    EXPECT_EQ(Show(Window(p)), Show(c.window));
    // And the plain rules agree.
    Tris lit = test::LiteralPlanar(p.u, p.v, 0);
    OrientTriangles(p.u.data(), p.v.data(), lit);
    EXPECT_EQ(Show(lit), Show(c.planar));
    EXPECT_EQ(Show(test::LiteralWindow(p.u, p.v)), Show(c.window));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallTriangulations,
    ::testing::Values(
        SmallCase{"TwoPoints", {{0, 0}, {1, 0}}, {}, {}},
        // Three points: one triangle, made counter-clockwise in the plane, kept
        // in point order in the window.
        SmallCase{"ThreeClockwise", {{0, 0}, {0, 1}, {1, 0}}, {{0, 2, 1}}, {{0, 1, 2}}},
        SmallCase{"ThreeOnALine", {{0, 0}, {1, 1}, {3, 3}}, {}, {}},
        SmallCase{"FourOnALine", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}, {}},
        // A square: four points on one circle; the plane's diagonal runs
        // through the lowest-numbered point.
        SmallCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 1, 2}, {0, 2, 3}}, {{1, 0, 2}, {2, 0, 3}}},
        SmallCase{"SquareOtherOrder", {{1, 1}, {0, 0}, {1, 0}, {0, 1}}, {{0, 1, 2}, {0, 3, 1}}, {{1, 0, 2}, {0, 1, 3}}},
        SmallCase{"SquareWithCentre",
                  {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}},
                  {{0, 1, 4}, {0, 4, 3}, {1, 2, 4}, {2, 3, 4}},
                  {{1, 0, 4}, {2, 1, 4}, {0, 3, 4}, {3, 2, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanarTriangles, ARadiusKeepsLonePointsOutOfEveryTriangle) {
    Pts p;
    p.Add(0, 0), p.Add(1, 0), p.Add(0, 1), p.Add(1, 1), p.Add(50, 50);
    for (const auto& t : Planar(p, 5)) {
        EXPECT_NE(t.P1, 4);
        EXPECT_NE(t.P2, 4);
        EXPECT_NE(t.P3, 4);
    }
    bool lone = false;
    for (const auto& t : Planar(p, 0)) lone |= t.P1 == 4 || t.P2 == 4 || t.P3 == 4;
    EXPECT_TRUE(lone) << "without a radius the far point joins the surface";
    // A radius of 0 or less is no limit.
    EXPECT_EQ(Show(Planar(p, -5)), Show(Planar(p, 0)));
}

TEST(PlanarTriangles, OrientationMakesEveryTriangleCounterClockwise) {
    Pts p;
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> d(0, 100);
    for (int i = 0; i < 200; ++i) p.Add(d(rng), d(rng));
    for (const auto& t : Planar(p)) {
        const double turn = (p.u[t.P2] - p.u[t.P1]) * (p.v[t.P3] - p.v[t.P1]) -
                            (p.u[t.P3] - p.u[t.P1]) * (p.v[t.P2] - p.v[t.P1]);
        EXPECT_GT(turn, 0);
    }
}

// Layouts on which the fast versions must give the plain rules' output.
Pts Layout(const std::string& kind, int n, unsigned seed) {
    Pts p;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> d(0, 1000);
    if (kind == "random") {
        for (int i = 0; i < n; ++i) p.Add(d(rng), d(rng));
    } else if (kind == "grid") {
        const int side = static_cast<int>(std::sqrt(n));
        std::vector<int> order(side * side);
        for (int i = 0; i < side * side; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (int k : order) p.Add(k % side * 10.0, k / side * 10.0);
    } else if (kind == "rowgrid") {
        const int side = static_cast<int>(std::sqrt(n));
        for (int i = 0; i < side * side; ++i) p.Add(i % side, i / side);
    } else if (kind == "sortedx") {
        std::vector<std::pair<double, double>> q(n);
        for (auto& x : q) x = {d(rng), d(rng)};
        std::sort(q.begin(), q.end());
        for (auto [a, b] : q) p.Add(a, b);
    } else if (kind == "clustered") {
        std::normal_distribution<double> g(0, 3);
        for (int i = 0; i < n; ++i) {
            const int c = i % 7;
            p.Add(100 * c + g(rng), 50 * (c % 3) + g(rng));
        }
    } else if (kind == "duplicates") {
        for (int i = 0; i < n; ++i) {
            if (i > 10 && i % 5 == 0) {
                const int k = std::uniform_int_distribution<int>(0, i - 1)(rng);
                p.Add(p.u[k], p.v[k]);
            } else {
                p.Add(std::round(d(rng)), std::round(d(rng)));
            }
        }
    } else if (kind == "offset") {
        // Survey coordinates: large values with decimals, so differences round.
        for (int i = 0; i < n; ++i) p.Add(512345.678 + d(rng), 7012345.678 + d(rng));
    } else if (kind == "decimalgrid") {
        // A 0.1 grid far from the origin: its rows are on one line only up to
        // rounding, which gives near-flat triangles with huge circles.
        const int side = static_cast<int>(std::sqrt(n));
        std::vector<int> order(side * side);
        for (int i = 0; i < side * side; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (int k : order) p.Add(500000.1 + 0.1 * (k % side), 7000000.3 + 0.1 * (k / side));
    } else if (kind == "coarse") {
        // Few distinct values: many exact repeats and cocircular groups.
        std::uniform_int_distribution<int> q(0, 30);
        for (int i = 0; i < n; ++i) p.Add(1e5 + 0.5 * q(rng), 0.25 * q(rng));
    } else if (kind == "circle") {
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n;
            p.Add(100 * std::cos(a), 100 * std::sin(a));
        }
    }
    return p;
}

struct LayoutCase {
    const char* kind;
    int n;
    double radius;
};

class AgainstPlainRules : public ::testing::TestWithParam<LayoutCase> {};

// The plain rules are slow (cubic in the candidates, quadratic in the
// triangles); under the address sanitizer the layouts are halved.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSizeDivisor = 2;
#else
constexpr int kSizeDivisor = 1;
#endif

TEST_P(AgainstPlainRules, PlanarIsTriangleForTriangleTheSame) {
    const LayoutCase& c = GetParam();
    const Pts p = Layout(c.kind, c.n / kSizeDivisor, 11);
    const Tris fast = PlanarTriangles(p.u.data(), p.v.data(), p.n(), c.radius);
    const Tris exact = test::LiteralPlanarExact(p.u, p.v, c.radius);
    ASSERT_EQ(fast.size(), exact.size());
    EXPECT_TRUE(fast == exact);
    EXPECT_GT(fast.size(), 0u);
    // Where no fourth point lies within rounding of a circle, the rule in
    // doubles agrees; on the layouts with repeats, points on one circle or
    // rows on one line up to rounding, the doubles decide ties by rounding.
    const std::string kind = c.kind;
    if (kind != "duplicates" && kind != "circle" && kind != "decimalgrid" && kind != "coarse") {
        EXPECT_TRUE(fast == test::LiteralPlanar(p.u, p.v, c.radius));
    }
}

TEST_P(AgainstPlainRules, WindowIsTriangleForTriangleTheSame) {
    const LayoutCase& c = GetParam();
    // Points on one circle make every triangle's circle the same: a list
    // that grows with the square of the points, so fewer of them.
    const std::string kind = c.kind;
    const int scale = kind == "circle" ? 1 : kind == "duplicates" ? 2 : 4;
    const Pts p = Layout(c.kind, scale * c.n / kSizeDivisor, 12);
    const Tris fast = WindowTriangles(p.u.data(), p.v.data(), p.n());
    const Tris lit = test::LiteralWindow(p.u, p.v);
    ASSERT_EQ(fast.size(), lit.size());
    EXPECT_TRUE(fast == lit);
    EXPECT_GT(fast.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AgainstPlainRules,
                         ::testing::Values(LayoutCase{"random", 400, 0}, LayoutCase{"random", 600, 60},
                                           LayoutCase{"grid", 324, 0}, LayoutCase{"rowgrid", 324, 0},
                                           LayoutCase{"sortedx", 400, 0}, LayoutCase{"clustered", 200, 0},
                                           LayoutCase{"duplicates", 400, 0}, LayoutCase{"circle", 100, 0},
                                           LayoutCase{"offset", 400, 0}, LayoutCase{"decimalgrid", 400, 0},
                                           LayoutCase{"coarse", 400, 0}, LayoutCase{"coarse", 400, 2}),
                         [](const auto& info) {
                             return std::string(info.param.kind) + (info.param.radius > 0 ? "Radius" : "");
                         });

TEST(MarkRepeatedPoints, KeepsTheFirstOfEachGroupAsThePairScanDoes) {
    const double nan = std::nan("");
    const std::vector<double> u{1, 1, 0.0, -0.0, 2, 2, nan, nan, 3};
    const std::vector<double> v{5, 5, 1, 1, 7, 7, 1, 1, 4};
    const std::vector<double> w{0, 9, 0, 0, 1, 1, 0, 0, 4};
    EXPECT_EQ(MarkRepeatedPoints(u.data(), v.data(), nullptr, 9), (std::vector<uint8_t>{0, 1, 0, 1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(MarkRepeatedPoints(u.data(), v.data(), w.data(), 9), (std::vector<uint8_t>{0, 0, 0, 1, 0, 1, 0, 0, 0}));

    // Against the scan over every pair on points with many repeats.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> d(0, 20);
    std::vector<double> a(2000), b(2000);
    for (int i = 0; i < 2000; ++i) a[i] = d(rng), b[i] = d(rng);
    std::vector<uint8_t> scan(2000, 0);
    for (int i = 0; i < 1999; ++i) {
        if (scan[i]) continue;
        for (int j = i + 1; j < 2000; ++j)
            if (!scan[j] && a[j] == a[i] && b[j] == b[i]) scan[j] = 1;
    }
    EXPECT_EQ(MarkRepeatedPoints(a.data(), b.data(), nullptr, 2000), scan);
}

}  // namespace
}  // namespace zt
