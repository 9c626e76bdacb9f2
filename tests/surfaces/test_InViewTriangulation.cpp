// The in-view insertion against the plain rule (small layouts) and against the
// insertion it replaced (layouts too large for the plain rule): the same
// triangles, in the same order, with the same corner order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "surfaces/InViewTriangulation.h"
#include "surfaces/LiteralPointTriangulation.h"
#include "surfaces/PointTriangulation.h"
#include "surfaces/ReferenceInViewTriangulation.h"

namespace zt {
namespace {

using Tris = std::vector<TTriCorners>;

struct Pts {
    std::vector<double> x, y;
    void Add(double a, double b) { x.push_back(a), y.push_back(b); }
    int n() const { return static_cast<int>(x.size()); }
};

Tris Fast(const Pts& p) { return WindowTriangles(p.x.data(), p.y.data(), p.n()); }
Tris Fast(const Pts& p, bool& circleSearch) { return WindowTriangles(p.x.data(), p.y.data(), p.n(), circleSearch); }
Tris Reference(const Pts& p) { return test::reference::ReferenceWindowTriangles(p.x.data(), p.y.data(), p.n()); }

// The first place where two lists differ, for the failure message.
std::string FirstDifference(const Tris& a, const Tris& b) {
    const size_t m = std::min(a.size(), b.size());
    for (size_t k = 0; k < m; ++k)
        if (!(a[k] == b[k]))
            return "at " + std::to_string(k) + ": (" + std::to_string(a[k].P1) + "," + std::to_string(a[k].P2) + "," +
                   std::to_string(a[k].P3) + ") vs (" + std::to_string(b[k].P1) + "," + std::to_string(b[k].P2) +
                   "," + std::to_string(b[k].P3) + ")";
    return a.size() == b.size() ? "none" : "sizes " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
}

// A side x side grid of the given spacing from (x0, y0); order 0: rows
// (x fastest), 1: columns (y fastest), 2: shuffled.
Pts Grid(int side, double x0, double y0, double step, int order, std::mt19937& rng) {
    std::vector<int> ids(side * side);
    for (int k = 0; k < side * side; ++k) ids[k] = k;
    if (order == 2) std::shuffle(ids.begin(), ids.end(), rng);
    Pts p;
    for (int k : ids) {
        const int a = k % side, b = k / side;
        if (order == 1)
            p.Add(x0 + step * b, y0 + step * a);
        else
            p.Add(x0 + step * a, y0 + step * b);
    }
    return p;
}

Pts Layout(const std::string& kind, int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> d(0, 1000);
    const int side = std::max(2, static_cast<int>(std::sqrt(double(n))));
    Pts p;
    if (kind == "random") {
        for (int i = 0; i < n; ++i) p.Add(d(rng), d(rng));
    } else if (kind == "clustered") {
        // Tight clumps far apart: long thin triangles between them.
        std::normal_distribution<double> g(0, 2);
        for (int i = 0; i < n; ++i) {
            const int c = static_cast<int>(rng() % 9);
            p.Add(300 * (c % 3) + g(rng), 200 * (c / 3) + g(rng));
        }
    } else if (kind == "rowgrid") {
        p = Grid(side, 0, 0, 1, 0, rng);
    } else if (kind == "widerows") {
        // Two long rows in row order: each point of the second row lies in
        // the circles of hundreds of thin triangles at once.
        const int width = std::max(2, n / 2);
        for (int i = 0; i < 2 * width; ++i) p.Add(i % width, i / width);
    } else if (kind == "columngrid") {
        p = Grid(side, 0, 0, 1, 1, rng);
    } else if (kind == "shuffledgrid") {
        p = Grid(side, 0, 0, 10, 2, rng);
    } else if (kind == "surveygrid") {
        // A 0.1 grid of survey coordinates in row order: the rows are on one
        // line only up to rounding, which gives near-flat triangles.
        p = Grid(side, 512345.1, 7012345.3, 0.1, 0, rng);
    } else if (kind == "shuffledsurveygrid") {
        p = Grid(side, 512345.1, 7012345.3, 0.1, 2, rng);
    } else if (kind == "collinear") {
        // Every point on one slanted line, in no order.
        for (int i = 0; i < n; ++i) {
            const double t = std::floor(d(rng));
            p.Add(3 * t + 1, 2 * t - 5);
        }
    } else if (kind == "nearlycollinear") {
        // A line of points and a few beside it.
        for (int i = 0; i < n; ++i) {
            if (i % 50 == 7)
                p.Add(d(rng), d(rng));
            else
                p.Add(i * 0.5, i * 0.25);
        }
    } else if (kind == "cocircular") {
        // Points of a few concentric circles, each many points on one circle.
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * (i % 97) / 97.0;
            const double r = 100.0 * (1 + i / 97);
            p.Add(r * std::cos(a), r * std::sin(a));
        }
    } else if (kind == "duplicates") {
        // Rounded points with every fifth repeating an earlier one exactly.
        for (int i = 0; i < n; ++i) {
            if (i > 10 && i % 5 == 0) {
                const int k = std::uniform_int_distribution<int>(0, i - 1)(rng);
                p.Add(p.x[k], p.y[k]);
            } else {
                p.Add(std::round(d(rng)), std::round(d(rng)));
            }
        }
    } else if (kind == "coarse") {
        // Few distinct values: many exact repeats and co-circular groups.
        std::uniform_int_distribution<int> q(0, 25);
        for (int i = 0; i < n; ++i) p.Add(1e5 + 0.5 * q(rng), 0.25 * q(rng));
    } else if (kind == "nonfinite") {
        // Points without a window position (not a number), among ordinary
        // ones: they lie in no circle and stay out of every triangle.
        const double nan = std::nan("");
        for (int i = 0; i < n; ++i) {
            if (i % 37 == 5)
                p.Add(i % 2 ? nan : d(rng), i % 2 ? d(rng) : nan);
            else
                p.Add(d(rng), d(rng));
        }
    }
    return p;
}

struct InViewCase {
    const char* kind;
    int literalPoints;    // compared with the plain rule
    int referencePoints;  // compared with the replaced insertion
    bool none = false;    // no triangle at all (every point on one line)
    bool ties = false;    // exact ties send the insertion to the search through the circles' boxes
};

class InViewLayouts : public ::testing::TestWithParam<InViewCase> {};

// The plain rule is quadratic and the replaced insertion slow on row-order
// grids; under the address sanitizer both are a lot slower, so the layouts
// are smaller there.
#ifdef __SANITIZE_ADDRESS__
constexpr int kDivisor = 4;
#else
constexpr int kDivisor = 1;
#endif

TEST_P(InViewLayouts, MatchThePlainRuleTriangleForTriangle) {
    const InViewCase& c = GetParam();
    const Pts p = Layout(c.kind, std::max(4, c.literalPoints / kDivisor), 21);
    const Tris fast = Fast(p);
    const Tris lit = test::LiteralWindow(p.x, p.y);
    EXPECT_TRUE(fast == lit) << FirstDifference(fast, lit);
    EXPECT_EQ(fast.empty(), c.none) << fast.size();
}

TEST_P(InViewLayouts, MatchTheReplacedInsertionTriangleForTriangle) {
    const InViewCase& c = GetParam();
    for (unsigned seed : {5u, 6u}) {
        const Pts p = Layout(c.kind, std::max(4, c.referencePoints / kDivisor), seed);
        bool circleSearch = !c.ties;
        const Tris fast = Fast(p, circleSearch);
        const Tris ref = Reference(p);
        EXPECT_TRUE(fast == ref) << "seed " << seed << ", " << FirstDifference(fast, ref);
        // Layouts with ties take the other search (so it is compared here
        // too), the others never: a fault in the neighbour links would show
        // as a rim that is not one loop, which the other search then hides.
        EXPECT_EQ(circleSearch, c.ties) << "seed " << seed;
        EXPECT_EQ(fast.empty(), c.none) << fast.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, InViewLayouts,
    ::testing::Values(InViewCase{"random", 1500, 60000}, InViewCase{"clustered", 1200, 40000},
                      InViewCase{"rowgrid", 900, 40000}, InViewCase{"columngrid", 900, 40000},
                      InViewCase{"widerows", 1200, 40000},
                      InViewCase{"shuffledgrid", 900, 40000}, InViewCase{"surveygrid", 900, 22500},
                      InViewCase{"shuffledsurveygrid", 900, 10000, false, true}, InViewCase{"collinear", 300, 3000, true, true},
                      InViewCase{"nearlycollinear", 600, 6000}, InViewCase{"cocircular", 388, 1940, false, true},
                      InViewCase{"duplicates", 1200, 5000, false, true}, InViewCase{"coarse", 800, 3000, false, true},
                      InViewCase{"nonfinite", 800, 20000}),
    [](const auto& info) { return std::string(info.param.kind); });

// Small cases whose triangles are known, the corner order included.
TEST(WindowTriangles, SmallCasesGiveExactlyTheseTriangles) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;
        Tris triangles;
    } cases[] = {
        {"two points", {{0, 0}, {1, 0}}, {}},
        {"three in point order", {{0, 0}, {0, 1}, {1, 0}}, {{0, 1, 2}}},
        {"three on a line", {{0, 0}, {1, 1}, {3, 3}}, {}},
        {"a square: the point on the circle breaks nothing", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 0, 2}, {2, 0, 3}}},
        {"square and centre", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, {{1, 0, 4}, {2, 1, 4}, {0, 3, 4}, {3, 2, 4}}},
        // Through the super-triangle (four points), the corners come in the
        // rim's order; the repeat lies on every circle through its twin.
        {"a repeated point adds nothing", {{0, 0}, {2, 0}, {1, 2}, {2, 0}}, {{1, 0, 2}}},
    };
    for (const Case& c : cases) {
        Pts p;
        for (auto [a, b] : c.points) p.Add(a, b);
        EXPECT_TRUE(Fast(p) == c.triangles) << c.name << ": " << FirstDifference(Fast(p), c.triangles);
        EXPECT_TRUE(test::LiteralWindow(p.x, p.y) == c.triangles) << c.name;
    }
}

}  // namespace
}  // namespace zt
