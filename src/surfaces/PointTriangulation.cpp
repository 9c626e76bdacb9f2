#include "surfaces/PointTriangulation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <thread>
#include <unordered_map>

namespace zt {

namespace {

// ---------------------------------------------------------------------------
// In the window
// ---------------------------------------------------------------------------

struct XY {
    double x, y;
};

// The circumcircle of a triangle as the insertion test computes it: the centre
// and the squared radius to its first corner; a triangle whose corners lie on
// one line contains no point.
struct Circle {
    double xc = 0, yc = 0, r2 = 0;
    bool flat = true;
};

Circle CircleOf(const XY& p1, const XY& p2, const XY& p3) {
    Circle c;
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    const double D = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
    if (D == 0) return c;
    const double r = (x2 - x1) * (x2 + x1) / 2 + (y2 - y1) * (y1 + y2) / 2;
    const double t = (x3 - x1) * (x1 + x3) / 2 + (y3 - y1) * (y3 + y1) / 2;
    c.xc = ((y3 - y1) * r - (y2 - y1) * t) / D;
    c.yc = ((x2 - x1) * t - (x3 - x1) * r) / D;
    c.r2 = (c.xc - x1) * (c.xc - x1) + (c.yc - y1) * (c.yc - y1);
    c.flat = false;
    return c;
}

bool Inside(const Circle& c, const XY& p) {
    return !c.flat && (c.xc - p.x) * (c.xc - p.x) + (c.yc - p.y) * (c.yc - p.y) < c.r2;
}

bool Flat(const XY& p1, const XY& p2, const XY& p3) {
    return (p2.x - p1.x) * (p3.y - p1.y) - (p3.x - p1.x) * (p2.y - p1.y) == 0;
}

double Orient(const XY& a, const XY& b, const XY& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Surviving edges of one insertion: an edge cancels with the next later edge
// on the same two points (either direction) that is still standing.
template <class Edge>
void CancelPairs(std::vector<Edge>& edges) {
    const size_t e = edges.size();
    if (e <= 64) {
        for (size_t j = 0; j < e; ++j) {
            if (edges[j].P1 < 0) continue;
            for (size_t k = j + 1; k < e; ++k) {
                if ((edges[j].P1 == edges[k].P2 && edges[j].P2 == edges[k].P1) ||
                    (edges[j].P1 == edges[k].P1 && edges[j].P2 == edges[k].P2)) {
                    edges[j].P1 = edges[j].P2 = edges[k].P1 = edges[k].P2 = -1;
                    break;
                }
            }
        }
        return;
    }
    std::unordered_map<uint64_t, size_t> open;  // undirected pair -> standing edge waiting for its match
    open.reserve(e * 2);
    for (size_t j = 0; j < e; ++j) {
        const uint32_t a = static_cast<uint32_t>(std::min(edges[j].P1, edges[j].P2));
        const uint32_t b = static_cast<uint32_t>(std::max(edges[j].P1, edges[j].P2));
        const uint64_t key = (uint64_t(a) << 32) | b;
        auto it = open.find(key);
        if (it == open.end()) {
            open.emplace(key, j);
        } else {
            Edge& o = edges[it->second];
            o.P1 = o.P2 = edges[j].P1 = edges[j].P2 = -1;
            open.erase(it);
        }
    }
}

class WindowInsertion {
public:
    WindowInsertion(const double* x, const double* y, int n) : n_(n) {
        pts_.resize(n + 3);
        for (int i = 0; i < n; ++i) pts_[i] = {x[i], y[i]};
    }

    std::vector<TTriCorners> Run() {
        SuperTriangle();
        SetUpHints();
        for (int i = 0; i < n_; ++i) {
            if (literal_) {
                LiteralStep(i);
            } else if (!InsertFast(i)) {
                // The cavity's rim was not one loop (a tie the walk cannot settle):
                // from here on every point is inserted by the plain walk over the
                // whole list, which is first replayed from the start so that it is
                // exactly what that walk would have made.
                literal_ = true;
                literalList_.assign(1, {n_, n_ + 1, n_ + 2});
                for (int k = 0; k <= i; ++k) LiteralStep(k);
            }
        }
        std::vector<TTriCorners> out;
        auto emit = [&](int a, int b, int c) {
            if (a < n_ && b < n_ && c < n_ && !Flat(pts_[a], pts_[b], pts_[c])) out.push_back({a, b, c});
        };
        if (literal_) {
            for (const TTriCorners& t : literalList_) emit(t.P1, t.P2, t.P3);
        } else {
            for (int id : list_) emit(tris_[id].v[0], tris_[id].v[1], tris_[id].v[2]);
        }
        return out;
    }

private:
    struct Tri {
        int v[3];
        int nb[3];  // across edges (v0, v1), (v1, v2), (v2, v0); -1 outside
        Circle c;
        uint32_t gen = 0;
    };
    struct Edge {
        int P1, P2;
        int outer;  // the triangle across the edge, outside the cavity
    };

    void SuperTriangle() {
        double xmin = pts_[0].x, xmax = xmin, ymin = pts_[0].y, ymax = ymin;
        for (int i = 1; i < n_; ++i) {
            if (pts_[i].x < xmin) xmin = pts_[i].x;
            if (pts_[i].x > xmax) xmax = pts_[i].x;
            if (pts_[i].y < ymin) ymin = pts_[i].y;
            if (pts_[i].y > ymax) ymax = pts_[i].y;
        }
        const double dx = xmax - xmin, dy = ymax - ymin;
        const double d = dx > dy ? dx : dy;
        const double xm = (xmin + xmax) / 2, ym = (ymin + ymax) / 2;
        pts_[n_] = {xm - 2 * d, ym - d};
        pts_[n_ + 1] = {xm, ym + 2 * d};
        pts_[n_ + 2] = {xm + 2 * d, ym - d};
        bx0_ = xmin, by0_ = ymin, bw_ = dx, bh_ = dy;
        const int id = NewTri(n_, n_ + 1, n_ + 2);
        list_.push_back(id);
        slot_[id] = 0;
    }

    int NewTri(int a, int b, int c) {
        int id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
        } else {
            id = static_cast<int>(tris_.size());
            tris_.push_back({});
            slot_.push_back(-1);
            mark_.push_back(0);
        }
        Tri& t = tris_[id];
        t.v[0] = a, t.v[1] = b, t.v[2] = c;
        t.nb[0] = t.nb[1] = t.nb[2] = -1;
        t.c = CircleOf(pts_[a], pts_[b], pts_[c]);
        ++t.gen;
        return id;
    }

    // Grids over the points' box remember, for each cell, one triangle made by
    // an insertion there, to start the next walk from. Each grid has a quarter
    // of the cells of the one before, so that a cell with no insertion yet
    // still finds a start close by in a coarser grid.
    void SetUpHints() {
        const bool ok = std::isfinite(bw_) && std::isfinite(bh_) && bw_ > 0 && bh_ > 0;
        gw_ = gh_ = 1;
        if (ok) {
            const double cells = std::max(1.0, n_ / 2.0);
            const double aspect = bw_ / bh_;
            gw_ = static_cast<int>(std::clamp(std::sqrt(cells * aspect), 1.0, 4096.0));
            gh_ = static_cast<int>(std::clamp(cells / gw_, 1.0, 4096.0));
        }
        levels_.clear();
        for (int level = 0;; ++level) {
            const int w = ((gw_ - 1) >> level) + 1, h = ((gh_ - 1) >> level) + 1;
            levels_.push_back({w, std::vector<std::pair<int, uint32_t>>(size_t(w) * h, {-1, 0})});
            if (w == 1 && h == 1) break;
        }
    }

    // The cell of p in the finest grid.
    std::pair<int, int> Cell(const XY& p) const {
        const double fx = bw_ > 0 ? (p.x - bx0_) / bw_ * gw_ : 0;
        const double fy = bh_ > 0 ? (p.y - by0_) / bh_ * gh_ : 0;
        const int cx = std::isfinite(fx) ? static_cast<int>(std::clamp(fx, 0.0, gw_ - 1.0)) : 0;
        const int cy = std::isfinite(fy) ? static_cast<int>(std::clamp(fy, 0.0, gh_ - 1.0)) : 0;
        return {cx, cy};
    }

    std::pair<int, uint32_t>& Hint(size_t level, std::pair<int, int> cell) {
        Level& l = levels_[level];
        return l.hints[size_t(cell.second >> level) * l.width + (cell.first >> level)];
    }

    int Live(std::pair<int, uint32_t> h) const {
        return h.first >= 0 && tris_[h.first].gen == h.second && slot_[h.first] >= 0 ? h.first : -1;
    }

    // Walks from a nearby triangle towards the point; -1 when the walk does not
    // settle (points on one line, or a walk that goes round).
    int Locate(const XY& p) {
        const std::pair<int, int> cell = Cell(p);
        int t = -1;
        for (size_t level = 0; level < levels_.size() && t < 0; ++level) t = Live(Hint(level, cell));
        if (t < 0) t = lastMade_ >= 0 && slot_[lastMade_] >= 0 ? lastMade_ : list_[0];
        const int limit = 64 + 4 * static_cast<int>(std::sqrt(double(list_.size())) + 1);
        for (int step = 0; step < limit; ++step) {
            const Tri& tr = tris_[t];
            const double s = Orient(pts_[tr.v[0]], pts_[tr.v[1]], pts_[tr.v[2]]);
            if (s == 0 || !std::isfinite(s)) return t;
            int next = -1;
            for (int k = 0; k < 3 && next < 0; ++k) {
                const double o = Orient(pts_[tr.v[k]], pts_[tr.v[(k + 1) % 3]], p);
                if ((s > 0 && o < 0) || (s < 0 && o > 0)) next = tr.nb[k];
            }
            if (next < 0) return t;
            t = next;
        }
        return -1;
    }

    bool InsertFast(int i) {
        const XY& p = pts_[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;  // inside no circle
        int start = Locate(p);
        if (start < 0) {
            // The walk went round: any triangle whose circle holds the point will do.
            for (int id : list_)
                if (Inside(tris_[id].c, p)) {
                    start = id;
                    break;
                }
            if (start < 0) return true;
        }
        // The triangles whose circle holds the point, found from the one the
        // walk ended in and its neighbours.
        ++stamp_;
        bad_.clear();
        std::vector<int>& stack = stack_;
        stack.clear();
        // A triangle whose circle passes (nearly) through the point is walked
        // through too: beyond it may lie triangles on the same circle that the
        // rounding puts on the other side.
        auto consider = [&](int t) {
            if (t < 0 || mark_[t] == stamp_) return;
            mark_[t] = stamp_;
            const Circle& c = tris_[t].c;
            if (Inside(c, p)) {
                bad_.push_back(t);
                stack.push_back(t);
            } else if (!c.flat) {
                const double d2 = (c.xc - p.x) * (c.xc - p.x) + (c.yc - p.y) * (c.yc - p.y);
                if (!(std::fabs(d2 - c.r2) > 1e-6 * std::max(d2, c.r2))) stack.push_back(t);
            }
        };
        consider(start);
        for (int k = 0; k < 3; ++k) consider(tris_[start].nb[k]);
        while (!stack.empty()) {
            const int t = stack.back();
            stack.pop_back();
            for (int k = 0; k < 3; ++k) consider(tris_[t].nb[k]);
        }
        if (bad_.empty()) return true;  // the point changes nothing

        // Remove them in the order the list walk meets them: always the lowest
        // place first, the last triangle moving into the emptied place.
        badSlots_.clear();
        for (int t : bad_) badSlots_.insert(slot_[t]);
        edges_.clear();
        while (!badSlots_.empty()) {
            const int pos = *badSlots_.begin();
            badSlots_.erase(badSlots_.begin());
            const int id = list_[pos];
            const Tri& t = tris_[id];
            for (int k = 0; k < 3; ++k) edges_.push_back({t.v[k], t.v[(k + 1) % 3], t.nb[k]});
            const int lastPos = static_cast<int>(list_.size()) - 1;
            if (lastPos != pos) {
                const int moved = list_[lastPos];
                list_[pos] = moved;
                slot_[moved] = pos;
                if (badSlots_.erase(lastPos)) badSlots_.insert(pos);
            }
            list_.pop_back();
            slot_[id] = -1;
        }
        CancelPairs(edges_);

        // The cavity's rim must be one closed loop for the fan to be linked.
        byStart_.clear();
        byEnd_.clear();
        for (const Edge& e : edges_) {
            if (e.P1 < 0) continue;
            if (!byStart_.emplace(e.P1, -1).second || !byEnd_.emplace(e.P2, -1).second) return false;
        }
        for (const auto& kv : byStart_)
            if (!byEnd_.count(kv.first)) return false;

        made_.clear();
        for (const Edge& e : edges_) {
            if (e.P1 < 0) continue;
            const int id = NewTri(e.P1, e.P2, i);
            made_.push_back(id);
            byStart_[e.P1] = id;
            byEnd_[e.P2] = id;
            Tri& t = tris_[id];
            t.nb[0] = e.outer;
            if (e.outer >= 0) {
                Tri& o = tris_[e.outer];
                for (int k = 0; k < 3; ++k)
                    if (o.v[k] == e.P2 && o.v[(k + 1) % 3] == e.P1) o.nb[k] = id;
            }
            slot_[id] = static_cast<int>(list_.size());
            list_.push_back(id);
        }
        for (int id : made_) {
            Tri& t = tris_[id];
            t.nb[1] = byStart_[t.v[1]];
            t.nb[2] = byEnd_[t.v[0]];
        }
        for (int t : bad_) free_.push_back(t);
        if (!made_.empty()) {
            lastMade_ = made_.back();
            const std::pair<int, int> cell = Cell(p);
            for (size_t level = 0; level < levels_.size(); ++level)
                Hint(level, cell) = {lastMade_, tris_[lastMade_].gen};
        }
        return true;
    }

    void LiteralStep(int i) {
        const XY& p = pts_[i];
        std::vector<TTriCorners>& L = literalList_;
        std::vector<Edge> edges;
        for (size_t pos = 0; pos < L.size();) {
            const TTriCorners t = L[pos];
            if (Inside(CircleOf(pts_[t.P1], pts_[t.P2], pts_[t.P3]), p)) {
                edges.push_back({t.P1, t.P2, -1});
                edges.push_back({t.P2, t.P3, -1});
                edges.push_back({t.P3, t.P1, -1});
                L[pos] = L.back();
                L.pop_back();
            } else {
                ++pos;
            }
        }
        CancelPairs(edges);
        for (const Edge& e : edges)
            if (e.P1 >= 0) L.push_back({e.P1, e.P2, i});
    }

    int n_;
    std::vector<XY> pts_;
    std::vector<Tri> tris_;
    std::vector<int> slot_;  // place in list_, -1 for a free record
    std::vector<uint32_t> mark_;
    uint32_t stamp_ = 0;
    std::vector<int> free_;
    std::vector<int> list_;
    int lastMade_ = -1;
    double bx0_ = 0, by0_ = 0, bw_ = 0, bh_ = 0;
    int gw_ = 1, gh_ = 1;
    struct Level {
        int width;
        std::vector<std::pair<int, uint32_t>> hints;
    };
    std::vector<Level> levels_;
    std::vector<int> bad_, stack_, made_;
    std::set<int> badSlots_;
    std::vector<Edge> edges_;
    std::unordered_map<int, int> byStart_, byEnd_;
    bool literal_ = false;
    std::vector<TTriCorners> literalList_;
};

}  // namespace

std::vector<TTriCorners> WindowTriangles(const double* x, const double* y, int n) {
    std::vector<TTriCorners> out;
    if (n < 3) return out;
    if (n == 3) {
        if (!Flat({x[0], y[0]}, {x[1], y[1]}, {x[2], y[2]})) out.push_back({0, 1, 2});
        return out;
    }
    return WindowInsertion(x, y, n).Run();
}

std::vector<uint8_t> MarkRepeatedPoints(const double* u, const double* v, const double* w, int n) {
    std::vector<uint8_t> marked(std::max(n, 0), 0);
    struct Key {
        uint64_t a, b, c;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            uint64_t h = k.a * 0x9E3779B97F4A7C15ull;
            h ^= k.b + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
            h ^= k.c + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
            return static_cast<size_t>(h ^ (h >> 31));
        }
    };
    auto bits = [](double d) {
        d += 0.0;  // -0.0 and 0.0 alike
        uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        return b;
    };
    std::unordered_map<Key, int, Hash> first;
    first.reserve(std::max(n, 0));
    for (int i = 0; i < n; ++i) {
        if (std::isnan(u[i]) || std::isnan(v[i]) || (w && std::isnan(w[i]))) continue;
        const Key k{bits(u[i]), bits(v[i]), w ? bits(w[i]) : 0};
        if (!first.emplace(k, i).second) marked[i] = 1;
    }
    return marked;
}

}  // namespace zt
