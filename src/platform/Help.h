#pragma once
#include <functional>
#include <string>

namespace zt {

// The help file of the program (set at start) and the two ways it is opened.
void SetHelpFile(const std::string& path);
const std::string& HelpFile();
// Opens the help file at its contents; false when there is none to open.
bool ShowHelpContents();
// Opens the help file at a dialog's context number.
bool ShowHelpContext(int context);

using HelpHandler = std::function<bool(const std::string& file, int context)>;
void SetHelpHandler(HelpHandler handler);

}  // namespace zt
