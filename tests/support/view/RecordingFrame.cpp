#include "support/view/RecordingFrame.h"

namespace zt::test {

RecordingFrame::RecordingFrame() { SetViewFrame(this); }

RecordingFrame::~RecordingFrame() { SetViewFrame(nullptr); }

void RecordingFrame::SetStatusText(int panel, const std::string& text) { panels[panel] = text; }

std::string RecordingFrame::StatusText(int panel) const {
    auto it = panels.find(panel);
    return it == panels.end() ? std::string() : it->second;
}

void RecordingFrame::ShowDrawingToolBar(bool on) { toolBarShown = on; }

void RecordingFrame::SetToolButtonDown(std::string_view name, bool down) {
    buttons[std::string(name)] = down;
}

void RecordingFrame::SetMenuItemChecked(std::string_view name, bool on) { checks[std::string(name)] = on; }

std::string RecordingFrame::GetLastDirectory() const { return last; }

void RecordingFrame::SetLastDirectory(const std::string& folder) {
    last = folder;
    ++changes;
}

}  // namespace zt::test
