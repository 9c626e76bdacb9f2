// Picking (vertex and edge snaps) and extents of a graphics layer.
#include <GL/glu.h>

#include <cmath>

#include "graphics/GraphicsLayer.h"
#include "graphics/GraphicsLayer_p.h"

namespace zt {

using graphics_detail::ForEachRun;
using graphics_detail::IsLineKind;

namespace {

constexpr double kPickWindow = 5.0;  // pixels
constexpr double kNoDistance = 1e36;

// out = m * in, column-major, summed in the order GLU sums.
inline void MultMatrixVec(const double m[16], const double in[4], double out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = in[0] * m[0 * 4 + i] + in[1] * m[1 * 4 + i] + in[2] * m[2 * 4 + i] + in[3] * m[3 * 4 + i];
}

// Projection of many vertices against one window position. The x coordinate
// is computed first and a vertex outside the pick window in x costs no more;
// the arithmetic of each coordinate is that of gluProject.
class Projector {
public:
    explicit Projector(const TPickMatrices& v) : v_(v) {}

    // Window x, y and depth of a vertex; false when the clip w is 0.
    bool Full(double x, double y, double z, double& wx, double& wy, double& wz) const {
        double eye[4];
        if (!Eye(x, y, z, eye)) return false;
        wx = WindowX(eye);
        wy = WindowY(eye);
        wz = Depth(eye);
        return true;
    }

    // As Full, but stops (false) as soon as the vertex is known to lie more than
    // the pick window away from (px, py) or outside the depth range.
    bool Near(double x, double y, double z, double px, double py, double& wx, double& wy, double& wz) const {
        double eye[4];
        if (!Eye(x, y, z, eye)) return false;
        wx = WindowX(eye);
        if (std::fabs(wx - px) > kPickWindow) return false;
        wy = WindowY(eye);
        if (std::fabs(wy - py) > kPickWindow) return false;
        wz = Depth(eye);
        return !(wz > 1.0 || wz < 0.0);
    }

private:
    // Eye coordinates; w_ is the clip w. False when it is 0.
    bool Eye(double x, double y, double z, double eye[4]) const {
        const double in[4] = {x, y, z, 1.0};
        MultMatrixVec(v_.ModelView, in, eye);
        const double* p = v_.Projection;
        w_ = eye[0] * p[3] + eye[1] * p[7] + eye[2] * p[11] + eye[3] * p[15];
        return w_ != 0.0;
    }
    double Clip(const double eye[4], int i) const {
        const double* p = v_.Projection;
        return eye[0] * p[i] + eye[1] * p[4 + i] + eye[2] * p[8 + i] + eye[3] * p[12 + i];
    }
    double WindowX(const double eye[4]) const {
        double c = Clip(eye, 0) / w_;
        c = c * 0.5 + 0.5;
        return c * v_.Viewport[2] + v_.Viewport[0];
    }
    double WindowY(const double eye[4]) const {
        double c = Clip(eye, 1) / w_;
        c = c * 0.5 + 0.5;
        return c * v_.Viewport[3] + v_.Viewport[1];
    }
    double Depth(const double eye[4]) const {
        double c = Clip(eye, 2) / w_;
        return c * 0.5 + 0.5;
    }

