// Triangulating points in a coordinate plane with the eight-sector neighbour
// filter and an optional search radius (see PointTriangulation.h).
//
// The rule, for each point i: its candidates are the points that pass the
// sector filter in index order; a pair of candidates above i makes the
// triangle (i, a, b) when no candidate lies inside their circle with i (a
// candidate on the circle blocks when it is below i or inside the angle at i).
// Every in-circle, on-the-line and in-the-angle decision is exact, so that the
// triangles of a cell of points on one circle are fanned from its lowest
// point alone and never overlap.
//
// A triangle's circle holds no candidate exactly when its corners all lie on
// the circle of one Delaunay cell of the candidates with i. Once all the
// points of the cells at i in the Delaunay triangulation of every point are
// candidates, those are the cells of the candidates too: the triangles of i
// are read off that triangulation. Where a cell point fails the filter (or
// lies beyond the radius, or repeats another place), the candidates near i
// are triangulated by themselves, widening the reach until no farther point
// can touch a circle at i.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <unordered_set>

#include "platform/ThreadCount.h"
#include "surfaces/PlaneDelaunay.h"
#include "surfaces/PlanePredicates.h"
#include "surfaces/PointTriangulation.h"

namespace zt {

namespace {

// The sector of (du, dv) from a point, inline for the inner loops.
inline int SectorOf(double du, double dv) {
    if (du >= 0 && dv >= 0) return du > dv ? 0 : 1;
    if (du < 0 && dv >= 0) return -du <= dv ? 2 : 3;
    if (du < 0 && dv < 0) return du <= dv ? 4 : 5;
    return -dv >= du ? 6 : 7;  // du >= 0, dv < 0 (and a NaN)
}

using plane::Delaunay;
using plane::Point;

constexpr double kNoBest = 1e38;

inline bool FinitePoint(const Point& p) { return std::isfinite(p.u) && std::isfinite(p.v); }

inline double Dist2(const Point& a, const Point& b) {
    const double du = b.u - a.u, dv = b.v - a.v;
    return du * du + dv * dv;
}

inline int OrientOf(const Point& a, const Point& b, const Point& c) {
    return plane::Orient(a.u, a.v, b.u, b.v, c.u, c.v);
}

// The turn of the rule for P0, P1, P2, decided exactly: the orientation, and
// for three points on one line -1 when P2 lies behind P0, +1 when beyond P1, 0
// on the segment.
int ExactTurn(const Point& p0, const Point& p1, const Point& p2) {
    const int o = OrientOf(p0, p1, p2);
    if (o != 0) return o;
    auto sgn = [](double a, double b) { return (a > b) - (a < b); };
    const int x1 = sgn(p1.u, p0.u), x2 = sgn(p2.u, p0.u), y1 = sgn(p1.v, p0.v), y2 = sgn(p2.v, p0.v);
    if (x1 * x2 < 0 || y1 * y2 < 0) return -1;
    // Same direction (or a point at P0): compare the distances along the line.
    const bool nearer = x1 != 0 ? (x1 > 0 ? p1.u < p2.u : p1.u > p2.u)
                                : (y1 != 0 ? (y1 > 0 ? p1.v < p2.v : p1.v > p2.v) : (x2 != 0 || y2 != 0));
    return nearer ? 1 : 0;
}

// Insertion sort: the lists here are a few entries long.
template <class T, class Less = std::less<T>>
void SmallSort(std::vector<T>& x, Less less = Less()) {
    if (x.size() > 32) {
        std::sort(x.begin(), x.end(), less);
        return;
    }
    for (size_t k = 1; k < x.size(); ++k) {
        T key = x[k];
        size_t m = k;
        for (; m > 0 && less(key, x[m - 1]); --m) x[m] = x[m - 1];
        x[m] = key;
    }
}

// Squared distance from p to the segment (a, b), in doubles.
double SegmentDist2(const Point& p, const Point& a, const Point& b) {
    const double eu = b.u - a.u, ev = b.v - a.v, pu = p.u - a.u, pv = p.v - a.v;
    const double len2 = eu * eu + ev * ev;
    const double t = len2 > 0 ? std::clamp((pu * eu + pv * ev) / len2, 0.0, 1.0) : 0.0;
    const double du = pu - t * eu, dv = pv - t * ev;
    return du * du + dv * dv;
}

// A point near the current one: its index and place.
struct NearPt {
    int id;
    double u, v;
    int sector = 0;   // filled in by the filter
    double d2 = 0;
    NearPt() = default;
    NearPt(int id_, double u_, double v_, int sector_ = 0, double d2_ = 0)
        : id(id_), u(u_), v(v_), sector(sector_), d2(d2_) {}
    bool operator<(const NearPt& o) const { return id < o.id; }
    bool operator==(const NearPt& o) const { return id == o.id; }
};

// Points sorted into square cells, for the points near a point.
class Buckets {
public:
    Buckets(const Point* pts, int n) : pts_(pts) {
        u0_ = v0_ = INFINITY;
        double u1 = -INFINITY, v1 = -INFINITY;
        int finite = 0;
        for (int i = 0; i < n; ++i)
            if (FinitePoint(pts[i])) {
                ++finite;
                u0_ = std::min(u0_, pts[i].u), u1 = std::max(u1, pts[i].u);
                v0_ = std::min(v0_, pts[i].v), v1 = std::max(v1, pts[i].v);
            }
        u1_ = u1, v1_ = v1;
        if (finite == 0) return;
        const double w = u1 - u0_, h = v1 - v0_;
        const double cells = std::max(1.0, finite / 2.0);
        double side = std::sqrt(std::max(w * h, 0.0) / cells);
        if (!(side > 0) || !std::isfinite(side)) side = std::max(w, h) / cells;
        if (!(side > 0) || !std::isfinite(side)) side = 1;
        gw_ = static_cast<int>(std::clamp(w / side, 0.0, 4096.0)) + 1;
        gh_ = static_cast<int>(std::clamp(h / side, 0.0, 4096.0)) + 1;
        su_ = w > 0 ? gw_ / w : 0;
        sv_ = h > 0 ? gh_ / h : 0;
        if (!std::isfinite(su_)) su_ = 0;
        if (!std::isfinite(sv_)) sv_ = 0;
        start_.assign(size_t(gw_) * gh_ + 1, 0);
        std::vector<int> cellOf(n, -1);
        for (int i = 0; i < n; ++i)
            if (FinitePoint(pts[i])) {
                cellOf[i] = std::clamp(CellY(pts[i].v), 0, gh_ - 1) * gw_ + std::clamp(CellX(pts[i].u), 0, gw_ - 1);
                ++start_[cellOf[i] + 1];
            }
        for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        items_.resize(finite);
        std::vector<int> fill(start_.begin(), start_.end() - 1);
        for (int i = 0; i < n; ++i)
            if (cellOf[i] >= 0) items_[fill[cellOf[i]]++] = {pts[i].u, pts[i].v, i};
    }

