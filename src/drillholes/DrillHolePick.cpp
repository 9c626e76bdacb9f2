// Drill hole picking (the trace point or segment under the mouse) and extents.
//
// The view's matrices come in; nothing is read back from GL. A hole whose box
// projects wholly outside the pick window is passed over without projecting
// its points, and within a hole a point is first tested with a cheap combined
// projection: the exact projection (gluProject's arithmetic) decides for what
// is left, so the answer is that of projecting every point.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "drillholes/DrillHoleLayer.h"

namespace zt {

namespace {

// Half the side of the square around the mouse. The x and y offsets are compared with it
// separately, so a point 5 across and 5 down still counts.
constexpr double kPickWindow = 5.0;  // pixels
// Larger than any offset that passes the window test, so the first accepted candidate replaces it.
constexpr double kNoDistance = 1e36;
// The cheap tests combine the matrices first and so round differently from Project; the margin
// keeps a point on the very edge from being dropped before the exact test sees it.
constexpr double kCullMargin = 0.5;  // pixels beyond the window that the cheap tests still pass

// gluProject, step for step: model-view, then projection, then the window.
class Projector {
public:
    // Only the pointers are kept, so the three arrays must outlive the projector.
    Projector(const double* mv, const double* pj, const int* vp) : mv_(mv), pj_(pj), vp_(vp) {}
    bool Project(double x, double y, double z, double& wx, double& wy, double& wz) const {
        double eye[4], clip[4];
        // The matrices are column-major as in GL: an element sits at 4 * column + row, with the
        // translation from 12 on.
        for (int i = 0; i < 4; ++i) eye[i] = x * mv_[i] + y * mv_[4 + i] + z * mv_[8 + i] + mv_[12 + i];
        for (int i = 0; i < 4; ++i)
            clip[i] = eye[0] * pj_[i] + eye[1] * pj_[4 + i] + eye[2] * pj_[8 + i] + eye[3] * pj_[12 + i];
        // A point in the eye plane has no window position, and its w cannot be divided by; callers
        // skip such a point.
        if (clip[3] == 0.0) return false;
        // Takes -1..1 to 0..1, so a centred x of 0 becomes 0.5, which is 400 in an 800 pixel wide
        // viewport starting at 0.
        for (int i = 0; i < 3; ++i) clip[i] = clip[i] / clip[3] * 0.5 + 0.5;
        wx = clip[0] * vp_[2] + vp_[0];
        wy = clip[1] * vp_[3] + vp_[1];
        wz = clip[2];
        return true;
    }

private:
    const double* mv_;
    const double* pj_;
    const int* vp_;
};

// The combined matrix's clip x, y and w against the pick window grown by a
// margin, in normalised device coordinates.
class ScreenBoxCull {
public:
    ScreenBoxCull(const double* mv, const double* pj, const int* vp, double px, double py) {
        // Row 2, the clip z, is left out because the cheap tests do not look at depth.
        for (int row : {0, 1, 3})
            for (int col = 0; col < 4; ++col) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) sum += pj[k * 4 + row] * mv[col * 4 + k];
                (row == 0 ? rx_ : row == 1 ? ry_ : rw_)[col] = sum;
            }
        // An empty viewport counts as one pixel, which keeps the divisions below defined.
        const double w = vp[2] > 0 ? vp[2] : 1, h = vp[3] > 0 ? vp[3] : 1;
        const double reach = kPickWindow + kCullMargin;
        // Project's window step run backwards. With a viewport 800 wide at 0 and the mouse at 400,
        // the limits are (394.5 / 800 - 0.5) * 2 = -0.01375 and +0.01375.
        xLo_ = ((px - reach - vp[0]) / w - 0.5) * 2.0;
        xHi_ = ((px + reach - vp[0]) / w - 0.5) * 2.0;
        yLo_ = ((py - reach - vp[1]) / h - 0.5) * 2.0;
        yHi_ = ((py + reach - vp[1]) / h - 0.5) * 2.0;
    }
    // True is no hit, only leave to run the exact test, so an error here may let a point through
    // but must not drop one.
    bool PointMayPass(double x, double y, double z) const {
        const double cw = rw_[0] * x + rw_[1] * y + rw_[2] * z + rw_[3];
        if (cw == 0.0) return true;  // the exact test rejects it
        const double nx = (rx_[0] * x + rx_[1] * y + rx_[2] * z + rx_[3]) / cw;
        if (nx < xLo_ || nx > xHi_) return false;
        const double ny = (ry_[0] * x + ry_[1] * y + ry_[2] * z + ry_[3]) / cw;
        return !(ny < yLo_ || ny > yHi_);
    }
    // False only when the whole box lies in front of the eye (clip w above 0
    // at every corner) and its projection misses the window: every point and
    // segment inside then projects inside the corners' window rectangle.
    bool BoxMayPass(const double* box) const {
        double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the low or high side on each axis: i = 5 takes box[3], box[1]
            // and box[5].
            const double x = box[(i & 1) ? 3 : 0], y = box[(i & 2) ? 4 : 1], z = box[(i & 4) ? 5 : 2];
            const double cw = rw_[0] * x + rw_[1] * y + rw_[2] * z + rw_[3];
            // With a corner at or behind the eye, the rectangle of the projected corners no longer
            // bounds what is inside, so the box has to be kept.
            if (!(cw > 0.0)) return true;
            const double nx = (rx_[0] * x + rx_[1] * y + rx_[2] * z + rx_[3]) / cw;
            const double ny = (ry_[0] * x + ry_[1] * y + ry_[2] * z + ry_[3]) / cw;
            xmin = std::min(xmin, nx);
            xmax = std::max(xmax, nx);
            ymin = std::min(ymin, ny);
            ymax = std::max(ymax, ny);
        }
        return !(xmax < xLo_ || xmin > xHi_ || ymax < yLo_ || ymin > yHi_);
    }

