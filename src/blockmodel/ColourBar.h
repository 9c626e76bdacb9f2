#pragma once
// The colour bar of a block model: its class colours as a vertical bar near
// the right edge of the view, with the data minimum at its foot, the maximum
// at its head and some class bounds beside it, in window coordinates (one
// unit per pixel, origin at the bottom left).
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class TCXBlockMem;

// The view's overlay font as the colour bar needs it: prints text at the
// current raster position, aligned by align (< 0 the text ends there, 0
// centred, > 0 it starts there) and centred vertically on it.
class TOverlayFont {
public:
    virtual ~TOverlayFont() = default;
    virtual void Printf(int align, const std::string& text) = 0;
};

struct TColourBarQuad {
    float x0, y0, x1, y1;
    int32_t colour;  // 0x00BBGGRR
};

struct TColourBarLabel {
    int x, y;  // raster position
    int align;
    std::string text;
};

// The bar's quads, bottom to top, and its labels in drawing order: the
// minimum, the maximum, then the inner class bounds. Empty for a model that
// did not load, has no classes or fewer colours than classes.
struct TColourBarLayout {
    std::vector<TColourBarQuad> Quads;
    std::vector<TColourBarLabel> Labels;
};
TColourBarLayout ColourBarLayout(const TCXBlockMem& model, int width, int height);

// A label's text: fixed notation, seven significant digits, two decimals
// above 0.1 and four otherwise.
std::string ColourBarValueText(float value);

// Fixed notation of value rounded first to precision significant digits, then
// to digits decimals, halves away from zero; scientific when the integer part
// would need more than precision digits.
std::string FixedPrecisionText(double value, int precision, int digits);

}  // namespace zt
