#pragma once
// The colour selection dialog as the program's forms use it. Qt shows the
// real one; tests install a handler that answers it.
#include <cstdint>
#include <functional>

class QWidget;

namespace zt {

struct TColourDialog {
    uint32_t Color = 0;     // in: preset colour; out: the chosen one (0x00BBGGRR)
    bool FullOpen = false;  // open with the custom colours part shown

    // Shows the dialog over parent; true when the user confirmed a colour.
    bool Execute(QWidget* parent);
};

// Answers every TColourDialog::Execute while installed (nullptr: the Qt dialog).
using ColourDialogHandler = std::function<bool(TColourDialog&)>;
void SetColourDialogHandler(ColourDialogHandler handler);

// Windows colour integer <-> QColor-free byte helpers.
inline constexpr uint32_t ColourFromRGB(int r, int g, int b) {
    return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 |
           static_cast<uint32_t>(b & 0xFF) << 16;
}

}  // namespace zt
