#include "view/core/PrintLayout.h"

#include <algorithm>
#include <cmath>

namespace zt {

TPrintImageSize FitPrintImage(int pageWidth, int pageHeight, int windowWidth, int windowHeight) {
    const int w = std::max(1, pageWidth - 2 * kPrintMargin);
    const int h = std::max(1, pageHeight - 2 * kPrintMargin);
    windowWidth = std::max(1, windowWidth);
    windowHeight = std::max(1, windowHeight);
    const float rx = static_cast<float>(w) / static_cast<float>(windowWidth);
    const float ry = static_cast<float>(h) / static_cast<float>(windowHeight);
    TPrintImageSize s;
    if (rx >= ry) {
        s.Width = static_cast<int>(static_cast<float>(windowWidth) * ry);
        s.Height = h;
    } else {
        s.Width = w;
        s.Height = static_cast<int>(static_cast<float>(windowHeight) * rx);
    }
    s.Width = std::max(1, s.Width);
    s.Height = std::max(1, s.Height);
    return s;
}

int MinimumPrintDivisor(int imageWidth, int imageHeight, int maxViewportWidth, int maxViewportHeight) {
    maxViewportWidth = std::max(1, maxViewportWidth);
    maxViewportHeight = std::max(1, maxViewportHeight);
    if (imageHeight <= maxViewportHeight && imageWidth <= maxViewportWidth) return 1;
    const float a = static_cast<float>(imageWidth) / static_cast<float>(maxViewportWidth);
    const float b = static_cast<float>(imageHeight) / static_cast<float>(maxViewportHeight);
    return std::max(1, static_cast<int>(std::ceil(std::max(a, b))));
}

int TPrintResolutionChoice::DivisorOf(int index) const {
    if (Divisors.empty()) return 1;
    if (index < 0 || index >= static_cast<int>(Divisors.size())) index = 0;
    return Divisors[static_cast<size_t>(index)];
}

TPrintResolutionChoice PrintResolutionChoices(int dpi, int minimumDivisor) {
    TPrintResolutionChoice c;
    const int m = std::max(1, minimumDivisor);
    for (int k = m; k <= std::max(m, kPrintMaxOfferedDivisor); ++k) {
        c.Divisors.push_back(k);
        c.Items.push_back(std::to_string(dpi / k));
    }
    c.Selected = c.Divisors.size() > 1 ? 1 : 0;
    return c;
}

TPrintTiles PrintTileGrid(int imageWidth, int imageHeight, int divisor) {
    divisor = std::max(1, divisor);
    TPrintTiles t;
    t.Width = std::max(1, imageWidth / divisor);
    t.Height = std::max(1, imageHeight / divisor);
    t.Columns = (t.Width + kPrintTileSize - 1) / kPrintTileSize;
    t.Rows = (t.Height + kPrintTileSize - 1) / kPrintTileSize;
    t.ProgressStep = 100 / t.Columns / t.Rows;
    return t;
}

TPagePoint PrintTileOrigin(int column, int row, int divisor, int reducedHeight) {
    TPagePoint p;
    p.X = kPrintTileSize * column * divisor + kPrintMargin;
    p.Y = divisor * (reducedHeight - kPrintTileSize * (row + 1)) + kPrintMargin;
    return p;
}

TViewParams PrintPageParams(const TViewParams& view, int imageWidth, int windowWidth,
                            double screenPixelsPerMillimetreX, double printerPixelsPerMillimetreX,
                            double printerPixelsPerMillimetreY) {
    TViewParams p = view;
    const double g = static_cast<double>(imageWidth) * screenPixelsPerMillimetreX * view.BaseScale * view.Zoom /
                     (static_cast<double>(std::max(1, windowWidth)) * printerPixelsPerMillimetreX);
    p.BaseScale = g;
    p.Zoom = 1.0;
    p.PixelsPerUnitX = g * 1000.0 * printerPixelsPerMillimetreX;
    p.PixelsPerUnitY = g * 1000.0 * printerPixelsPerMillimetreY;
    return p;
}

TViewParams PrintTileParams(const TViewParams& page, int divisor) {
    TViewParams p = page;
    const double d = static_cast<double>(std::max(1, divisor));
    p.PixelsPerUnitX /= d;
    p.PixelsPerUnitY /= d;
    return p;
}

int SaveBitmapWidth(int windowWidth) {
    if (windowWidth < 4) return std::max(1, windowWidth);
    return windowWidth & ~3;
}

}  // namespace zt
