#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/MdiArrange.h"

namespace zt {
namespace {

// Tiles cover the area exactly: no overlap, no gap.
void ExpectExactCover(const std::vector<QRect>& rects, const QRect& area) {
    long long sum = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(area.contains(rects[i])) << i;
        EXPECT_FALSE(rects[i].isEmpty()) << i;
        sum += static_cast<long long>(rects[i].width()) * rects[i].height();
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j])) << i << "," << j;
    }
    EXPECT_EQ(sum, static_cast<long long>(area.width()) * area.height());
}

TEST(MdiArrange, FewWindowsFormOneRowOrColumn) {
    const QRect area(0, 0, 900, 600);
    std::vector<QRect> h = TileRects(3, area, TTileMode::Horizontal);
    ASSERT_EQ(h.size(), 3u);
    for (const QRect& r : h) {
        EXPECT_EQ(r.width(), 900);  // each as wide as the area, stacked
        EXPECT_EQ(r.height(), 200);
    }
    EXPECT_LT(h[0].top(), h[1].top());
    std::vector<QRect> v = TileRects(2, area, TTileMode::Vertical);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], QRect(0, 0, 450, 600));
    EXPECT_EQ(v[1], QRect(450, 0, 450, 600));
    EXPECT_EQ(TileRects(1, area, TTileMode::Vertical), std::vector<QRect>{area});
}

TEST(MdiArrange, ManyWindowsFormAGridThatCoversTheArea) {
    const QRect area(10, 20, 1001, 703);  // odd sizes: rounding must not leave gaps
    for (TTileMode mode : {TTileMode::Horizontal, TTileMode::Vertical}) {
        for (int n = 1; n <= 12; ++n) {
            SCOPED_TRACE(n);
            std::vector<QRect> rects = TileRects(n, area, mode);
            ASSERT_EQ(static_cast<int>(rects.size()), n);
            ExpectExactCover(rects, area);
        }
    }
    // Five in columns: two columns, the last holding three windows.
    std::vector<QRect> v = TileRects(5, QRect(0, 0, 800, 600), TTileMode::Vertical);
    EXPECT_EQ(v[0].width(), 400);
    EXPECT_EQ(v[0].height(), 300);
    EXPECT_EQ(v[4].height(), 200);
    EXPECT_EQ(v[4].left(), 400);
    EXPECT_TRUE(TileRects(0, area, TTileMode::Vertical).empty());
    EXPECT_TRUE(TileRects(3, QRect(), TTileMode::Vertical).empty());
}

TEST(MdiArrange, CascadedWindowsKeepMostOfTheAreaEachATitleBarOn) {
    const QRect area(0, 0, 800, 600);
    EXPECT_EQ(CascadeRects(1, area, 24), std::vector<QRect>{area});
    // Two: one title bar apart, the last ending at the far corner.
    std::vector<QRect> two = CascadeRects(2, area, 24);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], QRect(0, 0, 776, 576));
    EXPECT_EQ(two[1], QRect(24, 24, 776, 576));
    EXPECT_TRUE(CascadeRects(0, area, 24).empty());
    EXPECT_TRUE(CascadeRects(2, QRect(), 24).empty());

    // Many, in an area not at the origin: never below half the area, a new run
    // from the top left once a run would go smaller.
    const QRect off(10, 30, 801, 603);
    const int step = 24;
    std::vector<QRect> many = CascadeRects(30, off, step);
    ASSERT_EQ(many.size(), 30u);
    const int run = (603 / 2) / step + 1;  // steps while the windows keep half of 801 x 603
    for (size_t i = 0; i < many.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(off.contains(many[i]));
        EXPECT_GE(many[i].width(), off.width() / 2);
        EXPECT_GE(many[i].height(), off.height() / 2);
        EXPECT_EQ(many[i].size(), many[0].size());
        const int k = static_cast<int>(i) % run;
        EXPECT_EQ(many[i].topLeft(), off.topLeft() + QPoint(k * step, k * step));
    }
    EXPECT_EQ(many[run - 1].bottomRight(), off.bottomRight());
    // A step beyond half the area: every window fills it.
    for (const QRect& r : CascadeRects(3, QRect(0, 0, 100, 80), 50)) EXPECT_EQ(r, QRect(0, 0, 100, 80));
}

class MdiAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        area.resize(800, 600);
        for (int i = 0; i < 4; ++i) {
            QMdiSubWindow* w = area.addSubWindow(new QLabel(QString("child %1").arg(i)));
            w->setGeometry(30 * i, 20 * i, 300, 200);
            windows.push_back(w);
        }
        area.show();
        QApplication::processEvents();
    }
    QMdiArea area;
    std::vector<QMdiSubWindow*> windows;
};

TEST_F(MdiAreaTest, TilingLeavesTheIconRowFree) {
    windows[3]->showMinimized();
    QApplication::processEvents();
    ArrangeIcons(&area);
    const QRect view = area.viewport()->rect();
    EXPECT_EQ(windows[3]->geometry().bottom(), view.bottom());
    EXPECT_EQ(windows[3]->x(), 0);

    TileSubWindows(&area, TTileMode::Horizontal);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(windows[i]->width(), view.width()) << i;
        EXPECT_LT(windows[i]->geometry().bottom(), windows[3]->y()) << i;  // above the icon
    }
    EXPECT_LT(windows[0]->y(), windows[1]->y());
    EXPECT_TRUE(windows[3]->isMinimized());

    TileSubWindows(&area, TTileMode::Vertical);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(windows[i]->y(), 0) << i;
    EXPECT_LT(windows[0]->x(), windows[1]->x());
    EXPECT_LT(windows[1]->x(), windows[2]->x());
}

TEST_F(MdiAreaTest, CascadeLeavesEveryWindowUsableAndTheActiveOneOnTop) {
    windows[3]->showMinimized();
    windows[0]->showMaximized();
    area.setActiveSubWindow(windows[1]);
    QApplication::processEvents();
    CascadeSubWindows(&area);
    QApplication::processEvents();
    const QRect view = area.viewport()->rect();
    EXPECT_TRUE(windows[3]->isMinimized());
    // Creation order, the active window last: 0, 2, 1.
    const QMdiSubWindow* order[] = {windows[0], windows[2], windows[1]};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(order[i]->isMaximized());
        EXPECT_GE(order[i]->width(), view.width() / 2);
        EXPECT_GE(order[i]->height(), (windows[3]->y() - view.top()) / 2);
        EXPECT_LT(order[i]->geometry().bottom(), windows[3]->y());  // above the icon
        if (i > 0) {
            // One title bar further on: the one before shows its title bar above it.
            const int step = order[i]->y() - order[i - 1]->y();
            EXPECT_GT(step, 10);
            EXPECT_EQ(order[i]->x() - order[i - 1]->x(), step);
            EXPECT_EQ(order[i]->size(), order[i - 1]->size());
        }
    }
    EXPECT_EQ(windows[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(area.activeSubWindow(), windows[1]);
    // The active one stands on top of the others.
    const QObjectList& stack = area.viewport()->children();
    EXPECT_GT(stack.indexOf(windows[1]), stack.indexOf(windows[2]));
    EXPECT_GT(stack.indexOf(windows[2]), stack.indexOf(windows[0]));
}

TEST_F(MdiAreaTest, ArrangeIconsLinesThemUpAlongTheBottom) {
    for (QMdiSubWindow* w : windows) w->showMinimized();
    QApplication::processEvents();
    // Scatter the icons, as a user dragging them would.
    for (size_t i = 0; i < windows.size(); ++i)
        windows[i]->move(100 + 50 * static_cast<int>(i), 37 * static_cast<int>(i));
    ArrangeIcons(&area);
    const QRect view = area.viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* w : windows) {
        EXPECT_EQ(w->x(), x);
        EXPECT_EQ(w->geometry().bottom(), view.bottom());
        x += w->width();
    }
}

TEST_F(MdiAreaTest, IconsWrapIntoRowsAboveWhenTheAreaIsNarrow) {
    area.resize(260, 400);
    QApplication::processEvents();
    for (QMdiSubWindow* w : windows) w->showMinimized();
    QApplication::processEvents();
    ArrangeIcons(&area);
    const int perRow = std::max(1, area.viewport()->width() / windows[0]->width());
    ASSERT_LT(perRow, 4);
    EXPECT_EQ(windows[0]->y(), windows[perRow - 1]->y());
    EXPECT_LT(windows[perRow]->y(), windows[0]->y());  // the next row stands above
    EXPECT_EQ(windows[perRow]->x(), 0);
    for (QMdiSubWindow* w : windows) EXPECT_TRUE(area.viewport()->rect().contains(w->geometry())) << w->x();
}

}  // namespace
}  // namespace zt
