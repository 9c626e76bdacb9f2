#pragma once
// A frame window for the 3D view that records what the view shows in it: the
// status panels, tool buttons, menu check marks and the last directory. It is
// the installed frame while it lives.
#include <map>
#include <string>
#include <string_view>

#include "view/ViewFrame.h"

namespace zt::test {

class RecordingFrame : public TViewFrame {
public:
    RecordingFrame();
    ~RecordingFrame() override;
    RecordingFrame(const RecordingFrame&) = delete;
    RecordingFrame& operator=(const RecordingFrame&) = delete;

    void SetStatusText(int panel, const std::string& text) override;
    std::string StatusText(int panel) const override;
    void ShowDrawingToolBar(bool on) override;
    void SetToolButtonDown(std::string_view name, bool down) override;
    void SetMenuItemChecked(std::string_view name, bool on) override;
    std::string GetLastDirectory() const override;
    void SetLastDirectory(const std::string& folder) override;

    std::map<int, std::string> panels;
    std::map<std::string, bool> buttons;
    std::map<std::string, bool> checks;
    bool toolBarShown = false;
    std::string last;  // the last directory
    int changes = 0;   // times the last directory was set
};

}  // namespace zt::test
