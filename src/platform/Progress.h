#pragma once
// The modeless progress window ("Progress Indicator", one bar 0..100) as the
// core sees it. The Qt half provides the window; tests use RecordingProgress.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Cursor.h"

namespace zt {

class TProgressForm {
public:
    virtual ~TProgressForm() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetPosition(int position) = 0;  // Min = 0, Max = 100
    virtual int Position() const = 0;
    virtual void SetStep(int step) = 0;
    virtual void StepIt() = 0;                   // Position += step, clamped at 100
    virtual void Repaint() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetTopLeft(int top, int left) = 0;
};

// Owner of a progress window: an opaque pointer to the calling window (a QWidget*
// in the Qt half); nullptr for none.
using ProgressOwner = void*;
using ProgressFactory = std::function<std::unique_ptr<TProgressForm>(ProgressOwner)>;
void SetProgressFactory(ProgressFactory factory);
// A new progress window (the recording one when no factory is installed).
std::unique_ptr<TProgressForm> CreateProgressForm(ProgressOwner owner = nullptr);

// Interval of the long-operation protocol: whole part of max(1, 0.04 * count).
int ProgressInterval(long long itemCount);

// One run of the long-operation protocol over phases of items. Sets the
// hourglass, makes the window (step 4), and on destruction hides it and
// restores the cursor, on every path out.
//   ProgressRun run(owner);
//   run.Phase("Loading Data For Surface", n);
//   for (i...) { run.Item(i); ... }
class ProgressRun {
public:
    explicit ProgressRun(ProgressOwner owner = nullptr, TProgressForm* existing = nullptr);
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;
    // Centres the window: top = (clientH - h)/2 + mainTop + callerTop, likewise left.
    void Centre(int clientWidth, int clientHeight, int mainLeft, int mainTop, int callerLeft, int callerTop);
    // resetBar false: the bar goes on from where the last phase left it.
    void Phase(const std::string& caption, long long itemCount, bool resetBar = true);
    void Item(long long index) {
        if (index % interval_ == 0) Step();
    }
    TProgressForm* Form() const { return form_; }

private:
    void Step();
    std::unique_ptr<TProgressForm> owned_;
    TProgressForm* form_ = nullptr;
    long long interval_ = 1;
    std::optional<WaitCursor> cursor_;
};

// Test double: records phases (captions) and every StepIt.
class RecordingProgress : public TProgressForm {
public:
    void Show() override { visible = true; ++shows; }
    void Hide() override { visible = false; }
    void SetCaption(const std::string& c) override { caption = c; captions.push_back(c); }
    std::string Caption() const override { return caption; }
    void SetPosition(int p) override { position = p; }
    int Position() const override { return position; }
    void SetStep(int s) override { step = s; }
    void StepIt() override;
    void Repaint() override {}
    int Width() const override { return 305; }
    int Height() const override { return 18; }
    void SetTopLeft(int t, int l) override { top = t; left = l; }

    std::string caption = "Progress Indicator";
    std::vector<std::string> captions;
    int position = 0, step = 10, steps = 0, shows = 0, top = 0, left = 0;
    bool visible = false;
};

}  // namespace zt
