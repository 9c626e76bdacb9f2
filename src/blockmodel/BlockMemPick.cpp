// TCXBlockMem: the point under the mouse on the drawn faces of the block
// displays and on the polygons of the section display. Everything works on
// the caller's copies of the view's matrices; no rendering state is read.
#include <GL/glu.h>

#include <algorithm>

#include "blockmodel/BlockMem.h"
#include "blockmodel/BlockSection.h"
#include "datafile/TrianglePlane.h"

namespace zt {

namespace {

constexpr double kNoDepth = 1.0e36;

struct Segment {
    TCXVector3D a, b;
};

// -1, 0 or 1: the turn from p0 through p1 to p2 in the window plane; for
// collinear points 0 only when p2 lies between p0 and p1 (inclusive).
int Ccw(const TCXVector3D& p0, const TCXVector3D& p1, const TCXVector3D& p2) {
    const double dx1 = p1.x - p0.x, dy1 = p1.y - p0.y;
    const double dx2 = p2.x - p0.x, dy2 = p2.y - p0.y;
    if (dx1 * dy2 > dy1 * dx2) return 1;
    if (dx1 * dy2 < dy1 * dx2) return -1;
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0) return -1;
    if (dx2 * dx2 + dy2 * dy2 > dx1 * dx1 + dy1 * dy1) return 1;
    return 0;
}

bool SegmentsIntersect(const Segment& s1, const Segment& s2) {
    if (Ccw(s1.a, s1.b, s2.a) * Ccw(s1.a, s1.b, s2.b) > 0) return false;
    return Ccw(s2.a, s2.b, s1.a) * Ccw(s2.a, s2.b, s1.b) <= 0;
}

// The two ends of s lie strictly on opposite sides of line.
bool Straddles(const Segment& line, const Segment& s) {
    return Ccw(line.a, line.b, s.a) * Ccw(line.a, line.b, s.b) == -1;
}

// Barycentric weights of (x, y) in the window triangle a, b, c; false when the
// triangle has no area on the screen.
bool TriangleWeights(const TCXVector3D& a, const TCXVector3D& b, const TCXVector3D& c, double x, double y,
                     double w[3]) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0.0) return false;
    w[0] = ((b.x - x) * (c.y - y) - (c.x - x) * (b.y - y)) / area;
    w[1] = ((c.x - x) * (a.y - y) - (a.x - x) * (c.y - y)) / area;
    w[2] = ((a.x - x) * (b.y - y) - (b.x - x) * (a.y - y)) / area;
    return true;
}

// The window point (x, y, depth) at the mouse on the window triangle a, b, c.
bool InterpolateOnTriangle(const TCXVector3D& a, const TCXVector3D& b, const TCXVector3D& c, double x,
                           double y, TCXVector3D& out) {
    double w[3];
    if (!TriangleWeights(a, b, c, x, y, w)) return false;
    out = {w[0] * a.x + w[1] * b.x + w[2] * c.x, w[0] * a.y + w[1] * b.y + w[2] * c.y,
           w[0] * a.z + w[1] * b.z + w[2] * c.z};
    return true;
}

// The depth at the mouse on the window triangle a, b, c and the world point
// weighted in the same way from the world triangle wa, wb, wc.
bool InterpolateOnTriangle(const TCXVector3D& a, const TCXVector3D& b, const TCXVector3D& c,
                           const TCXVector3D& wa, const TCXVector3D& wb, const TCXVector3D& wc, double x,
                           double y, double& depth, TCXVector3D& world) {
    double w[3];
    if (!TriangleWeights(a, b, c, x, y, w)) return false;
    depth = w[0] * a.z + w[1] * b.z + w[2] * c.z;
    world = {w[0] * wa.x + w[1] * wb.x + w[2] * wc.x, w[0] * wa.y + w[1] * wb.y + w[2] * wc.y,
             w[0] * wa.z + w[1] * wb.z + w[2] * wc.z};
    return true;
}

