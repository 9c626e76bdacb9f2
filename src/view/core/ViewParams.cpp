#include "view/core/ViewParams.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zt {

double DefaultFrustumFactor() { return 2.0 * std::tan(0.261799395); }

void TViewCamera::SetScreenResolution(double widthMm, double heightMm, int widthPx, int heightPx) {
    if (widthMm > 0.0 && widthPx > 0) {
        MillimetresPerPixelX = widthMm / widthPx;
        PixelsPerMillimetreX = widthPx / widthMm;
    } else {
        MillimetresPerPixelX = 1.0 / kFallbackPixelsPerMillimetre;
        PixelsPerMillimetreX = kFallbackPixelsPerMillimetre;
    }
    if (heightMm > 0.0 && heightPx > 0) {
        MillimetresPerPixelY = heightMm / heightPx;
        PixelsPerMillimetreY = heightPx / heightMm;
    } else {
        MillimetresPerPixelY = 1.0 / kFallbackPixelsPerMillimetre;
        PixelsPerMillimetreY = kFallbackPixelsPerMillimetre;
    }
}

void TViewCamera::SetWindowSize(int width, int height) {
    WindowWidth = std::max(width, 1);
    WindowHeight = std::max(height, 1);
}

void TViewCamera::SetDefaultView(TViewParams& p) {
    NearOffset = 2000.0;
    FarOffset = 2000.0;
    p.BaseScale = 0.00008;
    p.Zoom = 1.0;
    p.CentreX = 10000.0;
    p.CentreY = 50000.0;
    p.CentreZ = 500.0;
    p.Bearing = 20.0;
    p.Dip = -20.0;
    p.Tilt = 0.0;
    p.PixelsPerUnitX = p.BaseScale * p.Zoom * 1000.0 * PixelsPerMillimetreX;
    p.PixelsPerUnitY = p.BaseScale * p.Zoom * 1000.0 * PixelsPerMillimetreY;
}

void TViewCamera::UpdatePixelScale(TViewParams& p) const {
    p.PixelsPerUnitX = p.BaseScale * p.Zoom * 1000.0 * PixelsPerMillimetreX;
    p.PixelsPerUnitY = p.PixelsPerUnitX;
}

void TViewCamera::SetEyeDistance(int height, const TViewParams& p) {
    EyeDistance = height / p.PixelsPerUnitY / FrustumFactor;
}

TProjection TViewCamera::ComputeProjection(int width, int height, const TViewParams& p) {
    double nearD, farD;
    if (ViewSliceMode) {
        nearD = EyeDistance - SliceNearOffset;
        farD = EyeDistance + SliceFarOffset;
    } else {
        nearD = EyeDistance - NearOffset;
        farD = EyeDistance + FarOffset;
    }
    if (!(nearD >= 10.0)) nearD = 10.0;  // also catches NaN
    if (!(farD >= 12.0)) farD = 12.0;
    NearPlane = nearD;
    FarPlane = farD;

    const double e = (EyeDistance > 0.0 && PerspectiveMode) ? nearD / EyeDistance : 1.0;
    const double w = e * (width / p.PixelsPerUnitX * 0.5);
    const double h = e * (std::max(height, 1) / p.PixelsPerUnitY * 0.5);

    TProjection r;
    r.Perspective = PerspectiveMode;
    r.Left = -w;
    r.Right = w;
    r.Bottom = -h;
    r.Top = h;
    r.NearPlane = nearD;
    r.FarPlane = farD;
    r.Matrix =
        PerspectiveMode ? FrustumMatrix(-w, w, -h, h, nearD, farD) : OrthoMatrix(-w, w, -h, h, nearD, farD);
    return r;
}

TModelView TViewCamera::ComputeModelView(const TViewParams& p) const {
    TModelView mv;
    mv.Eye = TranslateMatrix(0.0, 0.0, -EyeDistance);
    TMatrix4 m = mv.Eye;
    m = MultiplyMatrix(m, RotateMatrix(p.Tilt, 0.0, 0.0, 1.0));
    m = MultiplyMatrix(m, RotateMatrix(-p.Dip, 1.0, 0.0, 0.0));
    m = MultiplyMatrix(m, RotateMatrix(p.Bearing, 0.0, 1.0, 0.0));
    m = MultiplyMatrix(m, RotateMatrix(-90.0, 1.0, 0.0, 0.0));
    m = MultiplyMatrix(m, ScaleMatrix(AxisScaleX, AxisScaleY, AxisScaleZ));
    mv.Oriented = m;
    mv.Matrix = MultiplyMatrix(m, TranslateMatrix(-p.CentreX, -p.CentreY, -p.CentreZ));
    return mv;
}

