// The colour bar legend of a block model.
#include "blockmodel/ColourBar.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "blockmodel/BlockMem.h"
#include "platform/NumberText.h"

namespace zt {

// Formats numbers as fixed-point text and lays out and draws the legend, a vertical strip with one
// quad per class and value labels on both sides. ColourBarLayout does the geometry without
// drawing, and both draw methods call it afresh, so bar and labels agree as long as they get the
// same width and height. The number formatting also writes the widths and origin of the UBC mesh,
// so a change to its rounding changes those files too.
std::string FixedPrecisionText(double value, int precision, int digits) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    // The value rounded to precision significant digits: d.ddddde+x.
    const std::string rounded = FormatC("%.*e", precision - 1, value);
    const bool negative = rounded[0] == '-';
    std::string mantissa;
    const char* p = rounded.c_str() + (negative ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mantissa += *p;
    // The loop stopped at the 'e', so the signed exponent follows: "e+03" gives 3.
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    int intDigits = value == 0.0 ? 1 : exponent + 1;
    // Too many integer digits for the precision: 12345678 at precision 7 becomes 1.234568E+07.
    if (intDigits > precision) return FormatC("%.*E", precision - 1, value);

    // All digits with the point after intDigits of them.
    std::string all = mantissa;
    // Leading zeros make room for the point: 0.05 has exponent -2, so two zeros go in front and
    // one digit stays before the point.
    if (intDigits <= 0) {
        all.insert(0, static_cast<size_t>(1 - intDigits), '0');
        intDigits = 1;
    }
    const size_t keep = static_cast<size_t>(intDigits + digits);
    if (all.size() > keep) {
        // A second rounding, on digits already rounded to the precision.
        const bool up = all[keep] >= '5';
        all.resize(keep);
        if (up) {
            // The carry runs left through the nines. 9.996 with 2 decimals is cut to 999, turns
            // into 000, then gains a leading 1 and an integer digit: 10.00.
            size_t i = keep;
            while (i > 0 && all[i - 1] == '9') all[--i] = '0';
            if (i == 0) {
                all.insert(0, 1, '1');
                ++intDigits;
            } else {
                ++all[i - 1];
            }
        }
    } else {
        all.append(keep - all.size(), '0');
    }
    std::string out;
    // A negative value that rounds to zero loses its sign: -0.001 with 2 decimals is 0.00.
    if (negative && all.find_first_not_of('0') != std::string::npos) out = "-";
    out.append(all, 0, static_cast<size_t>(intDigits));
    if (digits > 0) {
        out += '.';
        out.append(all, static_cast<size_t>(intDigits), std::string::npos);
    }
    return out;
}

// Zero and negative values take the four-decimal branch too: -250 gives -250.0000.
std::string ColourBarValueText(float value) { return FixedPrecisionText(value, 7, value > 0.1f ? 2 : 4); }

TColourBarLayout ColourBarLayout(const TCXBlockMem& model, int width, int height) {
    TColourBarLayout out;
    const int n = model.Header.NumClasses;
    // A model without its classes or their colours has no bar to show.
    if (!model.IsLoaded() || n <= 0 || model.ColourArray.size() < static_cast<size_t>(n)) return out;
    const float h = model.LegendHeight / static_cast<float>(n);
    // Centres the bar on half the height: height 600, legend 200 and 10 classes give quads 20
    // high, from 200 to 400.
    const float y0 = static_cast<float>(height / 2) - static_cast<float>(n) * (h / 2.0f);
    const float x0 = static_cast<float>(width - 100), x1 = static_cast<float>(width - 80);
    out.Quads.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out.Quads.push_back({x0, y0 + static_cast<float>(i) * h, x1, y0 + static_cast<float>(i + 1) * h,
                             model.ColourArray[static_cast<size_t>(i)]});

    auto label = [&out](float x, float y, int align, float value) {
        out.Labels.push_back({static_cast<int>(x), static_cast<int>(y), align, ColourBarValueText(value)});
    };
    label(static_cast<float>(width - 110), y0, -1, model.Header.DataMin);
    label(static_cast<float>(width - 110), y0 + static_cast<float>(n) * h, -1, model.Header.DataMax);
    // With one or two classes only the data limits are labelled.
    if (n < 3) return out;
    // The step is a fraction, never zero: the walk always ends.
    const double step = n < 7 ? (n - 2) / 3.0 : (n - 2) * 0.2;
    // For 12 classes the step is 2 and k takes 0, 2, 4, 6, 8, 10. The limit n - 1.99 rather than n
    // - 2 keeps the last bound when t is off by a rounding error.
    for (int j = 0;; ++j) {
        const double t = j * step;
        if (!(t < n - 1.99)) break;
        const int k = static_cast<int>(t + 0.5);
        if (k >= kMaxClassBounds) break;
        // Bound k sits on the line between quads k and k + 1, hence k + 1.
        label(static_cast<float>(width - 70), y0 + static_cast<float>(k + 1) * h, 1,
              model.Header.ClassBounds[k]);
    }
    return out;
}

void TCXBlockMem::DrawColourBar(int width, int height) {
    const TColourBarLayout layout = ColourBarLayout(*this, width, height);
    if (layout.Quads.empty()) return;
    glBegin(GL_QUADS);
    for (const TColourBarQuad& q : layout.Quads) {
        const TRgb c = RgbOf(q.colour);
        glColor3ub(c.r, c.g, c.b);
        glVertex2f(q.x0, q.y0);
        glVertex2f(q.x1, q.y0);
        glVertex2f(q.x1, q.y1);
        glVertex2f(q.x0, q.y1);
    }
    glEnd();
}

void TCXBlockMem::DrawColourBarLabels(int width, int height, int32_t colour, TOverlayFont* font) {
    const TColourBarLayout layout = ColourBarLayout(*this, width, height);
    if (layout.Labels.empty()) return;
    const TRgb c = RgbOf(colour);
    // The raster colour is taken when the raster position is set.
    glColor3ub(c.r, c.g, c.b);
    for (const TColourBarLabel& l : layout.Labels) {
        glRasterPos2i(l.x, l.y);
        // Without a font the raster positions are still set, but no text is printed.
        if (font) font->Printf(l.align, l.text);
    }
}

}  // namespace zt
