// Triangulating points as they lie in the window: incremental insertion into a
// super-triangle, in point order. The triangles come out in the order of the
// list that the plain walk keeps (every triangle whose circle holds the new
// point is removed, the last of the list moving into its place, and the new
// ones appended in the order of the cavity's surviving edges), so the work
// here is to find those triangles and replay their removals cheaply:
// - a walk from a nearby triangle (hint grids) to the point, then the cavity
//   from the triangles' neighbour links;
// - the cavity's list places as a small sorted vector, which gives the order
//   of the removals with their swaps from the end of the list;
// - an edge of the cavity cancels exactly when the triangle across it is in
//   the cavity too, so the surviving edges come from the links in one pass;
// - the new ring is linked among its own edges when small, else through
//   per-vertex entries stamped by rim;
// - triangle records are pooled (one cache line each), the removed ones made
//   into the new ones, and the records the next points' walks start from are
//   fetched a few points ahead.
// Ties (exact repeats, points on one circle up to rounding) can make a
// cavity whose rim is not one loop; the links then cannot follow the plain
// walk's list, and the insertion starts again finding the triangles to remove
// through a grid of their circles' boxes, which needs no links.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "surfaces/InViewTriangulation.h"

namespace zt {

namespace {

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

inline Circle CircleOf(const XY& p1, const XY& p2, const XY& p3) {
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

inline bool Inside(const Circle& c, const XY& p) {
    return !c.flat && (c.xc - p.x) * (c.xc - p.x) + (c.yc - p.y) * (c.yc - p.y) < c.r2;
}

inline bool Flat(const XY& p1, const XY& p2, const XY& p3) {
    return (p2.x - p1.x) * (p3.y - p1.y) - (p3.x - p1.x) * (p2.y - p1.y) == 0;
}

inline double Orient(const XY& a, const XY& b, const XY& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Surviving edges of one insertion of the plain walk: an edge cancels with the
// next later edge on the same two points (either direction) that is still
// standing.
struct PlainEdge {
    int P1, P2;
};

void CancelPairs(std::vector<PlainEdge>& edges) {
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
            PlainEdge& o = edges[it->second];
            o.P1 = o.P2 = edges[j].P1 = edges[j].P2 = -1;
            open.erase(it);
        }
    }
}

class WindowInsertion {
public:
    WindowInsertion(const double* x, const double* y, int n) : n_(n) {
        pts_.resize(size_t(n) + 3);
        for (int i = 0; i < n; ++i) pts_[i] = {x[i], y[i]};
        // Each point adds two triangles to the list; the pool holds a few more
        // while a cavity is replaced.
        tris_.reserve(2 * size_t(n) + 64);
        list_.reserve(2 * size_t(n) + 64);
    }

    std::vector<TTriCorners> Run() {
        SuperTriangle();
        SetUpHints();
        for (int i = 0; i < n_; ++i) {
            if (circles_) {
                CircleStep(i);
            } else if (Prefetch(i), !InsertFast(i)) {
                // The cavity's rim was not one loop (a tie the walk cannot settle):
                // from here on the triangles whose circle holds a point are found
                // through a grid of the circles' boxes instead of the neighbour
                // links, which the ties may have left unsound. That search is
                // replayed from the start so that it is exactly what the plain
                // walk over the whole list would have made.
                circles_ = true;
                StartCircles();
                for (int k = 0; k <= i; ++k) CircleStep(k);
            }
        }
        std::vector<TTriCorners> out;
        // A record's flat mark is the same test on the same corners.
        if (circles_) {
            out.reserve(cList_.size());
            for (int id : cList_) {
                const CTri& t = cTris_[id];
                if (t.v[0] < n_ && t.v[1] < n_ && t.v[2] < n_ && !t.c.flat) out.push_back({t.v[0], t.v[1], t.v[2]});
            }
        } else {
            out.reserve(list_.size());
            constexpr size_t kAhead = 16;  // the list's records lie all over the pool
            for (size_t j = 0; j < list_.size(); ++j) {
                if (j + kAhead < list_.size()) __builtin_prefetch(&tris_[list_[j + kAhead]]);
                const Tri& t = tris_[list_[j]];
                if (t.v[0] < n_ && t.v[1] < n_ && t.v[2] < n_ && !t.flat) out.push_back({t.v[0], t.v[1], t.v[2]});
            }
        }
        return out;
    }

