// TCXTriangulation: clipping to a polygon, elevation look-up, point in polygon.
#include <algorithm>
#include <cmath>
#include <limits>

#include "surfaces/CXTriangulation.h"
#include "surfaces/CXTriangulation_p.h"
#include "surfaces/PlanarTests.h"

namespace zt {

using planar::UV;

namespace {

UV UVOf(const TCXVector3D& p, int axisU, int axisV) { return {AxisOf(p, axisU), AxisOf(p, axisV)}; }

// Twice the signed area of an outline in (U, V).
double SignedArea(const UV* pts, int n) {
    double a = 0.0;
    for (int i = 0; i < n; ++i) {
        const UV& p = pts[i];
        const UV& q = pts[(i + 1) % n];
        // The modulo closes the outline from the last point to the first. The unit square (0,0),
        // (1,0), (1,1), (0,1) sums to 2; listed the other way round it gives -2. Only the sign
        // matters to the clipping.
        a += p.u * q.v - q.u * p.v;
    }
    return a;
}

// Where the line of triangle edge (a, b) meets the line of polygon edge
// (c, d) in (U, V); the third coordinate w interpolated along the triangle edge.
bool LineIntersection(UV a, double aw, UV b, double bw, UV c, UV d, UV& out, double& w) {
    // Both edges count as endless lines here, so the caller must first know that the segments
    // meet. Edge (0,0)-(4,2) with heights 0 and 8 against the upright edge at U = 2 gives t = 0.5,
    // the point (2,1) and height 4.
    const double dxA = b.u - a.u, dyA = b.v - a.v, dxC = d.u - c.u, dyC = d.v - c.v;
    if (dxA != 0.0) {
        double u;
        if (dxC != 0.0) {
            const double sA = dyA / dxA, sC = dyC / dxC;
            // Equal slopes mean parallel or coinciding lines, and the division below would be by
            // zero.
            if (sA == sC) return false;
            u = ((a.v - sA * a.u) - (c.v - sC * c.u)) / (sC - sA);
        } else {
            u = c.u;
        }
        const double t = (u - a.u) / dxA;
        out = {u, dyA * t + a.v};
        w = t * (bw - aw) + aw;
        return true;
    }
    // The triangle edge is upright in (U, V), so U cannot measure progress along it. The height is
    // interpolated over V instead, which needs dyA to be nonzero.
    if (dxC == 0.0) return false;
    const double u = a.u;
    const double v = dyC * (u - c.u) / dxC + c.v;
    if (dyA == 0.0) return false;
    out = {u, v};
    w = (bw - aw) * (v - a.v) / dyA + aw;
    return true;
}

// The third coordinate of the plane through the triangle at (U, V) p; false
// when the triangle has no area in (U, V).
bool PlaneW(const UV k[3], const double kw[3], UV p, double& w) {
    // The three weights are areas of the triangles that p forms with two corners, divided by the
    // whole, and they add up to 1. They also hold outside the triangle, where some turn negative.
    // On false w is left untouched, which lets a caller set a fallback beforehand.
    const double h = (k[1].u - k[0].u) * (k[2].v - k[0].v) - (k[1].v - k[0].v) * (k[2].u - k[0].u);
    if (h == 0.0) return false;
    const double a = ((k[1].u - p.u) * (k[2].v - p.v) - (k[2].u - p.u) * (k[1].v - p.v)) / h;
    const double b = ((k[2].u - p.u) * (k[0].v - p.v) - (k[0].u - p.u) * (k[2].v - p.v)) / h;
    const double c = ((k[0].u - p.u) * (k[1].v - p.v) - (k[1].u - p.u) * (k[0].v - p.v)) / h;
    w = a * kw[0] + b * kw[1] + c * kw[2];
    return true;
}

struct Crossing {
    TCXVector3D point;
    // Number m of the polygon edge that runs from vertex m to vertex m + 1, wrapping at the end.
    int edge;
    double distance;  // squared, in (U, V), from the triangle edge's start
};

}  // namespace

bool TCXTriangulation::PointInPolygon(const TCXVector3D* polygon, int count, const TCXVector3D& point,
                                      int axisU, int axisV) {
    if (polygon == nullptr || count <= 0) return false;
    double m = -1e37;
    for (int i = 0; i < count; ++i) m = std::max(m, AxisOf(polygon[i], axisU));
    return planar::InsideByCrossings(
        count, [&](int i) { return UVOf(polygon[i], axisU, axisV); }, UVOf(point, axisU, axisV), m);
}

// Each visible triangle is cut on its own: its edges are walked in order, collecting inside
// corners and crossings, and polygon vertices fill the stretches where the walk is outside. The
// resulting outline is split into a fan of triangles in a new surface. The result is never null;
// unusable arguments give an empty surface, and this one is not changed.
std::unique_ptr<TCXTriangulation> TCXTriangulation::ClipToPolygon(const TCXVector3D* polygon, int count,
                                                                  unsigned char viewAxis) const {
    auto result = std::make_unique<TCXTriangulation>();
    if (polygon == nullptr || count < 3 || viewAxis > 2) return result;
    // The axis looked along becomes W and the other two span the plane: view axis 0 gives U = 1, V
    // = 2, W = 0, and view axis 2 gives U = 0, V = 1, W = 2. The three always add up to 3.
    const int axisU = viewAxis == 0 ? 1 : 0;
    const int axisV = viewAxis == 2 ? 1 : 2;
    const int axisW = 3 - axisU - axisV;

    std::vector<UV> poly(static_cast<size_t>(count));
    double polyMaxU = -1e37;
    for (int i = 0; i < count; ++i) {
        poly[size_t(i)] = UVOf(polygon[i], axisU, axisV);
        polyMaxU = std::max(polyMaxU, poly[size_t(i)].u);
    }
    const double polyArea = SignedArea(poly.data(), count);
    auto insidePolygon = [&](UV p) {
        return planar::InsideByCrossings(count, [&](int i) { return poly[size_t(i)]; }, p, polyMaxU);
    };
    auto compose = [&](UV p, double w) {
        TCXVector3D v;
        AxisOf(v, axisU) = p.u;
        AxisOf(v, axisV) = p.v;
        AxisOf(v, axisW) = w;
        return v;
    };

    const int64_t numPoints = static_cast<int64_t>(points_.size());
    // Both lists are kept between triangles to reuse their memory, so they must be cleared before
    // each use.
    std::vector<TCXVector3D> outline;
    std::vector<Crossing> crossings;
    for (const TCXTriangulationIndices& t : triangles_) {
        if (t.Hidden()) continue;
        const int32_t idx[3] = {t.P1, t.P2, t.P3};
        // A corner index outside the point list drops the triangle before any point is read.
        if (std::any_of(idx, idx + 3, [&](int32_t i) { return i < 0 || i >= numPoints; })) continue;
        TCXVector3D K[3];
        UV k[3];
        double kw[3];
        bool inside[3];
        for (int c = 0; c < 3; ++c) {
            K[c] = points_[size_t(idx[c])].Position();
            k[c] = UVOf(K[c], axisU, axisV);
            kw[c] = AxisOf(K[c], axisW);
            inside[c] = insidePolygon(k[c]);
        }
        // The polygon is followed the way the triangle turns, whichever way it was drawn.
        const bool forward = SignedArea(k, 3) * polyArea >= 0.0;
        // Polygon vertex i on the surface: the triangle's plane gives its height.
        auto polygonVertex = [&](int i) {
            const UV p = poly[size_t(i)];
            // The polygon's own height stays in w when the triangle has no area in (U, V), since
            // PlaneW then writes nothing.
            double w = AxisOf(polygon[i], axisW);
            PlaneW(k, kw, p, w);
            return compose(p, w);
        };
        // The polygon's vertices inside the triangle between leaving it
        // through edge `from` and coming back through edge `to`.
        auto followPolygon = [&](int from, int to) {
            // Polygon edge i ends at vertex i + 1, so going forward the first vertex after edge
            // `from` is from + 1 and the last before edge `to` is `to` itself. With four vertices,
            // from 1 to 3 adds vertices 2 and 3. Backwards from 3 to 1 starts at vertex 3 and
            // stops at 2. The step limit ends the walk after one full round.
            if (forward) {
                for (int step = 1, i = (from + 1) % count; step <= count; ++step, i = (i + 1) % count) {
                    outline.push_back(polygonVertex(i));
                    if (i == to) break;
                }
            } else {
                const int last = (to + 1) % count;
                for (int step = 1, i = from; step <= count; ++step, i = (i + count - 1) % count) {
                    outline.push_back(polygonVertex(i));
                    if (i == last) break;
                }
            }
        };

        outline.clear();
        // pending says that the walk is outside the polygon after an earlier crossing, and
        // exitEdge is the polygon edge it left through. Both carry over from one triangle edge to
        // the next.
        bool pending = false, beganInside = false, beganOutside = false;
        int exitEdge = -1, firstEdge = -1, lastEdge = -1;
        for (int e = 0; e < 3; ++e) {
            const int n = (e + 1) % 3;
            // The corner is the start of edge e, so it must enter the outline ahead of that edge's
            // crossings.
            if (inside[e]) outline.push_back(K[e]);
            crossings.clear();
            for (int m = 0; m < count; ++m) {
                const UV c = poly[size_t(m)], d = poly[size_t((m + 1) % count)];
                if (!planar::SegmentsIntersect(k[e], k[n], c, d)) continue;
                UV at;
                double w;
                // Collinear overlapping edges have no single crossing point; their
                // ends are found as crossings of the neighbouring edges.
                if (!LineIntersection(k[e], kw[e], k[n], kw[n], c, d, at, w)) continue;
                // The squared distance is enough for sorting and saves a square root.
                const double du = at.u - k[e].u, dv = at.v - k[e].v;
                crossings.push_back({compose(at, w), m, du * du + dv * dv});
            }
            // An edge without crossings leaves pending and exitEdge as they are, so a stretch
            // outside may span several triangle edges.
            if (crossings.empty()) continue;
            // Crossings were found in polygon order and must be put in the order they are met
            // along the triangle edge. The stable sort keeps polygon order among equal distances,
            // as when the edge passes through a polygon vertex.
            std::stable_sort(crossings.begin(), crossings.end(),
                             [](const Crossing& a, const Crossing& b) { return a.distance < b.distance; });
            // The walk comes back in through another polygon edge than it left by, so the vertices
            // between the two belong to the outline. They have to be added before this edge's
            // crossings. With the same edge both times, the two crossings are simply joined.
            if (!inside[e] && pending && crossings.front().edge != exitEdge)
                followPolygon(exitEdge, crossings.front().edge);
            for (const Crossing& c : crossings) outline.push_back(c.point);
            if (firstEdge < 0) firstEdge = crossings.front().edge;
            lastEdge = crossings.back().edge;
            // Outside after this edge: it started inside and crossed an odd
            // number of times, or started outside and crossed an even number.
            const bool odd = (crossings.size() & 1) != 0;
            pending = inside[e] ? odd : !odd;
            exitEdge = lastEdge;
            // Only the first triangle edge with crossings decides which of the two flags is set;
            // later edges find one of them set already.
            if (inside[e]) {
                if (!beganOutside) beganInside = true;
            } else if (!beganInside) {
                beganOutside = true;
            }
        }
        // When the first crossed edge started outside, the stretch between the last crossing and
        // the first one runs past the end of the loop. No edge is left to close it, so it is
        // filled in here.
        if (beganOutside && lastEdge != firstEdge) followPolygon(lastEdge, firstEdge);

        // A polygon that crosses no edge and holds no corner may lie wholly
        // inside the triangle: then it is the piece.
        if (firstEdge < 0 && !inside[0] && !inside[1] && !inside[2]) {
            const double triMaxU = std::max({k[0].u, k[1].u, k[2].u});
            // With no edge crossed, the polygon is wholly inside or wholly outside the triangle,
            // so testing one vertex is enough.
            if (planar::InsideByCrossings(3, [&](int i) { return k[i]; }, poly[0], triMaxU)) {
                const bool same = SignedArea(k, 3) * polyArea >= 0.0;
                // The vertices are listed the way the triangle turns. Reversed, four vertices come
                // out as 0, 3, 2, 1.
                for (int s = 0; s < count; ++s) outline.push_back(polygonVertex(same ? s : (count - s) % count));
            }
        }

        // Repeated vertices go.
        for (size_t i = 0; i < outline.size(); ++i)
            for (size_t j = i + 1; j < outline.size();) {
                if (outline[j] == outline[i])
                    outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(j));
                else
                    ++j;
            }
        // Fewer than three distinct vertices enclose no area.
        if (outline.size() < 3) continue;

        std::vector<int> ids(outline.size());
        for (size_t i = 0; i < outline.size(); ++i) {
            // Looking the point up first lets neighbouring pieces share vertices in the result
            // instead of each adding its own copy.
            const int found = result->FindPoint(outline[i]);
            ids[i] = found >= 0 ? found : result->AddPointXYZ(outline[i]);
        }
        // A fan around the first vertex: five vertices give (0,1,2), (0,2,3) and (0,3,4).
        for (size_t i = 0; i + 2 < outline.size(); ++i) {
            const int a = ids[0], b = ids[i + 1], c = ids[i + 2];
            // Different outline vertices may map to the same stored point, and a triangle using it
            // twice is left out.
            if (a != b && b != c && a != c) result->AddTriangle(a, b, c);
        }
    }
    return result;
}

