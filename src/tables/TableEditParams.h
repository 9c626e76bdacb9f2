#pragma once
// What the table editor's small dialogs hold, as plain texts.
#include <string>

namespace zt {

// "Fill Column Down" / "Add Column Down".
struct TFillDownParams {
    bool AddDown = false;      // the Add Down form of the dialog
    std::string Value;         // FillDownEdit: the fill text or the start value
    std::string Increment;     // AddIncrEdit (Add Down only)
    bool Overwrite = true;     // OverwriteRG: "Yes" (item 0) or "No"
};

// The one-number prompt: "Enter Add Increment" or "Go To Line Number".
struct TAddIncrParams {
    std::string Caption = "Enter Add Increment";
    std::string Label = "Add Increment:";
    std::string Text;
};

}  // namespace zt
