#include "platform/qt/ProgressWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/FitToTexts.h"

namespace zt {

ProgressWindow::ProgressWindow(QWidget* owner)
    : window_(new QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)),
      bar_(new QProgressBar(window_)) {
    window_->setObjectName("ProgressForm");
    window_->setWindowTitle("Progress Indicator");
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    bar_->setObjectName("CXProgressBar");
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    window_->setFixedSize(kWidth, kHeight);
}

ProgressWindow::~ProgressWindow() { delete window_; }

void ProgressWindow::Show() {
    // Unless its caller placed it, the window is centred on the window it
    // belongs to (else on the screen), its title bar on the screen.
    if (!placed_) Centre();
    window_->show();
    window_->repaint();
}

void ProgressWindow::Centre() {
    // The caller's client area on the screen: a dialog's, or the view's inside the frame.
    const QWidget* owner = window_->parentWidget();
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    QRect area;
    if (owner && owner->isVisible()) area = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    if (area.isEmpty() && screen) area = screen->availableGeometry();
    if (area.isEmpty()) return;
    QPoint topLeft(area.center().x() - window_->width() / 2, area.center().y() - window_->height() / 2);
    if (screen) {
        // The frame (title bar included) kept inside the screen's work area.
        const QRect work = screen->availableGeometry();
        const int titleHeight = std::max(0, window_->frameGeometry().height() - window_->height());
        topLeft.setX(
            std::clamp(topLeft.x(), work.left(), std::max(work.left(), work.right() - window_->width())));
        topLeft.setY(std::clamp(topLeft.y(), work.top() + titleHeight,
                                std::max(work.top() + titleHeight, work.bottom() - window_->height())));
    }
    window_->move(topLeft);
}
void ProgressWindow::Hide() { window_->hide(); }
void ProgressWindow::SetCaption(const std::string& caption) {
    window_->setWindowTitle(QString::fromStdString(caption));
    // 305 wide, or as wide as the title bar needs for the caption, about the same centre.
    const int width = std::max(kWidth, TitleBarWidth(window_->windowTitle()));
    if (width == window_->width()) return;
    window_->move(window_->x() - (width - window_->width()) / 2, window_->y());
    window_->setFixedSize(width, kHeight);
}
std::string ProgressWindow::Caption() const { return window_->windowTitle().toStdString(); }
void ProgressWindow::SetPosition(int position) {
    const int old = bar_->value();
    bar_->setValue(std::clamp(position, 0, 100));
    if (bar_->value() != old) PaintBar();
}
int ProgressWindow::Position() const { return bar_->value(); }
void ProgressWindow::StepIt() {
    const int old = bar_->value();
    bar_->setValue(std::min(100, old + step_));
    if (bar_->value() != old) PaintBar();
}

// The work that moves the bar runs on the user interface thread: the bar is
// painted at once rather than when that work gives the event loop a turn.
void ProgressWindow::PaintBar() {
    if (window_->isVisible()) bar_->repaint();
}
void ProgressWindow::Repaint() { window_->repaint(); }
int ProgressWindow::Width() const { return window_->width(); }
int ProgressWindow::Height() const { return window_->height(); }
void ProgressWindow::SetTopLeft(int top, int left) {
    placed_ = true;
    window_->move(left, top);
}

}  // namespace zt
