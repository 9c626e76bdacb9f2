// A surface map drawn on an off-screen GL context: a 16 x 16 bitmap draped on
// a flat surface shows each texel where the registration puts it, blended by
// the map's transparency and moved with the display offset.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/osmesa/OsMesaContext.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceMapRegistration.h"

namespace zt {
namespace {

using test::OsMesaContext;

constexpr int kSide = 16, kScale = 4, kView = kSide * kScale;

// Texel (i, j), j counted from the bottom: a distinct colour for each.
uint32_t Texel(int i, int j) { return uint32_t(i * 16) << 16 | uint32_t(j * 16) << 8 | uint32_t(255 - i * 8); }

// A 16 x 16 map registered by three points onto (100, 200) .. (116, 216) at height 7.
void MakeMap(TCXSurfaceMap& m) {
    m.Header->TextureWidth = m.Header->TextureHeight = kSide;
    m.Pixels.resize(kSide * kSide * 4);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            uint8_t* p = &m.Pixels[(j * kSide + i) * 4];
            const uint32_t c = Texel(i, j);
            p[0] = c >> 16, p[1] = (c >> 8) & 0xFF, p[2] = c & 0xFF, p[3] = 255;
        }
    std::vector<TRegistrationPoint> points(3);
    const char* texts[3][5] = {{"0", "0", "100", "200", "7"}, {"16", "0", "116", "200", "7"},
                               {"0", "16", "100", "216", "7"}};
    for (int k = 0; k < 3; ++k) {
        TRegistrationPoint::SetText(points[k].PixelX, texts[k][0]);
        TRegistrationPoint::SetText(points[k].PixelY, texts[k][1]);
        TRegistrationPoint::SetText(points[k].Easting, texts[k][2]);
        TRegistrationPoint::SetText(points[k].Northing, texts[k][3]);
        TRegistrationPoint::SetText(points[k].RL, texts[k][4]);
    }
    std::string message;
    ASSERT_TRUE(SolveRegistration(points, paNone, kSide, kSide, *m.Header, &message)) << message;
    m.RegistrationPoints = points;
    m.BuildTransform();
    m.MakeFlatTriangulation();
}

void TopView(OsMesaContext& ctx, uint32_t background) {
    glViewport(0, 0, kView, kView);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(100, 100 + kSide, 200, 200 + kSide, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    ctx.Clear(background);
}

// What linear filtering gives at the centre of screen pixel (4i + 2, 4j + 2):
// an eighth of the next texel on each axis (wrapping, as the texture repeats).
uint32_t Filtered(int i, int j) {
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8) {
        double v = 0;
        for (int dj = 0; dj < 2; ++dj)
            for (int di = 0; di < 2; ++di) {
                const double w = (di ? 0.125 : 0.875) * (dj ? 0.125 : 0.875);
                v += w * ((Texel((i + di) % kSide, (j + dj) % kSide) >> s) & 0xFF);
            }
        out |= uint32_t(v + 0.5) << s;
    }
    return out;
}

bool Near(uint32_t a, uint32_t b, int tol) {
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > tol) return false;
    return true;
}

TEST(CXSurfaceMapDrawGL, DrapeShowsEveryTexelInPlace) {
    OsMesaContext ctx(kView, kView);
    ASSERT_TRUE(ctx.IsValid());
    TCXSurfaceMap m;
    MakeMap(m);
    ASSERT_TRUE(m.SetTransparency(1.0f));
    TopView(ctx, 0x000000);
    m.Draw();
    ctx.Finish();
    EXPECT_NE(m.Texture, 0u);
    int wrong = 0;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const uint32_t got = ctx.Pixel(i * kScale + kScale / 2, j * kScale + kScale / 2);
            if (!Near(got, Filtered(i, j), 3)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    // The corner texels sit at their corners (an eighth of the next texel blended in).
    EXPECT_TRUE(Near(ctx.Pixel(2, 2), Texel(0, 0), 3));
    EXPECT_TRUE(Near(ctx.Pixel(kView - 3, kView - 3), Texel(15, 15), 3));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST(CXSurfaceMapDrawGL, TransparencyBlendsAndOffsetMoves) {
    OsMesaContext ctx(kView, kView);
    ASSERT_TRUE(ctx.IsValid());
    TCXSurfaceMap m;
    MakeMap(m);
    ASSERT_TRUE(m.SetTransparency(0.5f));  // alpha 127 over white
    TopView(ctx, 0xFFFFFF);
    m.Draw();
    ctx.Finish();
    const uint32_t c = Texel(3, 9);
    auto blend = [](uint32_t v) { return (v * 127 + 255 * 128) / 255; };
    const uint32_t expect = blend(c >> 16) << 16 | blend((c >> 8) & 0xFF) << 8 | blend(c & 0xFF);
    EXPECT_TRUE(Near(ctx.Pixel(3 * kScale + 2, 9 * kScale + 2), expect, 3))
        << std::hex << ctx.Pixel(3 * kScale + 2, 9 * kScale + 2) << " " << expect;

    // Offset of 4 east: the image moves with the surface, texels unchanged.
    ASSERT_TRUE(m.SetTransparency(1.0f));
    m.SetOffset({4, 0, 0});
    m.SetOffsetOn(true);
    TopView(ctx, 0x000000);
    m.Draw();
    ctx.Finish();
    EXPECT_EQ(ctx.Pixel(2, 30), 0x000000u);  // uncovered now
    EXPECT_TRUE(Near(ctx.Pixel(4 * kScale + 2, 7 * kScale + 2), Texel(0, 7), 24));
    // A hidden triangle is not drawn.
    m.Drape->TriangleAt(0)->Flags = kTriangleHidden;
    m.SetOffsetOn(false);
    TopView(ctx, 0x000000);
    m.Draw();
    ctx.Finish();
    EXPECT_EQ(ctx.Pixel(kView - 3, 2), 0x000000u);        // below the diagonal: triangle 0
    EXPECT_TRUE(Near(ctx.Pixel(2, kView - 3), Texel(0, 15), 24));  // triangle 1 stays
}

}  // namespace
}  // namespace zt
