// Turning, zoom factors, pans, arrow keys, section steps and the status texts.
#include <gtest/gtest.h>

#include <cmath>

#include "view/core/ViewNavigation.h"
#include "view_core/ViewTestMatrices.h"

namespace zt {
namespace {

double Distance(const TCXVector3D& a, double x, double y, double z) {
    return std::sqrt((a.x - x) * (a.x - x) + (a.y - y) * (a.y - y) + (a.z - z) * (a.z - z));
}

TEST(ViewNavigation, StatusTexts) {
    EXPECT_EQ(StatusTripleText(10000.0, 50000.0, 500.0), "10000.00: 50000.00: 500.00");
    EXPECT_EQ(StatusTripleText(-0.004, 1.005, -90.0), "-0.00: 1.00: -90.00");
    EXPECT_EQ(StatusTripleText(359.999, 0.0, 12.345), "360.00: 0.00: 12.35");
    EXPECT_EQ(DrillHoleStatusText("DH001", 12.5f), "DH001 - 12.50m");
}

TEST(ViewNavigation, TurnIsOneDegreePerPixelWrappedOnce) {
    struct Case {
        double bearing, dip;
        int dx, dy;
        double wantBearing, wantDip;
    };
    const Case cases[] = {
        {0, -20, 400, 0, 40, -20},    // past 360 once
        {20, -20, 200, 0, 220, -20},  //
        {10, 0, -30, 0, 340, 0},      // below 0 gains 360
        {0, 170, 0, 20, 0, -170},     // dip past 180 continues from -180
        {0, -170, 0, -15, 0, 175},    // below -180 gains 360
        {360, 180, 0, 0, 360, 180},   // the bounds themselves stay
        {0, 0, 800, 0, 440, 0},       // wrapped only once per step
    };
    for (const Case& c : cases) {
        TViewParams p;
        p.Bearing = c.bearing;
        p.Dip = c.dip;
        TurnView(p, c.dx, c.dy);
        EXPECT_DOUBLE_EQ(p.Bearing, c.wantBearing) << c.bearing << " + " << c.dx;
        EXPECT_DOUBLE_EQ(p.Dip, c.wantDip) << c.dip << " + " << c.dy;
    }
    // A drag of 400 pixels in steps of 7 still ends at 40 degrees.
    TViewParams p;
    p.Bearing = 0;
    int moved = 0;
    while (moved < 400) {
        const int step = std::min(7, 400 - moved);
        TurnView(p, step, 0);
        moved += step;
    }
    EXPECT_NEAR(p.Bearing, 40.0, 1e-9);
}

TEST(ViewNavigation, FlyOverStepAndZoomFactors) {
    TViewParams p;
    p.Bearing = 359.5;
    FlyOverStep(p);
    EXPECT_DOUBLE_EQ(p.Bearing, 0.5);
    FlyOverStep(p);
    EXPECT_DOUBLE_EQ(p.Bearing, 1.5);

    EXPECT_DOUBLE_EQ(kZoomInFactor, 10.0 / 9.0);
    EXPECT_DOUBLE_EQ(kZoomOutFactor, 0.9);
    double zoom = 2.5;
    zoom *= kZoomInFactor;
    zoom *= kZoomOutFactor;
    EXPECT_NEAR(zoom, 2.5, 1e-15);
}

TEST(ViewNavigation, StatusBarPanelsOpenTheirDialogs) {
    const std::pair<int, TStatusBarTarget> cases[] = {
        {0, TStatusBarTarget::None},
        {200, TStatusBarTarget::None},
        {201, TStatusBarTarget::ViewCentre},
        {399, TStatusBarTarget::ViewCentre},
        {400, TStatusBarTarget::None},
        {401, TStatusBarTarget::ViewDirection},
        {599, TStatusBarTarget::ViewDirection},
        {600, TStatusBarTarget::None},
        {750, TStatusBarTarget::None},
    };
    for (const auto& [x, want] : cases) EXPECT_EQ(StatusBarTargetAt(x), want) << x;
}

TEST(ViewNavigation, ArrowKeysMoveAQuarterWindowTruncated) {
    int dx, dy;
    ArrowKeyOffset(TArrowKey::Left, 803, 601, dx, dy);
    EXPECT_EQ(dx, -200);
    EXPECT_EQ(dy, 0);
    ArrowKeyOffset(TArrowKey::Right, 803, 601, dx, dy);
    EXPECT_EQ(dx, 200);
    ArrowKeyOffset(TArrowKey::Up, 803, 601, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 150);
    ArrowKeyOffset(TArrowKey::Down, 803, 601, dx, dy);
    EXPECT_EQ(dy, -150);

    // Plan view: the centre moves a quarter of the window in world units
    // towards the arrow (east for Right, north for Up).
    TViewCamera cam;
    TViewParams p;
    cam.SetDefaultView(p);
    p.Bearing = 0;
    p.Dip = -90;
    p.PixelsPerUnitX = p.PixelsPerUnitY = 0.5;  // 2 world units a pixel
    const TPickMatrices m = test::CameraMatrices(cam, p, 800, 600);
    TCXVector3D c;
    ArrowKeyOffset(TArrowKey::Right, 800, 600, dx, dy);
    ASSERT_TRUE(ArrowKeyCentre(m, p, 800, 600, dx, dy, c));
    EXPECT_NEAR(c.x, p.CentreX + 400.0, 1e-6);
    EXPECT_NEAR(c.y, p.CentreY, 1e-6);
    EXPECT_NEAR(c.z, p.CentreZ, 1e-6);
    ArrowKeyOffset(TArrowKey::Up, 800, 600, dx, dy);
    ASSERT_TRUE(ArrowKeyCentre(m, p, 800, 600, dx, dy, c));
    EXPECT_NEAR(c.y, p.CentreY + 300.0, 1e-6);
}

TEST(ViewNavigation, PanThatReturnsToItsStartLeavesTheCentre) {
    TViewCamera cam;
    TViewParams p;
    cam.SetDefaultView(p);
    const double cx = p.CentreX, cy = p.CentreY, cz = p.CentreZ;
    // Matrices of the press; every step of the drag projects with these.
    const TPickMatrices m = test::CameraMatrices(cam, p, 640, 480);
    double depth;
    ASSERT_TRUE(CentreDepthOf(m, p, depth));
    TCXVector3D panStart, cursor;
    ASSERT_TRUE(m.UnProject(100, 480 - 100, depth, panStart.x, panStart.y, panStart.z));
    const int path[][2] = {{130, 90}, {250, 300}, {400, 20}, {100, 100}};
    for (const auto& pos : path) {
        ASSERT_TRUE(m.UnProject(pos[0], 480 - pos[1], depth, cursor.x, cursor.y, cursor.z));
        ApplyPanStep(p, panStart, cursor);
        panStart = cursor;
    }
    EXPECT_NEAR(p.CentreX, cx, 1e-6);
    EXPECT_NEAR(p.CentreY, cy, 1e-6);
    EXPECT_NEAR(p.CentreZ, cz, 1e-6);
}

TEST(ViewNavigation, SectionStepMovesExactlyItsDistanceAlongTheLineOfSight) {
    for (const double dip : {-90.0, -20.0, 0.0, 35.0}) {
        TViewCamera cam;
        TViewParams p;
        cam.SetDefaultView(p);
        p.Dip = dip;
        cam.PerspectiveMode = false;  // steps are taken in the orthographic projection
        const TPickMatrices m = test::CameraMatrices(cam, p, 500, 400);
        TCXVector3D fwd, back;
        ASSERT_TRUE(SectionStepCentre(m, p, 500, 400, 100.0, true, fwd));
        ASSERT_TRUE(SectionStepCentre(m, p, 500, 400, 100.0, false, back));
        EXPECT_NEAR(Distance(fwd, p.CentreX, p.CentreY, p.CentreZ), 100.0, 1e-6) << dip;
        EXPECT_NEAR(Distance(back, p.CentreX, p.CentreY, p.CentreZ), 100.0, 1e-6) << dip;
        // Forward goes away from the viewer: deeper in the window.
        double wx, wy, dFwd, dBack, dCentre;
        m.Project(fwd.x, fwd.y, fwd.z, wx, wy, dFwd);
        EXPECT_NEAR(wx, 250.0, 1e-6);
        EXPECT_NEAR(wy, 200.0, 1e-6);
        m.Project(back.x, back.y, back.z, wx, wy, dBack);
        ASSERT_TRUE(CentreDepthOf(m, p, dCentre));
        EXPECT_GT(dFwd, dCentre);
        EXPECT_LT(dBack, dCentre);
    }
}

}  // namespace
}  // namespace zt
