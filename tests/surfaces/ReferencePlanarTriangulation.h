#pragma once
// The planar triangulation as it stood before its Delaunay-guided rewrite,
// kept word for word as the reference where the plain rules are too slow:
// the new code must give the very same list on every input without a
// near-tie (a fourth point within rounding of a circle, three points within
// rounding of a line). Slow on grids and on the data's edge.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "surfaces/PointTriangulation.h"

namespace zt::test::reference {


// ---------------------------------------------------------------------------
// In the plane
// ---------------------------------------------------------------------------

struct UV {
    double U, V;
};

inline int Turn(const UV& p0, const UV& p1, const UV& p2) {
    const double dx1 = p1.U - p0.U, dy1 = p1.V - p0.V;
    const double dx2 = p2.U - p0.U, dy2 = p2.V - p0.V;
    if (dx1 * dy2 > dy1 * dx2) return 1;
    if (dx1 * dy2 < dy1 * dx2) return -1;
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0) return -1;
    if (dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2) return 1;
    return 0;
}

inline constexpr double kNoBest = 1e38;

// A static k-d tree over the points in (u, v), for the points near a point.
class PlanarTree {
public:
    PlanarTree(const UV* pts, int n) : pts_(pts) {
        order_.reserve(n);
        for (int i = 0; i < n; ++i)
            if (std::isfinite(pts[i].U) && std::isfinite(pts[i].V)) order_.push_back(i);
        nodes_.reserve(2 * order_.size() / kLeaf + 2);
        if (!order_.empty()) Build(0, static_cast<int>(order_.size()));
    }

    // Every point j != i whose squared distance from point i, as the rule
    // computes it, is at most rho2; in no particular order.
    void Within(int i, double rho2, std::vector<int>& out) const {
        if (nodes_.empty()) return;
        const UV p = pts_[i];
        // A box is passed over only when it is clearly farther than rho2, so
        // that the rounding of the box distance never loses a point.
        const double prune = rho2 * (1 + 1e-9);
        int stack[128];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& nd = nodes_[stack[--top]];
            const double du = p.U < nd.u0 ? nd.u0 - p.U : (p.U > nd.u1 ? p.U - nd.u1 : 0.0);
            const double dv = p.V < nd.v0 ? nd.v0 - p.V : (p.V > nd.v1 ? p.V - nd.v1 : 0.0);
            if (du * du + dv * dv > prune) continue;
            if (nd.left < 0) {
                for (int k = nd.begin; k < nd.end; ++k) {
                    const int j = order_[k];
                    if (j == i) continue;
                    const double ddu = pts_[j].U - p.U, ddv = pts_[j].V - p.V;
                    if (ddu * ddu + ddv * ddv <= rho2) out.push_back(j);
                }
                continue;
            }
            stack[top++] = nd.left;
            stack[top++] = nd.right;
        }
    }

    // An upper bound of the squared distance from p to any point.
    double Farthest2(const UV& p) const {
        if (nodes_.empty()) return 0;
        const Node& r = nodes_[0];
        const double du = std::max(std::fabs(p.U - r.u0), std::fabs(p.U - r.u1));
        const double dv = std::max(std::fabs(p.V - r.v0), std::fabs(p.V - r.v1));
        return (du * du + dv * dv) * (1 + 1e-9);
    }

    // Squared extent of the points' box over their count: a first guess of
    // the squared spacing.
    double Spacing2() const {
        if (nodes_.empty()) return 0;
        const Node& r = nodes_[0];
        const double area = (r.u1 - r.u0) * (r.v1 - r.v0);
        const double side = std::max(r.u1 - r.u0, r.v1 - r.v0);
        const double a = area > 0 ? area : side * side;
        return a / std::max<size_t>(order_.size(), 1);
    }

private:
    static constexpr int kLeaf = 8;
    struct Node {
        double u0, u1, v0, v1;
        int begin, end;
        int left = -1, right = -1;
    };

    int Build(int begin, int end) {
        const int id = static_cast<int>(nodes_.size());
        nodes_.push_back({});
        Node nd;
        nd.begin = begin;
        nd.end = end;
        nd.u0 = nd.v0 = INFINITY;
        nd.u1 = nd.v1 = -INFINITY;
        for (int k = begin; k < end; ++k) {
            const int j = order_[k];
            nd.u0 = std::min(nd.u0, pts_[j].U);
            nd.u1 = std::max(nd.u1, pts_[j].U);
            nd.v0 = std::min(nd.v0, pts_[j].V);
            nd.v1 = std::max(nd.v1, pts_[j].V);
        }
        if (end - begin > kLeaf) {
            const int mid = begin + (end - begin) / 2;
            const bool byU = nd.u1 - nd.u0 >= nd.v1 - nd.v0;
            std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                             [&](int a, int b) { return byU ? pts_[a].U < pts_[b].U : pts_[a].V < pts_[b].V; });
            nd.left = Build(begin, mid);
            nd.right = Build(mid, end);
        }
        nodes_[id] = nd;
        return id;
    }

    const UV* pts_;
    std::vector<int> order_;
    std::vector<Node> nodes_;
};

