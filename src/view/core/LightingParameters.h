#pragma once
// The 3D view's lighting block: two lights with their colours, switches and
// directions, and the fixed-direction flag; its defaults and the conversions
// the lighting dialog uses.
#include <cstdint>
#include <string>

namespace zt {

struct TLightingParameters {
    uint8_t Light1On = 1;
    float Light1Ambient[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    float Light1Diffuse[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    float Light1Specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    uint8_t Light1AmbientOn = 1;
    uint8_t Light1DiffuseOn = 1;
    uint8_t Light1SpecularOn = 1;
    float Light1Position[4] = {0.2f, -0.2f, 1.0f, 0.0f};
    uint8_t Light2On = 0;
    float Light2Ambient[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    float Light2Diffuse[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    float Light2Specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    uint8_t Light2AmbientOn = 1;
    uint8_t Light2DiffuseOn = 1;
    uint8_t Light2SpecularOn = 0;
    float Light2Position[4] = {-0.2f, -0.2f, 1.0f, 0.0f};
    uint8_t FixedDirection = 0;
};
static_assert(sizeof(TLightingParameters) == 148);

// Writes the default lighting into the block.
void SetDefaultLighting(TLightingParameters& lighting);

// RGB floats (0..1) to a colour 0x00BBGGRR: each channel v x 255 truncated, low
// 8 bits kept; alpha ignored.
uint32_t FloatsToColour(const float rgba[4]);
// A colour 0x00BBGGRR to RGB floats (byte / 255), alpha 1.
void ColourToFloats(uint32_t colour, float rgba[4]);

// Text of a light position coordinate: general format, 1 significant digit.
std::string LightPositionText(double value);
// Up-down position (-10..10) shown as its coordinate: position x 0.1.
std::string UpDownPositionText(int position);
// Up-down position for a coordinate text: value x 10 truncated; false when the
// text does not convert.
bool UpDownPositionFor(const std::string& text, int& position);

}  // namespace zt