// The view's matrices and the nearest hit so far.
class Picker {
public:
    Picker(const double* mv, const double* pj, const int* vp, int x, int y)
        : mv_(mv), pj_(pj), vp_(vp), x_(x), y_(y) {
        // Rows x, y and w of projection times model-view, for the cull.
        for (int row : {0, 1, 3})
            for (int col = 0; col < 4; ++col) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) sum += pj[k * 4 + row] * mv[col * 4 + k];
                (row == 0 ? rx_ : row == 1 ? ry_ : rw_)[col] = sum;
            }
        // The mouse in normalised device coordinates, widened by a margin
        // that dwarfs the rounding between the two orders of arithmetic.
        const double w = vp[2] != 0 ? vp[2] : 1, h = vp[3] != 0 ? vp[3] : 1;
        xLo_ = ((x - kMargin - vp[0]) / w - 0.5) * 2.0;
        xHi_ = ((x + kMargin - vp[0]) / w - 0.5) * 2.0;
        yLo_ = ((y - kMargin - vp[1]) / h - 0.5) * 2.0;
        yHi_ = ((y + kMargin - vp[1]) / h - 0.5) * 2.0;
        if (xLo_ > xHi_) std::swap(xLo_, xHi_);
        if (yLo_ > yHi_) std::swap(yLo_, yHi_);
    }

    // A cheap first look at n points: false only when the exact projection
    // would put the mouse above, below or to the right of all of them.
    bool MayHit(const TCXVector3D* in, int n) const {
        double yMin = kNoDepth, yMax = -kNoDepth, xMax = -kNoDepth;
        for (int i = 0; i < n; ++i) {
            const TCXVector3D& v = in[i];
            const double cw = rw_[0] * v.x + rw_[1] * v.y + rw_[2] * v.z + rw_[3];
            if (cw == 0.0) return true;  // the exact projection decides
            const double nx = (rx_[0] * v.x + rx_[1] * v.y + rx_[2] * v.z + rx_[3]) / cw;
            const double ny = (ry_[0] * v.x + ry_[1] * v.y + ry_[2] * v.z + ry_[3]) / cw;
            xMax = std::max(xMax, nx);
            yMin = std::min(yMin, ny);
            yMax = std::max(yMax, ny);
        }
        return !(yHi_ < yMin || yLo_ > yMax || xLo_ > xMax);
    }

    // gluProject's arithmetic; false when the clip w is 0.
    bool Project(const TCXVector3D& v, TCXVector3D& out) const {
        const double in[4] = {v.x, v.y, v.z, 1.0};
        double eye[4], clip[4];
        Mult(mv_, in, eye);
        Mult(pj_, eye, clip);
        if (clip[3] == 0.0) return false;
        for (int i = 0; i < 3; ++i) clip[i] = clip[i] / clip[3] * 0.5 + 0.5;
        out = {clip[0] * vp_[2] + vp_[0], clip[1] * vp_[3] + vp_[1], clip[2]};
        return true;
    }

    // Projects n points; false when one cannot be projected or when the mouse
    // lies above, below or to the right of all of them, or all lie in front of
    // the near plane or behind the far one: none of their polygons can be hit.
    bool ProjectAll(const TCXVector3D* in, int n, TCXVector3D* out) const {
        if (!MayHit(in, n)) return false;
        double yLo = kNoDepth, yHi = -kNoDepth, xHi = -kNoDepth;
        bool allFar = true, allNear = true;
        for (int i = 0; i < n; ++i) {
            if (!Project(in[i], out[i])) return false;
            yLo = std::min(yLo, out[i].y);
            yHi = std::max(yHi, out[i].y);
            xHi = std::max(xHi, out[i].x);
            allFar = allFar && out[i].z > 1.0;
            allNear = allNear && out[i].z < 0.0;
        }
        return !(y_ < yLo || y_ > yHi || x_ > xHi || allFar || allNear);
    }

    // A window polygon (its points through row face of the face table):
    // inside it, the window point at the mouse on its first triangle is a
    // candidate; the world point is that window point unprojected.
    void TryFace(int face, const TCXVector3D* win, int n) {
        const int* row = BlockFaceCorners[face];
        bool far = true, near = true;
        for (int k = 0; k < n; ++k) {
            far = far && win[row[k]].z > 1.0;
            near = near && win[row[k]].z < 0.0;
        }
        if (far || near) return;
        if (!TCXBlockMem::PointInScreenPolygon(face, win, n, x_, y_)) return;
        TCXVector3D hit;
        if (!InterpolateOnTriangle(win[row[0]], win[row[1]], win[row[2]], x_, y_, hit)) return;
        if (!Acceptable(hit.z)) return;
        TCXVector3D world;
        if (gluUnProject(hit.x, hit.y, hit.z, mv_, pj_, vp_, &world.x, &world.y, &world.z) != GL_TRUE) return;
        Accept(hit.z, world);
    }

    // A section triangle: the depth and the world point from the same weights.
    void TryTriangle(const TCXVector3D world[3]) {
        TCXVector3D win[3];
        if (!ProjectAll(world, 3, win)) return;
        if (!TCXBlockMem::PointInScreenPolygon(0, win, 3, x_, y_)) return;
        if ((win[0].z + win[1].z + win[2].z) / 3.0 >= best_) return;
        double depth = 0.0;
        TCXVector3D p;
        if (!InterpolateOnTriangle(win[0], win[1], win[2], world[0], world[1], world[2], x_, y_, depth, p))
            return;
        if (Acceptable(depth)) Accept(depth, p);
    }

    bool Result(TCXVector3D* point, double* depth) const {
        if (!found_) return false;
        if (point) *point = point_;
        if (depth) *depth = best_;
        return true;
    }