    const TPickMatrices& v_;
    mutable double w_ = 1.0;
};

// A cheap first test of many vertices against the pick window: the projection
// and model-view combined into one matrix, only the clip x, y and w computed.
// It passes every vertex that the exact projection could place inside the
// window (its margin dwarfs the rounding between the two orders of
// arithmetic), so the exact test after it decides as before.
class ScreenBoxCull {
public:
    ScreenBoxCull(const TPickMatrices& v, double px, double py) {
        for (int row : {0, 1, 3})
            for (int col = 0; col < 4; ++col) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) sum += v.Projection[k * 4 + row] * v.ModelView[col * 4 + k];
                (row == 0 ? rx_ : row == 1 ? ry_ : rw_)[col] = sum;
            }
        // Window x = (cx / w * 0.5 + 0.5) * width + left: the window bounds in ndc.
        const double w = v.Viewport[2] > 0 ? v.Viewport[2] : 1, h = v.Viewport[3] > 0 ? v.Viewport[3] : 1;
        const double reach = kPickWindow + kMargin;
        xLo_ = ((px - reach - v.Viewport[0]) / w - 0.5) * 2.0;
        xHi_ = ((px + reach - v.Viewport[0]) / w - 0.5) * 2.0;
        yLo_ = ((py - reach - v.Viewport[1]) / h - 0.5) * 2.0;
        yHi_ = ((py + reach - v.Viewport[1]) / h - 0.5) * 2.0;
    }
    bool MayPass(double x, double y, double z) const {
        const double cw = rw_[0] * x + rw_[1] * y + rw_[2] * z + rw_[3];
        if (cw == 0.0) return true;  // the exact test rejects it
        const double nx = (rx_[0] * x + rx_[1] * y + rx_[2] * z + rx_[3]) / cw;
        if (nx < xLo_ || nx > xHi_) return false;
        const double ny = (ry_[0] * x + ry_[1] * y + ry_[2] * z + ry_[3]) / cw;
        return !(ny < yLo_ || ny > yHi_);
    }

private:
    static constexpr double kMargin = 0.5;  // pixels
    double rx_[4], ry_[4], rw_[4];
    double xLo_, xHi_, yLo_, yHi_;
};

}  // namespace

bool TPickMatrices::Project(double x, double y, double z, double& wx, double& wy, double& wz) const {
    return Projector(*this).Full(x, y, z, wx, wy, wz);
}

bool TPickMatrices::UnProject(double wx, double wy, double wz, double& x, double& y, double& z) const {
    return gluUnProject(wx, wy, wz, ModelView, Projection, Viewport, &x, &y, &z) == GL_TRUE;
}

bool TGraphicsLayer::PickVertex(const TPickMatrices& view, int x, int y, TCXVector3D* point,
                                double* distance) const {
    const Projector proj(view);
    const double px = x, py = y;
    const ScreenBoxCull cull(view, px, py);
    double best = kNoDistance;
    bool found = false;
    TCXVector3D result;
    auto consider = [&](double vx, double vy, double vz) {
        if (!cull.MayPass(vx, vy, vz)) return;
        double wx, wy, wz;
        if (!proj.Near(vx, vy, vz, px, py, wx, wy, wz)) return;
        const double d = std::max(std::fabs(wx - px), std::fabs(wy - py));
        if (d < best) {
            best = d;
            found = true;
            result.x = vx;
            result.y = vy;
            result.z = vz;
        }
    };
    for (const TCXGraphicsPoint& o : Objects) {
        if (o.Hidden()) continue;
        if (o.Kind == fmPoint) {
            consider(o.X, o.Y, o.Z);
        } else if (IsLineKind(o.Kind)) {
            ForEachRun(*this, o, [&](size_t a, size_t b) {
                for (size_t i = a; i < b; ++i) consider(Points[i].x, Points[i].y, Points[i].z);
            });
        }
    }
    if (!found) return false;
    if (point) *point = result;
    if (distance) *distance = best;
    return true;
}

bool TGraphicsLayer::ClosestPointOnSegment(const TCXVector3D& m, const TCXVector3D& p, const TCXVector3D& q,
                                           TCXVector3D& out) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double len = dx * dx + dy * dy;
    TCXVector3D f;
    if (len == 0.0) {
        f.x = (p.x + q.x) / 2.0;
        f.y = (p.y + q.y) / 2.0;
    } else if (dy == 0.0) {
        f.x = m.x;
        f.y = p.y;
    } else if (dx == 0.0) {
        f.x = p.x;
        f.y = m.y;
    } else {
        const double b = p.x * dy - dx * p.y;
        f.x = (dx * dx * m.x + dy * b + dx * dy * m.y) / len;
        f.y = (dy * f.x - b) / dx;
    }
    auto between = [](double v, double a, double c) { return (v >= a && v <= c) || (v >= c && v <= a); };
    if (!between(f.x, p.x, q.x) || !between(f.y, p.y, q.y)) return false;
    if (dx != 0.0)
        f.z = p.z + (f.x - p.x) / dx * (q.z - p.z);
    else if (dy != 0.0)
        f.z = p.z + (f.y - p.y) / dy * (q.z - p.z);
    else
        f.z = (p.z + q.z) / 2.0;
    out = f;
    return true;
}

