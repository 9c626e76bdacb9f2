#include "drillholes/ui/CollarSymbol.h"

#include <QPainter>
#include <QPen>
#include <QPoint>

namespace zt {

namespace {
QColor ToColor(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

void TSymbol::DrawSymbol(QPainter& canvas, uint32_t penColour, float size, uint32_t brushColour, int x, int y,
                         int16_t kind) const {
    // The sizes stay fractional; every computed coordinate is truncated to a
    // whole pixel.
    const double r = size / 2.0 + 0.5;
    const double F = size * 0.57735 + 0.5;
    const double H = (size / 2.0) * 0.57735 + 0.5;
    const double W = (size / 2.0) * 1.1547 + 0.5;
    const double E = (size / 2.0) * 0.7071135624381276 + 0.5;
    auto T = [](double v) { return static_cast<int>(v); };
    auto P = [&T](double px, double py) { return QPoint(T(px), T(py)); };
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToColor(penColour));
    pen.setWidth(0);
    canvas.setPen(pen);
    canvas.setBrush(ToColor(brushColour));
    // Shapes are given by their corners as the window's canvas takes them: the
    // right and bottom edges of a box lie outside it.
    auto box = [](int left, int top, int right, int bottom) {
        return QRect(left, top, right - left - 1, bottom - top - 1);
    };
    auto lines = [&](QPoint a, QPoint b, QPoint c, QPoint d) {
        QPen thick(ToColor(brushColour));
        thick.setWidth(static_cast<int>(size * 0.125));
        canvas.setPen(thick);
        canvas.drawLine(a, b);
        canvas.drawLine(c, d);
    };
    switch (kind) {
        case 1:
            canvas.drawEllipse(box(T(x - r), T(y - r), T(x + r + 1), T(y + r + 1)));
            break;
        case 2:
            canvas.drawRect(box(T(x - r + 1), T(y - r + 1), T(x + r + 1), T(y + r + 1)));
            break;
        case 3:
            lines(P(x - r, y), P(x + r + 1, y), P(x, y - r), P(x, y + r + 1));
            break;
        case 4:
            lines(P(x - E, y - E), P(x + E + 1, y + E + 1), P(x - E, y + E), P(x + E + 1, y - E - 1));
            break;
        case 5: {
            const QPoint p[] = {P(x - F, y + r), P(x + F, y + r), P(x, y - r)};
            canvas.drawPolygon(p, 3);
            break;
        }
        case 6: {
            const QPoint p[] = {P(x - F, y - r + 1), P(x + F, y - r + 1), P(x, y + r)};
            canvas.drawPolygon(p, 3);
            break;
        }
        case 7: {
            const QPoint p[] = {P(x - r, y), P(x, y + r + 1), P(x + r + 1, y), P(x, y - r)};
            canvas.drawPolygon(p, 4);
            break;
        }
        case 8: {
            const QPoint p[] = {P(x - H, y + r),     P(x + H, y + r),     P(x + W, y),
                                P(x + H, y - r + 1), P(x - H, y - r + 1), P(x - W, y)};
            canvas.drawPolygon(p, 6);
            break;
        }
        default:
            break;
    }
    canvas.restore();
}

}  // namespace zt
