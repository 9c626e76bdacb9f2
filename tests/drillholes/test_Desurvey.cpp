// Desurvey: positions along straight holes and minimum curvature arcs, checked
// against the geometry of circles, and the stepping of trace depths.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drillholes/Desurvey.h"
#include "drillholes/TraceSteps.h"

namespace zt {
namespace {

constexpr double kPi = 3.14159265358979323846;

TCXVector3D At(const TDrillTracePoint& p) { return {p.East, p.North, p.Z}; }

void ExpectNear(const TCXVector3D& got, const TCXVector3D& want, double tol, const char* what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

TEST(Desurvey, OneStationIsAStraightLine) {
    const TCXVector3D collar{1000, 2000, 300};
    // Vertical: straight down from the collar. (The straight line's degree
    // factor differs from pi / 180 in the seventh digit: micrometres here.)
    ExpectNear(At(StraightTracePoint(collar, {0, 0, -90}, 25)), {1000, 2000, 275}, 1e-4, "vertical");
    // Azimuth 90, dip -30: east and down.
    const TCXVector3D p = At(StraightTracePoint(collar, {0, 90, -30}, 100));
    ExpectNear(p, {1000 + 100 * std::cos(kPi / 6), 2000, 300 - 50}, 1e-4, "inclined");
    // The recorded depth of the single station does not matter.
    ExpectNear(At(StraightTracePoint(collar, {40, 90, -30}, 100)), p, 1e-9, "station depth");
}

// Minimum curvature over two stations of constant turn is a circular arc.
TEST(Desurvey, ArcsFollowTheirCircles) {
    const TCXVector3D o{0, 0, 0};
    const double length = 100, radius = length / (kPi / 2);
    struct Case {
        const char* what;
        TSurveyStation stations[2];
        // Position after turning through angle a along the arc of radius r.
        TCXVector3D (*arc)(double a, double r);
    } cases[] = {
        {"in plan, north turning east",
         {{0, 0, 0}, {length, 90, 0}},
         [](double a, double r) { return TCXVector3D{r - r * std::cos(a), r * std::sin(a), 0}; }},
        {"in plan, east turning north (azimuth across 360)",
         {{0, 90, 0}, {length, 0, 0}},
         [](double a, double r) { return TCXVector3D{r * std::sin(a), r - r * std::cos(a), 0}; }},
        {"dipping, level turning straight down",
         {{0, 0, 0}, {length, 0, -90}},
         [](double a, double r) { return TCXVector3D{0, r * std::sin(a), -(r - r * std::cos(a))}; }},
        {"azimuth 350 to 80 takes the short way round",
         {{0, 350, 0}, {length, 80, 0}},
         [](double a, double r) {
             // Start heading 350, turning clockwise through 90 degrees.
             const double h = -10 * kPi / 180;
             const TCXVector3D t{std::sin(h), std::cos(h), 0}, n{std::cos(h), -std::sin(h), 0};
             return TCXVector3D{r * std::sin(a) * t.x + (r - r * std::cos(a)) * n.x,
                                r * std::sin(a) * t.y + (r - r * std::cos(a)) * n.y, 0};
         }},
    };
    for (const Case& c : cases) {
        for (double depth : {0.0, 10.0, 50.0, 99.0, 100.0}) {
            const double a = depth / radius;
            ExpectNear(At(MinimumCurvaturePoint(o, c.stations, 2, depth)), c.arc(a, radius), 1e-4, c.what);
        }
        // Below the last station the hole goes on straight in its last direction.
        TDesurveyedHole hole;
        hole.Set(o, c.stations, 2);
        const TCXVector3D end = hole.PointAt(100), beyond = hole.PointAt(130);
        const TCXVector3D last = DrillDirection(c.stations[1].Azimuth * kPi / 180, c.stations[1].Dip * kPi / 180);
        ExpectNear(beyond - end, {30 * last.x, 30 * last.y, 30 * last.z}, 1e-4, c.what);
    }
}

// A hole turning from azimuth 0 to 180 at dip -10 over 100 m bends through
// 160 degrees: the chord of that arc runs straight down, 2 r sin 80 long.
TEST(Desurvey, DoglegOverNinetyDegreesUsesTheWholeAngle) {
    const TSurveyStation s[2] = {{0, 0, -10}, {100, 180, -10}};
    const double dogleg = 160 * kPi / 180, radius = 100 / dogleg;
    const TCXVector3D p = At(MinimumCurvaturePoint({0, 0, 0}, s, 2, 100));
    ExpectNear(p, {0, 0, -2 * radius * std::sin(dogleg / 2)}, 1e-3, "end of the turn");
    EXPECT_NEAR(p.z, -70.53, 0.01);
    // Exactly 90 degrees needs no special case.
    const TSurveyStation right[2] = {{0, 0, -45}, {100, 180, -45}};
    const TCXVector3D q = At(MinimumCurvaturePoint({0, 0, 0}, right, 2, 100));
    const double r90 = 100 / (kPi / 2);
    ExpectNear(q, {0, 0, -2 * r90 * std::sin(kPi / 4)}, 1e-3, "right angle");
}

TEST(Desurvey, EqualAnglesGiveTheStraightLine) {
    const TSurveyStation s[3] = {{0, 30, -60}, {50, 30, -60}, {120, 30, -60}};
    const TCXVector3D collar{5, 6, 7};
    for (double depth : {0.0, 20.0, 50.0, 80.0, 200.0})
        ExpectNear(At(MinimumCurvaturePoint(collar, s, 3, depth)), At(StraightTracePoint(collar, s[0], depth)), 1e-4,
                   "straight");
}

// The Part's walk over the stations, written out plainly: the desurveyed hole
// must give the same points, also for stations whose depths go back.
TCXVector3D WalkedPoint(const TCXVector3D& collar, const std::vector<TSurveyStation>& s, double x) {
    const double k = 0.017453292519943295;
    double a1 = s[0].Azimuth * k, d1 = s[0].Dip * k, previous = 0;
    TCXVector3D t1 = DrillDirection(a1, d1), p = collar;
    for (size_t i = 1; i <= s.size(); ++i) {
        const bool beyond = i == s.size();
        const double a2 = beyond ? a1 : s[i].Azimuth * k, d2 = beyond ? d1 : s[i].Dip * k;
        const double depth = beyond ? 1e300 : s[i].Depth, dmd = depth - previous;
        float da = static_cast<float>(a2 - a1);
        if (da > static_cast<float>(kPi)) da -= static_cast<float>(2 * kPi);
        if (da < -static_cast<float>(kPi)) da += static_cast<float>(2 * kPi);
        const double dd = d2 - d1;
        const double c = std::cos(d1) * std::cos(d2) * std::cos(double(da)) + std::sin(d1) * std::sin(d2);
        const double dl = std::atan2(std::sqrt(std::fmax(0.0, 1 - c * c)), c);
        const bool curved = !beyond && std::fabs(dl) > 1.5e-7;
        const double r = curved ? std::fabs(dmd / dl) : 0;
        if (x <= depth) {
            const double along = x - previous;
            if (curved && r >= 1e-6) {
                const double phi = along / dmd;
                const TCXVector3D t2 = DrillDirection(a1 + phi * da, d1 + phi * dd);
                const double f = r * std::tan(phi * dl / 2);
                return p + TCXVector3D{(t1.x + t2.x) * f, (t1.y + t2.y) * f, (t1.z + t2.z) * f};
            }
            return p + TCXVector3D{t1.x * along, t1.y * along, t1.z * along};
        }
        const TCXVector3D t2 = curved ? DrillDirection(a2, d2) : t1;
        const double f = curved ? r * std::tan(dl / 2) : dmd / 2;
        p = p + TCXVector3D{(t1.x + t2.x) * f, (t1.y + t2.y) * f, (t1.z + t2.z) * f};
        a1 = a2, d1 = d2, t1 = t2, previous = depth;
    }
    return p;
}

TEST(Desurvey, DesurveyedHoleGivesThePointsOfTheWalk) {
    const std::vector<TSurveyStation> stations = {
        {5, 10, -80}, {30, 25, -75}, {60, 40, -70}, {55, 90, -40}, {120, 200, -20}, {180, 200, -20}, {240, 190, -35}};
    const TCXVector3D collar{100, 200, 50};
    TDesurveyedHole hole;
    hole.Set(collar, stations.data(), static_cast<int>(stations.size()));
    for (double x = 0; x <= 300; x += 2.5)
        ExpectNear(hole.PointAt(x), WalkedPoint(collar, stations, x), 1e-7, "walk");
}

// ---- stepping --------------------------------------------------------------

struct Placed {
    double depth;
    int32_t colour;
    uint8_t flags;
    bool operator==(const Placed&) const = default;
};

TEST(TraceSteps, HoleWithoutRecordsStepsToItsDepth) {
    std::vector<Placed> got;
    drill::TTraceRoom room{1e9};
    EXPECT_TRUE(drill::StepToTotalDepth(25, room, [&](double d, int32_t c, uint8_t f) {
        got.push_back({d, c, f});
        return true;
    }));
    EXPECT_EQ(got, (std::vector<Placed>{{10, kNoDataColour, 0x80}, {20, kNoDataColour, 0x80}, {25, kNoDataColour, 0x80}}));
    got.clear();
    EXPECT_TRUE(drill::StepToTotalDepth(0, room, [&](double d, int32_t c, uint8_t f) {
        got.push_back({d, c, f});
        return true;
    }));
    EXPECT_TRUE(got.empty());
}

TEST(TraceSteps, IntervalsGapsAndTail) {
    const int32_t red = 0x0000FF;
    struct Case {
        const char* what;
        bool fromTo;
        std::vector<std::pair<double, double>> intervals;  // from, to (depth mode: to)
        double totalDepth;
        std::vector<Placed> expected;
    } cases[] = {
        {"one interval 12-15 in a hole of 30",
         true,
         {{12, 15}},
         30,
         {{10, kNoDataColour, 0x80}, {12, kNoDataColour, 0}, {15, red, 0}, {25, kNoDataColour, 0x80},
          {30, kNoDataColour, 0}}},
        {"a long interval is stepped in its own colour",
         true,
         {{0, 25}},
         25,
         {{10, red, 0x80}, {20, red, 0x80}, {25, red, 0}}},
        {"touching intervals leave no gap",
         true,
         {{0, 5}, {5, 8}},
         8,
         {{5, red, 0}, {8, red, 0}}},
        {"overlapping intervals: one that ends above the trace adds nothing",
         true,
         {{0, 20}, {5, 15}, {15, 22}},
         22,
         {{10, red, 0x80}, {20, red, 0}, {22, red, 0}}},
        {"depth mode",
         false,
         {{0, 4}, {0, 16}},
         20,
         {{4, red, 0}, {14, red, 0x80}, {16, red, 0}, {20, kNoDataColour, 0}}},
        {"an interval deeper than the hole is followed to its end",
         true,
         {{0, 12}},
         5,
         {{10, red, 0x80}, {12, red, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Placed> got;
        double current = 0;
        drill::TTraceRoom room{1e9};
        for (size_t i = 0; i < c.intervals.size(); ++i)
            EXPECT_TRUE(drill::StepInterval(current, c.fromTo, c.intervals[i].first, c.intervals[i].second,
                                            i + 1 == c.intervals.size(), c.totalDepth, red, room,
                                            [&](double d, int32_t col, uint8_t f) {
                                                got.push_back({d, col, f});
                                                return true;
                                            }));
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        // Counted from the depths alone, the same number of points.
        int64_t counted = 0;
        current = 0;
        for (size_t i = 0; i < c.intervals.size(); ++i)
            EXPECT_TRUE(drill::CountInterval(current, c.fromTo, c.intervals[i].first, c.intervals[i].second,
                                             i + 1 == c.intervals.size(), c.totalDepth, counted));
        EXPECT_EQ(counted, static_cast<int64_t>(got.size())) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].depth, c.expected[i].depth) << c.what << " point " << i;
            EXPECT_EQ(got[i].colour, c.expected[i].colour) << c.what << " point " << i;
            EXPECT_EQ(got[i].flags, c.expected[i].flags) << c.what << " point " << i;
        }
    }
}

// Counting a trace's points walks none of them, and gives what stepping
// places: depths that are no whole number of steps apart, ends a hair either
// side of a step, tiny and deep depths, every one a single-precision value.
TEST(TraceSteps, CountsAreThePointsPlaced) {
    const float depths[] = {0.0f, 1e-30f, 1e-5f, 0.1f, 3.3f, 9.999999f, 10.0f, 10.000001f, 19.99f, 20.0f,
                            1234.5677f, 49999.996f, 50000.0f, 99999.0f, 99999.99f, 100000.0f};
    drill::TTraceRoom room{1e12};
    for (float a : depths)
        for (float b : depths)
            for (float total : {0.0f, 7.5f, 100000.0f}) {
                for (bool fromTo : {true, false}) {
                    int64_t placed = 0, counted = 0;
                    double lastDepth = -1;
                    auto emit = [&](double d, int32_t, uint8_t) {
                        EXPECT_GT(d, lastDepth);
                        lastDepth = d;
                        ++placed;
                        return true;
                    };
                    double current = 0, counting = 0;
                    // Two records: a to b, then b to a, the last one.
                    ASSERT_TRUE(drill::StepInterval(current, fromTo, a, b, false, total, 1, room, emit));
                    ASSERT_TRUE(drill::StepInterval(current, fromTo, b, a, true, total, 1, room, emit));
                    ASSERT_TRUE(drill::CountInterval(counting, fromTo, a, b, false, total, counted));
                    ASSERT_TRUE(drill::CountInterval(counting, fromTo, b, a, true, total, counted));
                    ASSERT_EQ(counted, placed) << a << " " << b << " " << total << " " << fromTo;
                    EXPECT_EQ(counting, current);
                }
                int64_t placed = 0, counted = 0;
                ASSERT_TRUE(drill::StepToTotalDepth(b, room, [&](double, int32_t, uint8_t) { return ++placed, true; }));
                ASSERT_TRUE(drill::CountToTotalDepth(b, counted));
                ASSERT_EQ(counted, placed) << b;
            }
    // A step lands on its end exactly or just short of it.
    EXPECT_EQ(drill::StretchCount(0, 30), 3);
    EXPECT_EQ(drill::StretchCount(0, 30.000001), 4);
    EXPECT_EQ(drill::StretchCount(0.5, 30.5), 3);
    EXPECT_EQ(drill::StretchCount(5, 5), 0);
    EXPECT_EQ(drill::StretchCount(0, 1e30), -1);
}

// Single-precision depths stop moving at 2^28 m (10 m is below their step
// there); the stepping reaches such depths and ends.
TEST(TraceSteps, DeepHolesEnd) {
    const double deep = std::ldexp(1.0, 28) + 5;
    long long points = 0;
    double last = 0;
    drill::TTraceRoom room{1e9};
    auto count = [&](double d, int32_t, uint8_t) {
        ++points, last = d;
        return true;
    };
    EXPECT_TRUE(drill::StepToTotalDepth(deep, room, count));
    EXPECT_EQ(last, deep);
    EXPECT_EQ(points, static_cast<long long>(std::ceil(deep / 10)));

    points = 0;
    double current = 0;
    EXPECT_TRUE(drill::StepInterval(current, true, deep - 30, deep, true, deep, 1, room, count));
    EXPECT_EQ(current, deep);
    EXPECT_EQ(points, static_cast<long long>(std::ceil(deep / 10)));

    // Depths where 10 m no longer changes a double, or that need more points
    // than are left, are refused at once rather than stepped.
    points = 0;
    room.left = 1e9;
    EXPECT_FALSE(drill::StepToTotalDepth(1e30, room, count));
    current = 0;
    EXPECT_FALSE(drill::StepInterval(current, true, 0, 1e30, true, 1e30, 1, room, count));
    EXPECT_EQ(points, 0);
    room.left = 2;  // 25 m take three points
    EXPECT_FALSE(drill::StepToTotalDepth(25, room, count));
    EXPECT_EQ(points, 0);
    room.left = 3;
    EXPECT_TRUE(drill::StepToTotalDepth(25, room, count));
    EXPECT_EQ(points, 3);
    int64_t counted = 0;
    EXPECT_FALSE(drill::CountToTotalDepth(1e30, counted));
}

}  // namespace
}  // namespace zt