    bool CircleSearch() const { return circles_; }

private:
    // One cache line a triangle: what the walk, the cavity search and the
    // removal read of it lie together.
    struct alignas(64) Tri {
        double xc, yc, r2;  // the circle, as CircleOf gives it
        int v[3];
        int nb[3];       // across edges (v0, v1), (v1, v2), (v2, v0); -1 outside
        int slot;        // place in list_, -1 for a free record
        uint32_t mark;   // 2 s + 2: looked at by insertion s; 2 s + 3: in its cavity
        uint32_t gen;    // bumped each time the record is reused
        uint32_t flat;   // corners on one line: the circle holds no point
    };
    static_assert(sizeof(Tri) == 64);

    // The rim edge that starts at a vertex, valid for the rim whose stamp it
    // carries.
    struct RingEnds {
        uint32_t startStamp = 0;
        int startTri = -1;
    };

    struct Edge {
        int P1, P2;
        int outer;  // the triangle across the edge, outside the cavity
    };

    static bool InsideTri(const Tri& t, const XY& p) {
        return !t.flat && (t.xc - p.x) * (t.xc - p.x) + (t.yc - p.y) * (t.yc - p.y) < t.r2;
    }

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
        tris_[id].slot = 0;
        list_.push_back(id);
    }

    int NewTri(int a, int b, int c) {
        int id;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
        } else {
            id = static_cast<int>(tris_.size());
            tris_.push_back({});
            tris_[id].mark = 0;
            tris_[id].gen = 0;
        }
        Tri& t = tris_[id];
        t.v[0] = a, t.v[1] = b, t.v[2] = c;
        t.nb[0] = t.nb[1] = t.nb[2] = -1;
        const Circle cc = CircleOf(pts_[a], pts_[b], pts_[c]);
        t.xc = cc.xc, t.yc = cc.yc, t.r2 = cc.r2;
        t.flat = cc.flat;
        t.slot = -1;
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
            levels_.push_back({w, std::vector<Hint>(size_t(w) * h)});
            if (w == 1 && h == 1) break;
        }
    }

    struct Hint {
        int tri = -1;
        uint32_t gen = 0;
    };

    // The cell of p in the finest grid.
    std::pair<int, int> Cell(const XY& p) const {
        const double fx = bw_ > 0 ? (p.x - bx0_) / bw_ * gw_ : 0;
        const double fy = bh_ > 0 ? (p.y - by0_) / bh_ * gh_ : 0;
        const int cx = std::isfinite(fx) ? static_cast<int>(std::clamp(fx, 0.0, gw_ - 1.0)) : 0;
        const int cy = std::isfinite(fy) ? static_cast<int>(std::clamp(fy, 0.0, gh_ - 1.0)) : 0;
        return {cx, cy};
    }

    Hint& HintAt(size_t level, std::pair<int, int> cell) {
        Level& l = levels_[level];
        return l.hints[size_t(cell.second >> level) * l.width + (cell.first >> level)];
    }

    int Live(const Hint& h) const {
        return h.tri >= 0 && tris_[h.tri].gen == h.gen && tris_[h.tri].slot >= 0 ? h.tri : -1;
    }

    // Walks from a nearby triangle towards the point; -1 when the walk does not
    // settle (points on one line, or a walk that goes round).
    int Locate(const XY& p, std::pair<int, int> cell) {
        int t = -1;
        for (size_t level = 0; level < levels_.size() && t < 0; ++level) t = Live(HintAt(level, cell));
        if (t < 0) t = lastMade_ >= 0 && tris_[lastMade_].slot >= 0 ? lastMade_ : list_[0];
        const int limit = 64 + 4 * static_cast<int>(std::sqrt(double(list_.size())) + 1);
        for (int step = 0; step < limit; ++step) {
            const Tri& tr = tris_[t];
            // The walk goes on to one of the neighbours, and the cavity search
            // looks at them: they are fetched while this one is tested.
            for (int k = 0; k < 3; ++k)
                if (tr.nb[k] >= 0) __builtin_prefetch(&tris_[tr.nb[k]]);
            const XY &a = pts_[tr.v[0]], &b = pts_[tr.v[1]], &c = pts_[tr.v[2]];
            const double s = Orient(a, b, c);
            if (s == 0 || !std::isfinite(s)) return t;
            const XY* corner[3] = {&a, &b, &c};
            int next = -1;
            for (int k = 0; k < 3 && next < 0; ++k) {
                const double o = Orient(*corner[k], *corner[k == 2 ? 0 : k + 1], p);
                if ((s > 0 && o < 0) || (s < 0 && o > 0)) next = tr.nb[k];
            }
            if (next < 0) return t;
            t = next;
        }
        return -1;
    }

    // Looks at triangle t for the cavity of p: in it when its circle holds p;
    // walked through also when its circle passes (nearly) through p, since
    // beyond it may lie triangles on the same circle that the rounding puts
    // on the other side.
    void Consider(int t, const XY& p, uint32_t seen) {
        if (t < 0) return;
        Tri& tr = tris_[t];
        if (tr.mark >= seen) return;
        if (InsideTri(tr, p)) {
            tr.mark = seen + 1;
            // Its place in the list is written over when it is removed.
            __builtin_prefetch(&list_[size_t(tr.slot)], 1);
            bad_.push_back(t);
            stack_.push_back(t);
            return;
        }
        tr.mark = seen;
        if (!tr.flat) {
            const double d2 = (tr.xc - p.x) * (tr.xc - p.x) + (tr.yc - p.y) * (tr.yc - p.y);
            if (!(std::fabs(d2 - tr.r2) > 1e-6 * std::max(d2, tr.r2))) stack_.push_back(t);
        }
    }

    // The walks of the next few points start at records scattered over
    // memory: their hint cells, the hinted triangles and those triangles'
    // corners and neighbours are fetched a few points ahead.
    void Prefetch(int i) {
        constexpr int kAhead = 4, kLevels = 3;
        const size_t levels = std::min<size_t>(kLevels, levels_.size());
        if (i == 0)
            for (int k = 1; k < kAhead && k < n_; ++k) {
                ahead_[k % kAhead] = Cell(pts_[k]);
                startAhead_[k % kAhead] = -1;
            }
        if (i + kAhead < n_) {
            const std::pair<int, int> c = Cell(pts_[i + kAhead]);
            ahead_[(i + kAhead) % kAhead] = c;
            startAhead_[(i + kAhead) % kAhead] = -1;
            for (size_t level = 0; level < levels; ++level) __builtin_prefetch(&HintAt(level, c));
        }
        if (i + 3 < n_) {
            const std::pair<int, int> c = ahead_[(i + 3) % kAhead];
            for (size_t level = 0; level < levels; ++level)
                if (const Hint& h = HintAt(level, c); h.tri >= 0) __builtin_prefetch(&tris_[h.tri]);
        }
        if (i + 2 < n_) {
            const std::pair<int, int> c = ahead_[(i + 2) % kAhead];
            int t = -1;
            for (size_t level = 0; level < levels_.size() && t < 0; ++level) t = Live(HintAt(level, c));
            startAhead_[(i + 2) % kAhead] = t;
            if (t >= 0) {
                const Tri& tr = tris_[t];
                for (int k = 0; k < 3; ++k) {
                    __builtin_prefetch(&pts_[tr.v[k]]);
                    if (tr.nb[k] >= 0) __builtin_prefetch(&tris_[tr.nb[k]]);
                }
            }
        }
        if (i + 1 < n_) {
            // The first step of the walk, on what is fetched by now: the
            // triangle it goes on to has its corners and neighbours fetched.
            const int t = startAhead_[(i + 1) % kAhead];
            if (t >= 0) {
                const XY& p = pts_[i + 1];
                const Tri& tr = tris_[t];
                const XY &a = pts_[tr.v[0]], &b = pts_[tr.v[1]], &c = pts_[tr.v[2]];
                const double s = Orient(a, b, c);
                const XY* corner[3] = {&a, &b, &c};
                int next = -1;
                for (int k = 0; k < 3 && next < 0; ++k) {
                    const double o = Orient(*corner[k], *corner[k == 2 ? 0 : k + 1], p);
                    if ((s > 0 && o < 0) || (s < 0 && o > 0)) next = tr.nb[k];
                }
                if (next >= 0) {
                    const Tri& nt = tris_[next];
                    for (int k = 0; k < 3; ++k) {
                        __builtin_prefetch(&pts_[nt.v[k]]);
                        if (nt.nb[k] >= 0) __builtin_prefetch(&tris_[nt.nb[k]]);
                    }
                }
            }
        }
    }

    bool InsertFast(int i) {
        const XY p = pts_[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;  // inside no circle
        const std::pair<int, int> cell = Cell(p);
        int start = Locate(p, cell);
        if (start < 0) {
            // The walk went round: any triangle whose circle holds the point will do.
            for (int id : list_)
                if (InsideTri(tris_[id], p)) {
                    start = id;
                    break;
                }
            if (start < 0) return true;
        }
        // The triangles whose circle holds the point, found from the one the
        // walk ended in and its neighbours.
        const uint32_t seen = 2 * uint32_t(i) + 2, bad = seen + 1;
        bad_.clear();
        stack_.clear();
        Consider(start, p, seen);
        for (int k = 0; k < 3; ++k) Consider(tris_[start].nb[k], p, seen);
        while (!stack_.empty()) {
            const int t = stack_.back();
            stack_.pop_back();
            const Tri& tr = tris_[t];
            for (int k = 0; k < 3; ++k) Consider(tr.nb[k], p, seen);
        }
        if (bad_.empty()) return true;  // the point changes nothing

        // Remove them in the order the list walk meets them: always the lowest
        // place first, the last triangle moving into the emptied place. The
        // last place of the list is the highest one, so when it belongs to the
        // cavity it is the last of the sorted places, and the triangle moved
        // from it is the next one removed.
        SortedSlots();
        edges_.clear();
        size_t lo = 0, hi = slots_.size();
        while (lo < hi) {
            const int pos = slots_[lo];
            const int id = ids_[lo];
            Tri& t = tris_[id];
            for (int k = 0; k < 3; ++k) {
                const int o = t.nb[k];
                if (o >= 0 && tris_[o].mark == bad) continue;  // inside the cavity: cancels with its twin
                // Each rim vertex starts one edge: the new triangles' circles
                // read its coordinates once the rim is linked.
                __builtin_prefetch(&pts_[t.v[k]]);
                edges_.push_back({t.v[k], t.v[k == 2 ? 0 : k + 1], o});
            }
            t.slot = -1;
            const int lastPos = static_cast<int>(list_.size()) - 1;
            if (lastPos != pos) {
                const int moved = list_[lastPos];
                list_[pos] = moved;
                tris_[moved].slot = pos;
                if (slots_[hi - 1] == lastPos) {
                    --hi;  // the moved triangle is removed next, from the same place
                    ids_[lo] = moved;
                } else {
                    ++lo;
                }
            } else {
                ++lo;
            }
            list_.pop_back();
        }

        // The cavity's rim must be one closed loop for the fan to be linked:
        // each rim vertex starts one edge and ends one. The edge after edge j
        // on the loop is next_[j], the one before it prev_[j].
        if (!LinkRim()) return false;

        for (int t : bad_) free_.push_back(t);
        made_.clear();
        for (const Edge& e : edges_) {
            const int id = NewTri(e.P1, e.P2, i);
            made_.push_back(id);
            Tri& t = tris_[id];
            t.nb[0] = e.outer;
            if (e.outer >= 0) {
                Tri& o = tris_[e.outer];
                for (int k = 0; k < 3; ++k)
                    if (o.v[k] == e.P2 && o.v[k == 2 ? 0 : k + 1] == e.P1) o.nb[k] = id;
            }
            t.slot = static_cast<int>(list_.size());
            list_.push_back(id);
        }
        for (size_t j = 0; j < made_.size(); ++j) {
            Tri& t = tris_[made_[j]];
            t.nb[1] = made_[next_[j]];
            t.nb[2] = made_[prev_[j]];
        }
        if (!made_.empty()) {
            lastMade_ = made_.back();
            const Hint h{lastMade_, tris_[lastMade_].gen};
            for (size_t level = 0; level < levels_.size(); ++level) HintAt(level, cell) = h;
        }
        return true;
    }

    // The list places of the cavity's triangles in ascending order, with the
    // triangles in them. Small
    // cavities are ranked by counting (no branches to mispredict); each place
    // is distinct.
    void SortedSlots() {
        const size_t k = bad_.size();
        slots_.resize(k);
        ids_.resize(k);
        if (k > 96) {
            std::sort(bad_.begin(), bad_.end(), [&](int a, int b) { return tris_[a].slot < tris_[b].slot; });
            for (size_t a = 0; a < k; ++a) slots_[a] = tris_[bad_[a]].slot, ids_[a] = bad_[a];
            return;
        }
        alignas(16) int raw[96 + 4];
        for (size_t a = 0; a < k; ++a) raw[a] = tris_[bad_[a]].slot;
        const size_t padded = (k + 3) & ~size_t(3);
        for (size_t a = k; a < padded; ++a) raw[a] = INT_MAX;  // never below a place
        for (size_t a = 0; a < k; ++a) {
#ifdef __SSE2__
            const __m128i x = _mm_set1_epi32(raw[a]);
            __m128i below = _mm_setzero_si128();
            for (size_t b = 0; b < padded; b += 4)
                below = _mm_sub_epi32(below, _mm_cmpgt_epi32(x, _mm_load_si128(reinterpret_cast<const __m128i*>(raw + b))));
            below = _mm_add_epi32(below, _mm_shuffle_epi32(below, _MM_SHUFFLE(1, 0, 3, 2)));
            below = _mm_add_epi32(below, _mm_shuffle_epi32(below, _MM_SHUFFLE(2, 3, 0, 1)));
            const int rank = _mm_cvtsi128_si32(below);
#else
            int rank = 0;
            for (size_t b = 0; b < k; ++b) rank += raw[b] < raw[a];
#endif
            slots_[rank] = raw[a];
            ids_[rank] = bad_[a];
        }
    }

    // Pairs each rim edge with the edges that follow and precede it; false
    // when the rim is not made of closed loops through distinct vertices.
    bool LinkRim() {
        const size_t e = edges_.size();
        next_.resize(e);
        prev_.assign(e, -1);
        if (e <= 24) {
#ifdef __SSE2__
            // The rim's start vertices side by side: each edge compares its own
            // start and its end against all of them at once. A start that
            // another edge shares, or an end that no edge or two edges start
            // from, is no loop.
            alignas(16) int starts[24];
            const size_t padded = (e + 3) & ~size_t(3);
            for (size_t j = 0; j < e; ++j) starts[j] = edges_[j].P1;
            for (size_t j = e; j < padded; ++j) starts[j] = -1;  // no vertex
            for (size_t j = 0; j < e; ++j) {
                const __m128i p1 = _mm_set1_epi32(edges_[j].P1), p2 = _mm_set1_epi32(edges_[j].P2);
                uint32_t same = 0, follows = 0;
                for (size_t b = 0; b < padded; b += 4) {
                    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(starts + b));
                    same |= uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, p1)))) << b;
                    follows |= uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, p2)))) << b;
                }
                if (same != (uint32_t(1) << j) || follows == 0 || (follows & (follows - 1)) != 0) return false;
                const int found = __builtin_ctz(follows);
                if (prev_[found] >= 0) return false;
                next_[j] = found;
                prev_[found] = static_cast<int>(j);
            }
            return true;