bool TGraphicsLayer::PickEdgePoint(const TPickMatrices& view, int x, int y, TCXVector3D* point,
                                   double* distance) const {
    const Projector proj(view);
    const double px = x, py = y;
    TCXVector3D m;
    m.x = px;
    m.y = py;
    m.z = 0.0;
    double best = kNoDistance;
    bool found = false;
    TCXVector3D bestFoot;

    for (const TCXGraphicsPoint& o : Objects) {
        if (o.Hidden() || !IsLineKind(o.Kind)) continue;
        ForEachRun(*this, o, [&](size_t a, size_t b) {
            TCXVector3D prev;
            bool havePrev = false;
            for (size_t i = a; i < b; ++i) {
                TCXVector3D cur;
                if (!proj.Full(Points[i].x, Points[i].y, Points[i].z, cur.x, cur.y, cur.z)) {
                    havePrev = false;  // no window position: no segment on either side
                    continue;
                }
                if (havePrev) {
                    const TCXVector3D& p = prev;
                    const TCXVector3D& q = cur;
                    // Both ends beyond one side of the pick window: its foot is too.
                    const bool offScreen = (p.x < px - kPickWindow && q.x < px - kPickWindow) ||
                                           (p.x > px + kPickWindow && q.x > px + kPickWindow) ||
                                           (p.y < py - kPickWindow && q.y < py - kPickWindow) ||
                                           (p.y > py + kPickWindow && q.y > py + kPickWindow);
                    const bool offDepth = (p.z > 1.0 && q.z > 1.0) || (p.z < 0.0 && q.z < 0.0);
                    TCXVector3D f;
                    if (!offScreen && !offDepth && ClosestPointOnSegment(m, p, q, f)) {
                        const double ex = std::fabs(f.x - px), ey = std::fabs(f.y - py);
                        if (ex <= kPickWindow && ey <= kPickWindow && f.z <= 1.0 && f.z >= 0.0) {
                            const double d = std::max(ex, ey);
                            if (d < best) {
                                best = d;
                                bestFoot = f;
                                found = true;
                            }
                        }
                    }
                }
                prev = cur;
                havePrev = true;
            }
        });
    }
    if (!found) return false;
    TCXVector3D world;
    if (!view.UnProject(bestFoot.x, bestFoot.y, bestFoot.z, world.x, world.y, world.z)) return false;
    if (point) *point = world;
    if (distance) *distance = best;
    return true;
}

bool TGraphicsLayer::GetExtents(double extents[6]) const {
    if (Objects.empty()) return false;
    // Start at the first visible object; a layer of hidden objects only gives
    // the first object's position.
    const TCXGraphicsPoint* seed = &Objects.front();
    for (const TCXGraphicsPoint& o : Objects)
        if (!o.Hidden()) {
            seed = &o;
            break;
        }
    double lo[3] = {seed->X, seed->Y, seed->Z};
    double hi[3] = {seed->X, seed->Y, seed->Z};
    auto widen = [&lo, &hi](double x, double y, double z) {
        const double v[3] = {x, y, z};
        for (int k = 0; k < 3; ++k) {
            if (v[k] < lo[k]) lo[k] = v[k];
            if (v[k] > hi[k]) hi[k] = v[k];
        }
    };
    for (const TCXGraphicsPoint& o : Objects) {
        if (o.Hidden()) continue;
        widen(o.X, o.Y, o.Z);
        ForEachRun(*this, o, [&](size_t a, size_t b) {
            for (size_t i = a; i < b; ++i)
                if ((Points[i].Flags & kGraphicsHiddenFlag) == 0)
                    widen(Points[i].x, Points[i].y, Points[i].z);
        });
    }
    for (int k = 0; k < 3; ++k) {
        extents[k] = lo[k];
        extents[k + 3] = hi[k];
    }
    return true;
}

}  // namespace zt
