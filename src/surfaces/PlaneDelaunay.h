#pragma once
// A Delaunay triangulation of points in a plane, built by insertion in a
// space-filling order with point location by walking, every decision taken by
// the exact predicates. The hull is closed by triangles on a vertex at
// infinity, so no point is ever outside. Points that repeat a vertex's place
// are not inserted: they are noted as repeats of it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zt::plane {

struct Point {
    double u = 0, v = 0;
};

// Sorts ids along a space-filling curve over the points' box, so that points
// close in the list are close in the plane.
void SortAlongCurve(const Point* pts, std::vector<int>& ids);

class Delaunay {
public:
    static constexpr int kInfinite = -1;

    struct Tri {
        int v[3];  // counter-clockwise; one may be kInfinite
        int n[3];  // the triangle across the edge opposite v[k]
    };

    // Triangulates pts[ids[0 .. count-1]]; vertices are numbered by position
    // in ids (0 .. count-1). Every point must be finite. alongCurve: ids are
    // already in the order of SortAlongCurve, and are inserted in that order.
    void Build(const Point* pts, const int* ids, int count, bool alongCurve = false);

    int VertexCount() const { return static_cast<int>(rep_.size()); }
    // The vertex that holds the place of vertex k (k itself unless k repeats
    // an earlier one).
    int Rep(int k) const { return rep_[k]; }
    // Whether the place of vertex k is held by more than one vertex.
    bool Shared(int k) const { return shared_[rep_[k]] != 0; }
    // False when every point lies on one line (then there are no triangles).
    bool HasTriangles() const { return !tris_.empty(); }
    const Tri& Triangle(int t) const { return tris_[t]; }
    // One triangle at vertex k (its own place), or -1.
    int AtVertex(int k) const { return vt_[k]; }
    const Point& P(int k) const { return pl_[k]; }

    // The triangles around vertex k, counter-clockwise, the infinite ones
    // included. False when they do not close around k (decisions that
    // overflowed or underflowed can leave such a tangle).
    template <class F>
    bool ForEachAround(int k, F&& f) const {
        const int start = vt_[k];
        if (start < 0) return true;
        int t = start;
        for (size_t step = 0; step <= tris_.size(); ++step) {
            const Tri& tr = tris_[t];
            const int at = tr.v[0] == k ? 0 : (tr.v[1] == k ? 1 : (tr.v[2] == k ? 2 : -1));
            if (at < 0) return false;
            f(t, at);
            t = tr.n[(at + 1) % 3];
            if (t == start) return true;
            if (t < 0) return false;
        }
        return false;
    }

    // +1 inside, 0 on, -1 outside the circle of finite triangle t.
    int InCircleOf(int t, int k) const;

    // Bit e set: finite triangle t and the finite one across its edge e lie
    // on one circle (filled in by MarkTies, on up to that many threads).
    uint8_t Ties(int t) const { return ties_[t]; }
    void MarkTies(int threads = 1);
    // The same bits for the triangles at vertex k and those joined to them by
    // ties (all that the cells at k reach); the others are left clear.
    void MarkTiesAround(int k);

private:
    bool Solid(int t) const { return tris_[t].v[0] >= 0 && tris_[t].v[1] >= 0 && tris_[t].v[2] >= 0; }
    bool Conflicts(int t, int k) const;
    int Locate(int k, int start, int& dup) const;
    void Insert(int k);
    void Compact();
    int NewTri();

    std::vector<Point> pl_;  // the vertices' places
    std::vector<Tri> tris_;
    std::vector<uint8_t> ties_;
    std::vector<int> free_;
    std::vector<int> vt_, rep_;
    std::vector<uint8_t> shared_;
    int last_ = 0;
    uint32_t seed_ = 12345;
    // Work space of one insertion.
    std::vector<int> cavity_, stack_, mark_;
    int stamp_ = 0;
    struct Rim {
        int a, b, outer;
    };
    std::vector<Rim> rim_;
    std::vector<int> startAt_;
    std::vector<int> order_;  // insertion order  // new triangle by its first vertex (+1: the infinite one is -1)
};

}  // namespace zt::plane