// --- Elevation ---

int TCXTriangulation::ElevationGrid::CellU(double u) const {
    const double f = (u - MinU) * ScaleU;
    if (!(f > 0)) return 0;
    return f >= NU ? NU - 1 : static_cast<int>(f);
}

int TCXTriangulation::ElevationGrid::CellV(double v) const {
    const double f = (v - MinV) * ScaleV;
    // The negated test also catches NaN, which must not reach the conversion to int.
    if (!(f > 0)) return 0;
    return f >= NV ? NV - 1 : static_cast<int>(f);
}

namespace {

// The triangle's corners in (U, V), when it has three valid, finite corners.
bool CornersUV(const std::vector<TCXTriangulationPoint>& points, const TCXTriangulationIndices& t, int axisU,
               int axisV, UV k[3]) {
    // On false, k may be filled only in part and must not be used.
    const int64_t n = static_cast<int64_t>(points.size());
    const int32_t idx[3] = {t.P1, t.P2, t.P3};
    for (int c = 0; c < 3; ++c) {
        if (idx[c] < 0 || idx[c] >= n) return false;
        k[c] = UVOf(points[size_t(idx[c])].Position(), axisU, axisV);
        if (!planar::Finite(k[c])) return false;
    }
    return true;
}

// The walk's test of one triangle: an odd crossing count and an area in (U, V).
bool HoldsPoint(const UV k[3], UV p, double maxU) {
    if (!planar::InsideByCrossings(3, [&](int i) { return k[i]; }, p, maxU)) return false;
    const double h = (k[1].u - k[0].u) * (k[2].v - k[0].v) - (k[1].v - k[0].v) * (k[2].u - k[0].u);
    // Triangles without area are refused because InterpolateOn divides by this same value.
    return h != 0.0;
}

// Taken over the whole point list, including points that no triangle uses. Values that are not
// finite are skipped, and -1e37 comes back if none is left.
double MaxU(const std::vector<TCXTriangulationPoint>& points, int axisU) {
    double m = -1e37;
    for (const TCXTriangulationPoint& p : points) {
        const double u = AxisOf(p.Position(), axisU);
        if (std::isfinite(u) && u > m) m = u;
    }
    return m;
}

}  // namespace

