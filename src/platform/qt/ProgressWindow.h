#pragma once
#include <QProgressBar>
#include <QWidget>

#include "platform/Progress.h"

namespace zt {

// The progress window: a tool window with one bar filling its 305 x 18 client area,
// wider when its caption needs more room in the title bar. Shown without a place
// set by SetTopLeft, it is centred on its owner's client area.
class ProgressWindow : public TProgressForm {
public:
    static constexpr int kWidth = 305;
    static constexpr int kHeight = 18;

    explicit ProgressWindow(QWidget* owner);
    ~ProgressWindow() override;
    void Show() override;
    void Hide() override;
    void SetCaption(const std::string& caption) override;
    std::string Caption() const override;
    void SetPosition(int position) override;
    int Position() const override;
    void SetStep(int step) override { step_ = step; }
    void StepIt() override;
    void Repaint() override;
    int Width() const override;
    int Height() const override;
    void SetTopLeft(int top, int left) override;

    QWidget* Window() const { return window_; }
    QProgressBar* Bar() const { return bar_; }

private:
    void Centre();
    void PaintBar();

    QWidget* window_;
    QProgressBar* bar_;
    int step_ = 10;
    bool placed_ = false;  // by SetTopLeft: Show leaves it where it was put
};

}  // namespace zt
