#pragma once
// Open and save file dialogs with the properties the commands set. Filters are
// in the "Name|*.ext|Name2|*.a;*.b" form; FilterIndex counts from 1.
#include <functional>
#include <string>
#include <vector>

namespace zt {

struct TFileDialog {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string Title;
    std::string Filter;
    int FilterIndex = 1;
    std::string FileName;      // in: proposed name; out: the (first) chosen file
    std::string InitialDir;
    std::string DefaultExt;    // without the dot, appended when the chosen name has none
    bool AllowMultiSelect = false;
    bool OverwritePrompt = true;
    std::vector<std::string> Files;  // out: every chosen file

    // Shows the dialog; true when the user chose a file.
    bool Execute();
};

// Hook that shows the dialog (Qt half) or answers it (tests). Returns false for Cancel.
using FileDialogHandler = std::function<bool(TFileDialog&)>;
void SetFileDialogHandler(FileDialogHandler handler);

// "Name|*.ext" → Qt's "Name (*.ext);;..." form.
std::string FilterToQt(const std::string& filter);
// Applies DefaultExt to a name without an extension.
std::string ApplyDefaultExt(const std::string& name, const std::string& defaultExt);

}  // namespace zt
