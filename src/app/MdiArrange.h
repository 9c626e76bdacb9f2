#pragma once
// Window arrangements of the MDI area beyond Qt's cascade and grid tiling:
// tiling in rows or in columns, and lining up the icons of minimised windows.
#include <QRect>
#include <vector>

class QMdiArea;

namespace zt {

enum class TTileMode {
    Horizontal,  // windows one above the other, each as wide as the area
    Vertical,    // windows side by side, each as tall as the area
};

// Rectangles of count tiled windows in area, in window order. Up to three windows
// form one row (horizontal) or one column (vertical); more form a grid of
// floor(sqrt(count)) columns (horizontal: rows), the last ones holding one window more.
std::vector<QRect> TileRects(int count, const QRect& area, TTileMode mode);

// Tiles the windows that are not minimised, above the row of icons when there are any.
void TileSubWindows(QMdiArea* area, TTileMode mode);
// Lines up the minimised windows along the bottom edge, left to right, in rows upward.
void ArrangeIcons(QMdiArea* area);

}  // namespace zt
