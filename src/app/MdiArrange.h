#pragma once
// Window arrangements of the MDI area: a cascade of windows of a usable size,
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

// Rectangles of count cascaded windows in area, in window order: each one step
// (a title bar) right of and below the one before, all of one size, the area less
// the steps of the run, so the last one ends at the area's far corner. Windows are
// never smaller than half the area: beyond that many, a new run starts at the top left.
std::vector<QRect> CascadeRects(int count, const QRect& area, int step);

// Cascades the windows that are not minimised, above the row of icons when there
// are any; the active window comes last, on top, the others in creation order.
void CascadeSubWindows(QMdiArea* area);
// Tiles the windows that are not minimised, above the row of icons when there are any.
void TileSubWindows(QMdiArea* area, TTileMode mode);
// Lines up the minimised windows along the bottom edge, left to right, in rows upward.
void ArrangeIcons(QMdiArea* area);

}  // namespace zt