    // Every point j != i with squared distance from p (as the rule computes it) at most rho2.
    template <class Out>
    void Within(const Point& p, int i, double rho2, Out&& out) const {
        if (items_.empty()) return;
        // A point within rho2 is within r of p along each axis, r widened past
        // the rounding of the square root; the cell of a place is monotone in it.
        const double r = std::sqrt(rho2) * (1 + 1e-12);
        const int x0 = CellX(p.u - r), x1 = CellX(p.u + r), y0 = CellY(p.v - r), y1 = CellY(p.v + r);
        const int xa = std::max(x0, 0), xb = std::min(x1, gw_ - 1);
        if (xa > xb) return;
        // The cells of a row lie together: one run of items for each row.
        for (int y = std::max(y0, 0); y <= std::min(y1, gh_ - 1); ++y) {
            const size_t row = size_t(y) * gw_;
            const Item* it = items_.data() + start_[row + xa];
            const Item* end = items_.data() + start_[row + xb + 1];
            for (; it != end; ++it) {
                const double du = it->u - p.u, dv = it->v - p.v;
                if (du * du + dv * dv <= rho2 && it->id != i) out(it->id, it->u, it->v);
            }
        }
    }

    // As Within, the points appended to out in the same order; every point of
    // the rows is written and only those within kept, with no branch to guess.
    void WithinInto(const Point& p, int i, double rho2, std::vector<NearPt>& out) const {
        WithinInto(p, rho2, out, [&](const NearPt& q, double d2) { return (d2 <= rho2) & (q.id != i); });
    }

    // The same with keep(q, d2) telling which to keep (d2 as the rule computes
    // it, and filled in q).
    template <class Keep>
    void WithinInto(const Point& p, double rho2, std::vector<NearPt>& out, Keep&& keep) const {
        if (items_.empty()) return;
        const double r = std::sqrt(rho2) * (1 + 1e-12);
        const int x0 = CellX(p.u - r), x1 = CellX(p.u + r), y0 = CellY(p.v - r), y1 = CellY(p.v + r);
        const int xa = std::max(x0, 0), xb = std::min(x1, gw_ - 1);
        const int ya = std::max(y0, 0), yb = std::min(y1, gh_ - 1);
        if (xa > xb || ya > yb) return;
        size_t total = 0;
        for (int y = ya; y <= yb; ++y) total += start_[size_t(y) * gw_ + xb + 1] - start_[size_t(y) * gw_ + xa];
        size_t n = out.size();
        out.resize(n + total);
        NearPt* dst = out.data();
        for (int y = ya; y <= yb; ++y) {
            const size_t row = size_t(y) * gw_;
            const Item* it = items_.data() + start_[row + xa];
            const Item* end = items_.data() + start_[row + xb + 1];
            for (; it != end; ++it) {
                const double du = it->u - p.u, dv = it->v - p.v, d2 = du * du + dv * dv;
                dst[n] = NearPt(it->id, it->u, it->v, 0, d2);
                n += keep(dst[n], d2);
            }
        }
        out.resize(n);
    }

