// Point in polygon, clipping to a polygon and the elevation look-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "surfaces/CXTriangulation.h"
#include "surfaces/TriangulationFixture.h"

namespace zt {
namespace {

using Poly = std::vector<TCXVector3D>;

// Tests three related queries on a surface: whether a point lies in a polygon, the height of the
// surface at a point, and the part of the surface inside a polygon. The first two take the two
// working axes by number, the clip takes the axis it looks along. Known cases come first, then
// comparisons with a second method: the elevation index against a plain walk over the triangles,
// and clipped areas against a separate half-plane cut. Surfaces are planes or simple sheets, so
// right heights follow from a formula.
Poly XY(std::initializer_list<std::pair<double, double>> pts, double z = 0) {
    Poly p;
    for (auto [x, y] : pts) p.push_back({x, y, z});
    return p;
}

TEST(PointInPolygon, Cases) {
    struct Case {
        const char* what;
        Poly polygon;
        TCXVector3D point;
        bool inside;
    };
    // The test counts crossings of a ray towards +x, and an odd count means inside. In the first
    // case the ray meets vertex (1, 0), where two edges join from the same side. They must count
    // both or not at all; leaving out the closing edge would give one crossing and call the point
    // inside. The same outline started elsewhere must agree, as must either direction of travel.
    const Case cases[] = {
        {"first vertex on the ray: the closing edge still counts", XY({{1, 0}, {2, 1}, {3, 0.5}}), {0, 0, 0}, false},
        {"same outline started elsewhere", XY({{2, 1}, {3, 0.5}, {1, 0}}), {0, 0, 0}, false},
        {"square, centre", XY({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {2, 2, 0}, true},
        {"square clockwise, centre", XY({{0, 0}, {0, 4}, {4, 4}, {4, 0}}), {2, 2, 0}, true},
        {"right of every vertex", XY({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {4.5, 2, 0}, false},
        {"left of the square", XY({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), {-1, 2, 0}, false},
        {"ray through a vertex, edges on both sides", XY({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}), {0, 0, 0}, true},
        {"ray through the first vertex, edges on both sides", XY({{1, 0}, {0, 1}, {-1, 0}, {0, -1}}), {0, 0, 0}, true},
        {"ray touches a vertex, edges on one side", XY({{2, 0}, {3, 1}, {1, 1}}), {0, 0, 0}, false},
        {"ray along an edge from outside", XY({{1, 0}, {3, 0}, {2, 2}}), {0, 0, 0}, false},
        {"ray along an edge from inside", XY({{-1, -1}, {1, 0}, {3, 0}, {3, 2}, {-1, 2}}), {0, 0, 0}, true},
        {"concave notch", XY({{0, 0}, {6, 0}, {6, 6}, {3, 2}, {0, 6}}), {3, 4, 0}, false},
        {"concave arm", XY({{0, 0}, {6, 0}, {6, 6}, {3, 2}, {0, 6}}), {5, 4, 0}, true},
        {"every vertex on the ray", XY({{1, 0}, {2, 0}, {3, 0}}), {0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCXTriangulation::PointInPolygon(c.polygon.data(), int(c.polygon.size()), c.point, 0, 1), c.inside)
            << c.what;
    // Another working plane: (X, Z).
    Poly xz = {{0, 9, 0}, {4, 9, 0}, {4, 9, 4}, {0, 9, 4}};
    // The y values 9 and -50 lie off the working plane and must play no part.
    EXPECT_TRUE(TCXTriangulation::PointInPolygon(xz.data(), 4, {1, -50, 1}, 0, 2));
    EXPECT_FALSE(TCXTriangulation::PointInPolygon(xz.data(), 4, {1, -50, 5}, 0, 2));
}

// A sloping plane z = x + 2y over [0,10]^2 in 4 x 4 cells.
double Plane(double x, double y) { return x + 2 * y; }

// 4 cells of 2.5 make the side of 10 that the area check below relies on.
void Grid(TCXTriangulation& t) { test::AddGrid(t, 4, 2.5, Plane); }

TEST(ElevationAtPoint, Cases) {
    TCXTriangulation t;
    // A triangle with no area comes first: it is passed over.
    t.AddPointXYZ({0, 0, 0});
    // This point lies on the diagonal of the square, so the flat triangle is met by the (5, 5)
    // query before the real ones and must not end the search or divide by its zero area.
    t.AddPointXYZ({5, 5, 5});
    t.AddPointXYZ({10, 10, 10});
    t.AddTriangle(0, 1, 2);
    test::AddUnitSquare(t, 0, 0, 10);  // z = x + y; triangles 1 and 2
    struct Case {
        const char* what;
        TCXVector3D p;
        bool found;
        double z;
    };
    // The z of -99 in a query is input to be ignored. Edge points belong by a one-sided rule, so
    // the corners differ: (10, 0) is found but (10, 10) is not.
    const Case cases[] = {
        {"inside the first square triangle", {6, 2, -99}, true, 8},
        {"inside the second", {2, 6, -99}, true, 8},
        {"on the shared diagonal", {5, 5, 0}, true, 10},
        {"a lower corner", {10, 0, 0}, true, 10},
        {"the corner at the largest x on the ray", {10, 10, 0}, false, 0},
        {"outside to the left", {-1, 5, 0}, false, 0},
        {"right of every point", {10.5, 5, 0}, false, 0},
        {"below", {5, -0.1, 0}, false, 0},
        {"not a number", {NAN, 5, 0}, false, 0},
    };
    for (const Case& c : cases) {
        TCXVector3D out[2] = {{7, 7, 7}, {7, 7, 7}};
        // Starting at 1 shows that a result is appended at out[count] and the count then raised. A
        // miss must leave both the array and the count untouched.
        int count = 1;
        ASSERT_EQ(t.ElevationAtPoint(c.p, out, &count, 0, 1), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(count, 2) << c.what;
            EXPECT_DOUBLE_EQ(out[1].z, c.z) << c.what;
            EXPECT_DOUBLE_EQ(out[1].x, c.p.x) << c.what;
            EXPECT_DOUBLE_EQ(out[1].y, c.p.y) << c.what;
        } else {
            EXPECT_EQ(count, 1) << c.what;
            EXPECT_EQ(out[1].x, 7) << c.what;
        }
    }
    // The look-up follows edits of the surface.
    t.PointAt(4)->Z = 100;  // corner (10, 0) of the square
    TCXVector3D out;
    int count = 0;
    ASSERT_TRUE(t.ElevationAtPoint({10, 0, 0}, &out, &count, 0, 1));
    EXPECT_EQ(out.z, 100);
}

TEST(ElevationAtPoint, OtherPlaneAndHiddenTriangles) {
    TCXTriangulation t;
    // A vertical wall y = 2x + 1 over x in [0, 4], z in [0, 4].
    const int a = t.AddPointXYZ({0, 1, 0}), b = t.AddPointXYZ({4, 9, 0}), c = t.AddPointXYZ({4, 9, 4}),
              d = t.AddPointXYZ({0, 1, 4});
    // In (x, z) the query (3, 1) lies below the diagonal, so this hidden triangle is the one that
    // holds it; the visible one covers z above x. The answer y = 2 * 3 + 1 = 7 can therefore come
    // only from the hidden triangle.
    TCXTriangulationIndices hidden;
    hidden.Flags = kTriangleHidden;
    hidden.P1 = a;
    hidden.P2 = b;
    hidden.P3 = c;
    t.AddTriangle(hidden);
    t.AddTriangle(a, c, d);
    TCXVector3D out;
    int count = 0;
    ASSERT_TRUE(t.ElevationAtPoint({3, 0, 1}, &out, &count, 0, 2));  // hidden ones take part
    EXPECT_DOUBLE_EQ(out.y, 7);
    EXPECT_DOUBLE_EQ(out.z, 1);
}

// The same triangle as the walk, for points inside, on edges, on vertices,
// outside, on a surface whose triangles overlap.
TEST(ElevationAtPoint, IndexAnswersAsTheWalk) {
    TCXTriangulation t;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    test::AddGrid(t, 30, 1.0, [](double x, double y) { return std::sin(x) + y; });
    // Moving every third point by at most 0.4 in cells of side 1 gives uneven triangles that do
    // not line up with a regular index.
    for (int i = 0; i < t.GetNumPoints(); i += 3) {
        t.PointAt(i)->X += jitter(rng);
        t.PointAt(i)->Y += jitter(rng);
    }
    // A second, coarser sheet lying over the first.
    test::AddGrid(t, 3, 10.0, [](double, double) { return 50.0; });
    t.AddTriangle(0, 0, 0);  // degenerate

    std::vector<TCXVector3D> queries;
    // The range runs 2 past the surface on all sides, so misses are compared as well as hits.
    std::uniform_real_distribution<double> coord(-2, 32);
    for (int i = 0; i < 3000; ++i) queries.push_back({coord(rng), coord(rng), 0});
    // Points exactly on vertices, and the midpoints below, are where a one-sided edge rule can
    // part ways between two methods.
    for (int i = 0; i < t.GetNumPoints(); i += 7) queries.push_back(t.Points()[size_t(i)].Position());
    for (int i = 0; i + 1 < t.GetNumPoints(); i += 5) {
        const TCXVector3D p = t.Points()[size_t(i)].Position(), q = t.Points()[size_t(i + 1)].Position();
        queries.push_back({(p.x + q.x) / 2, (p.y + q.y) / 2, 0});
    }
    for (int axes = 0; axes < 2; ++axes) {
        // The second pass swaps the axes, so an index built for one pair must not answer for the
        // other.
        const int u = axes == 0 ? 0 : 1, v = axes == 0 ? 1 : 0;
        int found = 0;
        for (const TCXVector3D& q : queries) {
            TCXVector3D a{1, 2, 3}, b{1, 2, 3};
            int na = 0, nb = 0;
            const bool fa = t.ElevationAtPoint(q, &a, &na, u, v);
            const bool fb = t.ElevationAtPointByWalk(q, &b, &nb, u, v);
            ASSERT_EQ(fa, fb) << q.x << " " << q.y;
            ASSERT_EQ(na, nb);
            // Both start from the same values, so this also holds after a miss if neither method
            // wrote anything.
            ASSERT_TRUE(a == b) << q.x << " " << q.y;
            found += fa;
        }
        // Guards against a run in which both methods agree by finding nothing.
        EXPECT_GT(found, 1000);
    }
}

// Corners near the limits of the doubles make the surface wider than a double
// holds; the index must still answer as the walk.
TEST(ElevationAtPoint, SurfaceWiderThanTheDoubles) {
    TCXTriangulation t;
    test::AddGrid(t, 10, 1.0, [](double x, double y) { return x - y; });
    // The width 1.5e308 - (-1.5e308) = 3e308 is past the largest double, about 1.8e308, and
    // becomes infinity. Cell sizes or cell numbers worked out from it would be useless.
    const int a = t.AddPointXYZ({-1.5e308, -1.5e308, 0});
    const int b = t.AddPointXYZ({1.5e308, -1.5e308, 0});
    const int c = t.AddPointXYZ({0, 1.5e308, 0});
    t.AddTriangle(a, b, c);
    int found = 0;
    for (int axes = 0; axes < 2; ++axes) {
        const int u = axes == 0 ? 0 : 1, v = axes == 0 ? 1 : 0;
        for (double y = -2; y <= 12; y += 0.7)
            for (double x = -2; x <= 12; x += 0.7) {
                TCXVector3D ra{1, 2, 3}, rb{1, 2, 3};
                int na = 0, nb = 0;
                const bool fa = t.ElevationAtPoint({x, y, 0}, &ra, &na, u, v);
                ASSERT_EQ(fa, t.ElevationAtPointByWalk({x, y, 0}, &rb, &nb, u, v)) << x << " " << y;
                ASSERT_EQ(na, nb);
                // On the wide triangle the interpolation overflows: the same bits, NaN or not.
                ASSERT_EQ(0, std::memcmp(&ra, &rb, sizeof ra)) << x << " " << y;
                found += fa;
            }
    }
    EXPECT_GT(found, 200);
}

// --- Clipping ---

double Area2D(const std::vector<std::pair<double, double>>& p) {
    // The shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one.
    // The modulo closes the outline, so the first point is not repeated at the end. For the unit
    // square the terms are 0, 1, 1 and 0, and half their sum is 1.
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& [x0, y0] = p[i];
        const auto& [x1, y1] = p[(i + 1) % p.size()];
        a += x0 * y1 - x1 * y0;
    }
    return a / 2;
}

// Independent oracle: the square [0,10]^2 cut by each edge of a convex polygon in turn.
double AreaOfSquareInside(const Poly& polygon) {
    // Each polygon edge cuts away what lies to its right, and what survives all cuts is the common
    // part. This holds for convex polygons only, so new cases must stay convex.
    std::vector<std::pair<double, double>> shape = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<std::pair<double, double>> poly;
    for (const auto& v : polygon) poly.push_back({v.x, v.y});
    // The cut keeps the left side, which is the inside only when the outline runs
    // counter-clockwise.
    if (Area2D(poly) < 0) std::reverse(poly.begin(), poly.end());
    for (size_t i = 0; i < poly.size() && !shape.empty(); ++i) {
        const auto [ax, ay] = poly[i];
        const auto [bx, by] = poly[(i + 1) % poly.size()];
        auto side = [&](std::pair<double, double> p) { return (bx - ax) * (p.second - ay) - (by - ay) * (p.first - ax); };
        std::vector<std::pair<double, double>> next;
        for (size_t j = 0; j < shape.size(); ++j) {
            const auto p = shape[j], q = shape[(j + 1) % shape.size()];
            const double sp = side(p), sq = side(q);
            if (sp >= 0) next.push_back(p);
            // The two ends lie on different sides, so sp - sq cannot be zero. With sp = 3 and sq =
            // -1, t is 0.75, three quarters of the way from p to q.
            if ((sp >= 0) != (sq >= 0)) {
                const double t = sp / (sp - sq);
                next.push_back({p.first + t * (q.first - p.first), p.second + t * (q.second - p.second)});
            }
        }
        shape = next;
    }
    return shape.size() < 3 ? 0 : Area2D(shape);
}

double ResultArea(const TCXTriangulation& r) {
    double a = 0;
    for (const auto& t : r.Triangles()) {
        const auto p = r.Points()[size_t(t.P1)], q = r.Points()[size_t(t.P2)], s = r.Points()[size_t(t.P3)];
        // Areas are added without sign, so triangles of opposite direction cannot cancel: a gap
        // makes the total too small and an overlap makes it too large.
        a += std::abs(Area2D({{p.X, p.Y}, {q.X, q.Y}, {s.X, s.Y}}));
    }
    return a;
}

TEST(ClipToPolygon, AreasHeightsAndOrientation) {
    TCXTriangulation surface;
    Grid(surface);
    struct Case {
        const char* what;
        Poly polygon;  // counter-clockwise; heights of 999 that the result must not take
    };
    const Case cases[] = {
        {"a roof whose apex lies inside one triangle", XY({{-5, -5}, {15, -5}, {15, 1}, {4, 3.1}, {-5, 1}}, 999)},
        {"a corner square", XY({{4, 3}, {15, 3}, {15, 15}, {4, 15}}, 999)},
        {"a diamond across many triangles", XY({{5, 1.7}, {8.3, 5}, {5, 8.3}, {1.7, 5}}, 999)},
        {"a small triangle inside one triangle", XY({{1.6, 0.3}, {2.2, 0.4}, {2.1, 0.9}}, 999)},
        {"a thin wedge poking in from outside", XY({{-3, 4.1}, {6.2, 5.3}, {-3, 4.4}}, 999)},
        {"a polygon around the whole surface", XY({{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}, 999)},
        {"a polygon beside the surface", XY({{11, 0}, {12, 0}, {12, 1}}, 999)},
    };
    for (const Case& c : cases) {
        const double want = AreaOfSquareInside(c.polygon);
        // The same outline walked backwards must clip to the same area, since callers may draw it
        // either way.
        Poly clockwise(c.polygon.rbegin(), c.polygon.rend());
        for (const Poly* p : std::initializer_list<const Poly*>{&c.polygon, &clockwise}) {
            // The last argument is the axis looked along: 2 is Z, so the polygon acts in (x, y).
            const auto r = surface.ClipToPolygon(p->data(), int(p->size()), 2);
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(r->IsNew);
            EXPECT_NEAR(ResultArea(*r), want, 1e-9) << c.what << (p == &clockwise ? " (clockwise)" : "");
            for (const auto& pt : r->Points())
                ASSERT_NEAR(pt.Z, Plane(pt.X, pt.Y), 1e-9) << c.what << " at " << pt.X << " " << pt.Y;
            // The clip leaves normals at zero; they are not worked out for the new triangles.
            for (const auto& t : r->Triangles()) EXPECT_EQ(t.NX, 0.0f);
        }
    }
}

TEST(ClipToPolygon, WholeSurfaceIsCopiedWithSharedCorners) {
    TCXTriangulation surface;
    test::AddUnitSquare(surface, 0, 0, 10);
    TCXTriangulationIndices hidden;
    hidden.Flags = kTriangleHidden;
    surface.AddTriangle(hidden);
    Poly around = XY({{-1, -1}, {11, -1}, {11, 11}, {-1, 11}});
    const auto r = surface.ClipToPolygon(around.data(), 4, 2);
    // Two triangles have six corners, but the two on the shared diagonal are joined, which leaves
    // four points. The hidden triangle is dropped.
    EXPECT_EQ(r->GetNumPoints(), 4);
    ASSERT_EQ(r->GetNumTriangles(), 2);
    EXPECT_EQ(r->GetColour(), 0xFFFFFF);
    EXPECT_EQ(surface.GetNumTriangles(), 3);  // the source is left as it was

    Poly beside = XY({{20, 0}, {30, 0}, {30, 5}});
    // With nothing in common the result is still an object, just one without triangles.
    EXPECT_EQ(surface.ClipToPolygon(beside.data(), 3, 2)->GetNumTriangles(), 0);
}

TEST(ClipToPolygon, PolygonInsideOneTriangleClipsToItself) {
    TCXTriangulation surface;
    test::AddUnitSquare(surface, 0, 0, 10);
    // All four corners have y below x, so the square fits in the triangle under the diagonal
    // without touching an edge, and its area is 2 * 2 = 4.
    Poly small = XY({{6, 1}, {8, 1}, {8, 3}, {6, 3}}, -5);
    const auto r = surface.ClipToPolygon(small.data(), 4, 2);
    ASSERT_EQ(r->GetNumPoints(), 4);
    EXPECT_NEAR(ResultArea(*r), 4.0, 1e-12);
    for (int i = 0; i < 4; ++i) {
        const auto& p = r->Points()[size_t(i)];
        // Corners come back in the polygon's order and with its exact x and y; only z is replaced,
        // so (6, 1) gets 7 instead of -5.
        EXPECT_EQ(p.X, small[size_t(i)].x);
        EXPECT_EQ(p.Y, small[size_t(i)].y);
        EXPECT_DOUBLE_EQ(p.Z, p.X + p.Y);
    }
}

TEST(ClipToPolygon, SeenAlongXAndY) {
    // A wall in the plane x = 0 (y, z in [0, 10]) and one in y = 0 (x, z).
    TCXTriangulation wallX, wallY;
    for (TCXTriangulation* w : {&wallX, &wallY}) {
        const bool alongX = w == &wallX;
        // Both walls lean: the coordinate along the view is half the height. It can then be told
        // whether a cut point took it from the wall or from the polygon, where it is 0.
        auto at = [&](double a, double b) { return alongX ? TCXVector3D(0.5 * b, a, b) : TCXVector3D(a, 0.5 * b, b); };
        const int p0 = w->AddPointXYZ(at(0, 0)), p1 = w->AddPointXYZ(at(10, 0)), p2 = w->AddPointXYZ(at(10, 10)),
                  p3 = w->AddPointXYZ(at(0, 10));
        w->AddTriangle(p0, p1, p2);
        w->AddTriangle(p0, p2, p3);
    }
    Poly inX = {{0, 2, 2}, {0, 6, 2}, {0, 6, 5}, {0, 2, 5}};
    Poly inY = {{2, 0, 2}, {6, 0, 2}, {6, 0, 5}, {2, 0, 5}};
    const auto rx = wallX.ClipToPolygon(inX.data(), 4, 0);
    const auto ry = wallY.ClipToPolygon(inY.data(), 4, 1);
    for (const auto* r : {rx.get(), ry.get()}) {
        ASSERT_GT(r->GetNumTriangles(), 0);
        for (const auto& p : r->Points()) {
            // The bounds are the polygon's own z range, so this shows that z is a working axis in
            // both views.
            EXPECT_GE(p.Z, 2.0);
            EXPECT_LE(p.Z, 5.0);
        }
    }
    // At z = 2 the wall stands at x = 1, so a point that kept the polygon's 0 would fail.
    for (const auto& p : rx->Points()) EXPECT_DOUBLE_EQ(p.X, 0.5 * p.Z);
    for (const auto& p : ry->Points()) EXPECT_DOUBLE_EQ(p.Y, 0.5 * p.Z);
}

}  // namespace
}  // namespace zt
