#pragma once
// The 3D view's camera: the view parameter record, the camera numbers the view
// keeps beside it, and the projection and model-view transforms they give,
// computed on the CPU in double precision (column-major, as OpenGL loads them).
#include <array>
#include <cstdint>

namespace zt {

using TMatrix4 = std::array<double, 16>;

struct TViewParams {
    double BaseScale = 0.001;  // metres of screen per world unit, before zoom
    double Zoom = 1.0;
    double CentreX = 0.0;
    double CentreY = 0.0;
    double CentreZ = 0.0;
    double Bearing = 0.0;  // degrees about the vertical
    double Dip = -90.0;    // degrees, negative looking down
    double Tilt = 0.0;     // degrees about the line of sight
    double PixelsPerUnitX = 1.0;
    double PixelsPerUnitY = 1.0;
};

// Twice the tangent of 15 degrees: a 30-degree vertical field of view.
double DefaultFrustumFactor();

// Screen density used when the screen reports no physical size (96 dpi).
inline constexpr double kFallbackPixelsPerMillimetre = 96.0 / 25.4;

// The projection as set up: planes, the frustum or box bounds and its matrix.
struct TProjection {
    bool Perspective = true;
    double Left = -1.0, Right = 1.0, Bottom = -1.0, Top = 1.0;
    double NearPlane = 10.0, FarPlane = 12.0;
    TMatrix4 Matrix{};
};

// The model-view transform at the points where the view sets GL state under it:
// clip planes of a model slice after the eye shift, drill clip planes after
// rotation and axis scale, and the full transform last.
struct TModelView {
    TMatrix4 Eye{};       // translate (0, 0, -EyeDistance)
    TMatrix4 Oriented{};  // ... then tilt, dip, bearing, z up and the axis scales
    TMatrix4 Matrix{};    // ... then the shift to the view centre
};

// The camera numbers of the view window besides TViewParams.
struct TViewCamera {
    int32_t WindowWidth = 1;
    int32_t WindowHeight = 1;
    double MillimetresPerPixelX = 1.0 / kFallbackPixelsPerMillimetre;
    double MillimetresPerPixelY = 1.0 / kFallbackPixelsPerMillimetre;
    double PixelsPerMillimetreX = kFallbackPixelsPerMillimetre;
    double PixelsPerMillimetreY = kFallbackPixelsPerMillimetre;
    bool PerspectiveMode = true;
    bool ViewSliceMode = false;
    double EyeDistance = 0.0;
    double FrustumFactor = DefaultFrustumFactor();
    double ViewSliceWidth = 100.0;
    double SliceNearOffset = 50.0;
    double SliceFarOffset = 50.0;
    double ExtentSize = 0.0;
    double NearOffset = 2000.0;
    double FarOffset = 2000.0;
    double NearPlane = 10.0;
    double FarPlane = 12.0;
    double AxisScaleX = 1.0;
    double AxisScaleY = 1.0;
    double AxisScaleZ = 1.0;

    // Screen size in millimetres and pixels; a size that is missing (0 or
    // less in either unit) keeps 96 dpi for that axis.
    void SetScreenResolution(double widthMm, double heightMm, int widthPx, int heightPx);
    // Client size, each at least 1.
    void SetWindowSize(int width, int height);

    // The default camera: offsets 2000, centre (10000, 50000, 500), bearing 20,
    // dip -20, scale 0.00008 and the pixels per unit that follow.
    void SetDefaultView(TViewParams& params);
    // Both pixels-per-unit values from the scale, zoom and the X density.
    void UpdatePixelScale(TViewParams& params) const;
    // EyeDistance from the height and the vertical pixels per unit.
    void SetEyeDistance(int height, const TViewParams& params);
    // Near and far planes (kept in NearPlane and FarPlane) and the matrix.
    TProjection ComputeProjection(int width, int height, const TViewParams& params);
    TModelView ComputeModelView(const TViewParams& params) const;
    // Centres the view on extents (min x, y, z, max x, y, z) and scales it so
    // that the data show whole inside the window, whatever its shape and the view's
    // direction: the sphere about their diagonal spans the smaller side.
    void FitToExtents(const double extents[6], TViewParams& params);
};

// Matrix helpers (column-major, post-multiplied as the GL matrix calls do).
TMatrix4 IdentityMatrix();
TMatrix4 MultiplyMatrix(const TMatrix4& a, const TMatrix4& b);
TMatrix4 TranslateMatrix(double x, double y, double z);
TMatrix4 ScaleMatrix(double x, double y, double z);
TMatrix4 RotateMatrix(double degrees, double x, double y, double z);
TMatrix4 FrustumMatrix(double l, double r, double b, double t, double n, double f);
TMatrix4 OrthoMatrix(double l, double r, double b, double t, double n, double f);
// m applied to the point (x, y, z, w).
std::array<double, 4> TransformPoint(const TMatrix4& m, double x, double y, double z, double w = 1.0);

// Faces of a block model as the clip planes use them.
enum TModelFace : int { mfSouth = 0, mfWest = 1, mfEast = 2, mfNorth = 8, mfBottom = 16, mfTop = 32 };

// Front and back drill clip planes (a, b, c, d) for a face at coordinate f on its
// axis, relative to the view centre, for a slab of width w. A face value that
// names no face leaves both planes at zero.
void DrillClipPlanes(int face, double f, const TViewParams& params, double w, double front[4],
                     double back[4]);

// Slab of a model slice: clip planes 2 and 3 for a slice width s.
void SliceClipPlanes(double s, double nearPlane[4], double farPlane[4]);

}  // namespace zt
