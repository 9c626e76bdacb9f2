// The registration solve on its points, and the texture sides and rescaling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "surfaces/CXSurfaceMap.h"
#include "surfaces/SurfaceMapRegistration.h"
#include "surfaces/SurfaceMapTexture.h"

namespace zt {
namespace {

TRegistrationPoint Pt(const std::string& px, const std::string& py, const std::string& e, const std::string& n,
                      const std::string& z) {
    TRegistrationPoint p;
    TRegistrationPoint::SetText(p.PixelX, px);
    TRegistrationPoint::SetText(p.PixelY, py);
    TRegistrationPoint::SetText(p.Easting, e);
    TRegistrationPoint::SetText(p.Northing, n);
    TRegistrationPoint::SetText(p.RL, z);
    return p;
}

// The world position of pixel (x, y) of a 200 x 100 image laid at 2 m a pixel,
// turned 30 degrees anticlockwise about (1000, 5000), rising 0.1 m a pixel in y.
TCXVector3D World(double x, double y) {
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    return {1000 + 2 * (c * x - s * y), 5000 + 2 * (s * x + c * y), 50 + 0.1 * y};
}

TRegistrationPoint At(double x, double y) {
    const TCXVector3D w = World(x, y);
    auto f = [](double v) { return std::to_string(v); };
    return Pt(f(x), f(y), f(w.x), f(w.y), f(w.z));
}

void ExpectNear(const TCXVector3D& a, const TCXVector3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectCornersAndTexture(const TCXSurfaceMapHeader& h, int w, int hgt) {
    ExpectNear(h.Corners[0], World(0, 0), 1e-3);
    ExpectNear(h.Corners[1], World(w, 0), 1e-3);
    ExpectNear(h.Corners[2], World(w, hgt), 1e-3);
    ExpectNear(h.Corners[3], World(0, hgt), 1e-3);
    EXPECT_EQ(h.MatrixMode, 1);
    // The matrix built from the header maps the corners onto the unit square.
    TCXSurfaceMap m;
    *m.Header = h;
    ASSERT_TRUE(m.BuildTransform());
    const double uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const TCXVector3D t = m.ProjectToTexture(h.Corners[i]);
        EXPECT_NEAR(t.x, uv[i][0], 1e-9) << i;
        EXPECT_NEAR(t.y, uv[i][1], 1e-9) << i;
        EXPECT_NEAR(t.z, 0, 1e-9) << i;
    }
    const TCXVector3D mid = m.ProjectToTexture(World(w / 4.0, hgt / 2.0));
    EXPECT_NEAR(mid.x, 0.25, 1e-9);
    EXPECT_NEAR(mid.y, 0.5, 1e-9);
}

TEST(SolveRegistration, ThreePointsGiveTheCorners) {
    TCXSurfaceMapHeader h;
    std::string message;
    ASSERT_TRUE(SolveRegistration({At(10, 10), At(150, 20), At(40, 90)}, paNone, 200, 100, h, &message))
        << message;
    ExpectCornersAndTexture(h, 200, 100);
}

TEST(SolveRegistration, MorePointsUseTheWidestTriangle) {
    // A near point pair and an unparsed point beside the wide triangle.
    std::vector<TRegistrationPoint> points = {At(50, 50), At(51, 50), Pt("x", "1", "1", "2", "3"), At(0, 0),
                                              At(200, 0), At(200, 100), At(0, 100)};
    TCXSurfaceMapHeader h;
    std::string message;
    ASSERT_TRUE(SolveRegistration(points, paNone, 200, 100, h, &message)) << message;
    ExpectCornersAndTexture(h, 200, 100);
}

TEST(SolveRegistration, Refusals) {
    struct Case {
        const char* name;
        std::vector<TRegistrationPoint> points;
        int axis;
        const char* message;
    };
    const Case cases[] = {
        {"no points", {}, paNone, kFewRegistrationPoints},
        {"two points", {At(0, 0), At(10, 10)}, paNone, kFewRegistrationPoints},
        {"blank easting", {At(0, 0), At(10, 10), Pt("5", "80", "", "1", "2")}, paNone, kFewRegistrationPoints},
        {"same pixel", {At(0, 0), At(10, 10), Pt("10", "10", "1", "1", "1")}, paNone, kFewDifferentPoints},
        {"same world", {At(0, 0), At(10, 10), Pt("70", "3", "1000", "5000", "50")}, paNone, kFewDifferentPoints},
        {"one pixel line", {At(0, 0), At(10, 10), At(20, 20)}, paNone, kLinearPoints},
        {"no world extent",
         {Pt("0", "0", "0", "0", "0"), Pt("10", "5", "0", "5", "0"), Pt("0", "10", "0", "10", "0")},
         paNone,
         kNoWidthOrHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCXSurfaceMapHeader h;
        std::string message;
        EXPECT_FALSE(SolveRegistration(c.points, c.axis, 200, 100, h, &message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(h.MatrixMode, 0);
    }
}

TEST(SolveRegistration, AxisChoosesTheWorldTexts) {
    // Easting is not a number: left out with None, read as 0 along East.
    std::vector<TRegistrationPoint> points = {Pt("0", "0", "e", "0", "0"), Pt("100", "0", "e", "100", "0"),
                                              Pt("0", "50", "e", "0", "50")};
    EXPECT_EQ(RegistrationSamples(points, paNone).size(), 0u);
    ASSERT_EQ(RegistrationSamples(points, paEast).size(), 3u);
    TCXSurfaceMapHeader h;
    std::string message;
    ASSERT_TRUE(SolveRegistration(points, paEast, 100, 50, h, &message)) << message;
    ExpectNear(h.Corners[2], {0, 100, 50}, 1e-9);  // a vertical image in the north-RL plane
}

TEST(TextureSides, PowersOfTwoBelow) {
    const int cases[][2] = {{1000, 512}, {600, 512}, {1024, 1024}, {3000, 2048}, {2000, 1024},
                            {3, 2},      {2, 2},     {1, 1},       {16, 16},     {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(TextureSide(c[0]), c[1]) << c[0];
    EXPECT_TRUE(IsTextureSize(512, 256));
    EXPECT_FALSE(IsTextureSize(512, 250));
}

TEST(TextureSides, RescaleAveragesBlocks) {
    // 4 x 2 pixels to 2 x 1: each new pixel is the mean of a 2 x 2 block.
    std::vector<uint8_t> src(4 * 2 * 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) src[(y * 4 + x) * 4 + c] = static_cast<uint8_t>(x < 2 ? 10 * (y + 1) : 200);
    const std::vector<uint8_t> out = ScaleImageRGBA(src, 4, 2, 2, 1);
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0], 15);
    EXPECT_EQ(out[4], 200);
    // Odd sides: 5 x 3 to 4 x 2 covers every source pixel, nothing beyond.
    std::vector<uint8_t> odd(5 * 3 * 4, 77);
    const std::vector<uint8_t> o = ScaleImageRGBA(odd, 5, 3, 4, 2);
    ASSERT_EQ(o.size(), 32u);
    for (uint8_t v : o) EXPECT_EQ(v, 77);
    EXPECT_TRUE(ScaleImageRGBA(odd, 5, 4, 4, 2).empty());  // source shorter than its sides
}

}  // namespace
}  // namespace zt