// Returns the lowest-numbered triangle that holds the point, or -1. The walk tries the triangles
// one after another; the other way looks only at those listed in one grid cell. Both use
// HoldsPoint with the same largest U, so they must agree, and a change to one has to be made in
// the other.
int TCXTriangulation::ElevationTriangle(double u, double v, int axisU, int axisV, bool walk) const {
    const UV p{u, v};
    if (!planar::Finite(p)) return -1;
    if (walk) {
        const double m = MaxU(points_, axisU);
        if (p.u > m) return -1;
        for (size_t i = 0; i < triangles_.size(); ++i) {
            UV k[3];
            if (CornersUV(points_, triangles_[i], axisU, axisV, k) && HoldsPoint(k, p, m))
                return static_cast<int>(i);
        }
        return -1;
    }

    ElevationGrid* g = elevationGrid_.get();
    // The grid is kept between calls and serves one revision and one pair of axes. Code that
    // changes points or triangles must raise revision_, or the look-up would use old boxes.
    // Alternating between axis pairs rebuilds it at each switch.
    if (!g || g->Revision != revision_ || g->AxisU != axisU || g->AxisV != axisV) {
        if (!g) {
            elevationGrid_ = std::make_unique<ElevationGrid>();
            g = elevationGrid_.get();
        }
        *g = ElevationGrid{};
        g->Revision = revision_;
        g->AxisU = axisU;
        g->AxisV = axisV;
        g->MaxU = MaxU(points_, axisU);
        const size_t n = triangles_.size();
        // Four numbers a triangle: lowest U, lowest V, highest U, highest V. A NaN box marks a
        // triangle with unusable corners, and the later passes skip it.
        g->Boxes.assign(4 * n, std::numeric_limits<double>::quiet_NaN());
        double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        size_t valid = 0;
        for (size_t i = 0; i < n; ++i) {
            UV k[3];
            if (!CornersUV(points_, triangles_[i], axisU, axisV, k)) continue;
            double* b = &g->Boxes[4 * i];
            b[0] = std::min({k[0].u, k[1].u, k[2].u});
            b[1] = std::min({k[0].v, k[1].v, k[2].v});
            b[2] = std::max({k[0].u, k[1].u, k[2].u});
            b[3] = std::max({k[0].v, k[1].v, k[2].v});
            lo[0] = std::min(lo[0], b[0]);
            lo[1] = std::min(lo[1], b[1]);
            hi[0] = std::max(hi[0], b[2]);
            hi[1] = std::max(hi[1], b[3]);
            ++valid;
        }
        // With no usable triangle CellStart stays empty, which the look-up below takes as nothing
        // found.
        if (valid > 0) {
            // Widths beyond the doubles (corners near their limits) count as
            // none: one cell along that axis.
            double wu = hi[0] - lo[0], wv = hi[1] - lo[1];
            if (!std::isfinite(wu)) wu = 0;
            if (!std::isfinite(wv)) wv = 0;
            // About one cell a triangle, shaped like the surface.
            const double cells = std::max(1.0, double(valid));
            double nu = 1, nv = 1;
            if (wu > 0 && wv > 0) {
                // Chosen so that nu / nv equals wu / wv and their product is about the triangle
                // count. For 200 triangles over 20 by 10, nu is sqrt(400) = 20 and nv is 10.
                nu = std::sqrt(cells * wu / wv);
                nv = cells / std::max(1.0, nu);
            } else if (wu > 0) {
                nu = cells;
            } else if (wv > 0) {
                nv = cells;
            }
            // A surface of huge triangles must not fill memory: fewer cells
            // until the cell lists stay within a few entries a triangle.
            for (;;) {
                g->NU = static_cast<int>(std::clamp(nu, 1.0, 4096.0));
                g->NV = static_cast<int>(std::clamp(nv, 1.0, 4096.0));
                g->MinU = lo[0];
                g->MinV = lo[1];
                // A scale of 0 sends every value to cell 0, which suits an axis with a single cell
                // and avoids dividing by zero.
                g->ScaleU = wu > 0 ? g->NU / wu : 0.0;
                g->ScaleV = wv > 0 ? g->NV / wv : 0.0;
                uint64_t total = 0;
                for (size_t i = 0; i < n; ++i) {
                    const double* b = &g->Boxes[4 * i];
                    if (std::isnan(b[0])) continue;
                    // The number of cells the triangle's box touches, which is the number of list
                    // entries it will need.
                    total += uint64_t(g->CellU(b[2]) - g->CellU(b[0]) + 1) * uint64_t(g->CellV(b[3]) - g->CellV(b[1]) + 1);
                }
                // For 100 usable triangles the limit is 16 * 100 + 1024 = 2624 entries. Halving
                // ends at one cell by one, where each triangle has a single entry, so the loop
                // always finishes.
                if (total <= 16 * uint64_t(valid) + 1024 || (g->NU == 1 && g->NV == 1)) break;
                nu = std::max(1.0, g->NU / 2.0);
                nv = std::max(1.0, g->NV / 2.0);
            }
            const size_t cellCount = size_t(g->NU) * size_t(g->NV);
            // The lists of all cells lie end to end in Items, and cell c owns the entries from
            // CellStart[c] up to CellStart[c + 1]. The extra element closes the last cell.
            g->CellStart.assign(cellCount + 1, 0);
            auto forCells = [&](size_t i, auto&& f) {
                const double* b = &g->Boxes[4 * i];
                const int u0 = g->CellU(b[0]), u1 = g->CellU(b[2]), v0 = g->CellV(b[1]), v1 = g->CellV(b[3]);
                for (int cv = v0; cv <= v1; ++cv)
                    for (int cu = u0; cu <= u1; ++cu) f(size_t(cv) * size_t(g->NU) + size_t(cu));
            };
            // Counts are stored one place to the right so that the running sum turns them into
            // starts: cells with 2, 0 and 3 entries become 0, 2, 2, 5.
            for (size_t i = 0; i < n; ++i)
                if (!std::isnan(g->Boxes[4 * i])) forCells(i, [&](size_t c) { ++g->CellStart[c + 1]; });
            for (size_t c = 0; c < cellCount; ++c) g->CellStart[c + 1] += g->CellStart[c];
            g->Items.resize(g->CellStart[cellCount]);
            // A copy of the starts serves as write positions, because CellStart itself must stay
            // unchanged for the look-up.
            std::vector<uint32_t> fill(g->CellStart.begin(), g->CellStart.end() - 1);
            for (size_t i = 0; i < n; ++i)
                if (!std::isnan(g->Boxes[4 * i]))
                    forCells(i, [&](size_t c) { g->Items[fill[c]++] = static_cast<int32_t>(i); });
        }
    }
    if (g->CellStart.empty() || p.u > g->MaxU) return -1;
    const size_t cell = size_t(g->CellV(v)) * size_t(g->NU) + size_t(g->CellU(u));
    // Ascending triangle order within the cell: the first that holds the
    // point is the one the walk finds.
    for (uint32_t j = g->CellStart[cell]; j < g->CellStart[cell + 1]; ++j) {
        const int32_t i = g->Items[j];
        const double* b = &g->Boxes[4 * size_t(i)];
        // The box is a cheap first test; a cell also lists triangles that only touch it elsewhere.
        if (u < b[0] || u > b[2] || v < b[1] || v > b[3]) continue;
        UV k[3];
        // The result needs no check, since only triangles that passed CornersUV when the grid was
        // built are listed.
        CornersUV(points_, triangles_[size_t(i)], axisU, axisV, k);
        if (HoldsPoint(k, p, g->MaxU)) return i;
    }
    return -1;
}