private:
    static void Mult(const double m[16], const double in[4], double out[4]) {
        for (int i = 0; i < 4; ++i)
            out[i] =
                in[0] * m[0 * 4 + i] + in[1] * m[1 * 4 + i] + in[2] * m[2 * 4 + i] + in[3] * m[3 * 4 + i];
    }
    // Nearer than the best so far (the first of equals wins) and inside the depth range.
    bool Acceptable(double d) const { return d < best_ && d <= 1.0 && d >= 0.0; }
    void Accept(double d, const TCXVector3D& p) {
        best_ = d;
        point_ = p;
        found_ = true;
    }

    static constexpr double kMargin = 0.5;  // pixels
    double rx_[4] = {}, ry_[4] = {}, rw_[4] = {};
    double xLo_ = 0, xHi_ = 0, yLo_ = 0, yHi_ = 0;
    const double* mv_;
    const double* pj_;
    const int* vp_;
    int x_, y_;
    double best_ = kNoDepth;
    TCXVector3D point_;
    bool found_ = false;
};

}  // namespace

bool TCXBlockMem::PointInScreenPolygon(int face, const TCXVector3D pts[], int n, int x, int y) {
    if (face < 0 || face > 5 || n < 3 || n > 4 || !pts) return false;
    const int* row = BlockFaceCorners[face];
    auto at = [&](int i) -> const TCXVector3D& { return pts[row[i % n]]; };
    double m = -1.0e37;
    for (int i = 0; i < n; ++i) m = std::max(m, at(i).x);
    if (x > m) return false;
    const Segment ray{{double(x), double(y), 0.0},
                      {static_cast<double>(static_cast<float>(m)) + 100.0, double(y), 0.0}};
    int count = 0, last = 0;
    for (int i = 0; i <= n; ++i) {
        const TCXVector3D& p = at(i);
        // Points on the ray itself are passed over; the edge is then tested
        // from the last point off the ray, and counts only when it crosses.
        if (p.y == y && p.x >= x) continue;
        const Segment s{p, at(last)};
        if (i - last == 1 ? SegmentsIntersect(ray, s) : Straddles(ray, s)) ++count;
        last = i;
    }
    return count % 2 == 1;
}

