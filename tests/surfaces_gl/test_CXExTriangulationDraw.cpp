// The extended surface on an off-screen GL context: point colours blend
// across the triangles, and the GL state is put back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/osmesa/OsMesaContext.h"
#include "surfaces/CXExTriangulation.h"

namespace zt {
namespace {

using test::OsMesaContext;

constexpr int kW = 64, kH = 64;

struct Scene {
    OsMesaContext ctx{kW, kH};
    TCXExTriangulation surface;

    Scene() {
        // The whole view: corners red, green, blue and white.
        surface.AddPointXYZ({0, 0, 0});
        surface.AddPointXYZ({1, 0, 0});
        surface.AddPointXYZ({1, 1, 0});
        surface.AddPointXYZ({0, 1, 0});
        surface.AddTriangle(0, 1, 2);
        surface.AddTriangle(0, 2, 3);
        surface.CalculateNormals();
        const uint32_t colours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
        for (int i = 0; i < 4; ++i) surface.PointAt(i)->Colour = colours[i];
        surface.SetColour(0x808080);
    }
    void View() {
        glViewport(0, 0, kW, kH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glEnable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

int Red(uint32_t p) { return int(p >> 16) & 0xFF; }
int Green(uint32_t p) { return int(p >> 8) & 0xFF; }
int Blue(uint32_t p) { return int(p) & 0xFF; }

TEST(CXExTriangulationDrawGL, PointColoursBlendAcrossTheSurface) {
    Scene s;
    ASSERT_TRUE(s.ctx.IsValid());
    s.surface.SetColourMode(2);
    s.surface.SetShadingMode(0);  // flat normals, still smooth colours
    s.View();
    s.surface.Draw();
    s.ctx.Finish();
    const uint32_t nearRed = s.ctx.Pixel(1, 1), nearGreen = s.ctx.Pixel(kW - 2, 1);
    const uint32_t nearBlue = s.ctx.Pixel(kW - 2, kH - 2), nearWhite = s.ctx.Pixel(1, kH - 2);
    EXPECT_GT(Red(nearRed), 230);
    EXPECT_LT(Green(nearRed) + Blue(nearRed), 30);
    EXPECT_GT(Green(nearGreen), 230);
    EXPECT_GT(Blue(nearBlue), 230);
    EXPECT_GT(Red(nearWhite) + Green(nearWhite) + Blue(nearWhite), 3 * 230);
    // Halfway along the bottom edge: red and green mixed.
    const uint32_t mid = s.ctx.Pixel(kW / 2, 1);
    EXPECT_NEAR(Red(mid), 128, 20);
    EXPECT_NEAR(Green(mid), 128, 20);
    GLint model = 0;
    glGetIntegerv(GL_SHADE_MODEL, &model);
    EXPECT_EQ(model, GL_FLAT);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    // The default colour mode paints every pixel in the surface's colour.
    s.surface.SetColourMode(0);
    s.View();
    s.surface.Draw();
    s.ctx.Finish();
    EXPECT_EQ(s.ctx.CountPixels(0x808080), kW * kH);
}

}  // namespace
}  // namespace zt
