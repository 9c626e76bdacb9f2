// TCXTriangulation: the surface point, edge point and vertex under the mouse.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "surfaces/CXTriangulation.h"
#include "surfaces/CXTriangulation_p.h"
#include "surfaces/PlanarTests.h"

namespace zt {

namespace {

constexpr double kNoBest = 1e36;
constexpr double kPickPixels = 5.0;
// Corners farther out than this stay out of the pick grid (their triangles are
// always tried), so that the grid's extents and cell sizes stay finite.
constexpr double kGridReach = 1e100;

struct Window {
    double x = 0, y = 0, z = 0;
    bool ok = false;
};

// Window positions of the points, each projected once and only when asked for.
class Projector {
public:
    Projector(const std::vector<TCXVector3D>& pos, const double* mv, const double* pr, const int* vp)
        : pos_(pos), mv_(mv), pr_(pr), vp_(vp), win_(pos.size()), done_(pos.size(), 0) {}
    const Window& operator()(int32_t i) {
        if (!done_[size_t(i)]) {
            Window& w = win_[size_t(i)];
            const TCXVector3D& p = pos_[size_t(i)];
            w.ok = gluProject(p.x, p.y, p.z, mv_, pr_, vp_, &w.x, &w.y, &w.z) == GL_TRUE;
            done_[size_t(i)] = 1;
        }
        return win_[size_t(i)];
    }

private:
    const std::vector<TCXVector3D>& pos_;
    const double* mv_;
    const double* pr_;
    const int* vp_;
    std::vector<Window> win_;
    std::vector<uint8_t> done_;
};

// One triangle's try for the surface point: the depth at (x, y) when the
// window triangle holds it, it lies within 0..1 and beats best.
bool SurfaceDepth(const Window& a, const Window& b, const Window& c, double x, double y, double best, double& depth) {
    if ((a.z > 1 && b.z > 1 && c.z > 1) || (a.z < 0 && b.z < 0 && c.z < 0)) return false;
    const planar::UV k[3] = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
    const double maxU = std::max({a.x, b.x, c.x});
    if (!planar::InsideByCrossings(3, [&](int i) { return k[i]; }, {x, y}, maxU)) return false;
    const double L = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (L == 0.0) return false;
    const double w0 = ((b.x - x) * (c.y - y) - (c.x - x) * (b.y - y)) / L;
    const double w1 = ((c.x - x) * (a.y - y) - (a.x - x) * (c.y - y)) / L;
    const double w2 = ((a.x - x) * (b.y - y) - (b.x - x) * (a.y - y)) / L;
    const double d = w0 * a.z + w1 * b.z + w2 * c.z;
    if (!(d < best) || d < 0.0 || d > 1.0) return false;
    depth = d;
    return true;
}

}  // namespace

int TCXTriangulation::PickGrid::Cell(int axis, double c) const {
    const double f = (c - Min[axis]) * Scale[axis];
    if (!(f > 0)) return 0;
    return f >= N[axis] ? N[axis] - 1 : static_cast<int>(f);
}

const TCXTriangulation::PickGrid& TCXTriangulation::Grid() const {
    const bool on = Header->OffsetOn != 0;
    const TCXVector3D offset = on ? Header->DisplayOffset : TCXVector3D();
    PickGrid* g = pickGrid_.get();
    if (g && g->Revision == revision_ && g->OffsetOn == on && g->Offset == offset) return *g;
    if (!g) {
        pickGrid_ = std::make_unique<PickGrid>();
        g = pickGrid_.get();
    }
    *g = PickGrid{};
    g->Revision = revision_;
    g->OffsetOn = on;
    g->Offset = offset;
    g->Stamp.assign(triangles_.size(), 0);
    const std::vector<TCXVector3D>& pos = Displayed();

    // Boxes of the visible triangles; the grid spans them all.
    std::vector<double> boxes(6 * triangles_.size(), std::numeric_limits<double>::quiet_NaN());
    double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    size_t placed = 0;
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const TCXTriangulationIndices& t = triangles_[i];
        if (!Usable(t)) continue;
        const TCXVector3D k[3] = {pos[size_t(t.P1)], pos[size_t(t.P2)], pos[size_t(t.P3)]};
        double* b = &boxes[6 * i];
        bool inReach = true;
        for (int a = 0; a < 3; ++a) {
            const double c0 = AxisOf(k[0], a), c1 = AxisOf(k[1], a), c2 = AxisOf(k[2], a);
            inReach = inReach && std::abs(c0) <= kGridReach && std::abs(c1) <= kGridReach &&
                      std::abs(c2) <= kGridReach;
            b[a] = std::min({c0, c1, c2});
            b[a + 3] = std::max({c0, c1, c2});
        }
        if (!inReach) {
            g->Unplaced.push_back(static_cast<int32_t>(i));
            b[0] = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], b[a]);
            hi[a] = std::max(hi[a], b[a + 3]);
        }
        ++placed;
    }
    if (placed == 0) return *g;
    // Boxes are widened a little, so that the line of sight computed from the
    // window position cannot slip past a triangle the window test accepts.
    double diag = 0;
    for (int a = 0; a < 3; ++a) diag = std::max(diag, hi[a] - lo[a]);
    double scaleRef = 0;
    for (int a = 0; a < 3; ++a) scaleRef = std::max({scaleRef, std::abs(lo[a]), std::abs(hi[a])});
    const double pad = 1e-7 * diag + 1e-12 * scaleRef + 1e-300;
    for (int a = 0; a < 3; ++a) {
        g->Min[a] = lo[a] - pad;
        g->Max[a] = hi[a] + pad;
    }
    // Cells about the size that gives one triangle a cell, fewer along thin axes.
    double ext[3];
    for (int a = 0; a < 3; ++a) ext[a] = g->Max[a] - g->Min[a];
    double cell = std::cbrt(ext[0] * ext[1] * ext[2] / double(placed));
    for (int pass = 0; pass < 2; ++pass) {
        double vol = 1;
        int dims = 0;
        for (int a = 0; a < 3; ++a)
            if (ext[a] > cell) {
                vol *= ext[a];
                ++dims;
            }
        if (dims == 0) break;
        cell = std::pow(vol / double(placed), 1.0 / dims);
    }
    for (;;) {
        for (int a = 0; a < 3; ++a) {
            const double n = cell > 0 ? std::ceil(ext[a] / cell) : 1.0;
            g->N[a] = static_cast<int>(std::clamp(n, 1.0, 1024.0));
            g->Scale[a] = g->N[a] / ext[a];
        }
        uint64_t total = 0;
        for (size_t i = 0; i < triangles_.size(); ++i) {
            const double* b = &boxes[6 * i];
            if (std::isnan(b[0])) continue;
            uint64_t c = 1;
            for (int a = 0; a < 3; ++a) c *= uint64_t(g->Cell(a, b[a + 3] + pad) - g->Cell(a, b[a] - pad) + 1);
            total += c;
        }
        if (total <= 16 * uint64_t(placed) + 4096 || (g->N[0] == 1 && g->N[1] == 1 && g->N[2] == 1)) break;
        cell *= 2;
    }
    const size_t cells = size_t(g->N[0]) * size_t(g->N[1]) * size_t(g->N[2]);
    g->CellStart.assign(cells + 1, 0);
    auto forCells = [&](size_t i, auto&& f) {
        const double* b = &boxes[6 * i];
        int c0[3], c1[3];
        for (int a = 0; a < 3; ++a) {
            c0[a] = g->Cell(a, b[a] - pad);
            c1[a] = g->Cell(a, b[a + 3] + pad);
        }
        for (int z = c0[2]; z <= c1[2]; ++z)
            for (int y = c0[1]; y <= c1[1]; ++y)
                for (int x = c0[0]; x <= c1[0]; ++x)
                    f((size_t(z) * size_t(g->N[1]) + size_t(y)) * size_t(g->N[0]) + size_t(x));
    };
    for (size_t i = 0; i < triangles_.size(); ++i)
        if (!std::isnan(boxes[6 * i])) forCells(i, [&](size_t c) { ++g->CellStart[c + 1]; });
    for (size_t c = 0; c < cells; ++c) g->CellStart[c + 1] += g->CellStart[c];
    g->Items.resize(g->CellStart[cells]);
    std::vector<uint32_t> fill(g->CellStart.begin(), g->CellStart.end() - 1);
    for (size_t i = 0; i < triangles_.size(); ++i)
        if (!std::isnan(boxes[6 * i])) forCells(i, [&](size_t c) { g->Items[fill[c]++] = static_cast<int32_t>(i); });
    return *g;
}

