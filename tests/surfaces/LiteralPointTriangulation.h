#pragma once
// The two point triangulations written as plainly as their rules read: every
// point tested against every other, every triangle of the list against every
// inserted point. Slow (quadratic), and the reference the fast ones must match
// triangle for triangle.
#include <algorithm>
#include <vector>

#include "surfaces/PlanePredicates.h"
#include "surfaces/PointTriangulation.h"

namespace zt::test {

inline int LiteralTurn(double p0u, double p0v, double p1u, double p1v, double p2u, double p2v) {
    const double dx1 = p1u - p0u, dy1 = p1v - p0v, dx2 = p2u - p0u, dy2 = p2v - p0v;
    if (dx1 * dy2 > dy1 * dx2) return 1;
    if (dx1 * dy2 < dy1 * dx2) return -1;
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0) return -1;
    if (dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2) return 1;
    return 0;
}

// The candidates of point i under the eight-sector filter, in ascending index.
inline std::vector<int> LiteralCandidates(const std::vector<double>& U, const std::vector<double>& V, int i,
                                          double r2) {
    const int n = static_cast<int>(U.size());
    double best[8];
    std::fill(best, best + 8, 1e38);
    std::vector<int> cand;
    for (int j = 0; j < n; ++j) {
        if (j == i) continue;
        const double du = U[j] - U[i], dv = V[j] - V[i], d2 = du * du + dv * dv;
        if (r2 > 0 && d2 > r2) continue;
        const int s = PlanarSector(du, dv);
        const int prev = s == 0 ? 7 : s - 1, next = s == 7 ? 0 : s + 1;
        if (d2 <= best[s] || d2 <= best[prev] || d2 <= best[next]) {
            cand.push_back(j);
            best[s] = std::min(best[s], 2 * d2);
        }
    }
    return cand;
}

inline std::vector<TTriCorners> LiteralPlanar(const std::vector<double>& U, const std::vector<double>& V,
                                              double radius) {
    const int n = static_cast<int>(U.size());
    std::vector<TTriCorners> out;
    if (n < 3) return out;
    if (n == 3) {
        if ((U[1] - U[0]) * (V[2] - V[0]) - (U[2] - U[0]) * (V[1] - V[0]) != 0) out.push_back({0, 1, 2});
        return out;
    }
    const double r2 = radius > 0 ? radius * radius : 0.0;
    for (int i = 0; i <= n - 3; ++i) {
        const std::vector<int> cand = LiteralCandidates(U, V, i, r2);
        const int c = static_cast<int>(cand.size());
        for (int a = 0; a < c - 1; ++a) {
            if (cand[a] <= i) continue;
            for (int b = a + 1; b < c; ++b) {
                const double AU = U[i], AV = V[i], BU = U[cand[a]], BV = V[cand[a]], CU = U[cand[b]],
                             CV = V[cand[b]];
                const double G = (BU - AU) * (CV - AV) - (CU - AU) * (BV - AV);
                if (G == 0) continue;
                const double SB = ((BU - AU) * (BU + AU) + (BV - AV) * (AV + BV)) / 2;
                const double SC = ((CU - AU) * (AU + CU) + (CV - AV) * (CV + AV)) / 2;
                const double QU = (SB * (CV - AV) - SC * (BV - AV)) / G;
                const double QV = (SC * (BU - AU) - SB * (CU - AU)) / G;
                const double R2 = (QU - AU) * (QU - AU) + (QV - AV) * (QV - AV);
                bool blocked = false;
                for (int m = 0; m < c; ++m) {
                    if (m == a || m == b) continue;
                    const double FU = U[cand[m]], FV = V[cand[m]];
                    const double D2 = (QU - FU) * (QU - FU) + (QV - FV) * (QV - FV);
                    if (D2 > R2) continue;
                    if (D2 < R2) {
                        blocked = true;
                    } else if (D2 == R2) {
                        if (cand[m] < i) {
                            blocked = true;
                        } else {
                            const double MU = (BU + CU) / 2, MV = (BV + CV) / 2;
                            if (LiteralTurn(AU, AV, BU, BV, FU, FV) * LiteralTurn(AU, AV, BU, BV, MU, MV) > 0 &&
                                LiteralTurn(AU, AV, CU, CV, FU, FV) * LiteralTurn(AU, AV, CU, CV, MU, MV) > 0)
                                blocked = true;
                        }
                    }
                }
                if (!blocked) out.push_back({i, cand[a], cand[b]});
            }
        }
    }
    return out;
}

// The planar rule with every in-circle, on-the-line and in-the-angle decision
// exact (the sector filter's distances stay as the doubles give them): where
// the doubles cannot tell, a cell of points on one circle is fanned from its
// lowest point only.
inline int LiteralExactTurn(double p0u, double p0v, double p1u, double p1v, double p2u, double p2v) {
    const int o = plane::Orient(p0u, p0v, p1u, p1v, p2u, p2v);
    if (o != 0) return o;
    auto sgn = [](double a, double b) { return (a > b) - (a < b); };
    const int x1 = sgn(p1u, p0u), x2 = sgn(p2u, p0u), y1 = sgn(p1v, p0v), y2 = sgn(p2v, p0v);
    if (x1 * x2 < 0 || y1 * y2 < 0) return -1;
    // Both on one side of P0 along the line: +1 when P1 is the nearer.
    if (x1 != 0) return (x1 > 0 ? p1u < p2u : p1u > p2u) ? 1 : 0;
    if (y1 != 0) return (y1 > 0 ? p1v < p2v : p1v > p2v) ? 1 : 0;
    return (x2 != 0 || y2 != 0) ? 1 : 0;
}