#else
            for (size_t j = 0; j < e; ++j) {
                int found = -1;
                for (size_t k = 0; k < e; ++k) {
                    if (k != j && edges_[k].P1 == edges_[j].P1) return false;
                    if (edges_[k].P1 == edges_[j].P2) found = static_cast<int>(k);
                }
                if (found < 0 || prev_[found] >= 0) return false;
                next_[j] = found;
                prev_[found] = static_cast<int>(j);
            }
            return true;
#endif
        }
        // Larger rims through per-vertex entries stamped by the insertion,
        // made the first time one is needed.
        if (ring_.empty()) ring_.resize(size_t(n_) + 3);
        const uint32_t stamp = ++ringStamp_;
        for (size_t j = 0; j < e; ++j) {
            RingEnds& s = ring_[edges_[j].P1];
            if (s.startStamp == stamp) return false;
            s.startStamp = stamp;
            s.startTri = static_cast<int>(j);
        }
        for (size_t j = 0; j < e; ++j) {
            const RingEnds& f = ring_[edges_[j].P2];
            if (f.startStamp != stamp) return false;
            const int k = f.startTri;
            if (prev_[k] >= 0) return false;
            next_[j] = k;
            prev_[k] = static_cast<int>(j);
        }
        return true;
    }

    // --- The search through the circles' boxes, after a tie ---

    struct CTri {
        int v[3];
        Circle c;
        int slot;  // place in cList_, -1 for a free record
        uint32_t gen;
    };
    struct Entry {
        int id;
        uint32_t gen;  // the record's generation when it was entered
    };
    struct BoxLevel {
        int width;
        std::vector<std::vector<Entry>> cells;
    };

    void StartCircles() {
        cTris_.clear();
        cFree_.clear();
        cList_.clear();
        boxLevels_.clear();
        for (int level = 0;; ++level) {
            const int w = ((gw_ - 1) >> level) + 1, h = ((gh_ - 1) >> level) + 1;
            boxLevels_.push_back({w, std::vector<std::vector<Entry>>(size_t(w) * h)});
            if (w == 1 && h == 1) break;
        }
        const int id = NewCircleTri(n_, n_ + 1, n_ + 2);
        cTris_[id].slot = 0;
        cList_.push_back(id);
        Enter(id);
    }

    int NewCircleTri(int a, int b, int c) {
        int id;
        if (!cFree_.empty()) {
            id = cFree_.back();
            cFree_.pop_back();
        } else {
            id = static_cast<int>(cTris_.size());
            cTris_.push_back({});
            cTris_[id].gen = 0;
        }
        CTri& t = cTris_[id];
        t.v[0] = a, t.v[1] = b, t.v[2] = c;
        t.c = CircleOf(pts_[a], pts_[b], pts_[c]);
        t.slot = -1;
        ++t.gen;
        return id;
    }

    // The column (or row) of the finest cells that a coordinate falls in,
    // never decreasing with it; the points' own cells are the same.
    int CellColumn(double x, double origin, double span, int cells) const {
        const double f = span > 0 ? (x - origin) / span * cells : 0;
        return f == f ? static_cast<int>(std::clamp(f, 0.0, cells - 1.0)) : 0;
    }

    // Enters a triangle in the cells of the coarsest level needed for its
    // circle's box to cover at most two by two of them. A circle that holds
    // no point at all (flat, no radius, a centre not a number) is not entered.
    void Enter(int id) {
        const CTri& t = cTris_[id];
        const Circle& c = t.c;
        if (c.flat || !(c.r2 > 0) || !std::isfinite(c.xc) || !std::isfinite(c.yc)) return;
        int x0 = 0, x1 = gw_ - 1, y0 = 0, y1 = gh_ - 1;
        if (std::isfinite(c.r2)) {
            // Far wider than the rounding of the test can reach.
            const double m = std::sqrt(c.r2) * (1 + 1e-6);
            x0 = CellColumn(c.xc - m, bx0_, bw_, gw_), x1 = CellColumn(c.xc + m, bx0_, bw_, gw_);
            y0 = CellColumn(c.yc - m, by0_, bh_, gh_), y1 = CellColumn(c.yc + m, by0_, bh_, gh_);
        }
        size_t level = 0;
        while ((x1 >> level) - (x0 >> level) > 1 || (y1 >> level) - (y0 >> level) > 1) ++level;
        BoxLevel& l = boxLevels_[level];
        for (int y = y0 >> level; y <= (y1 >> level); ++y)
            for (int x = x0 >> level; x <= (x1 >> level); ++x) l.cells[size_t(y) * l.width + x].push_back({id, t.gen});
    }

    void CircleStep(int i) {
        const XY p = pts_[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // inside no circle
        const int cx = CellColumn(p.x, bx0_, bw_, gw_), cy = CellColumn(p.y, by0_, bh_, gh_);
        bad_.clear();
        for (size_t level = 0; level < boxLevels_.size(); ++level) {
            BoxLevel& l = boxLevels_[level];
            std::vector<Entry>& cell = l.cells[size_t(cy >> level) * l.width + (cx >> level)];
            for (size_t k = 0; k < cell.size();) {
                const Entry e = cell[k];
                const CTri& t = cTris_[e.id];
                if (t.gen != e.gen || t.slot < 0) {  // removed since: dropped here
                    cell[k] = cell.back();
                    cell.pop_back();
                    continue;
                }
                if (Inside(t.c, p)) bad_.push_back(e.id);
                ++k;
            }
        }
        if (bad_.empty()) return;
        // The plain walk's removals: lowest place first, the last triangle
        // moving into it (and removed next when it is in the set too).
        std::sort(bad_.begin(), bad_.end(), [&](int a, int b) { return cTris_[a].slot < cTris_[b].slot; });
        std::vector<PlainEdge>& edges = circleEdges_;
        edges.clear();
        size_t lo = 0, hi = bad_.size();
        while (lo < hi) {
            const int id = bad_[lo];
            CTri& t = cTris_[id];
            const int pos = t.slot;
            edges.push_back({t.v[0], t.v[1]});
            edges.push_back({t.v[1], t.v[2]});
            edges.push_back({t.v[2], t.v[0]});
            t.slot = -1;
            cFree_.push_back(id);
            const int lastPos = static_cast<int>(cList_.size()) - 1;
            if (lastPos != pos) {
                const int moved = cList_[lastPos];
                cList_[pos] = moved;
                cTris_[moved].slot = pos;
                if (moved == bad_[hi - 1]) {
                    --hi;
                    bad_[lo] = moved;
                } else {
                    ++lo;
                }
            } else {
                ++lo;
            }
            cList_.pop_back();
        }
        CancelPairs(edges);
        for (const PlainEdge& e : edges) {
            if (e.P1 < 0) continue;
            const int id = NewCircleTri(e.P1, e.P2, i);
            cTris_[id].slot = static_cast<int>(cList_.size());
            cList_.push_back(id);
            Enter(id);
        }
    }

    int n_;
    std::vector<XY> pts_;
    std::vector<Tri> tris_;
    std::vector<int> free_;
    std::vector<int> list_;
    std::vector<RingEnds> ring_;
    int lastMade_ = -1;
    double bx0_ = 0, by0_ = 0, bw_ = 0, bh_ = 0;
    int gw_ = 1, gh_ = 1;
    struct Level {
        int width;
        std::vector<Hint> hints;
    };
    std::vector<Level> levels_;
    std::vector<int> bad_, stack_, made_, slots_, ids_, next_, prev_;
    uint32_t ringStamp_ = 0;
    std::vector<Edge> edges_;
    std::pair<int, int> ahead_[4] = {};
    int startAhead_[4] = {-1, -1, -1, -1};
    bool circles_ = false;
    std::vector<CTri> cTris_;
    std::vector<int> cFree_, cList_;
    std::vector<BoxLevel> boxLevels_;
    std::vector<PlainEdge> circleEdges_;
};

}  // namespace

std::vector<TTriCorners> WindowTriangles(const double* x, const double* y, int n, bool& circleSearch) {
    circleSearch = false;
    std::vector<TTriCorners> out;
    if (n < 3) return out;
    if (n == 3) {
        if (!Flat({x[0], y[0]}, {x[1], y[1]}, {x[2], y[2]})) out.push_back({0, 1, 2});
        return out;
    }
    WindowInsertion insertion(x, y, n);
    out = insertion.Run();
    circleSearch = insertion.CircleSearch();
    return out;
}

std::vector<TTriCorners> WindowTriangles(const double* x, const double* y, int n) {
    bool circleSearch = false;
    return WindowTriangles(x, y, n, circleSearch);
}

}  // namespace zt