bool TCXTriangulation::PickSurfacePointByWalk(const double mv[16], const double pr[16], const int vp[4], int x,
                                              int y, TCXVector3D* point, double* depth) const {
    Projector project(Displayed(), mv, pr, vp);
    double best = kNoBest;
    bool found = false;
    double wx = 0, wy = 0, wz = 0;
    for (const TCXTriangulationIndices& t : triangles_) {
        if (!Usable(t)) continue;
        const Window a = project(t.P1), b = project(t.P2), c = project(t.P3);
        if (!a.ok || !b.ok || !c.ok) continue;
        double d;
        if (!SurfaceDepth(a, b, c, x, y, best, d)) continue;
        if (gluUnProject(x, y, d, mv, pr, vp, &wx, &wy, &wz) != GL_TRUE) continue;
        best = d;
        if (point) *point = {wx, wy, wz};
        found = true;
    }
    if (found && depth) *depth = best;
    return found;
}

void TCXTriangulation::FindTrianglesBehindTheEye(const double mv[16], const double pr[16], const double r[4],
                                                 const PickGrid& g) const {
    // A corner behind the eye lies beyond the far plane or before the near
    // one in window depth; a triangle with all three corners surely beyond
    // (or surely before) is one the window test passes over, so only the
    // others are tried. Depths too close to call are tried.
    const double* P = pr;
    const double q[4] = {P[2] * mv[0] + P[6] * mv[1] + P[10] * mv[2] + P[14] * mv[3],
                         P[2] * mv[4] + P[6] * mv[5] + P[10] * mv[6] + P[14] * mv[7],
                         P[2] * mv[8] + P[6] * mv[9] + P[10] * mv[10] + P[14] * mv[11],
                         P[2] * mv[12] + P[6] * mv[13] + P[10] * mv[14] + P[14] * mv[15]};
    enum : uint8_t { kFront, kBeyond, kBefore, kUnsure };
    const std::vector<TCXVector3D>& pos = Displayed();
    std::vector<uint8_t> side(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        const TCXVector3D& v = pos[i];
        const double w = r[0] * v.x + r[1] * v.y + r[2] * v.z + r[3];
        if (w > 0) {
            side[i] = kFront;
            continue;
        }
        const double d = 0.5 + 0.5 * (q[0] * v.x + q[1] * v.y + q[2] * v.z + q[3]) / w;
        side[i] = !(w < 0) ? kUnsure : d > 1 + 1e-6 ? kBeyond : d < -1e-6 ? kBefore : kUnsure;
    }
    g.Behind.clear();
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const TCXTriangulationIndices& t = triangles_[i];
        if (!Usable(t)) continue;
        const uint8_t a = side[size_t(t.P1)], b = side[size_t(t.P2)], c = side[size_t(t.P3)];
        if (a == kFront && b == kFront && c == kFront) continue;
        if (a == b && b == c && (a == kBeyond || a == kBefore)) continue;
        g.Behind.push_back(static_cast<int32_t>(i));
    }
    std::copy(mv, mv + 16, g.BehindModelView);
    std::copy(pr, pr + 16, g.BehindProjection);
    g.BehindValid = true;
}

