#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/core/ViewParams.h"

namespace zt {
namespace {

// Window coordinates of a world point, as gluProject gives them.
std::array<double, 3> ToWindow(const TProjection& pr, const TModelView& mv, int w, int h, double x, double y,
                               double z) {
    auto eye = TransformPoint(mv.Matrix, x, y, z);
    auto clip = TransformPoint(pr.Matrix, eye[0], eye[1], eye[2], eye[3]);
    return {(clip[0] / clip[3] * 0.5 + 0.5) * w, (clip[1] / clip[3] * 0.5 + 0.5) * h, clip[2] / clip[3]};
}

TEST(ViewCamera, DefaultViewGivesTheCameraNumbersOfAStandardScreen) {
    TViewCamera cam;
    // 3.78 pixels per millimetre on both axes.
    cam.SetScreenResolution(1000.0, 1000.0, 3780, 3780);
    TViewParams p;
    cam.SetDefaultView(p);
    EXPECT_NEAR(p.PixelsPerUnitX, 0.3024, 1e-12);
    EXPECT_NEAR(p.PixelsPerUnitY, 0.3024, 1e-12);
    EXPECT_DOUBLE_EQ(p.CentreY, 50000.0);
    EXPECT_DOUBLE_EQ(p.Bearing, 20.0);
    EXPECT_DOUBLE_EQ(p.Dip, -20.0);

    cam.SetWindowSize(800, 600);
    cam.SetEyeDistance(600, p);
    EXPECT_NEAR(cam.EyeDistance, 600 / 0.3024 / 0.5359, 0.5);
    EXPECT_NEAR(cam.EyeDistance, 3702.0, 1.0);
    TProjection pr = cam.ComputeProjection(800, 600, p);
    EXPECT_DOUBLE_EQ(cam.NearPlane, cam.EyeDistance - 2000.0);
    EXPECT_DOUBLE_EQ(cam.FarPlane, cam.EyeDistance + 2000.0);
    EXPECT_NEAR(pr.NearPlane, 1702.0, 1.0);
    EXPECT_NEAR(pr.FarPlane, 5702.0, 1.0);
}

TEST(ViewCamera, RecordDefaultsAndFrustumFactor) {
    TViewParams p;
    EXPECT_DOUBLE_EQ(p.BaseScale, 0.001);
    EXPECT_DOUBLE_EQ(p.Dip, -90.0);
    EXPECT_DOUBLE_EQ(p.PixelsPerUnitX, 1.0);
    TViewCamera cam;
    EXPECT_NEAR(cam.FrustumFactor, 0.5359, 1e-4);
    EXPECT_EQ(cam.WindowWidth, 1);
    EXPECT_EQ(cam.WindowHeight, 1);
}

TEST(ViewCamera, ScreenWithoutPhysicalSizeKeepsAUsableDensity) {
    struct Case {
        double wmm, hmm;
        int wpx, hpx;
    } cases[] = {{0, 0, 1920, 1080}, {-5, 300, 1920, 1080}, {500, 300, 0, 0}};
    for (const Case& c : cases) {
        TViewCamera cam;
        cam.SetScreenResolution(c.wmm, c.hmm, c.wpx, c.hpx);
        EXPECT_TRUE(std::isfinite(cam.PixelsPerMillimetreX) && cam.PixelsPerMillimetreX > 0);
        EXPECT_TRUE(std::isfinite(cam.PixelsPerMillimetreY) && cam.PixelsPerMillimetreY > 0);
        EXPECT_NEAR(cam.MillimetresPerPixelX * cam.PixelsPerMillimetreX, 1.0, 1e-12);
        EXPECT_NEAR(cam.MillimetresPerPixelY * cam.PixelsPerMillimetreY, 1.0, 1e-12);
    }
    TViewCamera cam;
    cam.SetScreenResolution(500, 0, 2000, 1000);
    EXPECT_DOUBLE_EQ(cam.PixelsPerMillimetreX, 4.0);
    EXPECT_DOUBLE_EQ(cam.MillimetresPerPixelX, 0.25);
    EXPECT_DOUBLE_EQ(cam.PixelsPerMillimetreY, kFallbackPixelsPerMillimetre);
}

TEST(ViewCamera, UpdatePixelScaleFollowsTheHorizontalDensity) {
    TViewCamera cam;
    cam.SetScreenResolution(100, 100, 400, 300);  // 4 and 3 pixels per millimetre
    TViewParams p;
    p.BaseScale = 0.0005;
    p.Zoom = 2.0;
    cam.UpdatePixelScale(p);
    EXPECT_DOUBLE_EQ(p.PixelsPerUnitX, 4.0);
    EXPECT_DOUBLE_EQ(p.PixelsPerUnitY, 4.0);
    cam.SetDefaultView(p);
    EXPECT_DOUBLE_EQ(p.PixelsPerUnitX, 0.32);
    EXPECT_DOUBLE_EQ(p.PixelsPerUnitY, 0.24);
}

TEST(ViewCamera, WindowSizeNeverBelowOne) {
    TViewCamera cam;
    cam.SetWindowSize(0, -20);
    EXPECT_EQ(cam.WindowWidth, 1);
    EXPECT_EQ(cam.WindowHeight, 1);
    cam.SetWindowSize(640, 0);
    EXPECT_EQ(cam.WindowWidth, 640);
    EXPECT_EQ(cam.WindowHeight, 1);
}

TEST(ViewCamera, NearAndFarPlanesInSliceModeAndTheirClamps) {
    struct Case {
        bool slice;
        double eye;
        double nearExpected, farExpected;
    } cases[] = {
        {true, 400.0, 350.0, 450.0},  // slice of width 100 about the centre
        {true, 40.0, 10.0, 90.0},     // near clamped
        {true, -100.0, 10.0, 12.0},   // both clamped
        {false, 2500.0, 500.0, 4500.0},
        {false, 100.0, 10.0, 2100.0},
        {false, std::numeric_limits<double>::quiet_NaN(), 10.0, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eye);
        TViewCamera cam;
        cam.ViewSliceMode = c.slice;
        cam.EyeDistance = c.eye;
        TViewParams p;
        cam.ComputeProjection(100, 100, p);
        EXPECT_DOUBLE_EQ(cam.NearPlane, c.nearExpected);
        EXPECT_DOUBLE_EQ(cam.FarPlane, c.farExpected);
    }
}

TEST(ViewCamera, OrthographicAndPerspectiveAgreeAtTheViewCentre) {
    TViewCamera cam;
    TViewParams p;
    p.Dip = 0.0;  // looking north, horizontal
    p.CentreX = 500000.0;
    p.CentreY = 7000000.0;
    p.CentreZ = 300.0;
    p.PixelsPerUnitX = p.PixelsPerUnitY = 2.0;
    cam.SetEyeDistance(400, p);
    TModelView mv = cam.ComputeModelView(p);

    cam.PerspectiveMode = true;
    TProjection persp = cam.ComputeProjection(600, 400, p);
    cam.PerspectiveMode = false;
    TProjection ortho = cam.ComputeProjection(600, 400, p);
    EXPECT_NE(persp.Right, ortho.Right);
    EXPECT_DOUBLE_EQ(ortho.Right, 150.0);  // 600 / 2 / 2
    EXPECT_DOUBLE_EQ(ortho.Top, 100.0);

    // 50 units east of the centre and 25 up, on the centre's depth: 100 and 50 pixels off the middle.
    for (const TProjection* pr : {&persp, &ortho}) {
        auto w = ToWindow(*pr, mv, 600, 400, p.CentreX + 50.0, p.CentreY, p.CentreZ + 25.0);
        EXPECT_NEAR(w[0], 400.0, 1e-6);
        EXPECT_NEAR(w[1], 250.0, 1e-6);
    }
}

TEST(ViewCamera, ZeroEyeDistanceUsesNoNarrowingAndZeroHeightCountsAsOne) {
    TViewCamera cam;
    cam.EyeDistance = 0.0;
    TViewParams p;
    TProjection pr = cam.ComputeProjection(200, 0, p);
    EXPECT_DOUBLE_EQ(pr.Right, 100.0);
    EXPECT_DOUBLE_EQ(pr.Top, 0.5);
    for (double v : pr.Matrix) EXPECT_TRUE(std::isfinite(v));
}

TEST(ViewCamera, ModelViewOrientation) {
    TViewCamera cam;
    cam.EyeDistance = 1000.0;
    struct Case {
        double bearing, dip;
        double wx, wy, wz;  // world offset from the centre
        double ex, ey;      // expected eye-space x, y
    } cases[] = {
        {0, -90, 10, 0, 0, 10, 0},  // looking down: east to the right
        {0, -90, 0, 10, 0, 0, 10},  // north up the screen
        {0, 0, 0, 0, 10, 0, 10},    // horizontal: z up the screen
        {0, 0, 10, 0, 0, 10, 0},    // looking north: east to the right
        {90, 0, 0, 10, 0, -10, 0},  // bearing 90: looking east, north to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bearing << " " << c.dip);
        TViewParams p;
        p.CentreX = 10000;
        p.CentreY = 50000;
        p.CentreZ = 500;
        p.Bearing = c.bearing;
        p.Dip = c.dip;
        TModelView mv = cam.ComputeModelView(p);
        auto centre = TransformPoint(mv.Matrix, p.CentreX, p.CentreY, p.CentreZ);
        EXPECT_NEAR(centre[0], 0.0, 1e-9);
        EXPECT_NEAR(centre[1], 0.0, 1e-9);
        EXPECT_NEAR(centre[2], -1000.0, 1e-9);
        auto e = TransformPoint(mv.Matrix, p.CentreX + c.wx, p.CentreY + c.wy, p.CentreZ + c.wz);
        EXPECT_NEAR(e[0], c.ex, 1e-9);
        EXPECT_NEAR(e[1], c.ey, 1e-9);
    }
}

TEST(ViewCamera, AxisScaleAndLargeCoordinatesKeepCentimetres) {
    TViewCamera cam;
    cam.EyeDistance = 500.0;
    cam.AxisScaleZ = 3.0;
    TViewParams p;
    p.Dip = 0.0;
    p.CentreX = 654321.0;
    p.CentreY = 7654321.0;
    p.CentreZ = 100.0;
    TModelView mv = cam.ComputeModelView(p);
    auto up = TransformPoint(mv.Matrix, p.CentreX, p.CentreY, p.CentreZ + 2.0);
    EXPECT_NEAR(up[1], 6.0, 1e-9);  // two units up, exaggerated three times
    // One centimetre east at a northing of millions is still one centimetre.
    auto a = TransformPoint(mv.Matrix, p.CentreX + 0.01, p.CentreY, p.CentreZ);
    EXPECT_NEAR(a[0], 0.01, 1e-8);
}

TEST(ViewCamera, FitToExtents) {
    struct Case {
        int w, h;
        double ext[6];
        double size;
    } cases[] = {
        {1000, 500, {0, 0, 0, 600, 800, 0}, 1000.0},
        {300, 800, {10, 20, 30, 10, 20, 30}, 0.0},  // no size
    };
    for (const Case& c : cases) {
        TViewCamera cam;
        cam.SetScreenResolution(100, 100, 400, 400);  // 0.25 mm per pixel
        cam.SetWindowSize(c.w, c.h);
        TViewParams p;
        p.Zoom = 3.0;
        cam.FitToExtents(c.ext, p);
        EXPECT_GT(p.PixelsPerUnitX, 0.0);
        EXPECT_DOUBLE_EQ(p.PixelsPerUnitY, p.PixelsPerUnitX);
        EXPECT_DOUBLE_EQ(cam.ExtentSize, c.size);
        EXPECT_DOUBLE_EQ(cam.NearOffset, c.size);
        EXPECT_DOUBLE_EQ(cam.FarOffset, c.size);
        EXPECT_DOUBLE_EQ(p.BaseScale, p.PixelsPerUnitX * 0.25 * 0.001);
        EXPECT_DOUBLE_EQ(p.Zoom, 1.0);
        EXPECT_DOUBLE_EQ(p.CentreX, (c.ext[0] + c.ext[3]) / 2);
        EXPECT_DOUBLE_EQ(p.CentreY, (c.ext[1] + c.ext[4]) / 2);
        EXPECT_DOUBLE_EQ(p.CentreZ, (c.ext[2] + c.ext[5]) / 2);
    }
    // Without a size, the smaller side sets the scale.
    TViewCamera cam;
    cam.SetWindowSize(300, 800);
    TViewParams p;
    cam.FitToExtents(cases[1].ext, p);
    EXPECT_DOUBLE_EQ(p.PixelsPerUnitX, 3.0);
}

TEST(ViewCamera, AFittedViewShowsEveryCornerOfTheDataInsideTheWindow) {
    // Wide, tall and square windows; flat, long and cubic data; both projections; the
    // view turned every way; vertical exaggeration.
    const int windows[][2] = {{1600, 400}, {400, 1200}, {700, 700}, {1280, 1024}};
    const double boxes[][6] = {{0, 0, 0, 4000, 300, 50},      {100, 200, -500, 150, 260, 900},
                               {0, 0, 0, 1000, 1000, 1000},   {5e5, 7e6, 100, 5e5 + 800, 7e6 + 600, 400}};
    const double directions[][3] = {{0, -90, 0}, {0, 0, 0}, {90, 0, 0}, {20, -20, 0}, {135, -45, 30}, {270, 10, 0}};
    for (bool perspective : {true, false}) {
        for (double exaggeration : {1.0, 3.0}) {
            for (const auto& win : windows) {
                for (const auto& box : boxes) {
                    for (const auto& dir : directions) {
                        TViewCamera cam;
                        cam.PerspectiveMode = perspective;
                        cam.AxisScaleZ = exaggeration;
                        cam.SetWindowSize(win[0], win[1]);
                        TViewParams p;
                        p.Bearing = dir[0];
                        p.Dip = dir[1];
                        p.Tilt = dir[2];
                        cam.FitToExtents(box, p);
                        cam.SetEyeDistance(win[1], p);
                        const TMatrix4 projection = cam.ComputeProjection(win[0], win[1], p).Matrix;
                        const TMatrix4 all = MultiplyMatrix(projection, cam.ComputeModelView(p).Matrix);
                        for (int corner = 0; corner < 8; ++corner) {
                            const double x = box[corner & 1 ? 3 : 0], y = box[corner & 2 ? 4 : 1],
                                         z = box[corner & 4 ? 5 : 2];
                            const auto clip = TransformPoint(all, x, y, z);
                            SCOPED_TRACE(::testing::Message()
                                         << (perspective ? "perspective " : "parallel ") << win[0] << "x"
                                         << win[1] << " bearing " << dir[0] << " dip " << dir[1] << " corner "
                                         << corner << " exaggeration " << exaggeration);
                            ASSERT_GT(clip[3], 0.0);
                            EXPECT_LE(std::abs(clip[0] / clip[3]), 1.0 + 1e-9);
                            EXPECT_LE(std::abs(clip[1] / clip[3]), 1.0 + 1e-9);
                            EXPECT_LE(std::abs(clip[2] / clip[3]), 1.0 + 1e-9);  // nor cut in depth
                        }
                    }
                }
            }
        }
    }
}

// Sign of a plane at a world point, with the plane given relative to the view centre.
double PlaneAt(const double e[4], const TViewParams& p, double x, double y, double z) {
    return e[0] * (x - p.CentreX) + e[1] * (y - p.CentreY) + e[2] * (z - p.CentreZ) + e[3];
}

TEST(ViewCamera, DrillClipPlanesKeepASlabAboutTheFace) {
    TViewParams p;
    p.CentreX = 1200;
    p.CentreY = -300;
    p.CentreZ = 75;
    struct Case {
        int face;
        int axis;
    } cases[] = {{mfWest, 0}, {mfEast, 0}, {mfSouth, 1}, {mfNorth, 1}, {mfBottom, 2}, {mfTop, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        double front[4], back[4];
        DrillClipPlanes(c.face, 1000.0, p, 100.0, front, back);
        auto at = [&](const double* e, double v) {
            double pt[3] = {p.CentreX, p.CentreY, p.CentreZ};
            pt[c.axis] = v;
            return PlaneAt(e, p, pt[0], pt[1], pt[2]);
        };
        // Both planes on: only the slab 950..1050 is kept.
        for (double v : {960.0, 1000.0, 1040.0}) EXPECT_GT(std::min(at(front, v), at(back, v)), 0.0) << v;
        for (double v : {940.0, 1060.0}) EXPECT_LT(std::min(at(front, v), at(back, v)), 0.0) << v;
    }
    // West, front plane alone: traces left of 950 are cut, right of it kept.
    double front[4], back[4];
    DrillClipPlanes(mfWest, 1000.0, p, 100.0, front, back);
    EXPECT_LT(PlaneAt(front, p, 949.0, 0, 0), 0.0);
    EXPECT_GT(PlaneAt(front, p, 951.0, 0, 0), 0.0);
    EXPECT_GT(PlaneAt(front, p, 5000.0, 0, 0), 0.0);

    DrillClipPlanes(4, 1000.0, p, 100.0, front, back);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(front[i], 0.0);
        EXPECT_EQ(back[i], 0.0);
    }
}

TEST(ViewCamera, MatricesMatchTheirGlDefinitions) {
    // Frustum maps the near corners to the clip cube corners.
    TMatrix4 f = FrustumMatrix(-2, 2, -1, 1, 10, 100);
    auto c = TransformPoint(f, 2, 1, -10);
    EXPECT_NEAR(c[0] / c[3], 1.0, 1e-12);
    EXPECT_NEAR(c[1] / c[3], 1.0, 1e-12);
    EXPECT_NEAR(c[2] / c[3], -1.0, 1e-12);
    c = TransformPoint(f, 0, 0, -100);
    EXPECT_NEAR(c[2] / c[3], 1.0, 1e-12);
    TMatrix4 o = OrthoMatrix(-2, 2, -1, 1, 10, 100);
    c = TransformPoint(o, -2, -1, -100);
    EXPECT_NEAR(c[0], -1.0, 1e-12);
    EXPECT_NEAR(c[1], -1.0, 1e-12);
    EXPECT_NEAR(c[2], 1.0, 1e-12);
    // Rotation by 90 about z turns x into y; composition applies the right matrix first.
    auto r = TransformPoint(RotateMatrix(90, 0, 0, 1), 1, 0, 0);
    EXPECT_NEAR(r[0], 0.0, 1e-12);
    EXPECT_NEAR(r[1], 1.0, 1e-12);
    auto t = TransformPoint(MultiplyMatrix(TranslateMatrix(5, 0, 0), ScaleMatrix(2, 2, 2)), 1, 1, 1);
    EXPECT_DOUBLE_EQ(t[0], 7.0);
    EXPECT_DOUBLE_EQ(t[1], 2.0);
}

}  // namespace
}  // namespace zt
