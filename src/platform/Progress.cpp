#include "platform/Progress.h"

#include <algorithm>

#include "platform/Cursor.h"

namespace zt {

namespace {
ProgressFactory& Factory() {
    static ProgressFactory f;
    return f;
}
}  // namespace

void SetProgressFactory(ProgressFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<TProgressForm> CreateProgressForm(ProgressOwner owner) {
    if (Factory()) return Factory()(owner);
    return std::make_unique<RecordingProgress>();
}

int ProgressInterval(long long itemCount) {
    double v = std::max(1.0, 0.04 * static_cast<double>(itemCount));
    if (v > 2147483647.0) v = 2147483647.0;
    return static_cast<int>(v);
}

void RecordingProgress::StepIt() {
    ++steps;
    position = std::min(100, position + step);
}

ProgressRun::ProgressRun(ProgressOwner owner, TProgressForm* existing) {
    cursor_.emplace();
    if (existing) {
        form_ = existing;
    } else {
        owned_ = CreateProgressForm(owner);
        form_ = owned_.get();
    }
    form_->SetStep(4);
}

ProgressRun::~ProgressRun() {
    form_->Hide();
    cursor_.reset();
}

void ProgressRun::Centre(int clientWidth, int clientHeight, int mainLeft, int mainTop, int callerLeft,
                         int callerTop) {
    int top = (clientHeight - form_->Height()) / 2 + mainTop + callerTop;
    int left = (clientWidth - form_->Width()) / 2 + mainLeft + callerLeft;
    form_->SetTopLeft(top, left);
}

void ProgressRun::Phase(const std::string& caption, long long itemCount, bool resetBar) {
    form_->Show();
    if (resetBar) form_->SetPosition(0);
    form_->SetCaption(caption);
    interval_ = ProgressInterval(itemCount);
    form_->StepIt();
    form_->Repaint();
}

void ProgressRun::Step() {
    form_->StepIt();
    ProcessMessages();
}

}  // namespace zt