bool TCXTriangulation::PickSurfacePoint(const double mv[16], const double pr[16], const int vp[4], int x, int y,
                                        TCXVector3D* point, double* depth) const {
    const PickGrid& g = Grid();
    // The line of sight from the near plane to the far plane.
    double n[3], f[3];
    if (gluUnProject(x, y, 0.0, mv, pr, vp, &n[0], &n[1], &n[2]) != GL_TRUE ||
        gluUnProject(x, y, 1.0, mv, pr, vp, &f[0], &f[1], &f[2]) != GL_TRUE ||
        !std::isfinite(n[0] + n[1] + n[2] + f[0] + f[1] + f[2]))
        return PickSurfacePointByWalk(mv, pr, vp, x, y, point, depth);

    std::vector<int32_t> candidates(g.Unplaced);
    const uint32_t visit = ++g.Visit;
    if (visit == 0) std::fill(g.Stamp.begin(), g.Stamp.end(), 0);
    auto take = [&](int32_t i) {
        if (g.Stamp[size_t(i)] != visit) {
            g.Stamp[size_t(i)] = visit;
            candidates.push_back(i);
        }
    };

    // Under a perspective a triangle with a corner behind the eye projects
    // inside out; such triangles are always tried.
    const double* P = pr;
    const double r[4] = {P[3] * mv[0] + P[7] * mv[1] + P[11] * mv[2] + P[15] * mv[3],
                         P[3] * mv[4] + P[7] * mv[5] + P[11] * mv[6] + P[15] * mv[7],
                         P[3] * mv[8] + P[7] * mv[9] + P[11] * mv[10] + P[15] * mv[11],
                         P[3] * mv[12] + P[7] * mv[13] + P[11] * mv[14] + P[15] * mv[15]};
    bool allInFront = true;
    if (!g.CellStart.empty())
        for (int corner = 0; corner < 8 && allInFront; ++corner) {
            const double c[3] = {(corner & 1) ? g.Max[0] : g.Min[0], (corner & 2) ? g.Max[1] : g.Min[1],
                                 (corner & 4) ? g.Max[2] : g.Min[2]};
            allInFront = r[0] * c[0] + r[1] * c[1] + r[2] * c[2] + r[3] > 0;
        }
    if (!allInFront) {
        const bool same = g.BehindValid && std::equal(mv, mv + 16, g.BehindModelView) &&
                          std::equal(pr, pr + 16, g.BehindProjection);
        if (!same) FindTrianglesBehindTheEye(mv, pr, r, g);
        for (int32_t i : g.Behind) take(i);
    }

    // The cells the line of sight passes through, clipped to the grid.
    if (!g.CellStart.empty()) {
        const double d[3] = {f[0] - n[0], f[1] - n[1], f[2] - n[2]};
        double t0 = 0, t1 = 1;
        for (int a = 0; a < 3 && t0 <= t1; ++a) {
            if (d[a] == 0) {
                if (n[a] < g.Min[a] || n[a] > g.Max[a]) t0 = 2;
                continue;
            }
            double ta = (g.Min[a] - n[a]) / d[a], tb = (g.Max[a] - n[a]) / d[a];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
        }
        if (t0 <= t1) {
            int c[3], step[3], last[3];
            double tMax[3], tDelta[3];
            for (int a = 0; a < 3; ++a) {
                c[a] = g.Cell(a, n[a] + d[a] * t0);
                last[a] = g.Cell(a, n[a] + d[a] * t1);
                const double width = 1.0 / g.Scale[a];
                if (d[a] > 0) {
                    step[a] = 1;
                    tMax[a] = (g.Min[a] + (c[a] + 1) * width - n[a]) / d[a];
                    tDelta[a] = width / d[a];
                } else if (d[a] < 0) {
                    step[a] = -1;
                    tMax[a] = (g.Min[a] + c[a] * width - n[a]) / d[a];
                    tDelta[a] = -width / d[a];
                } else {
                    step[a] = 0;
                    tMax[a] = INFINITY;
                    tDelta[a] = INFINITY;
                }
            }
            const int limit = g.N[0] + g.N[1] + g.N[2] + 3;
            for (int walked = 0; walked < limit; ++walked) {
                const size_t cell = (size_t(c[2]) * size_t(g.N[1]) + size_t(c[1])) * size_t(g.N[0]) + size_t(c[0]);
                for (uint32_t j = g.CellStart[cell]; j < g.CellStart[cell + 1]; ++j) take(g.Items[j]);
                if (c[0] == last[0] && c[1] == last[1] && c[2] == last[2]) break;
                const int a = tMax[0] < tMax[1] ? (tMax[0] < tMax[2] ? 0 : 2) : (tMax[1] < tMax[2] ? 1 : 2);
                if (tMax[a] > t1 + 1e-9) break;
                c[a] += step[a];
                if (c[a] < 0 || c[a] >= g.N[a]) break;
                tMax[a] += tDelta[a];
            }
        }
    }
    if (candidates.empty()) return false;

    // The window test on the candidates in triangle order: what the walk over
    // every triangle finds, since no other triangle can hold the point.
    std::sort(candidates.begin(), candidates.end());
    const std::vector<TCXVector3D>& pos = Displayed();
    auto project = [&](int32_t i) {
        Window w;
        const TCXVector3D& p = pos[size_t(i)];
        w.ok = gluProject(p.x, p.y, p.z, mv, pr, vp, &w.x, &w.y, &w.z) == GL_TRUE;
        return w;
    };
    double best = kNoBest;
    bool found = false;
    double wx = 0, wy = 0, wz = 0;
    for (int32_t i : candidates) {
        const TCXTriangulationIndices& t = triangles_[size_t(i)];
        const Window a = project(t.P1), b = project(t.P2), c = project(t.P3);
        if (!a.ok || !b.ok || !c.ok) continue;
        double dd;
        if (!SurfaceDepth(a, b, c, x, y, best, dd)) continue;
        if (gluUnProject(x, y, dd, mv, pr, vp, &wx, &wy, &wz) != GL_TRUE) continue;
        best = dd;
        if (point) *point = {wx, wy, wz};
        found = true;
    }
    if (found && depth) *depth = best;
    return found;
}

