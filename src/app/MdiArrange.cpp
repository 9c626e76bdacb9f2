#include "app/MdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

bool IsIcon(const QMdiSubWindow* w) { return w->isMinimized(); }

QList<QMdiSubWindow*> Windows(QMdiArea* area) {
    QList<QMdiSubWindow*> list;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder))
        if (!w->isHidden()) list.push_back(w);
    return list;
}

// Splits length into parts pieces that add up exactly.
int Edge(int start, int length, int parts, int i) {
    return start + static_cast<int>((long long)length * i / parts);
}

}  // namespace

std::vector<QRect> TileRects(int count, const QRect& area, TTileMode mode) {
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty()) return rects;
    const bool vertical = mode == TTileMode::Vertical;
    // Lines are columns for vertical tiling, rows for horizontal; with up to three
    // windows each window is one line.
    const int lines =
        count <= 3 ? count : static_cast<int>(std::floor(std::sqrt(static_cast<double>(count))));
    int base = count / lines, extra = count % lines;
    for (int line = 0; line < lines; ++line) {
        int inLine = base + (line >= lines - extra ? 1 : 0);
        for (int j = 0; j < inLine; ++j) {
            if (vertical)
                rects.emplace_back(QPoint(Edge(area.left(), area.width(), lines, line),
                                          Edge(area.top(), area.height(), inLine, j)),
                                   QPoint(Edge(area.left(), area.width(), lines, line + 1) - 1,
                                          Edge(area.top(), area.height(), inLine, j + 1) - 1));
            else
                rects.emplace_back(QPoint(Edge(area.left(), area.width(), inLine, j),
                                          Edge(area.top(), area.height(), lines, line)),
                                   QPoint(Edge(area.left(), area.width(), inLine, j + 1) - 1,
                                          Edge(area.top(), area.height(), lines, line + 1) - 1));
        }
    }
    return rects;
}

void ArrangeIcons(QMdiArea* area) {
    const QRect r = area->viewport()->rect();
    int x = r.left(), y = r.bottom() + 1, rowHeight = 0;
    for (QMdiSubWindow* w : Windows(area)) {
        if (!IsIcon(w)) continue;
        QSize s = w->size();
        if (x > r.left() && x + s.width() > r.right() + 1) {  // next row, above
            x = r.left();
            y -= rowHeight;
            rowHeight = 0;
        }
        if (rowHeight == 0) rowHeight = s.height();
        rowHeight = std::max(rowHeight, s.height());
        w->move(x, y - s.height());
        x += s.width();
    }
}

std::vector<QRect> CascadeRects(int count, const QRect& area, int step) {
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty()) return rects;
    step = std::max(step, 1);
    // Steps a run may take before its windows would be less than half the area.
    const int maxSteps = std::max(0, std::min(area.width() / 2, area.height() / 2) / step);
    const int run = std::min(count, maxSteps + 1);
    const QSize size(area.width() - (run - 1) * step, area.height() - (run - 1) * step);
    for (int i = 0; i < count; ++i) {
        const int k = i % run;
        rects.emplace_back(area.topLeft() + QPoint(k * step, k * step), size);
    }
    return rects;
}

namespace {

// The windows that are not minimised, after lining up the icons; space is the
// area above the icons' row.
QList<QMdiSubWindow*> OpenWindows(QMdiArea* area, QRect& space) {
    QList<QMdiSubWindow*> open;
    int iconTop = area->viewport()->rect().bottom() + 1;
    ArrangeIcons(area);
    for (QMdiSubWindow* w : Windows(area)) {
        if (IsIcon(w))
            iconTop = std::min(iconTop, w->y());
        else
            open.push_back(w);
    }
    space = area->viewport()->rect();
    space.setBottom(iconTop - 1);
    return open;
}

// The offset of one cascaded window from the next: its title bar and frame.
int TitleBarStep(QMdiSubWindow* w) {
    QStyleOptionTitleBar option;
    option.initFrom(w);
    const int bar = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, w);
    const int frame = w->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, w);
    return std::max(bar + frame, 1);
}

}  // namespace

void CascadeSubWindows(QMdiArea* area) {
    QRect space;
    QList<QMdiSubWindow*> open = OpenWindows(area, space);
    if (open.isEmpty()) return;
    QMdiSubWindow* active = area->activeSubWindow();
    if (active && open.removeOne(active)) open.push_back(active);
    std::vector<QRect> rects = CascadeRects(static_cast<int>(open.size()), space, TitleBarStep(open.front()));
    for (size_t i = 0; i < rects.size(); ++i) {
        QMdiSubWindow* w = open[static_cast<qsizetype>(i)];
        if (w->isMaximized()) w->showNormal();
        w->setGeometry(rects[i]);
        w->raise();
    }
    if (active && !IsIcon(active)) area->setActiveSubWindow(active);
}

void TileSubWindows(QMdiArea* area, TTileMode mode) {
    QRect space;
    QList<QMdiSubWindow*> tiled = OpenWindows(area, space);
    std::vector<QRect> rects = TileRects(static_cast<int>(tiled.size()), space, mode);
    for (size_t i = 0; i < rects.size(); ++i) {
        QMdiSubWindow* w = tiled[static_cast<qsizetype>(i)];
        if (w->isMaximized()) w->showNormal();
        w->setGeometry(rects[i]);
    }
}

}  // namespace zt
