// TCXBlockMem: the point under the mouse on the drawn faces of the block
// displays and on the polygons of the section display. Everything works on
// the caller's copies of the view's matrices; no rendering state is read.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "blockmodel/BlockDraw_p.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/BlockSection.h"
#include "datafile/TrianglePlane.h"

namespace zt {

namespace {

constexpr double kNoDepth = 1.0e36;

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
    // Each edge that the row y crosses counts when it crosses to the right of
    // x. A point on the row is taken as lying above it, so an edge ending on
    // the row is counted once between the two edges that meet there, and an
    // edge along the row never: a corner of the polygon on the mouse's row
    // does not make a point outside it count as inside.
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const TCXVector3D& a = pts[row[i]];
        const TCXVector3D& b = pts[row[j]];
        if ((a.y >= y) == (b.y >= y)) continue;
        const double cross = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x < cross) inside = !inside;
    }
    return inside;
}

namespace {

using blockdraw::BlockCorners;
using blockdraw::BlockIndex;
using blockdraw::BlocksAlongLine;
using blockdraw::ExposedFaces;
using blockdraw::kFaceCornerOrder;
using blockdraw::ThresholdClass;
using blockdraw::WalkableRange;

using blockdraw::MouseLine;

bool LineUnderMouse(const double* mv, const double* pj, const int* vp, int x, int y, MouseLine& line) {
    double a[3], b[3];
    if (gluUnProject(x, y, 0.0, mv, pj, vp, &a[0], &a[1], &a[2]) != GL_TRUE) return false;
    if (gluUnProject(x, y, 1.0, mv, pj, vp, &b[0], &b[1], &b[2]) != GL_TRUE) return false;
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(a[k]) || !std::isfinite(b[k])) return false;
        line.p[k] = a[k];
        line.d[k] = b[k] - a[k];
    }
    return line.d[0] != 0.0 || line.d[1] != 0.0 || line.d[2] != 0.0;
}

// Whether every point of the box lo..hi lies in front of the eye (clip w > 0):
// then a window polygon holds the mouse exactly when the line under the mouse
// passes through the polygon in the world, and the picks can follow the line.
bool BoxInFrontOfEye(const double* mv, const double* pj, const double lo[3], const double hi[3]) {
    double w[4];  // row w of projection times model-view
    for (int col = 0; col < 4; ++col) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) sum += pj[k * 4 + 3] * mv[col * 4 + k];
        w[col] = sum;
    }
    double least = 1.0e300, most = 0.0;
    for (int c = 0; c < 8; ++c) {
        const double v = w[0] * (c & 1 ? hi[0] : lo[0]) + w[1] * (c & 2 ? hi[1] : lo[1]) +
                         w[2] * (c & 4 ? hi[2] : lo[2]) + w[3];
        if (!std::isfinite(v)) return false;
        least = std::min(least, v);
        most = std::max(most, std::fabs(v));
    }
    return least > 1.0e-9 * most;
}

// Per axis, the low edges of the blocks and the block's high edge.
struct Axis {
    const std::vector<double>* edges;
    const std::vector<float>* widths;
    double Lo(int i) const { return (*edges)[size_t(i)]; }
    double Hi(int i) const { return (*edges)[size_t(i)] + (*widths)[size_t(i)]; }
    double Centre(int i) const { return (*edges)[size_t(i)] + (*widths)[size_t(i)] * 0.5; }
};

// The block of axis a holding coordinate v, held inside lo..hi.
int BlockAt(const Axis& a, int lo, int hi, double v) {
    const auto first = a.edges->begin() + lo, last = a.edges->begin() + hi + 1;
    const int i = int(std::upper_bound(first, last, v) - a.edges->begin()) - 1;
    return std::clamp(i, lo, hi);
}

