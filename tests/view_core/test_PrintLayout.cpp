// The arithmetic of printing and saving the screen: page fit, divisors and the
// resolution list, tiles and their place on the page, the page camera.
#include <gtest/gtest.h>

#include "view/core/PrintLayout.h"

namespace zt {
namespace {

TEST(PrintLayout, TheImageKeepsTheWindowsAspectAndFillsThePageOneWay) {
    struct Case {
        int pageW, pageH, winW, winH;
        int w, h;
    };
    const Case cases[] = {
        // Page (less 16) relatively taller than the window: full width.
        {4960, 7016, 800, 600, 4944, 3708},
        // Page relatively wider (rx >= ry): full height, width from the aspect.
        {7016, 4960, 600, 800, 3708, 4944},
        // Same aspect: both fill.
        {416, 316, 200, 150, 400, 300},
        // A 1 x 1 window on a page: square image of the smaller side.
        {116, 216, 1, 1, 100, 100},
        // A page no larger than its margins still gives a pixel.
        {10, 10, 800, 600, 1, 1},
    };
    for (const Case& c : cases) {
        const TPrintImageSize s = FitPrintImage(c.pageW, c.pageH, c.winW, c.winH);
        EXPECT_EQ(s.Width, c.w) << c.pageW << "x" << c.pageH << " " << c.winW << "x" << c.winH;
        EXPECT_EQ(s.Height, c.h) << c.pageW << "x" << c.pageH << " " << c.winW << "x" << c.winH;
    }
}

TEST(PrintLayout, DivisorIsOneWithinTheViewportElseTheCeilingOfTheLargerRatio) {
    EXPECT_EQ(MinimumPrintDivisor(16384, 16384, 16384, 16384), 1);
    EXPECT_EQ(MinimumPrintDivisor(4944, 3708, 16384, 16384), 1);
    EXPECT_EQ(MinimumPrintDivisor(16385, 100, 16384, 16384), 2);
    EXPECT_EQ(MinimumPrintDivisor(5000, 9000, 4096, 4096), 3);  // 9000 / 4096 = 2.2
    EXPECT_EQ(MinimumPrintDivisor(40000, 100, 4096, 8192), 10);
}

TEST(PrintLayout, ResolutionListRunsFromTheMinimumDivisorToSixAndPreselectsTheSecond) {
    const TPrintResolutionChoice c = PrintResolutionChoices(600, 1);
    EXPECT_EQ(c.Divisors, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.Items, (std::vector<std::string>{"600", "300", "200", "150", "120", "100"}));
    EXPECT_EQ(c.Selected, 1);
    EXPECT_EQ(c.DivisorOf(c.Selected), 2);  // the default prints at divisor 2

    const TPrintResolutionChoice five = PrintResolutionChoices(300, 5);
    EXPECT_EQ(five.Items, (std::vector<std::string>{"60", "50"}));
    EXPECT_EQ(five.DivisorOf(1), 6);
}

TEST(PrintLayout, AMinimumDivisorOfSixOrMoreStillOffersOneItemAndSelectsIt) {
    for (int m : {6, 7, 12}) {
        const TPrintResolutionChoice c = PrintResolutionChoices(1200, m);
        ASSERT_EQ(c.Divisors.size(), 1u) << m;
        EXPECT_EQ(c.Divisors[0], m);
        EXPECT_EQ(c.Items[0], std::to_string(1200 / m));
        EXPECT_EQ(c.Selected, 0) << m;
        EXPECT_EQ(c.DivisorOf(c.Selected), m);
        // Nothing selected in the dialog reads back as -1: the minimum, never below it.
        EXPECT_EQ(c.DivisorOf(-1), m);
    }
}

TEST(PrintLayout, TilesCoverTheReducedImage) {
    struct Case {
        int w, h, m;
        int rw, rh, cols, rows, step;
    };
    const Case cases[] = {
        {2500, 1800, 1, 2500, 1800, 3, 2, 16},
        {4944, 3708, 2, 2472, 1854, 3, 2, 16},
        {1024, 1024, 1, 1024, 1024, 1, 1, 100},
        {1025, 1, 1, 1025, 1, 2, 1, 50},
        {4944, 6992, 6, 824, 1165, 1, 2, 50},
        {3, 3, 6, 1, 1, 1, 1, 100},  // never a 0-pixel image
    };
    for (const Case& c : cases) {
        const TPrintTiles t = PrintTileGrid(c.w, c.h, c.m);
        EXPECT_EQ(t.Width, c.rw) << c.w << "x" << c.h << "/" << c.m;
        EXPECT_EQ(t.Height, c.rh) << c.w << "x" << c.h << "/" << c.m;
        EXPECT_EQ(t.Columns, c.cols) << c.w << "x" << c.h << "/" << c.m;
        EXPECT_EQ(t.Rows, c.rows) << c.w << "x" << c.h << "/" << c.m;
        EXPECT_EQ(t.ProgressStep, c.step) << c.w << "x" << c.h << "/" << c.m;
    }
}

TEST(PrintLayout, TheBottomTileRowLandsAtTheBottomOfTheImageArea) {
    // Reduced image 2500 x 1800 at divisor 1: rows 0 and 1.
    EXPECT_EQ(PrintTileOrigin(0, 0, 1, 1800).X, 8);
    EXPECT_EQ(PrintTileOrigin(0, 0, 1, 1800).Y, 1800 - 1024 + 8);  // its bottom edge at 1808
    EXPECT_EQ(PrintTileOrigin(2, 1, 1, 1800).X, 2048 + 8);
    EXPECT_EQ(PrintTileOrigin(2, 1, 1, 1800).Y, 1800 - 2048 + 8);  // above the page top: cut off
    // Divisor 2: everything doubles on the page, the margin does not.
    EXPECT_EQ(PrintTileOrigin(1, 0, 2, 1000).X, 2048 + 8);
    EXPECT_EQ(PrintTileOrigin(1, 0, 2, 1000).Y, 2 * (1000 - 1024) + 8);
}

TEST(PrintLayout, ThePageCameraShowsTheWindowsExtentAcrossTheImage) {
    TViewParams v;
    v.BaseScale = 0.00008;
    v.Zoom = 2.5;
    v.CentreX = 123.0;
    v.Bearing = 33.0;
    const double screen = 96.0 / 25.4, printerX = 600.0 / 25.4, printerY = 300.0 / 25.4;
    v.PixelsPerUnitX = v.BaseScale * v.Zoom * 1000.0 * screen;
    const int window = 800, image = 4944;
    const TViewParams p = PrintPageParams(v, image, window, screen, printerX, printerY);
    EXPECT_DOUBLE_EQ(p.Zoom, 1.0);
    EXPECT_DOUBLE_EQ(p.CentreX, 123.0);
    EXPECT_DOUBLE_EQ(p.Bearing, 33.0);
    // World units across: window / screen pixels per unit = image / page pixels per unit.
    EXPECT_NEAR(window / v.PixelsPerUnitX, image / p.PixelsPerUnitX, 1e-9);
    EXPECT_NEAR(p.PixelsPerUnitY / p.PixelsPerUnitX, 0.5, 1e-12);
    EXPECT_NEAR(p.PixelsPerUnitX, p.BaseScale * 1000.0 * printerX, 1e-12);
}

TEST(PrintLayout, DrawingAtAReducedResolutionShrinksPixelWidthsByTheDivisor) {
    TViewParams page;
    page.BaseScale = 0.002;
    page.PixelsPerUnitX = 47.0;
    page.PixelsPerUnitY = 23.5;
    for (int m : {1, 2, 3, 6}) {
        const TViewParams t = PrintTileParams(page, m);
        // A trace 2 units wide covers the same share of the reduced image.
        EXPECT_DOUBLE_EQ(2.0 * t.PixelsPerUnitX * m, 2.0 * page.PixelsPerUnitX) << m;
        EXPECT_DOUBLE_EQ(t.PixelsPerUnitY * m, page.PixelsPerUnitY) << m;
        EXPECT_DOUBLE_EQ(t.BaseScale, page.BaseScale);
    }
}

TEST(PrintLayout, BitmapWidthDropsTheLastColumnsToAMultipleOfFourButNeverReachesZero) {
    const int cases[][2] = {{803, 800}, {800, 800}, {4, 4}, {7, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(SaveBitmapWidth(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace zt