private:
    double rx_[4], ry_[4], rw_[4];
    double xLo_, xHi_, yLo_, yHi_;
};

}  // namespace

bool TCXDrillHoleLayer::PickTracePoint(const double mv[16], const double pj[16], const int vp[4], int x,
                                       int y, std::string& hole, float* depth, double* distance) {
    return PickVertex(mv, pj, vp, x, y, nullptr, hole, depth, distance);
}

// The nearest trace point by the larger of its x and y offsets. The outputs are written only on a
// hit, and the pointers among them may be null.
bool TCXDrillHoleLayer::PickVertex(const double mv[16], const double pj[16], const int vp[4], int x, int y,
                                   TCXVector3D* point, std::string& hole, float* depth, double* distance) {
    const TDrillTraceArrays& a = TraceArrays();
    const Projector proj(mv, pj, vp);
    const double px = x, py = y;
    const ScreenBoxCull cull(mv, pj, vp, px, py);
    double best = kNoDistance;
    size_t bestPoint = 0, bestStrip = 0;
    bool found = false;
    for (size_t s = 0; s < a.StripCount(); ++s) {
        if (!cull.BoxMayPass(&a.Boxes[s * 6])) continue;
        const size_t first = static_cast<size_t>(a.First[s]), end = first + static_cast<size_t>(a.Count[s]);
        for (size_t i = first; i < end; ++i) {
            const TDrillTracePoint& p = TracePoints[i];
            if (!cull.PointMayPass(p.East, p.North, p.Z)) continue;
            double wx, wy, wz;
            if (!proj.Project(p.East, p.North, p.Z, wx, wy, wz)) continue;
            // Points outside the near to far range are not drawn, so they cannot be picked.
            if (wz < 0.0 || wz > 1.0) continue;
            const double dx = std::fabs(wx - px), dy = std::fabs(wy - py);
            if (dx > kPickWindow || dy > kPickWindow) continue;
            const double d = std::max(dx, dy);
            // Strictly less, so of two points equally far off the earlier one stays.
            if (d < best) {
                best = d;
                bestPoint = i;
                bestStrip = s;
                found = true;
            }
        }
    }
    if (!found) return false;
    hole = Collars[static_cast<size_t>(a.Hole[bestStrip])].HoleText();
    const TDrillTracePoint& p = TracePoints[bestPoint];
    if (depth) *depth = p.Depth;
    if (point) *point = p.Position();
    if (distance) *distance = best;
    return true;
}

// Drops a perpendicular from p to the line through a and b in x and y only. When the foot falls
// beyond either end the result is false and out is left alone.
bool TCXDrillHoleLayer::ClosestPointOnSegment(const TCXVector3D* p, const TCXVector3D& a,
                                              const TCXVector3D& b, TCXVector3D& out) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    TCXVector3D f;
    if (dx == 0.0 && dy == 0.0) {
        f.x = (a.x + b.x) / 2.0;
        f.y = (a.y + b.y) / 2.0;
    } else if (dy == 0.0) {
        f.x = p->x;
        f.y = a.y;
    } else if (dx == 0.0) {
        f.x = a.x;
        f.y = p->y;
    } else {
        // For a (0,2), b (10,12) and p (4,8), c is -20, x is (400 - 200 + 800) / 200 = 5 and y is
        // (50 + 20) / 10 = 7.
        const double c = a.x * dy - dx * a.y;
        f.x = (dx * dx * p->x + dy * c + dx * dy * p->y) / (dx * dx + dy * dy);
        f.y = (dy * f.x - c) / dx;
    }
    auto between = [](double v, double lo, double hi) {
        return (v >= lo && v <= hi) || (v >= hi && v <= lo);
    };
    if (!between(f.x, a.x, b.x) || !between(f.y, a.y, b.y)) return false;
    // The depth is interpolated along x, or along y when the segment is vertical, so the divisor
    // is not zero.
    if (dx != 0.0)
        f.z = a.z + (f.x - a.x) / dx * (b.z - a.z);
    else if (dy != 0.0)
        f.z = a.z + (f.y - a.y) / dy * (b.z - a.z);
    else
        f.z = (a.z + b.z) / 2.0;
    out = f;
    return true;
}