    // An upper bound of the squared distance from p to any point.
    double Farthest2(const Point& p) const {
        const double du = std::max(std::fabs(p.u - u0_), std::fabs(p.u - u1_));
        const double dv = std::max(std::fabs(p.v - v0_), std::fabs(p.v - v1_));
        return (du * du + dv * dv) * (1 + 1e-9);
    }

    double Spacing2() const {
        const double w = u1_ - u0_, h = v1_ - v0_;
        const double a = w * h > 0 ? w * h : std::max(w, h) * std::max(w, h);
        return items_.empty() ? 0 : a / items_.size();
    }

private:
    int CellX(double u) const {
        const double f = (u - u0_) * su_;
        return std::isfinite(f) ? static_cast<int>(std::clamp(f, -2.0, gw_ + 1.0)) : (f > 0 ? gw_ : -2);
    }
    int CellY(double v) const {
        const double f = (v - v0_) * sv_;
        return std::isfinite(f) ? static_cast<int>(std::clamp(f, -2.0, gh_ + 1.0)) : (f > 0 ? gh_ : -2);
    }
    struct Item {
        double u, v;
        int id;
    };
    const Point* pts_;
    double u0_, v0_, u1_ = 0, v1_ = 0, su_ = 0, sv_ = 0;
    int gw_ = 1, gh_ = 1;
    std::vector<int> start_;
    std::vector<Item> items_;
};

// The sector filter from A over points given in ascending index order;
// flags[k] tells whether js[k] passed.
void SectorFilter(const Point& A, NearPt* js, int count, double r2, std::vector<uint8_t>& flags) {
    double best[8];
    std::fill(best, best + 8, kNoBest);
    flags.assign(count, 0);
    for (int k = 0; k < count; ++k) {
        const double du = js[k].u - A.u, dv = js[k].v - A.v;
        const double d2 = du * du + dv * dv;
        const int s = SectorOf(du, dv);
        js[k].sector = s;
        js[k].d2 = d2;
        if (r2 > 0 && d2 > r2) continue;
        if (d2 <= best[s] || d2 <= best[(s + 7) & 7] || d2 <= best[(s + 1) & 7]) {
            flags[k] = 1;
            best[s] = std::min(best[s], 2 * d2);
        }
    }
}

// One cell at a vertex: its vertices and the circle through them.
struct Cell {
    int first, count;  // into Scratch::cellVerts
    double qu, qv, r;  // centre and radius, in doubles (for reach only)
};

struct Scratch {
    std::vector<int> verts;  // vertex ids of the cells at i, then the global ones
    std::vector<int> cellVerts;
    std::vector<Cell> cells;
    std::vector<int> visited, stack;
    std::unordered_set<int> visitedSet;
    std::vector<int> ids, above, below;
    std::vector<NearPt> near, own, far;
    std::vector<uint8_t> flags;
    std::vector<std::pair<int, int>> pairs;
    Delaunay small;
    bool interior = false;
    bool broken = false;  // the triangles at the vertex did not close
    int hullNb[2] = {-1, -1};  // the hull neighbours of a vertex on the hull
    int hullCount = 0;
};

bool Visited(Scratch& w, int t) {
    if (w.visited.size() <= 64) return std::find(w.visited.begin(), w.visited.end(), t) != w.visited.end();
    return w.visitedSet.count(t) != 0;
}
void Visit(Scratch& w, int t) {
    w.visited.push_back(t);
    if (w.visited.size() == 65) w.visitedSet.insert(w.visited.begin(), w.visited.end());
    else if (w.visited.size() > 65) w.visitedSet.insert(t);
}

// The Delaunay cells at vertex k of D: each finite triangle at k grown over
// the neighbours whose far corner lies on the same circle.
void CellsAt(const Delaunay& D, int k, Scratch& w, bool circles) {
    w.cells.clear();
    w.cellVerts.clear();
    if (w.visited.size() > 64) w.visitedSet.clear();
    w.visited.clear();
    w.interior = true;
    w.hullCount = 0;
    w.broken = false;
    const bool closed = D.ForEachAround(k, [&](int t, int) {
        const Delaunay::Tri& tr = D.Triangle(t);
        if (tr.v[0] < 0 || tr.v[1] < 0 || tr.v[2] < 0) {
            w.interior = false;
            for (int j = 0; j < 3; ++j)
                if (tr.v[j] >= 0 && tr.v[j] != k && w.hullCount < 2) w.hullNb[w.hullCount++] = tr.v[j];
            return;
        }
        if (D.Ties(t) != 0 || !w.visited.empty()) {
            if (Visited(w, t)) return;
            Visit(w, t);
        }
        Cell c{static_cast<int>(w.cellVerts.size()), 0, 0, 0, 0};
        for (int j = 0; j < 3; ++j) w.cellVerts.push_back(tr.v[j]);
        w.stack.assign(1, t);
        while (!w.stack.empty()) {
            const int x = w.stack.back();
            w.stack.pop_back();
            const uint8_t ties = D.Ties(x);
            if (ties == 0) continue;
            for (int e = 0; e < 3; ++e) {
                if (!(ties & (1u << e))) continue;
                const int y = D.Triangle(x).n[e];
                const Delaunay::Tri& ty = D.Triangle(y);
                if (Visited(w, y)) continue;
                const int back = ty.n[0] == x ? 0 : (ty.n[1] == x ? 1 : 2);
                const int apex = ty.v[back];
                Visit(w, y);
                w.stack.push_back(y);
                w.cellVerts.push_back(apex);
            }
        }
        if (w.cellVerts.size() - c.first > 3) {
            std::sort(w.cellVerts.begin() + c.first, w.cellVerts.end());
            w.cellVerts.erase(std::unique(w.cellVerts.begin() + c.first, w.cellVerts.end()), w.cellVerts.end());
        }
        c.count = static_cast<int>(w.cellVerts.size()) - c.first;
        if (!circles) {
            w.cells.push_back(c);
            return;
        }
        // The circle, for how far it reaches.
        const Point &A = D.P(tr.v[0]), &B = D.P(tr.v[1]), &C = D.P(tr.v[2]);
        const double bu = B.u - A.u, bv = B.v - A.v, cu = C.u - A.u, cv = C.v - A.v;
        const double g = 2 * (bu * cv - bv * cu);
        const double b2 = bu * bu + bv * bv, c2 = cu * cu + cv * cv;
        const double ou = (cv * b2 - bv * c2) / g, ov = (bu * c2 - cu * b2) / g;
        c.qu = A.u + ou;
        c.qv = A.v + ov;
        c.r = std::sqrt(ou * ou + ov * ov);
        if (!std::isfinite(c.r)) c.r = INFINITY;
        w.cells.push_back(c);
    });
    if (!closed) w.broken = true;
}

// The triangles of the cells at i (vertex k of D, vertex ids mapped to point
// indices by toPoint): a cell gives triangles only when i is its lowest point,
// then the fan from i over its other points in turn (and only a cell that
// keep lets through).
template <class ToPoint, class Keep>
void FanCells(const Delaunay& D, int k, int i, ToPoint&& toPoint, Scratch& w, Keep&& keep) {
    const Point A = D.P(k);
    for (const Cell& c : w.cells) {
        bool lowest = true;
        for (int x = 0; x < c.count && lowest; ++x) lowest = toPoint(w.cellVerts[c.first + x]) >= i;
        if (!lowest || !keep(c)) continue;
        w.verts.clear();
        for (int x = 0; x < c.count; ++x)
            if (w.cellVerts[c.first + x] != k) w.verts.push_back(w.cellVerts[c.first + x]);
        if (w.verts.size() > 2)
            SmallSort(w.verts, [&](int a, int b) { return OrientOf(A, D.P(a), D.P(b)) > 0; });
        for (size_t x = 0; x + 1 < w.verts.size(); ++x) {
            const int a = toPoint(w.verts[x]), b = toPoint(w.verts[x + 1]);
            w.pairs.push_back({std::min(a, b), std::max(a, b)});
        }
    }
}
template <class ToPoint>
void FanCells(const Delaunay& D, int k, int i, ToPoint&& toPoint, Scratch& w) {
    FanCells(D, k, i, toPoint, w, [](const Cell&) { return true; });
}

// The rule itself over the given candidates (in index order), every decision
// exact: for points that repeat a place, where the cells do not apply.
void AllPairsExact(const Point* pts, int i, const std::vector<int>& cand, Scratch& w) {
    const int c = static_cast<int>(cand.size());
    const Point A = pts[i];
    for (int a = 0; a + 1 < c; ++a) {
        if (cand[a] <= i) continue;
        const Point B = pts[cand[a]];
        for (int b = a + 1; b < c; ++b) {
            const Point C = pts[cand[b]];
            const int o = OrientOf(A, B, C);
            if (o == 0) continue;
            bool blocked = false;
            for (int m = 0; m < c && !blocked; ++m) {
                if (m == a || m == b) continue;
                const Point F = pts[cand[m]];
                const int in = o * plane::InCircle(A.u, A.v, B.u, B.v, C.u, C.v, F.u, F.v);
                if (in > 0) blocked = true;
                else if (in == 0)
                    blocked = cand[m] < i || (ExactTurn(A, B, F) * o > 0 && ExactTurn(A, C, F) * -o > 0);
            }
            if (!blocked) w.pairs.push_back({cand[a], cand[b]});
        }
    }
}

struct Context {
    const Point* pts;
    int n;
    double r2;  // 0: no radius
    const Buckets* buckets;
    const Delaunay* dt;
    const std::vector<int>* vertexOf;  // point -> vertex of dt, -1 for none
    const std::vector<int>* ids;       // vertex of dt -> point
    bool plain = false;                // every point by the rule itself (see PlanarTriangles)
};

// With every candidate of i in w.ids: the triangles of i from the candidates
// above i alone, when that is sound; false to leave it to all of them.
// A triangle of i has its corners above i, and is one of the cells at i of
// the candidates when no candidate lies inside or on its circle. So the cells
// at i of the candidates above i (and i) whose circles hold no candidate
// below i, on the circle or inside, are the cells at i of all the candidates
// with every corner above i: the points on such a circle are the same among
// all of them, and a cell of all of them with its corners above i is a cell
// of the points above i too.
bool AboveOnly(const Context& cx, int i, Scratch& w) {
    w.above.clear();
    w.below.clear();
    for (int j : w.ids) (j > i ? w.above : w.below).push_back(j);
    if (w.above.size() < 2) return true;  // no two corners above i
    if (w.below.empty()) return false;     // nothing to save
    const int k = static_cast<int>(w.above.size());
    w.above.push_back(i);
    Delaunay& S = w.small;
    S.Build(cx.pts, w.above.data(), k + 1);
    if (!S.HasTriangles()) return false;
    for (int x = 0; x <= k; ++x)
        if (S.Rep(x) != x) return false;  // repeated places: by the rule itself
    S.MarkTiesAround(k);
    CellsAt(S, k, w, false);
    if (w.broken) return false;
    const Point* pts = cx.pts;
    FanCells(S, k, i, [&](int x) { return w.above[x]; }, w, [&](const Cell& c) {
        const Point &a = S.P(w.cellVerts[c.first]), &b = S.P(w.cellVerts[c.first + 1]),
                    &e = S.P(w.cellVerts[c.first + 2]);
        const int o = OrientOf(a, b, e);  // three points of one circle: never on a line
        for (int j : w.below) {
            const Point& d = pts[j];
            if (plane::InCircle(a.u, a.v, b.u, b.v, e.u, e.v, d.u, d.v) * o >= 0) return false;
        }
        return true;
    });
    return true;
}

// The candidates of i within rho2 (or all, when complete), triangulated by
// themselves; false when a point beyond rho2 could still touch a circle at i.
bool LocalTriangles(const Context& cx, int i, double rho2, bool complete, Scratch& w, double& need2) {
    const Point* pts = cx.pts;
    w.near.clear();
    const Point A = pts[i];
    if (complete && !(cx.r2 > 0)) {
        for (int j = 0; j < cx.n; ++j)
            if (j != i && FinitePoint(pts[j])) w.near.emplace_back(j, pts[j].u, pts[j].v);
    } else {
        cx.buckets->WithinInto(A, i, complete ? cx.r2 : rho2, w.near);
        std::sort(w.near.begin(), w.near.end());
    }
    SectorFilter(A, w.near.data(), static_cast<int>(w.near.size()), cx.r2, w.flags);
    w.ids.clear();
    for (size_t k = 0; k < w.near.size(); ++k)
        if (w.flags[k]) w.ids.push_back(w.near[k].id);
    if (complete && !cx.plain && AboveOnly(cx, i, w)) return true;
    const int count = static_cast<int>(w.ids.size());
    w.ids.push_back(i);
    const int k = count;  // i's vertex
    bool shared = false;
    if (cx.plain) {
        // Coordinates whose products overflow: the rule itself, pair by pair.
        w.ids.pop_back();
        AllPairsExact(pts, i, w.ids, w);
        return true;
    }
    w.small.Build(pts, w.ids.data(), count + 1);
    w.small.MarkTiesAround(w.small.Rep(k));
    for (int x = 0; x <= count && !shared; ++x) shared = w.small.Rep(x) != x;
    if (!w.small.HasTriangles()) {
        if (!complete) {
            need2 = 4 * rho2;
            return false;
        }
        if (shared) {
            w.ids.pop_back();
            AllPairsExact(pts, i, w.ids, w);
        }
        return true;
    }
    CellsAt(w.small, w.small.Rep(k), w, !complete);
    if (w.broken) {
        if (!complete) {
            need2 = INFINITY;  // take every candidate, then the rule pair by pair
            return false;
        }
        w.ids.pop_back();
        AllPairsExact(pts, i, w.ids, w);
        return true;
    }
    if (!complete) {
        bool inside = w.interior;
        need2 = 4 * rho2;
        for (const Cell& c : w.cells) {
            const double reach = (std::hypot(c.qu - A.u, c.qv - A.v) + c.r) * (1 + 1e-9);
            if (!(reach * reach < rho2)) inside = false;
            if (std::isfinite(reach)) need2 = std::max(need2, reach * reach * 1.0001);
        }
        if (!inside) return false;
    }
    if (shared) {
        w.ids.pop_back();
        AllPairsExact(pts, i, w.ids, w);
    } else {
        FanCells(w.small, k, i, [&](int x) { return w.ids[x]; }, w);
    }
    return true;
}

// The triangles whose lowest corner is point i, vertex k of the triangulation
// of every point.
void TrianglesOf(const Context& cx, int k, Scratch& w, std::vector<TTriCorners>& out) {
    const Delaunay& D = *cx.dt;
    const int i = (*cx.ids)[k];
    if (cx.plain) {
        w.pairs.clear();
        double unused = 0;
        LocalTriangles(cx, i, INFINITY, true, w, unused);
        SmallSort(w.pairs);
        for (const auto& [a, b] : w.pairs) out.push_back({i, a, b});
        return;
    }
    const Point A = D.P(k);
    w.pairs.clear();
    double dmax2 = 0;
    bool direct = !D.Shared(k) && D.Rep(k) == k;
    {
        const int kv = D.Rep(k);
        CellsAt(D, kv, w, false);
        if (w.broken) direct = false;
        // The points of the cells at i and their squared distances as the filter takes them.
        double dmin2 = INFINITY;
        w.own.clear();
        for (int v : w.cellVerts) {
            if (v == kv) continue;
            const Point& P = D.P(v);
            const double d2 = Dist2(A, P);
            // Beyond the filter's first best (or overflowing) a point is never a candidate.
            if ((cx.r2 > 0 && d2 > cx.r2) || D.Shared(v) || !(d2 <= kNoBest)) direct = false;
            dmin2 = std::min(dmin2, d2);
            dmax2 = std::max(dmax2, d2);
            // Neighbouring cells share a point: it comes twice in a row.
            if (!w.own.empty() && w.own.back().id == (*cx.ids)[v]) continue;
            w.own.emplace_back((*cx.ids)[v], P.u, P.v);
        }
        if (direct && !(dmax2 < 2 * dmin2 * (1 - 1e-12))) {
            // Some might fail the filter. Whether one passes is decided by the
            // points at less than 1/sqrt(2) of its distance. Every other point
            // lies beyond the outer edges of the cells at i: when those are
            // far enough, the cells' own points decide.
            double h2 = INFINITY;
            for (const Cell& c : w.cells) {
                int o[2], m = 0;
                if (c.count == 3) {
                    for (int x = 0; x < 3; ++x)
                        if (w.cellVerts[c.first + x] != kv) o[m++] = w.cellVerts[c.first + x];
                    h2 = std::min(h2, SegmentDist2(A, D.P(o[0]), D.P(o[1])));
                } else {
                    h2 = 0;  // points on one circle: take the points near i
                }
            }
            // The cell points that might fail: those farther than sqrt(2) times
            // i's nearest (closer ones pass whatever comes before them).
            const double sure = 2 * dmin2 * (1 - 1e-12);
            w.far.clear();
            int lastFar = -1;
            double farMax2 = 0;
            for (const NearPt& o : w.own) {
                const double du = o.u - A.u, dv = o.v - A.v, d2 = du * du + dv * dv;
                if (d2 > sure) {
                    w.far.emplace_back(o.id, o.u, o.v, SectorOf(du, dv), d2);
                    lastFar = std::max(lastFar, o.id);
                    farMax2 = std::max(farMax2, d2);
                }
            }
            if (!w.interior && w.hullCount == 2 && !w.cellVerts.empty()) {
                // On the hull every point lies in the angle between the two hull
                // neighbours: a far point with a sector next to it wholly outside
                // that angle (by a margin far above the rounding) passes.
                constexpr double kTwoPi = 6.283185307179586, kStep = 0.7853981633974483, kMargin = 1e-9;
                auto mod = [&](double x) { return x - kTwoPi * std::floor(x / kTwoPi); };
                auto angle = [&](const Point& P) { return std::atan2(P.v - A.v, P.u - A.u); };
                double t1 = angle(D.P(w.hullNb[0])), t2 = angle(D.P(w.hullNb[1]));
                const Cell& c0 = w.cells.empty() ? Cell{0, 0, 0, 0, 0} : w.cells[0];
                int inner = -1;
                for (int x = 0; x < c0.count && inner < 0; ++x)
                    if (w.cellVerts[c0.first + x] != kv && w.cellVerts[c0.first + x] != w.hullNb[0] &&
                        w.cellVerts[c0.first + x] != w.hullNb[1])
                        inner = w.cellVerts[c0.first + x];
                double mid = 0;
                if (inner >= 0) {
                    mid = angle(D.P(inner));
                } else {  // a triangle of the two hull neighbours: their middle direction
                    const Point &P = D.P(w.hullNb[0]), &Q = D.P(w.hullNb[1]);
                    mid = std::atan2((P.v + Q.v) / 2 - A.v, (P.u + Q.u) / 2 - A.u);
                }
                if (!(mod(mid - t1) < mod(t2 - t1))) std::swap(t1, t2);
                const double span = mod(t2 - t1);
                auto inCone = [&](double t) { return mod(t - t1) <= span + kMargin || mod(t - t1) >= kTwoPi - kMargin; };
                bool outside[8];
                for (int t = 0; t < 8; ++t) {
                    const double a0 = t * kStep - kMargin, a1 = (t + 1) * kStep + kMargin;
                    auto inWedge = [&](double x) { return mod(x - a0) <= a1 - a0; };
                    outside[t] = std::isfinite(span) && !inCone(a0) && !inCone(a1) && !inWedge(t1) && !inWedge(t2);
                }
                std::erase_if(w.far, [&](const NearPt& f) {
                    return outside[f.sector] || outside[(f.sector + 7) & 7] || outside[(f.sector + 1) & 7];
                });
                lastFar = -1;
                farMax2 = 0;
                for (const NearPt& f : w.far) lastFar = std::max(lastFar, f.id), farMax2 = std::max(farMax2, f.d2);
            }
            // The points that can decide: earlier than a far one and at less
            // than 1/sqrt(2) of its distance, in index order.
            w.near.clear();
            if (w.far.empty()) {
            } else if (!(2 * h2 * (1 - 1e-9) >= farMax2)) {
                cx.buckets->WithinInto(A, farMax2 * 0.5 * (1 + 1e-12), w.near, [&](const NearPt& q, double d2) {
                    return (q.id < lastFar) & (2 * d2 < farMax2) & (q.id != i);
                });
                for (NearPt& q : w.near) q.sector = SectorOf(q.u - A.u, q.v - A.v);
            } else {
                for (const NearPt& o : w.own) {
                    const double du = o.u - A.u, dv = o.v - A.v, d2 = du * du + dv * dv;
                    if (o.id < lastFar && 2 * d2 < farMax2) w.near.emplace_back(o.id, o.u, o.v, SectorOf(du, dv), d2);
                }
            }
            // First let pass the far points with a sector next to theirs that
            // holds no nearer earlier point at all, which needs no order: most
            // do, and the rest are followed through the filter in index order.
            std::erase_if(w.far, [&](const NearPt& f) {
                // Bit s: sector s holds one; the three sectors next to f's wanted.
                const unsigned want = (1u << f.sector) | (1u << ((f.sector + 1) & 7)) | (1u << ((f.sector + 7) & 7));
                unsigned present = 0;
                for (const NearPt& q : w.near) {
                    const bool counts = (q.id < f.id) & (2 * q.d2 < f.d2);
                    present |= unsigned(counts) << q.sector;
                    if ((present & want) == want) return false;
                }
                return true;
            });
            if (w.far.empty()) {
                w.near.clear();
            } else {
                SmallSort(w.far);
                SmallSort(w.near);
                w.near.erase(std::unique(w.near.begin(), w.near.end()), w.near.end());
            }
            // A far one passes when the filter, run over the points before it,
            // leaves one of its own and the two next sectors with a best no
            // nearer than it.
            double best[8];
            std::fill(best, best + 8, kNoBest);
            size_t y = 0;
            for (size_t x = 0; x < w.far.size() && direct; ++x) {
                const NearPt& f = w.far[x];
                for (; y < w.near.size() && w.near[y].id < f.id; ++y) {
                    const double du = w.near[y].u - A.u, dv = w.near[y].v - A.v, d2 = du * du + dv * dv;
                    if (cx.r2 > 0 && d2 > cx.r2) continue;
                    const int sec = SectorOf(du, dv);
                    if (d2 <= best[sec] || d2 <= best[(sec + 7) & 7] || d2 <= best[(sec + 1) & 7])
                        best[sec] = std::min(best[sec], 2 * d2);
                }
                const int so = f.sector;
                if (!(f.d2 <= best[so] || f.d2 <= best[(so + 7) & 7] || f.d2 <= best[(so + 1) & 7])) direct = false;
            }
        }
        if (direct) FanCells(D, k, i, [&](int v) { return (*cx.ids)[v]; }, w);
    }
    if (!direct) {
        w.pairs.clear();
        double rho2 = std::max(4 * dmax2, 16 * cx.buckets->Spacing2());
        const double far2 = cx.buckets->Farthest2(A);
        for (;;) {
            const bool complete = (cx.r2 > 0 && rho2 >= cx.r2) || !(rho2 < far2);
            double need2 = 0;
            if (LocalTriangles(cx, i, rho2, complete, w, need2)) break;
            w.pairs.clear();
            rho2 = std::max(need2, 4 * rho2);
        }
    }
    SmallSort(w.pairs);
    for (const auto& [a, b] : w.pairs) out.push_back({i, a, b});
}

}  // namespace

int PlanarSector(double du, double dv) { return SectorOf(du, dv); }

std::vector<TTriCorners> PlanarTriangles(const double* u, const double* v, int n, double radius) {
    std::vector<TTriCorners> out;
    if (n < 3) return out;
    std::vector<Point> pts(n);
    for (int i = 0; i < n; ++i) pts[i] = {u[i], v[i]};
    if (n == 3) {
        if (OrientOf(pts[0], pts[1], pts[2]) != 0) out.push_back({0, 1, 2});
        return out;
    }
    const double r2 = radius > 0 ? radius * radius : 0.0;
    std::vector<int> ids;
    ids.reserve(n);
    for (int i = 0; i < n; ++i)
        if (FinitePoint(pts[i])) ids.push_back(i);
    // Vertices numbered along a space-filling curve, and the points worked
    // through in that order, so that each one's neighbourhood is still in the
    // cache from the one before.
    plane::SortAlongCurve(pts.data(), ids);
    std::vector<int> vertexOf(n, -1);
    for (size_t k = 0; k < ids.size(); ++k) vertexOf[ids[k]] = static_cast<int>(k);
    // Past 1e60 the in-circle products can overflow, and below 1e-60 they
    // can underflow: the triangulation could not be trusted, and such points
    // go by the rule itself.
    double largest = 0;
    for (int i : ids) largest = std::max({largest, std::fabs(pts[i].u), std::fabs(pts[i].v)});
    const bool plain = largest > 1e60 || (largest > 0 && largest < 1e-60);
    const int threads = n < 20000 ? 1 : std::clamp(UsableThreadCount(), 1, 64);
    Delaunay dt;
    if (!plain) {
        dt.Build(pts.data(), ids.data(), static_cast<int>(ids.size()), true);
        dt.MarkTies(threads);
        if (!dt.HasTriangles()) {
            // One line, or fewer than three places: only repeats could make a triangle,
            // and a repeat never does.
            return out;
        }
    }
    Buckets buckets(pts.data(), n);
    Context cx{pts.data(), n, r2, &buckets, &dt, &vertexOf, &ids};
    cx.plain = plain;

    // Each point's triangles depend only on the points, so blocks of points are
    // done on separate threads; the triangles are then put in point order.
    const int count = static_cast<int>(ids.size());
    constexpr int kBlock = 4096;
    const int blocks = (count + kBlock - 1) / kBlock;
    std::vector<std::vector<TTriCorners>> parts(blocks);
    std::atomic<int> nextBlock{0};
    auto work = [&] {
        Scratch scratch;
        for (int b; (b = nextBlock.fetch_add(1)) < blocks;) {
            const int end = std::min(count, (b + 1) * kBlock);
            parts[b].reserve(size_t(end - b * kBlock) * 2 + 16);
            for (int k = b * kBlock; k < end; ++k)
                if (ids[k] < n - 2) TrianglesOf(cx, k, scratch, parts[b]);  // n-2, n-1: never the lowest
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min(threads, blocks); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    // Each point's triangles lie together in one part, in their order: place
    // them by their first corner.
    std::vector<int> first(n + 1, 0);
    for (const auto& p : parts)
        for (const TTriCorners& t : p) ++first[t.P1 + 1];
    for (int i = 0; i < n; ++i) first[i + 1] += first[i];
    out.resize(first[n]);
    for (const auto& p : parts)
        for (const TTriCorners& t : p) out[first[t.P1]++] = t;
    return out;
}

void OrientTriangles(const double* u, const double* v, std::vector<TTriCorners>& triangles) {
    for (TTriCorners& t : triangles) {
        const double turn = (u[t.P2] - u[t.P1]) * (v[t.P3] - v[t.P1]) - (u[t.P3] - u[t.P1]) * (v[t.P2] - v[t.P1]);
        if (!(turn >= 0)) std::swap(t.P2, t.P3);
    }
}

}  // namespace zt
