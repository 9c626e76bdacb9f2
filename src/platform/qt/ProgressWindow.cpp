#include "platform/qt/ProgressWindow.h"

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

void ProgressWindow::Show() { window_->show(); }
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
void ProgressWindow::SetPosition(int position) { bar_->setValue(std::clamp(position, 0, 100)); }
int ProgressWindow::Position() const { return bar_->value(); }
void ProgressWindow::StepIt() { bar_->setValue(std::min(100, bar_->value() + step_)); }
void ProgressWindow::Repaint() { window_->repaint(); }
int ProgressWindow::Width() const { return window_->width(); }
int ProgressWindow::Height() const { return window_->height(); }
void ProgressWindow::SetTopLeft(int top, int left) { window_->move(left, top); }

}  // namespace zt