// The triangle number must come from ElevationTriangle, as the indices are not checked again. For
// corners (0,0), (4,0), (0,4) and the point (1,1), h is 16 and the weights are 0.5, 0.25 and 0.25;
// corner heights 0, 4 and 8 then give 3.
bool TCXTriangulation::InterpolateOn(int triangle, const TCXVector3D& point, int axisU, int axisV,
                                     TCXVector3D& out) const {
    const TCXTriangulationIndices& t = triangles_[size_t(triangle)];
    const TCXVector3D A = points_[size_t(t.P1)].Position(), B = points_[size_t(t.P2)].Position(),
                      C = points_[size_t(t.P3)].Position();
    const UV a = UVOf(A, axisU, axisV), b = UVOf(B, axisU, axisV), c = UVOf(C, axisU, axisV);
    const UV p = UVOf(point, axisU, axisV);
    const double h = (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
    if (h == 0.0) return false;
    const double wa = ((b.u - p.u) * (c.v - p.v) - (c.u - p.u) * (b.v - p.v)) / h;
    const double wb = ((c.u - p.u) * (a.v - p.v) - (a.u - p.u) * (c.v - p.v)) / h;
    const double wc = ((a.u - p.u) * (b.v - p.v) - (b.u - p.u) * (a.v - p.v)) / h;
    out = {wa * A.x + wb * B.x + wc * C.x, wa * A.y + wb * B.y + wc * C.y, wa * A.z + wb * B.z + wc * C.z};
    return true;
}

namespace {
// The axes must differ, or every triangle would collapse to a line.
bool ValidAxes(int axisU, int axisV) { return axisU >= 0 && axisU <= 2 && axisV >= 0 && axisV <= 2 && axisU != axisV; }
}  // namespace

// The hit is appended at out[*count], so the caller sets count beforehand and provides room for
// one more entry. On false neither is changed.
bool TCXTriangulation::ElevationAtPoint(const TCXVector3D& point, TCXVector3D* out, int* count, int axisU,
                                        int axisV) const {
    if (!out || !count || !ValidAxes(axisU, axisV)) return false;
    const int t = ElevationTriangle(AxisOf(point, axisU), AxisOf(point, axisV), axisU, axisV, false);
    TCXVector3D r;
    if (t < 0 || !InterpolateOn(t, point, axisU, axisV, r)) return false;
    out[*count] = r;
    ++*count;
    return true;
}

// Gives its result in the same way as ElevationAtPoint, but goes through the triangles directly
// and neither builds nor reads the grid.
bool TCXTriangulation::ElevationAtPointByWalk(const TCXVector3D& point, TCXVector3D* out, int* count, int axisU,
                                              int axisV) const {
    if (!out || !count || !ValidAxes(axisU, axisV)) return false;
    const int t = ElevationTriangle(AxisOf(point, axisU), AxisOf(point, axisV), axisU, axisV, true);
    TCXVector3D r;
    if (t < 0 || !InterpolateOn(t, point, axisU, axisV, r)) return false;
    out[*count] = r;
    ++*count;
    return true;
}

}  // namespace zt
