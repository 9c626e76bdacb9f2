// The frame's side of the 3D view: creating and finding it, the idle-time
// reading of its state, and the calls that go to it from the frame.
//
// Items whose view operation is not built yet stay disabled (HandlerBuilt).
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <algorithm>
#include <string>
#include <utility>

#include "app/FrameTables.h"
#include "app/MainForm.h"
#include "blockmodel/BlockMem.h"
#include "platform/Cursor.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "view/ui/AboutBox.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/LayerRecord.h"

namespace zt {

namespace {

TMenuViewState ReadMenuViewState(const TZTGraphicsChild& v) {
    TMenuViewState s;
    for (const auto& r : v.LayerList) s.LayerKinds.push_back(r ? r->Kind : int16_t{0});
    if (const TCXBlockMem* m = v.SelectedBlockModel) {
        s.BlockModelSelected = true;
        s.DisplayMode = m->GetDisplayMode();
        s.ExternalColourArray = m->GetColourSource() == csExternalArray;
        s.StretchMode = m->GetStretchMode();
    }
    s.FrontClipPlaneOn = v.FrontClipPlaneOn;
    s.BackClipPlaneOn = v.BackClipPlaneOn;
    s.DrillHoleLayerSelected = v.SelectedDrillHoleLayer != nullptr;
    s.SurfaceMapTracking = v.SurfaceMapTracking();
    s.SurfaceMapOffsetOn = v.SurfaceMapOffsetOn();
    if (const TGraphicsLayer* g = v.DefaultGraphicsLayer) {
        s.HasDefaultGraphicsLayer = true;
        s.DefaultGraphicsLayerModified = g->Modified;
    }
    return s;
}

bool CanReadFile(const std::string& path) {
    if (!FileExists(path)) return false;
    FileHandle file;
    if (!file.Open(path, false)) return false;
    file.Close();
    return true;
}

}  // namespace

QWidget* TMainForm::CreateGraphicsChild() { return new TZTGraphicsChild; }

TZTGraphicsChild* TMainForm::NewGraphicsChild() {
    QWidget* content = CreateGraphicsChild();
    QMdiSubWindow* window = AddChildWindow(content);
    window->setWindowTitle(content->windowTitle());
    // The window's caption follows the view's (UpdateCaption sets it). The MDI
    // area names a maximised child in the frame's caption but passes over an empty
    // name, which would leave the frame naming layers already closed.
    connect(content, &QWidget::windowTitleChanged, window, [this, window](const QString& title) {
        window->setWindowTitle(title);
        QMdiSubWindow* active = mdiArea_->activeSubWindow();
        if (title.isEmpty() && window->isMaximized() && (!active || active == window))
            setWindowTitle(kFrameCaption);
    });
    // Its read-outs of the point and the hole under the mouse go with it.
    connect(content, &QObject::destroyed, this, [this] {
        SetStatusText(0, "");
        SetStatusText(3, "");
    });
    window->showMaximized();
    return qobject_cast<TZTGraphicsChild*>(content);
}

TZTGraphicsChild* TMainForm::GraphicsChildOf(QMdiSubWindow* window) const {
    return window ? qobject_cast<TZTGraphicsChild*>(window->widget()) : nullptr;
}

TZTGraphicsChild* TMainForm::FindGraphicsChild() const {
    for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (TZTGraphicsChild* v = GraphicsChildOf(w)) return v;
    return nullptr;
}

TZTGraphicsChild* TMainForm::ActiveGraphicsChild() const {
    return GraphicsChildOf(mdiArea_->activeSubWindow());
}

void TMainForm::ShowGraphicsChild(TZTGraphicsChild* view) {
    if (!view) return;
    for (QMdiSubWindow* w : mdiArea_->subWindowList()) {
        if (w->widget() != view) continue;
        if (w->isMinimized() || w->isHidden()) w->showNormal();
        mdiArea_->setActiveSubWindow(w);
        w->raise();
        return;
    }
}

void TMainForm::OpenLayerFileInView(TZTGraphicsChild& view, const std::string& file) {
    // Not every reader speaks up for a file that is missing or unreadable.
    if (!CanReadFile(file)) {
        ErrorDlg("Cannot Open File - " + file);
        return;
    }
    WaitCursor wait;
    view.OpenLayerFile(file);
}

void TMainForm::PrintScreen1Click() {
    if (MessageDlg("Print Screen Is Under Development - Continue?", MsgType::Confirmation,
                   MsgButtons::YesAbort) != MsgResult::Yes)
        return;
    if (TZTGraphicsChild* view = FindGraphicsChild()) view->PrintScreen();
}

void TMainForm::About1Click() {
    TAboutBox box(this);
    box.exec();
}

void TMainForm::StatusBarMouseUp(int x) {
    TZTGraphicsChild* view = FindGraphicsChild();
    if (!view) return;
    // The view knows the panels by their place in a bar of panels 200 wide laid edge to
    // edge; the bar lays them out with margins and gaps, so the release is matched
    // against the panels where they are and handed on at the same place in its panel.
    const int panel = StatusPanelAt(x);
    if (panel < 0) {
        view->StatusBarClick(-1);
        return;
    }
    const int inside = std::clamp(x - StatusPanel(panel)->geometry().left(), 1, kStatusPanelWidth - 1);
    view->StatusBarClick(panel * kStatusPanelWidth + inside);
}

void TMainForm::StoreMode(QAction* sender, int which) {
    // Only a tool button, only the active child window, only when it is a 3D view.
    if (!sender || !buttons_.count(sender->objectName().toStdString())) return;
    TZTGraphicsChild* view = ActiveGraphicsChild();
    if (!view) return;
    const int tag = sender->data().toInt();
    if (which == 0) view->SetEditMode(tag);
    if (which == 1) view->SetFeatureMode(tag);
    if (which == 2) view->SetLocationMode(tag);
}

void TMainForm::SetMode(QAction* sender) { StoreMode(sender, 0); }
void TMainForm::SetFeatureMode(QAction* sender) { StoreMode(sender, 1); }
void TMainForm::SetLocationMode(QAction* sender) { StoreMode(sender, 2); }

void TMainForm::ShowViewModes(const TZTGraphicsChild& view) {
    const std::pair<const char*, int> groups[] = {{"RotateModeButton", view.EditMode},
                                                  {"PointButton", view.FeatureMode},
                                                  {"PointOnPlaneButton", view.LocationMode}};
    for (const auto& [first, mode] : groups) {
        QAction* button = ToolButton(first);
        QActionGroup* group = button ? button->actionGroup() : nullptr;
        if (!group) continue;
        for (QAction* a : group->actions())
            if (a->data().toInt() == mode && !a->isChecked()) a->setChecked(true);
    }
}

void TMainForm::UpdateMenus() {
    TZTGraphicsChild* view = FindGraphicsChild();
    if (!view) return;
    TMenuViewState state = ReadMenuViewState(*view);
    ApplyMenuState(state);
    // The mode buttons show the modes of the view they set: the active child when
    // it is a view, else the view the commands reach. A click that set nothing
    // (another kind of child active) is taken back here.
    const TZTGraphicsChild* modes = ActiveGraphicsChild();
    ShowViewModes(modes ? *modes : *view);
    // With no selected block model the idle pass switches the drill clip planes off.
    if (!state.BlockModelSelected) view->FrontClipPlaneOn = view->BackClipPlaneOn = false;
}

}  // namespace zt
