// Surface drawing on an off-screen GL context: the kept arrays give the
// picture of drawing triangle by triangle, in the surface's colour, and the
// section lines show where the surface crosses the plane.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../surfaces/TriangulationFixture.h"
#include "datafile/TrianglePlane.h"
#include "support/osmesa/FrameSetup.h"
#include "support/osmesa/OsMesaContext.h"
#include "surfaces/CXTriangulation.h"

namespace zt {
namespace {

using test::OsMesaContext;

constexpr int kW = 120, kH = 120;

std::vector<uint32_t> Pixels(OsMesaContext& ctx) {
    ctx.Finish();
    std::vector<uint32_t> out;
    for (int y = 0; y < ctx.Height(); ++y)
        for (int x = 0; x < ctx.Width(); ++x) out.push_back(ctx.Pixel(x, y));
    return out;
}

// A wavy surface over [0, 20]^2, lit from one light, looked at obliquely.
struct Scene {
    OsMesaContext ctx{kW, kH};
    TCXTriangulation surface;

    Scene() {
        test::AddGrid(surface, 12, 20.0 / 12, [](double x, double y) { return std::sin(x / 3) * 2 + y / 5; });
        surface.CalculateNormals();
        surface.SetColour(0x0080FF);  // orange: red 255, green 128, blue 0
    }
    void View(bool lit) {
        glViewport(0, 0, kW, kH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-16, 16, -16, 16, -100, 100);
        const double centre[3] = {10, 10, 2};
        test::ObliqueLitView(centre, GL_SMOOTH);
        if (!lit) glDisable(GL_LIGHTING);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

TEST(CXTriangulationDrawGL, ArraysGiveTheImmediatePicture) {
    Scene s;
    ASSERT_TRUE(s.ctx.IsValid());
    s.View(true);
    s.surface.DrawImmediate();
    const std::vector<uint32_t> immediate = Pixels(s.ctx);
    s.View(true);
    s.surface.Draw();
    EXPECT_EQ(Pixels(s.ctx), immediate);
    // Face culling is back on afterwards, as it was.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    int lit = 0;
    for (uint32_t p : immediate) lit += p != 0;
    EXPECT_GT(lit, kW * kH / 6);
}

TEST(CXTriangulationDrawGL, ColourAndTextureWithoutPixels) {
    Scene s;
    ASSERT_TRUE(s.ctx.IsValid());
    s.View(false);
    s.surface.Draw();
    s.ctx.Finish();
    const int orange = s.ctx.CountPixels(0xFF8000);
    EXPECT_GT(orange, kW * kH / 6);
    // A file may carry the texture switch without pixels: still drawn in its colour.
    s.surface.Header->TextureOn = 1;
    s.View(false);
    s.surface.Draw();
    s.ctx.Finish();
    EXPECT_EQ(s.ctx.CountPixels(0xFF8000), orange);
    // A hidden triangle leaves its pixels dark.
    for (int i = 0; i < s.surface.GetNumTriangles(); ++i) s.surface.TriangleAt(i)->Flags = kTriangleHidden;
    s.View(false);
    s.surface.Draw();
    s.ctx.Finish();
    EXPECT_EQ(s.ctx.CountPixels(0xFF8000), 0);
}

TEST(CXTriangulationDrawGL, TexturedSurface) {
    OsMesaContext ctx(64, 64);
    ASSERT_TRUE(ctx.IsValid());
    TCXTriangulation t;
    test::AddUnitSquare(t, 0, 0, 64);
    for (int i = 0; i < 4; ++i) t.PointAt(i)->Z = 0;
    // One green pixel of texture: the surface shows it, not its colour.
    t.Header->TextureWidth = 1;
    t.Header->TextureHeight = 1;
    t.Header->TextureOn = 1;
    t.Pixels = {0, 255, 0, 255};
    t.MakeTexture();
    ctx.SetPixelProjection();
    ctx.Clear(0x000000);
    t.Draw();
    ctx.Finish();
    EXPECT_EQ(ctx.Pixel(32, 20), 0x00FF00u);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST(CXTriangulationDrawGL, SectionLines) {
    OsMesaContext ctx(100, 100);
    ASSERT_TRUE(ctx.IsValid());
    // A ramp over [10, 90] in x rising with x; the plane x = 50 cuts it along y.
    TCXTriangulation t;
    const int a = t.AddPointXYZ({10, 10, 0}), b = t.AddPointXYZ({90, 10, 0}), c = t.AddPointXYZ({90, 90, 0}),
              d = t.AddPointXYZ({10, 90, 0});
    t.AddTriangle(a, b, c);
    t.AddTriangle(a, c, d);
    t.SetColour(0x00FF00);
    TTrianglePlane plane;
    plane.SetPoints({50.5, 0, 0}, {50.5, 1, 0}, {50.5, 0, 1});
    ctx.SetPixelProjection();
    ctx.Clear(0x000000);
    glDisable(GL_LIGHTING);
    t.DrawSection(plane);
    ctx.Finish();
    EXPECT_EQ(ctx.Pixel(50, 50), 0x00FF00u);
    EXPECT_EQ(ctx.Pixel(50, 20), 0x00FF00u);
    EXPECT_EQ(ctx.Pixel(30, 50), 0x000000u);
    EXPECT_EQ(ctx.CountPixels(0x00FF00), 80);
}

}  // namespace
}  // namespace zt
