#pragma once
// What the 3D view needs of the frame window around it: the status bar, the
// drawing tool bar, menu check marks and the last directory. The frame installs
// itself at creation; with no frame (tests, a view on its own) the calls do
// nothing and the last directory is empty.
#include <string>
#include <string_view>

namespace zt {

struct TCXTableEntry;

class TViewFrame {
public:
    virtual ~TViewFrame() = default;
    // Sets the text of a status-bar panel (0 .. 3) and repaints it at once.
    virtual void SetStatusText(int panel, const std::string& text) = 0;
    virtual std::string StatusText(int panel) const = 0;
    // Shows or hides the second tool bar (the drawing tools).
    virtual void ShowDrawingToolBar(bool on) = 0;
    // Shows a tool button (by object name) pressed or released.
    virtual void SetToolButtonDown(std::string_view name, bool down) = 0;
    // Checks or unchecks a menu item (by object name).
    virtual void SetMenuItemChecked(std::string_view name, bool on) = 0;
    // Folder of the last opened or newly saved layer file, with its trailing separator.
    virtual std::string GetLastDirectory() const = 0;
    virtual void SetLastDirectory(const std::string& folder) = 0;
    // Opens the table editor on one attached table of a layer, or brings the
    // editor already open on it to the front. False when no editor was opened;
    // the user has been told why. Frames without a table editor say that it is
    // not available.
    virtual bool OpenTableEditor(TCXTableEntry& entry);
};

// The installed frame, or null.
TViewFrame* ViewFrame();
void SetViewFrame(TViewFrame* frame);

}  // namespace zt