inline std::vector<TTriCorners> LiteralPlanarExact(const std::vector<double>& U, const std::vector<double>& V,
                                                   double radius) {
    const int n = static_cast<int>(U.size());
    std::vector<TTriCorners> out;
    if (n < 3) return out;
    if (n == 3) {
        if (plane::Orient(U[0], V[0], U[1], V[1], U[2], V[2]) != 0) out.push_back({0, 1, 2});
        return out;
    }
    const double r2 = radius > 0 ? radius * radius : 0.0;
    for (int i = 0; i <= n - 3; ++i) {
        const std::vector<int> cand = LiteralCandidates(U, V, i, r2);
        const int c = static_cast<int>(cand.size());
        for (int a = 0; a < c - 1; ++a) {
            if (cand[a] <= i) continue;
            for (int b = a + 1; b < c; ++b) {
                const int A = i, B = cand[a], C = cand[b];
                // The turn at A towards the chord's midpoint is that towards
                // the far corner: half the same orientation.
                const int o = plane::Orient(U[A], V[A], U[B], V[B], U[C], V[C]);
                if (o == 0) continue;
                bool blocked = false;
                for (int m = 0; m < c && !blocked; ++m) {
                    if (m == a || m == b) continue;
                    const int F = cand[m];
                    const int in = o * plane::InCircle(U[A], V[A], U[B], V[B], U[C], V[C], U[F], V[F]);
                    if (in > 0) blocked = true;
                    if (in == 0)
                        blocked = F < i || (LiteralExactTurn(U[A], V[A], U[B], V[B], U[F], V[F]) * o > 0 &&
                                            LiteralExactTurn(U[A], V[A], U[C], V[C], U[F], V[F]) * -o > 0);
                }
                if (!blocked) out.push_back({i, B, C});
            }
        }
    }
    return out;
}

inline std::vector<TTriCorners> LiteralWindow(std::vector<double> X, std::vector<double> Y) {
    const int n = static_cast<int>(X.size());
    std::vector<TTriCorners> out;
    auto flat = [&](int a, int b, int c) {
        return (X[b] - X[a]) * (Y[c] - Y[a]) - (X[c] - X[a]) * (Y[b] - Y[a]) == 0;
    };
    if (n < 3) return out;
    if (n == 3) {
        if (!flat(0, 1, 2)) out.push_back({0, 1, 2});
        return out;
    }
    double xmin = X[0], xmax = X[0], ymin = Y[0], ymax = Y[0];
    for (int i = 1; i < n; ++i) {
        if (X[i] < xmin) xmin = X[i];
        if (X[i] > xmax) xmax = X[i];
        if (Y[i] < ymin) ymin = Y[i];
        if (Y[i] > ymax) ymax = Y[i];
    }
    const double d = (xmax - xmin) > (ymax - ymin) ? xmax - xmin : ymax - ymin;
    const double xm = (xmin + xmax) / 2, ym = (ymin + ymax) / 2;
    X.push_back(xm - 2 * d), Y.push_back(ym - d);
    X.push_back(xm), Y.push_back(ym + 2 * d);
    X.push_back(xm + 2 * d), Y.push_back(ym - d);
    std::vector<TTriCorners> tris{{n, n + 1, n + 2}};
    auto inside = [&](const TTriCorners& t, int p) {
        const double x1 = X[t.P1], y1 = Y[t.P1], x2 = X[t.P2], y2 = Y[t.P2], x3 = X[t.P3], y3 = Y[t.P3];
        const double D = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
        if (D == 0) return false;
        const double r = (x2 - x1) * (x2 + x1) / 2 + (y2 - y1) * (y1 + y2) / 2;
        const double t2 = (x3 - x1) * (x1 + x3) / 2 + (y3 - y1) * (y3 + y1) / 2;
        const double xc = ((y3 - y1) * r - (y2 - y1) * t2) / D;
        const double yc = ((x2 - x1) * t2 - (x3 - x1) * r) / D;
        return (xc - X[p]) * (xc - X[p]) + (yc - Y[p]) * (yc - Y[p]) < (xc - x1) * (xc - x1) + (yc - y1) * (yc - y1);
    };
    for (int i = 0; i < n; ++i) {
        std::vector<std::pair<int, int>> edges;
        for (size_t pos = 0; pos < tris.size();) {
            if (inside(tris[pos], i)) {
                edges.push_back({tris[pos].P1, tris[pos].P2});
                edges.push_back({tris[pos].P2, tris[pos].P3});
                edges.push_back({tris[pos].P3, tris[pos].P1});
                tris[pos] = tris.back();
                tris.pop_back();
            } else {
                ++pos;
            }
        }
        for (size_t j = 0; j < edges.size(); ++j)
            for (size_t k = j + 1; k < edges.size(); ++k) {
                if (edges[j].first == edges[k].second && edges[j].second == edges[k].first)
                    edges[j] = edges[k] = {-1, -1};
                if (edges[j].first == edges[k].first && edges[j].second == edges[k].second)
                    edges[j] = edges[k] = {-1, -1};
            }
        for (const auto& e : edges)
            if (e.first >= 0) tris.push_back({e.first, e.second, i});
    }
    for (const TTriCorners& t : tris)
        if (t.P1 < n && t.P2 < n && t.P3 < n && !flat(t.P1, t.P2, t.P3)) out.push_back(t);
    return out;
}

}  // namespace zt::test
