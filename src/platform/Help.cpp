/*
 * Holds the help file's path and the installed handler; both ways of opening help end in
 * ShowHelpContext, which checks path, file and handler before calling, with context 0 for the
 * contents.
 */
#include "platform/Help.h"

#include "platform/FileHandle.h"

namespace zt {

namespace {
std::string& File() {
    static std::string f;
    return f;
}
HelpHandler& Handler() {
    static HelpHandler h;
    return h;
}
}  // namespace

void SetHelpFile(const std::string& path) { File() = path; }
const std::string& HelpFile() { return File(); }
void SetHelpHandler(HelpHandler handler) { Handler() = std::move(handler); }

bool ShowHelpContents() { return ShowHelpContext(0); }

bool ShowHelpContext(int context) {
    if (File().empty() || !FileExists(File()) || !Handler()) return false;
    return Handler()(File(), context);
}

}  // namespace zt
