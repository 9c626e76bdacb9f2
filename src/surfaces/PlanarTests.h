#pragma once
// Exact planar tests in a working plane (U, V): the turn of three points,
// segment crossing, and the crossing count of a ray against an outline.
#include <cmath>

namespace zt::planar {

struct UV {
    double u = 0.0;
    double v = 0.0;
};

// +1 counter-clockwise, -1 clockwise; for collinear points -1 when p2 lies
// behind p0, +1 when it lies beyond p1, 0 when it lies on the segment.
inline int Turn(UV p0, UV p1, UV p2) {
    const double dx1 = p1.u - p0.u, dy1 = p1.v - p0.v;
    const double dx2 = p2.u - p0.u, dy2 = p2.v - p0.v;
    if (dx1 * dy2 > dy1 * dx2) return 1;
    if (dx1 * dy2 < dy1 * dx2) return -1;
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0) return -1;
    if (dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2) return 1;
    return 0;
}

// Segments (a, b) and (c, d) meet; touching counts.
inline bool SegmentsIntersect(UV a, UV b, UV c, UV d) {
    return Turn(a, b, c) * Turn(a, b, d) <= 0 && Turn(c, d, a) * Turn(c, d, b) <= 0;
}

// c and d lie strictly on opposite sides of the line through a and b.
inline bool OppositeSides(UV a, UV b, UV c, UV d) { return Turn(a, b, c) * Turn(a, b, d) == -1; }

// Whether p lies inside the closed outline of n vertices, by the parity of the
// crossings of the ray from p to (maxU + 100, p.v). Vertices on the ray are
// passed over and the two edges around them judged together by the
// opposite-sides test. The walk starts at a vertex off the ray, so the edge
// back to the first vertex is judged like every other.
template <typename Vertex>
bool InsideByCrossings(int n, Vertex&& vertex, UV p, double maxU) {
    if (n <= 0 || !(p.u <= maxU)) return false;
    const UV end{maxU + 100.0, p.v};
    auto onRay = [&p](UV q) { return q.v == p.v && q.u >= p.u; };
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (!onRay(vertex(i))) {
            start = i;
            break;
        }
    if (start < 0) return false;
    int crossings = 0;
    UV last = vertex(start);
    int lastStep = 0;
    for (int step = 1; step <= n; ++step) {
        const UV q = vertex((start + step) % n);
        if (onRay(q)) continue;
        if (step - lastStep == 1) {
            if (SegmentsIntersect(last, q, p, end)) ++crossings;
        } else if (OppositeSides(p, end, q, last)) {
            ++crossings;
        }
        last = q;
        lastStep = step;
    }
    return (crossings & 1) != 0;
}

inline bool Finite(UV p) { return std::isfinite(p.u) && std::isfinite(p.v); }

}  // namespace zt::planar
