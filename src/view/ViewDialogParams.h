#pragma once
// What the view's commands put into the small view dialogs and read back after
// OK: the edit texts, and the caption and labels of a relabelled form. The
// commands parse the texts; the dialogs only show them. An empty caption or
// label leaves the form's own.
#include <string>

namespace zt {

// Three values: centre point, axis scales.
struct TCentrePointParams {
    std::string Caption;
    std::string LabelX, LabelY, LabelZ;
    std::string XText, YText, ZText;
    bool ShowReset = false;
};

// One value: slice width, section move distance, grid spacing, ...
struct TSliceWidthParams {
    std::string Caption;
    std::string LabelText;
    std::string ValueText;
};

// Viewing direction.
struct TViewDirParams {
    std::string BearingText, DipText, TiltText;
};

}  // namespace zt