// Whether candidate F (position m) keeps the triangle (A, B, C) with
// circumcentre Q and squared radius R2 from being made: inside the circle, or
// on it and either below i or inside the angle at A.
inline bool Blocks(int i, const UV& A, const UV& B, const UV& C, double QU, double QV, double R2, const UV& F,
                   int candF) {
    const double D2 = (QU - F.U) * (QU - F.U) + (QV - F.V) * (QV - F.V);
    if (D2 > R2) return false;
    if (D2 < R2) return true;
    if (D2 != R2) return false;  // NaN
    if (candF < i) return true;
    const UV M{(B.U + C.U) / 2, (B.V + C.V) / 2};
    return Turn(A, B, F) * Turn(A, B, M) > 0 && Turn(A, C, F) * Turn(A, C, M) > 0;
}

// The circle of (A, B, C) as the rule computes it; false when the three lie on one line.
inline bool CircleOfPair(const UV& A, const UV& B, const UV& C, double& QU, double& QV, double& R2) {
    const double G = (B.U - A.U) * (C.V - A.V) - (C.U - A.U) * (B.V - A.V);
    if (G == 0) return false;
    const double SB = ((B.U - A.U) * (B.U + A.U) + (B.V - A.V) * (A.V + B.V)) / 2;
    const double SC = ((C.U - A.U) * (A.U + C.U) + (C.V - A.V) * (C.V + A.V)) / 2;
    QU = (SB * (C.V - A.V) - SC * (B.V - A.V)) / G;
    QV = (SC * (B.U - A.U) - SB * (C.U - A.U)) / G;
    R2 = (QU - A.U) * (QU - A.U) + (QV - A.V) * (QV - A.V);
    return true;
}

// Work space of one thread.
struct PlanarScratch {
    std::vector<int> near;  // points near the current one, then its candidates
    std::vector<int> cand;
    std::vector<UV> cpt;
    std::vector<double> ix, iy;
    std::vector<int> order, hull, edge;
    double tol = 0;     // in the images' plane
    double margin = 0;  // distance of the origin inside the images' hull (<= 0: not inside)
};

// Every pair of candidates in position order, each tried against every other
// candidate: the rule as it reads.
inline void AllPairs(int i, const UV& A, const std::vector<int>& cand, const std::vector<UV>& cpt,
              std::vector<TTriCorners>& out) {
    const int c = static_cast<int>(cand.size());
    for (int a = 0; a + 1 < c; ++a) {
        if (cand[a] <= i) continue;
        for (int b = a + 1; b < c; ++b) {
            double QU, QV, R2;
            if (!CircleOfPair(A, cpt[a], cpt[b], QU, QV, R2)) continue;
            bool blocked = false;
            for (int m = 0; m < c && !blocked; ++m)
                if (m != a && m != b) blocked = Blocks(i, A, cpt[a], cpt[b], QU, QV, R2, cpt[m], cand[m]);
            if (!blocked) out.push_back({i, cand[a], cand[b]});
        }
    }
}

