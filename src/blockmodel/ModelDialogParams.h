#pragma once
// What the block model commands put into the model parameter dialogs and read
// back after OK: the controls' texts, index and colour, as plain records. The
// commands convert and check them; the dialogs only show them.
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// Contour level and colour: ContourValueEdit, ContourColourPanel.
struct TContourParams {
    std::string ValueText;
    uint32_t Colour = 0;  // 0x00BBGGRR
};

// Internal colour scheme: the item index of ColourTypeCB (the TColourScheme
// value, -1 for none). The print command reuses the form with its own caption,
// label and items; empty fields leave the form's own.
struct TColourTypeParams {
    int ItemIndex = -1;
    std::string Caption;
    std::string LabelText;
    std::vector<std::string> Items;
};

// Clip range: the two edits and the two read-only data values beside them.
struct TClipValueParams {
    std::string MinimumText;
    std::string MaximumText;
    std::string DataMinimumText;
    std::string DataMaximumText;
};

// Blocks trimmed from each side: the six edits' texts.
struct TTrimParams {
    std::string West, East, South, North, Bottom, Top;
};

}  // namespace zt
