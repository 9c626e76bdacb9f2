#include <gtest/gtest.h>

#include "view/core/LightingParameters.h"

namespace zt {
namespace {

TEST(LightingParameters, DefaultsOfBothLights) {
    TLightingParameters l;
    l.Light1On = 0;
    l.Light2Position[0] = 5.0f;
    l.FixedDirection = 1;
    SetDefaultLighting(l);
    EXPECT_EQ(l.Light1On, 1);
    EXPECT_EQ(l.Light2On, 0);
    EXPECT_EQ(l.Light2SpecularOn, 0);
    EXPECT_EQ(l.Light2DiffuseOn, 1);
    EXPECT_EQ(l.FixedDirection, 0);
    EXPECT_FLOAT_EQ(l.Light1Ambient[0], 0.7f);
    EXPECT_FLOAT_EQ(l.Light1Diffuse[2], 0.3f);
    EXPECT_FLOAT_EQ(l.Light1Specular[1], 1.0f);
    const float p1[4] = {0.2f, -0.2f, 1.0f, 0.0f}, p2[4] = {-0.2f, -0.2f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(l.Light1Position[i], p1[i]);
        EXPECT_FLOAT_EQ(l.Light2Position[i], p2[i]);
    }
}

TEST(LightingParameters, ColourConversionsQuantise) {
    struct Case {
        float rgba[4];
        uint32_t colour;
    } cases[] = {
        {{0.7f, 0.7f, 0.7f, 1.0f}, 0x00B2B2B2u},
        {{0.3f, 0.3f, 0.3f, 1.0f}, 0x004C4C4Cu},
        {{1.0f, 0.0f, 0.5f, 0.2f}, 0x007F00FFu},  // 0x00BBGGRR, alpha ignored
        {{0.0f, 1.0f, 0.0f, 0.0f}, 0x0000FF00u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatsToColour(c.rgba), c.colour);
        float back[4];
        ColourToFloats(c.colour, back);
        EXPECT_FLOAT_EQ(back[0], (c.colour & 0xFF) / 255.0f);
        EXPECT_FLOAT_EQ(back[1], ((c.colour >> 8) & 0xFF) / 255.0f);
        EXPECT_FLOAT_EQ(back[2], ((c.colour >> 16) & 0xFF) / 255.0f);
        EXPECT_FLOAT_EQ(back[3], 1.0f);
        EXPECT_EQ(FloatsToColour(back), c.colour);  // a second round trip is stable
    }
    float quantised[4];
    ColourToFloats(0x00B2B2B2u, quantised);
    EXPECT_FLOAT_EQ(quantised[0], 178.0f / 255.0f);
}

TEST(LightingParameters, PositionTexts) {
    struct Case {
        int position;
        const char* text;
    } cases[] = {{2, "0.2"}, {10, "1"}, {-3, "-0.3"}, {0, "0"}, {-10, "-1"}, {7, "0.7"}};
    for (const Case& c : cases) {
        EXPECT_EQ(UpDownPositionText(c.position), c.text);
        int back = 99;
        ASSERT_TRUE(UpDownPositionFor(c.text, back));
        EXPECT_EQ(back, c.position) << c.text;
    }
    EXPECT_EQ(LightPositionText(0.2f), "0.2");
    EXPECT_EQ(LightPositionText(-0.2f), "-0.2");
    EXPECT_EQ(LightPositionText(1.0f), "1");
    int pos = 5;
    EXPECT_FALSE(UpDownPositionFor("abc", pos));
    EXPECT_FALSE(UpDownPositionFor("", pos));
    EXPECT_FALSE(UpDownPositionFor("1e300", pos));
    EXPECT_EQ(pos, 5);
    EXPECT_TRUE(UpDownPositionFor("0.25", pos));
    EXPECT_EQ(pos, 2);  // truncated toward zero
    EXPECT_TRUE(UpDownPositionFor("-0.25", pos));
    EXPECT_EQ(pos, -2);
}

}  // namespace
}  // namespace zt