// The quads of one side of the interpolated faces the line meets: the quad
// holding the point where the line crosses the side's plane and its
// neighbours, as (fast, slow) block pairs in the order of the side's walk.
struct QuadSide {
    int fixedAxis;
    bool high;
    int fast, slow;
    int offsets[4][2];
};
const QuadSide kQuadSides[5] = {
    {0, false, 1, 2, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}}, {0, true, 1, 2, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    {1, false, 0, 2, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {1, true, 0, 2, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
    {2, false, 0, 1, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
};

}  // namespace

std::vector<int64_t> blockdraw::BlocksAlongLine(const TCXBlockMem& m, const int32_t r[6],
                                                const MouseLine& line) {
    const TCXBlockFileHeader& h = m.Header;
    const Axis axes[3] = {
        {&h.BlockEdgeX, &h.BlockWidthX}, {&h.BlockEdgeY, &h.BlockWidthY}, {&h.BlockEdgeZ, &h.BlockWidthZ}};
    // The line's stretch inside the range's box, widened by a hair.
    double t0 = -1.0e300, t1 = 1.0e300;
    for (int a = 0; a < 3; ++a) {
        const double lo = axes[a].Lo(r[2 * a]), hi = axes[a].Hi(r[2 * a + 1]);
        const double pad = (hi - lo) * 1.0e-9;
        if (line.d[a] == 0.0) {
            if (line.p[a] < lo - pad || line.p[a] > hi + pad) return {};
            continue;
        }
        double ta = (lo - pad - line.p[a]) / line.d[a], tb = (hi + pad - line.p[a]) / line.d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (!(t0 <= t1)) return {};
    // Step from block to block across the nearest edge, as a 3D DDA.
    int cell[3], step[3];
    double next[3];
    for (int a = 0; a < 3; ++a) {
        const double v = line.p[a] + line.d[a] * t0;
        cell[a] = BlockAt(axes[a], r[2 * a], r[2 * a + 1], v);
        step[a] = line.d[a] > 0 ? 1 : line.d[a] < 0 ? -1 : 0;
        next[a] = step[a] == 0
                      ? 1.0e300
                      : ((step[a] > 0 ? axes[a].Hi(cell[a]) : axes[a].Lo(cell[a])) - line.p[a]) / line.d[a];
    }
    std::vector<int64_t> blocks;
    const int64_t limit = int64_t(r[1] - r[0]) + (r[3] - r[2]) + (r[5] - r[4]) + 3;
    for (int64_t n = 0; n <= limit; ++n) {
        for (int dz = -1; dz <= 1; ++dz)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = cell[0] + dx, y = cell[1] + dy, z = cell[2] + dz;
                    if (x < r[0] || x > r[1] || y < r[2] || y > r[3] || z < r[4] || z > r[5]) continue;
                    blocks.push_back(BlockIndex(m, x, y, z));
                }
        const int a = next[0] <= next[1] && next[0] <= next[2] ? 0 : next[1] <= next[2] ? 1 : 2;
        if (next[a] > t1) break;
        cell[a] += step[a];
        if (cell[a] < r[2 * a] || cell[a] > r[2 * a + 1]) break;
        next[a] = ((step[a] > 0 ? axes[a].Hi(cell[a]) : axes[a].Lo(cell[a])) - line.p[a]) / line.d[a];
    }
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    return blocks;
}

bool TCXBlockMem::PickBlock(const double modelView[16], const double projection[16], const int viewport[4],
                            int x, int y, TCXVector3D* point, double* depth) {
    if (!IsLoaded() || !modelView || !projection || !viewport) return false;
    int32_t r[6];
    if (!WalkableRange(*this, r)) return PickBlockByWalk(modelView, projection, viewport, x, y, point, depth);
    const Axis axes[3] = {{&Header.BlockEdgeX, &Header.BlockWidthX},
                          {&Header.BlockEdgeY, &Header.BlockWidthY},
                          {&Header.BlockEdgeZ, &Header.BlockWidthZ}};
    const double lo[3] = {axes[0].Lo(r[0]), axes[1].Lo(r[2]), axes[2].Lo(r[4])};
    const double hi[3] = {axes[0].Hi(r[1]), axes[1].Hi(r[3]), axes[2].Hi(r[5])};
    MouseLine line;
    // A box reaching behind the eye folds over in the window: only the walk of
    // every block gives its picture's answer there.
    if (!BoxInFrontOfEye(modelView, projection, lo, hi) ||
        !LineUnderMouse(modelView, projection, viewport, x, y, line))
        return PickBlockByWalk(modelView, projection, viewport, x, y, point, depth);

    Picker pick(modelView, projection, viewport, x, y);
    TCXVector3D corners[8], win[8];
    const uint8_t mode = GetDisplayMode();
    if (mode == dmInterpolatedFaces) {
        TCXVector3D quad[4];
        for (const QuadSide& s : kQuadSides) {
            const int fastLo = r[2 * s.fast], fastHi = r[2 * s.fast + 1];
            const int slowLo = r[2 * s.slow], slowHi = r[2 * s.slow + 1];
            if (fastHi <= fastLo || slowHi <= slowLo || line.d[s.fixedAxis] == 0.0) continue;
            const int fixed = r[2 * s.fixedAxis + (s.high ? 1 : 0)];
            const double plane = axes[s.fixedAxis].Centre(fixed);
            const double t = (plane - line.p[s.fixedAxis]) / line.d[s.fixedAxis];
            // The quad (f, w) spans the centres of blocks f..f+1 and w..w+1.
            auto quadAt = [&](int axis, int qlo, int qhi) {
                const double v = line.p[axis] + line.d[axis] * t;
                int a = qlo, b = qhi;  // the last quad whose low centre is at or below v
                if (!(axes[axis].Centre(a) <= v)) return a;
                while (a < b) {
                    const int mid = a + (b - a + 1) / 2;
                    if (axes[axis].Centre(mid) <= v)
                        a = mid;
                    else
                        b = mid - 1;
                }
                return a;
            };
            if (!std::isfinite(t)) continue;
            const int f0 = quadAt(s.fast, fastLo, fastHi - 1);
            const int w0 = quadAt(s.slow, slowLo, slowHi - 1);
            for (int w = std::max(slowLo, w0 - 1); w <= std::min(slowHi - 1, w0 + 1); ++w)
                for (int f = std::max(fastLo, f0 - 1); f <= std::min(fastHi - 1, f0 + 1); ++f) {
                    bool valid = true;
                    for (int k = 0; k < 4; ++k) {
                        const int qf = f + s.offsets[k][0], qw = w + s.offsets[k][1];
                        double c[3];
                        c[s.fixedAxis] = plane;
                        c[s.fast] = axes[s.fast].Centre(qf);
                        c[s.slow] = axes[s.slow].Centre(qw);
                        quad[k] = {c[0], c[1], c[2]};
                        int ix[3];
                        ix[s.fixedAxis] = fixed;
                        ix[s.fast] = qf;
                        ix[s.slow] = qw;
                        valid = valid && GetBlockColour(BlockIndex(*this, ix[0], ix[1], ix[2])) != NoColour;
                    }
                    if (valid && pick.ProjectAll(quad, 4, win)) pick.TryFace(0, win, 4);
                }
        }
    } else {
        int t = -1;
        if (mode == dmCutoff || mode == dmSliceClip)
            t = ThresholdClass(*this, Header.DisplayMode == dmCutoff
                                          ? Header.CutoffValue
                                          : static_cast<float>(Header.DataMin - 0.0001));
        const int64_t nx = Header.NumBlocksX, nxy = nx * Header.NumBlocksY;
        for (const int64_t i : BlocksAlongLine(*this, r, line)) {
            const int bz = int(i / nxy), by = int((i % nxy) / nx), bx = int(i % nx);
            const uint8_t faces = ExposedFaces(*this, t, r, bx, by, bz);
            if (faces == 0 || GetBlockColour(i) == NoColour) continue;
            BlockCorners(*this, bx, by, bz, kFaceCornerOrder, corners);
            if (!pick.ProjectAll(corners, 8, win)) continue;
            for (int row = 0; row < 6; ++row)
                if (faces & (1u << row)) pick.TryFace(row, win, 4);
        }
    }
    ResetIterator();
    return pick.Result(point, depth);
}

bool TCXBlockMem::PickBlockByWalk(const double modelView[16], const double projection[16],
                                  const int viewport[4], int x, int y, TCXVector3D* point, double* depth) {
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