void TViewCamera::FitToExtents(const double ext[6], TViewParams& p) {
    p.CentreX = (ext[0] + ext[3]) * 0.5;
    p.CentreY = (ext[1] + ext[4]) * 0.5;
    p.CentreZ = (ext[2] + ext[5]) * 0.5;
    const double dx = ext[3] - ext[0], dy = ext[4] - ext[1], dz = ext[5] - ext[2];
    ExtentSize = std::sqrt(dx * dx + dy * dy + dz * dz);
    NearOffset = ExtentSize;
    FarOffset = ExtentSize;
    // The data lie in the sphere about the centre whose diameter is the diagonal as
    // drawn (axis scales applied); that sphere must fit the smaller side of the window.
    const double sx = dx * AxisScaleX, sy = dy * AxisScaleY, sz = dz * AxisScaleZ;
    const double shown = std::sqrt(sx * sx + sy * sy + sz * sz);
    // Nor are exaggerated data cut by the near and far planes.
    NearOffset = FarOffset = std::max(ExtentSize, shown);
    const double side = std::min(WindowWidth, WindowHeight);
    double ppu = side * 0.01;
    if (shown > 0.0) {
        // World units per pixel. In perspective the sphere's outline, seen from the eye
        // (EyeDistance = height / ppu / FrustumFactor), is a little larger than the sphere.
        const double r = shown * 0.5;
        const double f = FrustumFactor / std::max(WindowHeight, 1);
        const double unitsPerPixel =
            PerspectiveMode ? r * std::sqrt(4.0 / (side * side) + f * f) : shown / side;
        ppu = 1.0 / unitsPerPixel;
    }
    p.PixelsPerUnitX = ppu;
    p.PixelsPerUnitY = ppu;
    p.BaseScale = ppu * MillimetresPerPixelX * 0.001;
    p.Zoom = 1.0;
}

TMatrix4 IdentityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

TMatrix4 MultiplyMatrix(const TMatrix4& a, const TMatrix4& b) {
    TMatrix4 r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = s;
        }
    return r;
}

TMatrix4 TranslateMatrix(double x, double y, double z) {
    TMatrix4 m = IdentityMatrix();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

TMatrix4 ScaleMatrix(double x, double y, double z) {
    TMatrix4 m = IdentityMatrix();
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}

TMatrix4 RotateMatrix(double degrees, double x, double y, double z) {
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0.0) return IdentityMatrix();
    x /= len;
    y /= len;
    z /= len;
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    return {t * x * x + c,
            t * x * y + s * z,
            t * x * z - s * y,
            0,
            t * x * y - s * z,
            t * y * y + c,
            t * y * z + s * x,
            0,
            t * x * z + s * y,
            t * y * z - s * x,
            t * z * z + c,
            0,
            0,
            0,
            0,
            1};
}

TMatrix4 FrustumMatrix(double l, double r, double b, double t, double n, double f) {
    TMatrix4 m{};
    m[0] = 2.0 * n / (r - l);
    m[5] = 2.0 * n / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    m[11] = -1.0;
    m[14] = -2.0 * f * n / (f - n);
    return m;
}

TMatrix4 OrthoMatrix(double l, double r, double b, double t, double n, double f) {
    TMatrix4 m = IdentityMatrix();
    m[0] = 2.0 / (r - l);
    m[5] = 2.0 / (t - b);
    m[10] = -2.0 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    return m;
}

std::array<double, 4> TransformPoint(const TMatrix4& m, double x, double y, double z, double w) {
    std::array<double, 4> r{};
    for (int row = 0; row < 4; ++row) r[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
    return r;
}

void DrillClipPlanes(int face, double f, const TViewParams& p, double w, double front[4], double back[4]) {
    for (int i = 0; i < 4; ++i) front[i] = back[i] = 0.0;
    const double h = w / 2.0;
    auto set = [](double* e, double a, double b, double c, double d) {
        e[0] = a;
        e[1] = b;
        e[2] = c;
        e[3] = d;
    };
    switch (face) {
        case mfWest:
            set(front, 1, 0, 0, h + p.CentreX - f);
            set(back, -1, 0, 0, f - p.CentreX + h);
            break;
        case mfEast:
            set(front, -1, 0, 0, h + f - p.CentreX);
            set(back, 1, 0, 0, p.CentreX - f + h);
            break;
        case mfSouth:
            set(front, 0, 1, 0, h + p.CentreY - f);
            set(back, 0, -1, 0, f - p.CentreY + h);
            break;
        case mfNorth:
            set(front, 0, -1, 0, h + f - p.CentreY);
            set(back, 0, 1, 0, p.CentreY - f + h);
            break;
        case mfBottom:
            set(front, 0, 0, 1, h + p.CentreZ - f);
            set(back, 0, 0, -1, f - p.CentreZ + h);
            break;
        case mfTop:
            set(front, 0, 0, -1, h + f - p.CentreZ);
            set(back, 0, 0, 1, p.CentreZ - f + h);
            break;
        default:
            break;
    }
}

void SliceClipPlanes(double s, double nearPlane[4], double farPlane[4]) {
    nearPlane[0] = 0.0;
    nearPlane[1] = 0.0;
    nearPlane[2] = 1.0;
    nearPlane[3] = s / 2.0;
    farPlane[0] = 0.0;
    farPlane[1] = 0.0;
    farPlane[2] = -1.0;
    farPlane[3] = s / 2.0;
}

}  // namespace zt