// The candidates' images under inversion about A and their convex hull. A
// circle through A becomes a line, and a circle that holds no candidate a
// line with every image on the side of A's image (the origin). False when the
// candidates need the plain walk: a candidate at A, two at one place, or
// images without an area.
inline bool ImageHull(const UV& A, double reach, PlanarScratch& w) {
    const std::vector<UV>& cpt = w.cpt;
    const int c = static_cast<int>(cpt.size());
    if (c < 3) return false;
    w.ix.resize(c);
    w.iy.resize(c);
    double s2 = 0, d2min = INFINITY;
    for (int k = 0; k < c; ++k) {
        const double du = cpt[k].U - A.U, dv = cpt[k].V - A.V;
        const double d2 = du * du + dv * dv;
        if (!(d2 > 0) || !std::isfinite(d2)) return false;
        w.ix[k] = du / d2;
        w.iy[k] = dv / d2;
        s2 = std::max(s2, w.ix[k] * w.ix[k] + w.iy[k] * w.iy[k]);
        d2min = std::min(d2min, d2);
    }
    // Far above what the rule's rounding can move a circle by, mapped into
    // the images' plane (it grows with the coordinates' size over the spacing).
    const double M = std::fabs(A.U) + std::fabs(A.V) + reach;
    w.tol = std::sqrt(s2) * (1e-7 + 1e3 * 2.220446049250313e-16 * M / std::sqrt(d2min));

    std::vector<int>& order = w.order;
    order.resize(c);
    for (int k = 0; k < c; ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return w.ix[a] != w.ix[b] ? w.ix[a] < w.ix[b] : w.iy[a] < w.iy[b]; });
    for (int k = 1; k < c; ++k)
        if (w.ix[order[k]] == w.ix[order[k - 1]] && w.iy[order[k]] == w.iy[order[k - 1]]) return false;
    auto cross = [&](int o, int a, int b) {
        return (w.ix[a] - w.ix[o]) * (w.iy[b] - w.iy[o]) - (w.iy[a] - w.iy[o]) * (w.ix[b] - w.ix[o]);
    };
    std::vector<int>& hull = w.hull;
    hull.assign(2 * c, 0);
    int h = 0;
    for (int k = 0; k < c; ++k) {
        while (h >= 2 && cross(hull[h - 2], hull[h - 1], order[k]) <= 0) --h;
        hull[h++] = order[k];
    }
    for (int k = c - 2, lower = h + 1; k >= 0; --k) {
        while (h >= lower && cross(hull[h - 2], hull[h - 1], order[k]) <= 0) --h;
        hull[h++] = order[k];
    }
    hull.resize(std::max(h - 1, 0));
    h = static_cast<int>(hull.size());
    if (h < 3) return false;
    // How far the origin lies inside the hull (counter-clockwise: inside is left of every edge).
    w.margin = INFINITY;
    for (int e = 0; e < h; ++e) {
        const int p = hull[e], q = hull[(e + 1) % h];
        const double ex = w.ix[q] - w.ix[p], ey = w.iy[q] - w.iy[p];
        const double len = std::sqrt(ex * ex + ey * ey);
        const double left = (ex * (0 - w.iy[p]) - ey * (0 - w.ix[p])) / len;
        w.margin = std::min(w.margin, left);
    }
    if (!(w.margin == w.margin)) w.margin = 0;
    return true;
}

// The triangles of the pairs whose images lie within the tolerance of the
// hull's boundary, each tried with the rule itself against every candidate.
// An image deeper inside has a hull corner beyond every line through it by
// more than the rule's rounding, so no other pair can make a triangle.
inline void NearHullPairs(int i, const UV& A, PlanarScratch& w, std::vector<TTriCorners>& out) {
    const std::vector<int>& cand = w.cand;
    const std::vector<UV>& cpt = w.cpt;
    const std::vector<int>& hull = w.hull;
    const int c = static_cast<int>(cand.size()), h = static_cast<int>(hull.size());
    std::vector<int>& near = w.edge;
    near.clear();
    const double tol2 = w.tol * w.tol;
    for (int k = 0; k < c; ++k) {
        bool close = false;
        for (int e = 0; e < h && !close; ++e) {
            const int p = hull[e], q = hull[(e + 1) % h];
            const double ex = w.ix[q] - w.ix[p], ey = w.iy[q] - w.iy[p];
            const double px = w.ix[k] - w.ix[p], py = w.iy[k] - w.iy[p];
            const double len2 = ex * ex + ey * ey;
            const double t = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0, 1.0) : 0.0;
            const double dx = px - t * ex, dy = py - t * ey;
            close = dx * dx + dy * dy <= tol2;
        }
        if (close) near.push_back(k);
    }
    // The hull corners are tried first as blockers: one of them is inside
    // nearly every circle that is not empty.
    const int nn = static_cast<int>(near.size());
    for (int x = 0; x + 1 < nn; ++x) {
        const int a = near[x];
        if (cand[a] <= i) continue;
        for (int y = x + 1; y < nn; ++y) {
            const int b = near[y];
            double QU, QV, R2;
            if (!CircleOfPair(A, cpt[a], cpt[b], QU, QV, R2)) continue;
            bool blocked = false;
            for (int e = 0; e < h && !blocked; ++e) {
                const int m = hull[e];
                if (m != a && m != b) blocked = Blocks(i, A, cpt[a], cpt[b], QU, QV, R2, cpt[m], cand[m]);
            }
            for (int m = 0; m < c && !blocked; ++m)
                if (m != a && m != b) blocked = Blocks(i, A, cpt[a], cpt[b], QU, QV, R2, cpt[m], cand[m]);
            if (!blocked) out.push_back({i, cand[a], cand[b]});
        }
    }
}

// The sector filter over points given in ascending index order.
inline void FilterCandidates(int i, const UV* pts, const int* js, int count, double r2, std::vector<int>& cand) {
    double best[8];
    std::fill(best, best + 8, kNoBest);
    cand.clear();
    const UV A = pts[i];
    for (int k = 0; k < count; ++k) {
        const int j = js[k];
        if (j == i) continue;
        const double du = pts[j].U - A.U, dv = pts[j].V - A.V;
        const double d2 = du * du + dv * dv;
        if (r2 > 0 && d2 > r2) continue;
        const int s = PlanarSector(du, dv);
        if (d2 <= best[s] || d2 <= best[(s + 7) & 7] || d2 <= best[(s + 1) & 7]) {
            cand.push_back(j);
            best[s] = std::min(best[s], 2 * d2);
        }
    }
}

