#include "surfaces/PlaneDelaunay.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "surfaces/PlanePredicates.h"

namespace zt::plane {

namespace {

// Position along a Hilbert curve of order 16 of the cell (x, y), two bits a
// level from the top. The curve's turn so far is one of four: the cell's
// coordinates swapped or not, complemented or not (these commute, so the turn
// is two bits, and turning again is an exclusive or).
uint64_t HilbertKey(uint32_t x, uint32_t y) {
    // By turn (swap + 2 * complement) and the level's bits (x + 2 * y): the
    // digit in the low two bits, the turn to add in the next two.
    static constexpr uint8_t kStep[4][4] = {
        // raw (x, y) bits: (0,0) (1,0) (0,1) (1,1)
        {0 | (1 << 2), 3 | (3 << 2), 1, 2},  // as they are
        {0 | (1 << 2), 1, 3 | (3 << 2), 2},  // swapped
        {2, 1, 3 | (3 << 2), 0 | (1 << 2)},  // complemented
        {2, 3 | (3 << 2), 1, 0 | (1 << 2)},  // both
    };
    uint64_t d = 0;
    unsigned turn = 0;
    for (int level = 15; level >= 0; --level) {
        const unsigned bits = ((x >> level) & 1) | (((y >> level) & 1) << 1);
        const uint8_t step = kStep[turn][bits];
        d = (d << 2) | (step & 3);
        turn ^= step >> 2;
    }
    return d;
}

}  // namespace

int Delaunay::NewTri() {
    if (!free_.empty()) {
        const int t = free_.back();
        free_.pop_back();
        return t;
    }
    tris_.push_back({});
    mark_.push_back(0);
    return static_cast<int>(tris_.size()) - 1;
}

int Delaunay::InCircleOf(int t, int k) const {
    const Tri& tr = tris_[t];
    const Point &a = P(tr.v[0]), &b = P(tr.v[1]), &c = P(tr.v[2]), &d = P(k);
    return InCircle(a.u, a.v, b.u, b.v, c.u, c.v, d.u, d.v);
}

void Delaunay::MarkTies(int threads) {
    ties_.assign(tris_.size(), 0);
    // Free records are marked in the work marks, which no insertion uses after the build.
    ++stamp_;
    for (int t : free_) mark_[t] = stamp_;
    // Each triangle's own bits only, so that blocks of triangles can be done
    // on separate threads (every shared edge is then tested from both sides).
    auto range = [&](size_t begin, size_t end) {
        for (size_t t = begin; t < end; ++t) {
            if (mark_[t] == stamp_ || !Solid(static_cast<int>(t))) continue;
            for (int e = 0; e < 3; ++e) {
                const int y = tris_[t].n[e];
                if (!Solid(y)) continue;
                const Tri& ty = tris_[y];
                const int back = ty.n[0] == static_cast<int>(t) ? 0 : (ty.n[1] == static_cast<int>(t) ? 1 : 2);
                if (InCircleOf(static_cast<int>(t), ty.v[back]) == 0) ties_[t] |= uint8_t(1u << e);
            }
        }
    };
    const size_t total = tris_.size();
    threads = static_cast<int>(std::clamp<size_t>(threads, 1, std::max<size_t>(total / 65536, 1)));
    if (threads == 1) {
        // On one thread each shared edge once, marked on both sides: whether
        // four points lie on one circle is the same from either side.
        for (size_t t = 0; t < total; ++t) {
            if (mark_[t] == stamp_ || !Solid(static_cast<int>(t))) continue;
            for (int e = 0; e < 3; ++e) {
                const int y = tris_[t].n[e];
                if (y < static_cast<int>(t) || !Solid(y)) continue;
                const Tri& ty = tris_[y];
                const int back = ty.n[0] == static_cast<int>(t) ? 0 : (ty.n[1] == static_cast<int>(t) ? 1 : 2);
                if (InCircleOf(static_cast<int>(t), ty.v[back]) == 0) {
                    ties_[t] |= uint8_t(1u << e);
                    ties_[y] |= uint8_t(1u << back);
                }
            }
        }
        return;
    }
    std::vector<std::thread> pool;
    for (int k = 1; k < threads; ++k) pool.emplace_back(range, total * k / threads, total * (k + 1) / threads);
    range(0, total / threads);
    for (auto& t : pool) t.join();
}

void Delaunay::MarkTiesAround(int k) {
    ties_.assign(tris_.size(), 0);
    if (vt_[k] < 0) return;
    // Reached records are marked in the work marks, which no insertion uses after the build.
    ++stamp_;
    stack_.clear();
    ForEachAround(k, [&](int t, int) {
        if (Solid(t) && mark_[t] != stamp_) {
            mark_[t] = stamp_;
            stack_.push_back(t);
        }
    });
    while (!stack_.empty()) {
        const int t = stack_.back();
        stack_.pop_back();
        for (int e = 0; e < 3; ++e) {
            const int y = tris_[t].n[e];
            if (!Solid(y)) continue;
            const Tri& ty = tris_[y];
            const int back = ty.n[0] == t ? 0 : (ty.n[1] == t ? 1 : 2);
            if (InCircleOf(t, ty.v[back]) != 0) continue;
            ties_[t] |= uint8_t(1u << e);
            if (mark_[y] != stamp_) {
                mark_[y] = stamp_;
                stack_.push_back(y);
            }
        }
    }
}

bool Delaunay::Conflicts(int t, int k) const {
    const Tri& tr = tris_[t];
    const int g = tr.v[0] < 0 ? 0 : (tr.v[1] < 0 ? 1 : (tr.v[2] < 0 ? 2 : -1));
    if (g < 0) return InCircleOf(t, k) > 0;
    const Point &x = P(tr.v[(g + 1) % 3]), &y = P(tr.v[(g + 2) % 3]), &p = P(k);
    const int o = Orient(x.u, x.v, y.u, y.v, p.u, p.v);
    if (o != 0) return o > 0;
    // On the line of the hull edge: in conflict when strictly between its ends.
    if (x.u != y.u) return (p.u > std::min(x.u, y.u)) && (p.u < std::max(x.u, y.u));
    return (p.v > std::min(x.v, y.v)) && (p.v < std::max(x.v, y.v));
}

int Delaunay::Locate(int k, int start, int& dup) const {
    const Point& p = P(k);
    int t = start;
    if (!Solid(t)) {
        const Tri& tr = tris_[t];
        const int g = tr.v[0] < 0 ? 0 : (tr.v[1] < 0 ? 1 : 2);
        t = tr.n[g];
    }
    uint32_t seed = seed_;
    const size_t limit = 4 * tris_.size() + 64;
    for (size_t step = 0; step < limit; ++step) {
        if (!Solid(t)) return t;
        const Tri& tr = tris_[t];
        seed = seed * 1664525u + 1013904223u;
        const int e0 = static_cast<int>((seed >> 16) % 3);
        int next = -1;
        for (int j = 0; j < 3 && next < 0; ++j) {
            const int e = (e0 + j) % 3;
            const Point &a = P(tr.v[(e + 1) % 3]), &b = P(tr.v[(e + 2) % 3]);
            if (Orient(a.u, a.v, b.u, b.v, p.u, p.v) < 0) next = tr.n[e];
        }
        if (next < 0) {
            for (int j = 0; j < 3; ++j) {
                const Point& q = P(tr.v[j]);
                if (q.u == p.u && q.v == p.v) dup = tr.v[j];
            }
            return t;
        }
        t = next;
    }
    // The walk did not settle: look through every triangle.
    for (size_t s = 0; s < tris_.size(); ++s) {
        const int c = static_cast<int>(s);
        if (std::find(free_.begin(), free_.end(), c) != free_.end()) continue;
        if (!Solid(c)) {
            if (Conflicts(c, k)) return c;
            continue;
        }
        const Tri& tr = tris_[c];
        bool in = true;
        for (int e = 0; e < 3 && in; ++e) {
            const Point &a = P(tr.v[(e + 1) % 3]), &b = P(tr.v[(e + 2) % 3]);
            in = Orient(a.u, a.v, b.u, b.v, p.u, p.v) >= 0;
        }
        if (in) {
            for (int j = 0; j < 3; ++j) {
                const Point& q = P(tr.v[j]);
                if (q.u == p.u && q.v == p.v) dup = tr.v[j];
            }
            return c;
        }
    }
    return -1;
}

void Delaunay::Insert(int k) {
    int dup = -1;
    const int start = Locate(k, last_, dup);
    if (start < 0) return;
    if (dup >= 0) {
        rep_[k] = dup;
        shared_[dup] = 1;
        return;
    }
    ++stamp_;
    cavity_.clear();
    rim_.clear();
    stack_.assign(1, start);
    mark_[start] = stamp_;
    while (!stack_.empty()) {
        const int x = stack_.back();
        stack_.pop_back();
        cavity_.push_back(x);
        for (int e = 0; e < 3; ++e) {
            const int y = tris_[x].n[e];
            if (mark_[y] == stamp_) continue;
            if (Conflicts(y, k)) {
                mark_[y] = stamp_;
                stack_.push_back(y);
            } else {
                rim_.push_back({tris_[x].v[(e + 1) % 3], tris_[x].v[(e + 2) % 3], y});
            }
        }
    }
    for (int t : cavity_) free_.push_back(t);
    // New triangles (a, b, k) on each rim edge, linked to the outside and to each other.
    for (const Rim& r : rim_) {
        const int t = NewTri();
        mark_[t] = 0;
        Tri& nt = tris_[t];
        nt.v[0] = r.a, nt.v[1] = r.b, nt.v[2] = k;
        nt.n[2] = r.outer;
        Tri& o = tris_[r.outer];
        for (int e = 0; e < 3; ++e)
            if (o.v[(e + 1) % 3] == r.b && o.v[(e + 2) % 3] == r.a) o.n[e] = t;
        startAt_[r.a + 1] = t;
        if (r.a >= 0) vt_[r.a] = t;
        if (r.b >= 0) vt_[r.b] = t;
        last_ = t;
    }
    vt_[k] = last_;
    for (const Rim& r : rim_) {
        const int t = startAt_[r.a + 1];
        const int tb = startAt_[r.b + 1];
        tris_[t].n[0] = tb;  // across (b, k)
        tris_[tb].n[1] = t;  // across (k, b) of (b, c, k)
    }
}

void Delaunay::Compact() {
    // The triangles renumbered by their lowest vertex, the free records left
    // out: the vertices go along the curve, and so then do the triangles
    // around each, for the passes over them after the build.
    const int count = VertexCount();
    ++stamp_;
    for (int t : free_) mark_[t] = stamp_;
    std::vector<int> start(size_t(count) + 1, 0);
    auto key = [&](const Tri& tr) {
        int m = count - 1;
        for (int j = 0; j < 3; ++j)
            if (tr.v[j] >= 0) m = std::min(m, tr.v[j]);
        return m;
    };
    std::vector<int> to(tris_.size(), -1);
    for (size_t t = 0; t < tris_.size(); ++t)
        if (mark_[t] != stamp_) ++start[(to[t] = key(tris_[t])) + 1];
    for (int k = 0; k < count; ++k) start[k + 1] += start[k];
    for (size_t t = 0; t < tris_.size(); ++t)
        if (to[t] >= 0) to[t] = start[to[t]]++;
    std::vector<Tri> moved(tris_.size() - free_.size());
    for (size_t t = 0; t < tris_.size(); ++t) {
        if (to[t] < 0) continue;
        Tri tr = tris_[t];
        for (int j = 0; j < 3; ++j) tr.n[j] = tr.n[j] >= 0 ? to[tr.n[j]] : -1;
        moved[to[t]] = tr;
    }
    tris_.swap(moved);
    for (int& t : vt_)
        if (t >= 0) t = to[t];
    last_ = last_ >= 0 && to[last_] >= 0 ? to[last_] : 0;
    free_.clear();
    mark_.assign(tris_.size(), 0);
    stamp_ = 0;
}

void SortAlongCurve(const Point* pts, std::vector<int>& ids) {
    if (ids.size() < 2) return;
    double u0 = pts[ids[0]].u, u1 = u0, v0 = pts[ids[0]].v, v1 = v0;
    for (int k : ids) {
        u0 = std::min(u0, pts[k].u), u1 = std::max(u1, pts[k].u);
        v0 = std::min(v0, pts[k].v), v1 = std::max(v1, pts[k].v);
    }
    const double su = u1 > u0 ? 65535.0 / (u1 - u0) : 0.0, sv = v1 > v0 ? 65535.0 / (v1 - v0) : 0.0;
    // Each entry the key in the high half and the id in the low one.
    std::vector<uint64_t> order(ids.size());
    for (size_t k = 0; k < ids.size(); ++k) {
        const Point& p = pts[ids[k]];
        const double fx = (p.u - u0) * su, fy = (p.v - v0) * sv;
        const uint32_t x = std::isfinite(fx) ? static_cast<uint32_t>(std::clamp(fx, 0.0, 65535.0)) : 0;
        const uint32_t y = std::isfinite(fy) ? static_cast<uint32_t>(std::clamp(fy, 0.0, 65535.0)) : 0;
        order[k] = (HilbertKey(x, y) << 32) | static_cast<uint32_t>(ids[k]);
    }
    // Sorted by key in passes of 11 bits, each stable, so that equal keys keep their order.
    std::vector<uint64_t> other(order.size());
    for (int shift = 32; shift < 64; shift += 11) {
        size_t count[2049] = {};
        for (const uint64_t o : order) ++count[((o >> shift) & 2047) + 1];
        for (int b = 0; b < 2048; ++b) count[b + 1] += count[b];
        for (const uint64_t o : order) other[count[(o >> shift) & 2047]++] = o;
        order.swap(other);
    }
    for (size_t k = 0; k < ids.size(); ++k) ids[k] = static_cast<int>(static_cast<uint32_t>(order[k]));
}

void Delaunay::Build(const Point* pts, const int* ids, int count, bool alongCurve) {
    pl_.resize(count);
    for (int k = 0; k < count; ++k) pl_[k] = pts[ids[k]];
    tris_.clear();
    free_.clear();
    mark_.clear();
    stamp_ = 0;
    vt_.assign(count, -1);
    rep_.resize(count);
    for (int k = 0; k < count; ++k) rep_[k] = k;
    shared_.assign(count, 0);
    startAt_.assign(count + 1, -1);
    if (count < 3) return;

    // Insertion order along a space-filling curve, so that each walk is short.
    std::vector<int>& order = order_;
    order.resize(count);
    for (int k = 0; k < count; ++k) order[k] = k;
    if (!alongCurve && count > 64) SortAlongCurve(pl_.data(), order);  // a few points: any order walks short

    // A first triangle: the first point, the next at another place, the next off their line.
    const int a = order[0];
    int b = -1, c = -1;
    size_t pos = 1;
    for (; pos < order.size(); ++pos) {
        const int k = order[pos];
        if (P(k).u != P(a).u || P(k).v != P(a).v) {
            b = k;
            break;
        }
    }
    if (b < 0) {
        for (size_t q = 1; q < order.size(); ++q) rep_[order[q]] = a, shared_[a] = 1;
        return;
    }
    int o = 0;
    for (++pos; pos < order.size(); ++pos) {
        const int k = order[pos];
        o = Orient(P(a).u, P(a).v, P(b).u, P(b).v, P(k).u, P(k).v);
        if (o != 0) {
            c = k;
            break;
        }
    }
    if (c < 0) {
        // Every point on one line: no triangles; the repeats are still told apart.
        std::vector<std::pair<std::pair<double, double>, int>> places(count);
        for (int k = 0; k < count; ++k) places[k] = {{P(k).u, P(k).v}, k};
        std::sort(places.begin(), places.end());
        for (int k = 1; k < count; ++k)
            if (places[k].first == places[k - 1].first) {
                rep_[places[k].second] = rep_[places[k - 1].second];
                shared_[rep_[places[k].second]] = 1;
            }
        return;
    }
    int p0 = a, p1 = b, p2 = c;
    if (o < 0) std::swap(p1, p2);
    for (int t = 0; t < 4; ++t) NewTri();
    tris_[0] = {{p0, p1, p2}, {1, 2, 3}};
    tris_[1] = {{p2, p1, kInfinite}, {-1, -1, 0}};  // across (p1, p2)
    tris_[2] = {{p0, p2, kInfinite}, {-1, -1, 0}};  // across (p2, p0)
    tris_[3] = {{p1, p0, kInfinite}, {-1, -1, 0}};  // across (p0, p1)
    for (int t = 1; t < 4; ++t)
        for (int e = 0; e < 2; ++e) {
            const int x = tris_[t].v[(e + 1) % 3], y = tris_[t].v[(e + 2) % 3];
            for (int s = 1; s < 4; ++s)
                for (int f = 0; f < 3; ++f)
                    if (s != t && tris_[s].v[(f + 1) % 3] == y && tris_[s].v[(f + 2) % 3] == x) tris_[t].n[e] = s;
        }
    vt_[p0] = vt_[p1] = vt_[p2] = 0;
    last_ = 0;
    for (const int k : order)
        if (k != p0 && k != p1 && k != p2) Insert(k);
    if (count >= 4096) Compact();  // a few triangles: all in the cache anyway
}

}  // namespace zt::plane
