#pragma once
// The frame window: menus, two tool bars, status bar, the MDI area holding the
// 3D view and the table editors, the last directory kept between runs, and
// the idle-time menu state.
#include <QMainWindow>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/MenuViewState.h"
#include "view/ViewFrame.h"

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace zt {

class TZTGraphicsChild;
class TZTCXEditChild;
struct TFrameCommand;

class TMainForm : public QMainWindow, public TViewFrame {
    Q_OBJECT

public:
    static constexpr const char* kFrameCaption = "Zentara";

    // Frame creation: directories, help file, last directory, idle handler.
    explicit TMainForm(QWidget* parent = nullptr);
    // Writes the last directory (when set and still a folder).
    ~TMainForm() override;

    // Folder of the running program, with its trailing separator.
    std::string AppDirectory;
    // Folder of the last opened or newly saved layer file, with its trailing separator.
    std::string LastDirectory;

    // The command-line word (the program's first argument), taken when the frame is first shown.
    void SetCommandLineWord(const std::string& word) { commandLineWord_ = word; }
    // Frame shown: opens the command-line word and makes sure one 3D view exists.
    void FormShow();
    // Opens file as a layer of view once the view has shown its first frame; a file
    // that cannot be read is answered with "Cannot Open File - " and its path.
    void OpenAfterFirstFrame(TZTGraphicsChild& view, const std::string& file);

    void LoadLastDirectory();
    void SaveLastDirectory();

    // A new 3D view in an MDI child window.
    TZTGraphicsChild* NewGraphicsChild();
    // The first child window (creation order) that is a 3D view; null when there is none.
    TZTGraphicsChild* FindGraphicsChild() const;
    // The 3D view shown in the active child window; null when that window is no view.
    TZTGraphicsChild* ActiveGraphicsChild() const;
    // Wraps content (a view, a table editor) in a new MDI child window, freed when closed.
    QMdiSubWindow* AddChildWindow(QWidget* content);

    // The frame's own commands.
    void Exit1Click();
    void Cascade1Click();
    void TileHorizontally1Click();
    void TileVertically1Click();
    void MinimizeAll1Click();
    void ArrangeAll1Click();
    void GraphicsWindow1Click();
    void PrintScreen1Click();
    void About1Click();
    void ZentaraHelpClick();
    void StatusBarMouseUp(int x);
    // Mode buttons of the second tool bar: store the sender's tag in the active 3D view.
    void SetMode(QAction* sender);
    void SetFeatureMode(QAction* sender);
    void SetLocationMode(QAction* sender);

    // Runs a handler by name as a click on its item or button would.
    void RunHandler(std::string_view handler, QAction* sender = nullptr);
    // Forwards a data or view command to the 3D view (creating it when the command does).
    void DispatchCommand(const TFrameCommand& command);

    // Idle handler: menu and face-button state from the first 3D view.
    void UpdateMenus();
    // The state rules applied to the menu items and face buttons.
    void ApplyMenuState(const TMenuViewState& state);
    void EnableFaceButtons(bool on);
    // Presses the mode buttons of the second tool bar that carry the view's modes.
    void ShowViewModes(const TZTGraphicsChild& view);

    // Widgets by object name (menu items, submenus, tool buttons); null when unknown.
    QAction* MenuItem(std::string_view name) const;
    QMenu* SubMenu(std::string_view name) const;
    QAction* ToolButton(std::string_view name) const;
    // Whether the menu state allows the item; it is enabled when its command also exists.
    bool ItemAllowed(std::string_view name) const;
    // Whether the handler has something to run (its view operation exists).
    bool HandlerBuilt(std::string_view handler) const;
    QToolBar* ToolBar1() const { return toolBar1_; }
    QToolBar* ToolBar2() const { return toolBar2_; }
    QLabel* StatusPanel(int index) const;
    QMdiArea* MdiArea() const { return mdiArea_; }

    // What the 3D view asks of the frame.
    void SetStatusText(int panel, const std::string& text) override;
    std::string StatusText(int panel) const override;
    void ShowDrawingToolBar(bool on) override;
    void SetToolButtonDown(std::string_view name, bool down) override;
    void SetMenuItemChecked(std::string_view name, bool on) override { SetItemChecked(name, on); }
    std::string GetLastDirectory() const override { return LastDirectory; }
    void SetLastDirectory(const std::string& folder) override { LastDirectory = folder; }
    // Opens the table editor on an attached table, or raises the one open on it.
    bool OpenTableEditor(TCXTableEntry& entry) override;
    // The editor open on an entry, or null.
    TZTCXEditChild* TableEditorOf(const TCXTableEntry& entry) const;

    // Hints of menu items and tool buttons show in the first status panel in place of
    // its read-out while the pointer is on them; an empty hint brings the read-out back.
    void ShowHint(const QString& hint);
    bool HintShown() const;
    // The status panel at x in the status bar as it is laid out, or -1.
    int StatusPanelAt(int x) const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBars();
    void BuildStatusBar();
    QAction* MakeAction(const char* name, const char* handler, const char* hint);
    void SetItemEnabled(QAction* item, bool on);
    void SetItemEnabled(std::string_view name, bool on);
    void SetItemChecked(std::string_view name, bool on);
    void StoreMode(QAction* sender, int which);
    TZTGraphicsChild* GraphicsChildOf(QMdiSubWindow* window) const;
    QWidget* CreateGraphicsChild();
    void ShowGraphicsChild(TZTGraphicsChild* view);
    void OpenLayerFileInView(TZTGraphicsChild& view, const std::string& file);

    QMdiArea* mdiArea_ = nullptr;
    QToolBar* toolBar1_ = nullptr;
    QToolBar* toolBar2_ = nullptr;
    std::vector<QLabel*> panels_;
    static constexpr size_t kHintPanel = 0;
    std::array<QString, 4> readOuts_;  // what the view wrote in each panel
    bool hintShown_ = false;
    std::map<std::string, QAction*, std::less<>> items_;
    std::map<std::string, QMenu*, std::less<>> subMenus_;
    std::map<std::string, QAction*, std::less<>> buttons_;
    std::string commandLineWord_;
    std::string startDirectory_;  // the current folder when the frame was made
    bool shown_ = false;
};

// The frame once it exists (the 3D view reaches the status bar, the second
// tool bar, the menu items and the last directory through it).
extern TMainForm* MainForm;

}  // namespace zt