// The triangles whose lowest corner is i, in the order of their candidate pairs.
//
// Whether a point is a candidate depends only on the earlier points at less
// than 1/sqrt(2) of its distance, so the candidates within a distance rho of
// the point are found from the points within rho alone. Candidates farther
// than rho have images closer to the origin than 1/rho: when the origin lies
// deeper than that inside the hull of the nearer ones' images, the far ones
// can neither make nor block a triangle. Else rho grows, up to every point.
inline void PlanarTrianglesOf(int i, const UV* pts, int n, const PlanarTree& tree, double r2, PlanarScratch& w,
                       std::vector<int>& all, std::vector<TTriCorners>& out) {
    const UV A = pts[i];
    const double far2 = tree.Farthest2(A);
    double rho2 = 16 * tree.Spacing2();
    if (!(rho2 > 0)) rho2 = far2;
    for (;;) {
        bool complete = !(rho2 < far2) || (r2 > 0 && rho2 >= r2);
        if (!complete) {
            w.near.clear();
            tree.Within(i, rho2, w.near);
            // Past a sixteenth of the points, one pass over all of them in
            // index order costs less than sorting the near ones.
            complete = w.near.size() > static_cast<size_t>(n / 16);
        }
        if (complete) {
            if (all.empty()) {
                all.resize(n);
                for (int k = 0; k < n; ++k) all[k] = k;
            }
            FilterCandidates(i, pts, all.data(), n, r2, w.cand);
        } else {
            std::sort(w.near.begin(), w.near.end());
            FilterCandidates(i, pts, w.near.data(), static_cast<int>(w.near.size()), r2, w.cand);
        }
        const int c = static_cast<int>(w.cand.size());
        w.cpt.resize(c);
        for (int k = 0; k < c; ++k) w.cpt[k] = pts[w.cand[k]];
        const double rho = std::sqrt(rho2);
        const bool hull = ImageHull(A, complete ? std::sqrt(far2) : rho, w);
        if (hull && (complete || (w.margin > 2 * w.tol && 1 / (w.margin - 2 * w.tol) < rho * (1 - 1e-9)))) {
            NearHullPairs(i, A, w, out);
            return;
        }
        if (complete) {
            AllPairs(i, A, w.cand, w.cpt, out);
            return;
        }
        // Straight to the distance the hull asks for when the origin is inside
        // it; else four times the area.
        double next = 4 * rho2;
        if (hull && w.margin > 2 * w.tol) {
            const double need = 1.001 / (w.margin - 2 * w.tol);
            next = std::max(next, need * need);
        }
        rho2 = next;
    }
}
inline std::vector<TTriCorners> PlanarTriangles(const double* u, const double* v, int n, double radius) {
    std::vector<TTriCorners> out;
    if (n < 3) return out;
    std::vector<UV> pts(n);
    for (int i = 0; i < n; ++i) pts[i] = {u[i], v[i]};
    if (n == 3) {
        const UV &A = pts[0], &B = pts[1], &C = pts[2];
        if ((B.U - A.U) * (C.V - A.V) - (C.U - A.U) * (B.V - A.V) != 0) out.push_back({0, 1, 2});
        return out;
    }
    const double r2 = radius * radius;
    const double limit = radius > 0 ? r2 : 0.0;
    PlanarTree tree(pts.data(), n);

    // Each point's triangles depend only on the points, so blocks of points are
    // done on separate threads and joined in point order.
    const int last = n - 2;  // points n-2 and n-1 cannot be the lowest corner
    constexpr int kBlock = 2048;
    const int blocks = (last + kBlock - 1) / kBlock;
    std::vector<std::vector<TTriCorners>> parts(blocks);
    std::atomic<int> nextBlock{0};
    auto work = [&] {
        PlanarScratch scratch;
        std::vector<int> all;
        for (int b; (b = nextBlock.fetch_add(1)) < blocks;) {
            const int end = std::min(last, (b + 1) * kBlock);
            for (int i = b * kBlock; i < end; ++i) {
                if (!std::isfinite(pts[i].U) || !std::isfinite(pts[i].V)) continue;
                PlanarTrianglesOf(i, pts.data(), n, tree, limit, scratch, all, parts[b]);
            }
        }
    };
    const int threads = n < 20000 ? 1 : std::clamp<int>(std::thread::hardware_concurrency(), 1, 64);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    size_t total = 0;
    for (const auto& p : parts) total += p.size();
    out.reserve(total);
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace zt::test::reference
