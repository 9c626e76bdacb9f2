#include "surfaces/SurfaceMapRegistration.h"

#include <cmath>
#include <numbers>

#include "platform/NumberText.h"
#include "surfaces/CXMatrix.h"

namespace zt {

namespace {

bool Fail(std::string* message, const char* text) {
    if (message) *message = text;
    return false;
}

double Component(const TCXVector3D& v, int c) { return c == 0 ? v.x : c == 1 ? v.y : v.z; }

// Gradient of the world position along one pixel axis (a: 0 x, 1 y) from
// three points, with max, min and other taken along the other pixel axis.
bool Gradient(const TRegistrationSample* s[3], int a, TCXVector3D& out) {
    auto along = [a](const TRegistrationSample* p) { return a == 0 ? p->PixelX : p->PixelY; };
    auto across = [a](const TRegistrationSample* p) { return a == 0 ? p->PixelY : p->PixelX; };
    int mx = 0, mn = 0;
    for (int i = 1; i < 3; ++i) {
        if (across(s[i]) > across(s[mx])) mx = i;
        if (across(s[i]) < across(s[mn])) mn = i;
    }
    int other = 0;
    while (other == mx || other == mn) ++other;
    if (other > 2) return false;
    const double d = across(s[mx]) - across(s[mn]);
    if (d == 0) return false;
    const double r = (across(s[other]) - across(s[mn])) / d;
    const double dp = (along(s[mx]) - along(s[mn])) * r + along(s[mn]) - along(s[other]);
    if (dp == 0 || !std::isfinite(dp)) return false;
    double g[3];
    for (int c = 0; c < 3; ++c) {
        const double wmax = Component(s[mx]->World, c), wmin = Component(s[mn]->World, c);
        const double dw = (wmax - wmin) * r + wmin - Component(s[other]->World, c);
        g[c] = dw / dp;
    }
    out = {g[0], g[1], g[2]};
    return true;
}

}  // namespace

std::vector<TRegistrationSample> RegistrationSamples(const std::vector<TRegistrationPoint>& points, int axis) {
    const bool useE = axis != paEast, useN = axis != paNorth, useZ = axis != paPlan;
    std::vector<TRegistrationSample> out;
    for (const TRegistrationPoint& p : points) {
        TRegistrationSample s;
        double e = 0, n = 0, z = 0;
        if (!ParseDouble(TRegistrationPoint::Text(p.PixelX), s.PixelX)) continue;
        if (!ParseDouble(TRegistrationPoint::Text(p.PixelY), s.PixelY)) continue;
        if (useE && !ParseDouble(TRegistrationPoint::Text(p.Easting), e)) continue;
        if (useN && !ParseDouble(TRegistrationPoint::Text(p.Northing), n)) continue;
        if (useZ && !ParseDouble(TRegistrationPoint::Text(p.RL), z)) continue;
        s.World = {e, n, z};
        out.push_back(s);
    }
    return out;
}

bool SolveRegistration(const std::vector<TRegistrationPoint>& points, int axis, int width, int height,
                       TCXSurfaceMapHeader& header, std::string* message) {
    std::vector<TRegistrationSample> s = RegistrationSamples(points, axis);
    if (s.size() < 3) return Fail(message, kFewRegistrationPoints);

    // Repeats of a pixel position or of a world position go.
    for (size_t i = 0; i < s.size() && s.size() >= 3; ++i) {
        for (size_t j = i + 1; j < s.size() && s.size() >= 3;) {
            const bool samePixel = s[j].PixelX == s[i].PixelX && s[j].PixelY == s[i].PixelY;
            if (samePixel || s[j].World == s[i].World)
                s.erase(s.begin() + static_cast<std::ptrdiff_t>(j));
            else
                ++j;
        }
    }
    if (s.size() < 3) return Fail(message, kFewDifferentPoints);

    // The triple spanning the largest pixel triangle, the first of equals.
    double best = 0;
    size_t bi = 0, bj = 1, bk = 2;
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j)
            for (size_t k = j + 1; k < s.size(); ++k) {
                const double area = 0.5 * std::fabs((s[j].PixelX - s[i].PixelX) * (s[k].PixelY - s[i].PixelY) -
                                                    (s[k].PixelX - s[i].PixelX) * (s[j].PixelY - s[i].PixelY));
                if (area > best) best = area, bi = i, bj = j, bk = k;
            }
    if (!(best > 0)) return Fail(message, kLinearPoints);
    const TRegistrationSample* t[3] = {&s[bi], &s[bj], &s[bk]};

    TCXVector3D gx, gy;
    if (!Gradient(t, 0, gx) || !Gradient(t, 1, gy)) return Fail(message, kLinearPoints);

    const TRegistrationSample* p = t[0];
    for (int i = 1; i < 3; ++i)
        if (t[i]->PixelX > p->PixelX) p = t[i];
    auto world = [&](double x, double y) {
        const double dx = x - p->PixelX, dy = y - p->PixelY;
        return TCXVector3D{p->World.x + dx * gx.x + dy * gy.x, p->World.y + dx * gx.y + dy * gy.y,
                           p->World.z + dx * gx.z + dy * gy.z};
    };
    header.Corners[0] = world(0, 0);
    header.Corners[1] = world(width, 0);
    header.Corners[2] = world(width, height);
    header.Corners[3] = world(0, height);

    const TCXVector3D u = header.Corners[1] - header.Corners[0];
    const TCXVector3D w = header.Corners[3] - header.Corners[0];
    const double h = std::hypot(u.x, u.y);
    const double l1 = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    const double l3 = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    if (!(l1 > 0) || !(l3 > 0) || !std::isfinite(l1) || !std::isfinite(l3))
        return Fail(message, kNoWidthOrHeight);
    header.TexT = {1.0 / l1, 1.0 / l3, 1.0};

    double a1 = 0, a2 = 0;
    if (u.x == 0 && u.y == 0) {
        a2 = u.z > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    } else {
        a1 = std::atan2(u.y, u.x);
        a2 = std::atan2(u.z, h);
    }
    const TCXVector3D& c0 = header.Corners[0];
    TCXMatrix m = MatrixMultiply(MatrixRotateY(-a2), MatrixRotateZ(a1));
    m = MatrixMultiply(m, MatrixTranslate(-c0.x, -c0.y, -c0.z));
    const TCXVector3D v = TransformPoint(m, header.Corners[3]);
    const double a3 = (v.y == 0 && v.z == 0) ? 0.0 : std::atan2(v.z, v.y);
    header.TexS = {a1, a2, a3};
    header.MatrixMode = 1;
    return true;
}

}  // namespace zt