// Joins successive projected points into segments and keeps the foot nearest the mouse. Points are
// not culled singly here, because a segment can cross the pick window with both ends far outside
// it.
bool TCXDrillHoleLayer::PickEdgePoint(const double mv[16], const double pj[16], const int vp[4], int x, int y,
                                      TCXVector3D* point, std::string& hole, double* distance) {
    const TDrillTraceArrays& a = TraceArrays();
    const Projector proj(mv, pj, vp);
    const double px = x, py = y;
    const ScreenBoxCull cull(mv, pj, vp, px, py);
    const TCXVector3D mouse(px, py, 0.0);
    double best = kNoDistance;
    TCXVector3D foot;
    size_t bestStrip = 0;
    bool found = false;
    for (size_t s = 0; s < a.StripCount(); ++s) {
        if (!cull.BoxMayPass(&a.Boxes[s * 6])) continue;
        const size_t first = static_cast<size_t>(a.First[s]), end = first + static_cast<size_t>(a.Count[s]);
        TCXVector3D prev;
        bool havePrev = false;
        for (size_t i = first; i < end; ++i) {
            const TDrillTracePoint& p = TracePoints[i];
            TCXVector3D cur;
            if (!proj.Project(p.East, p.North, p.Z, cur.x, cur.y, cur.z)) {
                // Forgetting the previous point keeps the next segment from bridging the gap.
                havePrev = false;
                continue;
            }
            // Skips a segment lying wholly before the near plane or wholly beyond the far one; one
            // that crosses a plane stays, and its foot's own depth is tested below.
            if (havePrev && (prev.z <= 1.0 || cur.z <= 1.0) && (prev.z >= 0.0 || cur.z >= 0.0)) {
                // A segment whose window box misses the pick window has no foot in it.
                const bool near = std::min(prev.x, cur.x) <= px + kPickWindow &&
                                  std::max(prev.x, cur.x) >= px - kPickWindow &&
                                  std::min(prev.y, cur.y) <= py + kPickWindow &&
                                  std::max(prev.y, cur.y) >= py - kPickWindow;
                TCXVector3D f;
                if (near && ClosestPointOnSegment(&mouse, prev, cur, f)) {
                    const double dx = std::fabs(f.x - px), dy = std::fabs(f.y - py);
                    const double d = std::max(dx, dy);
                    if (dx <= kPickWindow && dy <= kPickWindow && f.z >= 0.0 && f.z <= 1.0 && d < best) {
                        best = d;
                        foot = f;
                        bestStrip = s;
                        found = true;
                    }
                }
            }
            prev = cur;
            havePrev = true;
        }
    }
    if (!found) return false;
    TCXVector3D world;
    // The foot is known only in window coordinates, so it is taken back to world space before any
    // output is written.
    if (gluUnProject(foot.x, foot.y, foot.z, mv, pj, vp, &world.x, &world.y, &world.z) != GL_TRUE)
        return false;
    hole = Collars[static_cast<size_t>(a.Hole[bestStrip])].HoleText();
    if (point) *point = world;
    if (distance) *distance = best;
    return true;
}

bool TCXDrillHoleLayer::GetExtents(double out[6]) const {
    if (Collars.empty()) return false;
    const TCXDrillHoleCollar& c0 = Collars[0];
    // The first collar seeds both corners, so it is inside the box even if no trace point is near
    // it. Without trace points the result is false, though out already holds that collar.
    out[0] = out[3] = c0.East;
    out[1] = out[4] = c0.North;
    out[2] = out[5] = c0.RL;
    if (TracePoints.empty()) return false;
    for (const TDrillTracePoint& p : TracePoints) {
        out[0] = std::min(out[0], p.East);
        out[1] = std::min(out[1], p.North);
        out[2] = std::min(out[2], p.Z);
        out[3] = std::max(out[3], p.East);
        out[4] = std::max(out[4], p.North);
        out[5] = std::max(out[5], p.Z);
    }
    return true;
}

}  // namespace zt
