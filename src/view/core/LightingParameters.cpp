#include "view/core/LightingParameters.h"

#include <cmath>

#include "platform/NumberText.h"

namespace zt {

void SetDefaultLighting(TLightingParameters& lighting) { lighting = TLightingParameters{}; }

uint32_t FloatsToColour(const float rgba[4]) {
    auto channel = [](float v) -> uint32_t {
        const double scaled = std::trunc(static_cast<double>(v) * 255.0);
        // A channel outside 0..1 keeps only its low 8 bits, as a byte would.
        if (!std::isfinite(scaled)) return 0;
        return static_cast<uint32_t>(static_cast<int64_t>(std::fmod(scaled, 4294967296.0))) & 0xFFu;
    };
    return channel(rgba[0]) | (channel(rgba[1]) << 8) | (channel(rgba[2]) << 16);
}

void ColourToFloats(uint32_t colour, float rgba[4]) {
    rgba[0] = static_cast<float>((colour & 0xFF) / 255.0);
    rgba[1] = static_cast<float>(((colour >> 8) & 0xFF) / 255.0);
    rgba[2] = static_cast<float>(((colour >> 16) & 0xFF) / 255.0);
    rgba[3] = 1.0f;
}

std::string LightPositionText(double value) { return FormatGeneral(value, 1); }

std::string UpDownPositionText(int position) { return FormatGeneral(position * 0.1, 1); }

bool UpDownPositionFor(const std::string& text, int& position) {
    double v = 0.0;
    if (!ParseDouble(text, v)) return false;
    const double scaled = std::trunc(v * 10.0);
    if (!(scaled >= -2147483648.0 && scaled <= 2147483647.0)) return false;
    position = static_cast<int>(scaled);
    return true;
}

}  // namespace zt