bool TCXBlockMem::PickBlock(const double modelView[16], const double projection[16], const int viewport[4],
                            int x, int y, TCXVector3D* point, double* depth) {
    if (!IsLoaded() || !modelView || !projection || !viewport) return false;
    Picker pick(modelView, projection, viewport, x, y);
    const uint8_t mode = GetDisplayMode();
    ResetIterator();
    TCXVector3D corners[8], win[8];
    int32_t colour = 0;
    uint8_t faces = 0;
    auto block = [&] {
        if (colour == NoColour || !pick.ProjectAll(corners, 8, win)) return;
        for (int row = 0; row < 6; ++row)
            if (faces & (1u << row)) pick.TryFace(row, win, 4);
    };
    if (mode == dmCutoff || mode == dmSliceClip) {
        // The threshold the drawing uses in these modes.
        const float threshold =
            Header.DisplayMode == dmCutoff ? Header.CutoffValue : static_cast<float>(Header.DataMin - 0.0001);
        while (NextCutoffBlock(threshold, corners, &colour, &faces)) block();
    } else if (mode == dmInterpolatedFaces) {
        TCXVector3D quad[4];
        int32_t colours[4];
        uint8_t valid = 0;
        auto side = [&](void (TCXBlockMem::*start)(TCXVector3D[4]) const,
                        bool (TCXBlockMem::*next)(TCXVector3D[4], int32_t[4], uint8_t*)) {
            (this->*start)(quad);
            while ((this->*next)(quad, colours, &valid))
                if (valid == 15 && pick.ProjectAll(quad, 4, win)) pick.TryFace(0, win, 4);
        };
        side(&TCXBlockMem::FaceStartWest, &TCXBlockMem::NextFaceQuadWest);
        side(&TCXBlockMem::FaceStartEast, &TCXBlockMem::NextFaceQuadEast);
        side(&TCXBlockMem::FaceStartSouth, &TCXBlockMem::NextFaceQuadSouth);
        side(&TCXBlockMem::FaceStartNorth, &TCXBlockMem::NextFaceQuadNorth);
        side(&TCXBlockMem::FaceStartBottom, &TCXBlockMem::NextFaceQuadBottom);
    } else {
        while (NextExposedBlock(corners, &colour, &faces)) block();
    }
    ResetIterator();
    return pick.Result(point, depth);
}

bool TCXBlockMem::PickContour(const double modelView[16], const double projection[16], const int viewport[4],
                              int x, int y, TCXVector3D* point, double* depth) {
    if (!IsLoaded() || !modelView || !projection || !viewport) return false;
    Picker pick(modelView, projection, viewport, x, y);
    // The kept surface: a pick on every mouse move walks nothing.
    const std::vector<double>& tris = ContourSurface();
    TCXVector3D world[3], win[3];
    for (size_t t = 0; t + 9 <= tris.size(); t += 9) {
        const double* p = tris.data() + t;
        for (int v = 0; v < 3; ++v) world[v] = {p[3 * v], p[3 * v + 1], p[3 * v + 2]};
        // Degenerate triangles fail the interpolation.
        if (pick.ProjectAll(world, 3, win)) pick.TryFace(0, win, 3);
    }
    return pick.Result(point, depth);
}

bool TCXBlockMem::PickSection(TTrianglePlane* plane, const double modelView[16], const double projection[16],
                              const int viewport[4], int x, int y, TCXVector3D* point, double* depth) {
    if (!IsLoaded() || !modelView || !projection || !viewport || !PlaneCutsModel(plane)) return false;
    Picker pick(modelView, projection, viewport, x, y);
    ResetIterator();
    TCXVector3D corners[8], polygon[6];
    int64_t index = 0;
    while (NextSectionBlock(corners, &index)) {
        if (index < 0 || index >= static_cast<int64_t>(ClassIndex.size()) || ClassIndex[size_t(index)] == 255)
            continue;
        const int c = SectionCase(*plane, corners);
        if (c == 0 || c == 255 || GetBlockColour(index) == NoColour) continue;
        // The polygon as the section display fans it into triangles.
        const int n = SectionPolygon(*plane, corners, c, polygon);
        for (int i = 1; i + 1 < n; ++i) {
            const TCXVector3D tri[3] = {polygon[0], polygon[i], polygon[i + 1]};
            pick.TryTriangle(tri);
        }
    }
    ResetIterator();
    return pick.Result(point, depth);
}

}  // namespace zt
