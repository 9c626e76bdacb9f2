// The orientation and in-circle decisions against the same determinants in
// 128-bit integers, on integer points where doubles round: far from the
// origin, on one line, on one circle, and a unit off either.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "surfaces/PlanePredicates.h"

namespace zt::plane {
namespace {

using I = __int128;

int Sign(I x) { return (x > 0) - (x < 0); }

int OrientInt(I au, I av, I bu, I bv, I cu, I cv) { return Sign((bu - au) * (cv - av) - (bv - av) * (cu - au)); }

int InCircleInt(I au, I av, I bu, I bv, I cu, I cv, I du, I dv) {
    const I adx = au - du, ady = av - dv, bdx = bu - du, bdy = bv - dv, cdx = cu - du, cdy = cv - dv;
    return Sign((adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) + (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady));
}

struct Quad {
    long long p[4][2];
};

TEST(PlanePredicates, AgreeWithIntegerDeterminants) {
    std::vector<Quad> quads;
    // One circle of radius 5 and a point a unit off it, shifted far out so
    // that the squares no longer fit a double exactly.
    const long long far = 1ll << 26;
    for (long long off : {0ll, far, -3 * far, far / 3 + 17}) {
        quads.push_back({{{off + 5, off}, {off, off + 5}, {off - 5, off}, {off + 3, off + 4}}});
        quads.push_back({{{off + 5, off}, {off, off + 5}, {off - 5, off}, {off + 3, off + 5}}});
        quads.push_back({{{off + 5, off}, {off, off + 5}, {off - 5, off}, {off + 3, off + 3}}});
        // Three on one line, and the fourth a unit off it.
        quads.push_back({{{off, off}, {off + 7, off + 3}, {off + 14, off + 6}, {off + 21, off + 10}}});
        quads.push_back({{{off, off}, {off + 7, off + 3}, {off + 14, off + 7}, {off + 21, off + 9}}});
    }
    std::mt19937_64 g(5);
    std::uniform_int_distribution<long long> d(-(1ll << 24), 1ll << 24);
    for (int k = 0; k < 2000; ++k) {
        Quad q;
        for (auto& p : q.p) p[0] = d(g), p[1] = d(g);
        if (k % 2) q.p[3][0] = q.p[0][0] + q.p[1][0] - q.p[2][0], q.p[3][1] = q.p[0][1] + q.p[1][1] - q.p[2][1];
        quads.push_back(q);
    }
    int zeros = 0;
    for (const Quad& q : quads) {
        const auto& p = q.p;
        const int o = OrientInt(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]);
        EXPECT_EQ(Orient(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]), o);
        EXPECT_EQ(Orient(p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1]),
                  OrientInt(p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1]));
        const int c = InCircleInt(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1]);
        EXPECT_EQ(InCircle(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1]), c)
            << p[0][0] << "," << p[0][1] << " " << p[3][0] << "," << p[3][1];
        zeros += c == 0;
    }
    EXPECT_GE(zeros, 4);  // the circles above are decided as ties, not by rounding
}

TEST(PlanePredicates, CellsOfSurveyAndRotatedGridsAreDecidedConsistently) {
    // A 0.1 cell near 500000 is still a rectangle in doubles: its corners lie
    // on one circle exactly, whichever three are taken. In doubles the
    // circle's centre rounds, and the rule saw either both diagonals or none.
    const double u0 = 500000.1, v0 = 7000000.3;
    for (int k = 0; k < 50; ++k) {
        const double a = u0 + 0.1 * k, b = u0 + 0.1 * (k + 1), c = v0 + 0.1 * k, e = v0 + 0.1 * (k + 1);
        EXPECT_EQ(InCircle(a, c, b, c, b, e, a, e), 0);
        EXPECT_EQ(InCircle(b, c, b, e, a, e, a, c), 0);
    }
    // A slightly rotated cell is a tie only up to rounding: the corner
    // outside the circle of three has the fourth inside the circle of the
    // other three (one diagonal, never both).
    const double ca = std::cos(0.01), sa = std::sin(0.01);
    int ties = 0;
    for (int k = 0; k < 50; ++k) {
        double p[4][2];
        const int corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int m = 0; m < 4; ++m) {
            const double x = k + corner[m][0], y = 2 * k + corner[m][1];
            p[m][0] = 1000 + x * ca - y * sa, p[m][1] = 2000 + x * sa + y * ca;
        }
        const int one = InCircle(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1]);
        const int other = InCircle(p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1], p[0][0], p[0][1]);
        EXPECT_EQ(one, -other);
        ties += one == 0;
    }
    EXPECT_LT(ties, 50);
}

}  // namespace
}  // namespace zt::plane