bool TCXTriangulation::PickEdgePoint(const double mv[16], const double pr[16], const int vp[4], int x, int y,
                                     TCXVector3D* point, double* distance) const {
    Projector project(Displayed(), mv, pr, vp);
    double best = kNoBest;
    bool found = false;
    for (const TCXTriangulationIndices& t : triangles_) {
        if (!Usable(t)) continue;
        const int32_t idx[3] = {t.P1, t.P2, t.P3};
        for (int e = 0; e < 3; ++e) {
            const Window A = project(idx[e]), B = project(idx[(e + 1) % 3]);
            if (!A.ok || !B.ok) continue;
            if ((A.z > 1 && B.z > 1) || (A.z < 0 && B.z < 0)) continue;
            const double dx = B.x - A.x, dy = B.y - A.y;
            double qx, qy;
            if (dx * dx + dy * dy == 0) {
                qx = (A.x + B.x) / 2;
                qy = (A.y + B.y) / 2;
            } else if (dy == 0) {
                qx = x;
                qy = A.y;
            } else if (dx == 0) {
                qx = A.x;
                qy = y;
            } else {
                const double c = A.x * dy - dx * A.y;
                qx = (dx * dx * x + dy * c + dx * dy * y) / (dx * dx + dy * dy);
                qy = (dy * qx - c) / dx;
            }
            if (qx < std::min(A.x, B.x) || qx > std::max(A.x, B.x) || qy < std::min(A.y, B.y) ||
                qy > std::max(A.y, B.y))
                continue;
            const double qz = dx != 0   ? A.z + (qx - A.x) / dx * (B.z - A.z)
                              : dy != 0 ? A.z + (qy - A.y) / dy * (B.z - A.z)
                                        : (A.z + B.z) / 2;
            const double ex = std::abs(qx - x), ey = std::abs(qy - y);
            if (ex > kPickPixels || ey > kPickPixels) continue;
            const double dist = std::max(ex, ey);
            if (!(dist < best) || qz < 0 || qz > 1) continue;
            double wx, wy, wz;
            if (gluUnProject(qx, qy, qz, mv, pr, vp, &wx, &wy, &wz) != GL_TRUE) continue;
            best = dist;
            if (point) *point = {wx, wy, wz};
            found = true;
        }
    }
    if (found && distance) *distance = best;
    return found;
}

bool TCXTriangulation::PickVertex(const double mv[16], const double pr[16], const int vp[4], int x, int y,
                                  TCXVector3D* point, double* distance) const {
    const std::vector<TCXVector3D>& pos = Displayed();
    Projector project(pos, mv, pr, vp);
    double best = kNoBest;
    bool found = false;
    for (const TCXTriangulationIndices& t : triangles_) {
        if (!Usable(t)) continue;
        for (int32_t i : {t.P1, t.P2, t.P3}) {
            const Window& w = project(i);
            if (!w.ok || w.z < 0 || w.z > 1) continue;
            const double ex = std::abs(w.x - x), ey = std::abs(w.y - y);
            if (ex > kPickPixels || ey > kPickPixels) continue;
            const double dist = std::max(ex, ey);
            if (dist < best) {
                best = dist;
                if (point) *point = pos[size_t(i)];
                found = true;
            }
        }
    }
    if (found && distance) *distance = best;
    return found;
}


}  // namespace zt
