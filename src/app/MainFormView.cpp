// The frame's side of the 3D view: creating and finding it, the idle-time
// reading of its state, and the calls that go to it from the frame.
//
// The view gains its operations one by one; the frame calls an operation or
// reads a member only once the view has it (checked at compile time below), and
// the items of a missing operation stay disabled.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <string>

#include "app/MainForm.h"
#include "blockmodel/BlockMem.h"
#include "platform/Messages.h"
#include "view/AboutBox.h"
#include "view/ZTGraphicsChild.h"
#include "view/core/GraphicsLayer.h"
#include "view/core/LayerRecord.h"

namespace zt {

namespace {

template <class V>
constexpr bool kHasModeSetters = requires(V& v) {
    v.SetEditMode(0);
    v.SetFeatureMode(0);
    v.SetLocationMode(0);
};
template <class V>
constexpr bool kHasPrintScreen = requires(V& v) {
    v.PrintScreen();
};
template <class V>
constexpr bool kHasOpenLayerFile = requires(V& v, const std::string& file) {
    v.OpenLayerFile(file);
};
template <class V>
constexpr bool kHasOpenLayerFileQ = requires(V& v, const QString& file) {
    v.OpenLayerFile(file);
};
template <class V>
constexpr bool kHasStatusBarClick = requires(V& v) {
    v.StatusBarClick(0);
};

// A layer list entry held by value or by (smart) pointer.
template <class Entry>
int16_t KindOf(const Entry& e) {
    if constexpr (requires { e.Kind; })
        return e.Kind;
    else
        return e ? e->Kind : int16_t{0};
}

template <class V>
TMenuViewState ReadMenuViewState([[maybe_unused]] V& v) {
    TMenuViewState s;
    if constexpr (requires { v.LayerList; }) {
        for (const auto& r : v.LayerList) s.LayerKinds.push_back(KindOf(r));
    }
    if constexpr (requires { v.SelectedBlockModel->GetDisplayMode(); }) {
        if (const TCXBlockMem* m = v.SelectedBlockModel) {
            s.BlockModelSelected = true;
            s.DisplayMode = m->GetDisplayMode();
            s.ExternalColourArray = m->GetColourSource() == csExternalArray;
            s.StretchMode = m->GetStretchMode();
        }
    }
    if constexpr (requires {
                      v.FrontClipPlaneOn;
                      v.BackClipPlaneOn;
                  }) {
        s.FrontClipPlaneOn = v.FrontClipPlaneOn;
        s.BackClipPlaneOn = v.BackClipPlaneOn;
    }
    if constexpr (requires { v.SelectedDrillHoleLayer; })
        s.DrillHoleLayerSelected = v.SelectedDrillHoleLayer != nullptr;
    if constexpr (requires { v.DefaultGraphicsLayer->Modified; }) {
        if (const TGraphicsLayer* g = v.DefaultGraphicsLayer) {
            s.HasDefaultGraphicsLayer = true;
            s.DefaultGraphicsLayerModified = g->Modified;
        }
    }
    return s;
}

// With no selected block model the idle pass switches the drill clip planes off.
template <class V>
void ClearClipPlanes([[maybe_unused]] V& v) {
    if constexpr (requires {
                      v.FrontClipPlaneOn = false;
                      v.BackClipPlaneOn = false;
                  }) {
        v.FrontClipPlaneOn = false;
        v.BackClipPlaneOn = false;
    }
}

// The setters store the value and nothing else; until the view has them the
// frame stores into the members.
template <class V>
constexpr bool kHasModeMembers = requires(V& v) {
    v.EditMode = 0;
    v.FeatureMode = 0;
    v.LocationMode = 0;
};

template <class V>
void StoreModeIn([[maybe_unused]] V& v, [[maybe_unused]] int which, [[maybe_unused]] int tag) {
    if constexpr (kHasModeSetters<V>) {
        if (which == 0) v.SetEditMode(tag);
        if (which == 1) v.SetFeatureMode(tag);
        if (which == 2) v.SetLocationMode(tag);
    } else if constexpr (kHasModeMembers<V>) {
        if (which == 0) v.EditMode = tag;
        if (which == 1) v.FeatureMode = tag;
        if (which == 2) v.LocationMode = tag;
    }
}

template <class V>
void OpenLayerFileIn([[maybe_unused]] V& v, [[maybe_unused]] const std::string& file) {
    // Until the view opens layer files, the word leaves the new view empty.
    if constexpr (kHasOpenLayerFile<V>)
        v.OpenLayerFile(file);
    else if constexpr (kHasOpenLayerFileQ<V>)
        v.OpenLayerFile(QString::fromStdString(file));
}

template <class V>
void PrintScreenOf([[maybe_unused]] V& v) {
    if constexpr (kHasPrintScreen<V>) v.PrintScreen();
}

template <class V>
void StatusBarClickOn([[maybe_unused]] V& v, [[maybe_unused]] int x) {
    if constexpr (kHasStatusBarClick<V>) v.StatusBarClick(x);
}

}  // namespace

QWidget* TMainForm::CreateGraphicsChild() { return new TZTGraphicsChild; }

TZTGraphicsChild* TMainForm::NewGraphicsChild() {
    QWidget* content = CreateGraphicsChild();
    QMdiSubWindow* window = AddChildWindow(content);
    window->setWindowTitle(content->windowTitle());
    // The window's caption follows the view's (UpdateCaption sets it).
    connect(content, &QWidget::windowTitleChanged, window, &QWidget::setWindowTitle);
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
    OpenLayerFileIn(view, file);
}

bool TMainForm::ViewHasModeSetters() {
    return kHasModeSetters<TZTGraphicsChild> || kHasModeMembers<TZTGraphicsChild>;
}
bool TMainForm::ViewHasPrintScreen() { return kHasPrintScreen<TZTGraphicsChild>; }

void TMainForm::PrintScreen1Click() {
    if (MessageDlg("Print Screen Is Under Development - Continue?", MsgType::Confirmation,
                   MsgButtons::YesAbort) != MsgResult::Yes)
        return;
    if (TZTGraphicsChild* view = FindGraphicsChild()) PrintScreenOf(*view);
}

void TMainForm::About1Click() {
    TAboutBox box(this);
    box.exec();
}

void TMainForm::StatusBarMouseUp(int x) {
    TZTGraphicsChild* view = FindGraphicsChild();
    if (!view) return;
    StatusBarClickOn(*view, x);
}

void TMainForm::StoreMode(QAction* sender, int which) {
    // Only a tool button, only the active child window, only when it is a 3D view.
    if (!sender || !buttons_.count(sender->objectName().toStdString())) return;
    if (TZTGraphicsChild* view = ActiveGraphicsChild()) StoreModeIn(*view, which, sender->data().toInt());
}

void TMainForm::SetMode(QAction* sender) { StoreMode(sender, 0); }
void TMainForm::SetFeatureMode(QAction* sender) { StoreMode(sender, 1); }
void TMainForm::SetLocationMode(QAction* sender) { StoreMode(sender, 2); }

void TMainForm::UpdateMenus() {
    TZTGraphicsChild* view = FindGraphicsChild();
    if (!view) return;
    TMenuViewState state = ReadMenuViewState(*view);
    ApplyMenuState(state);
    if (!state.BlockModelSelected) ClearClipPlanes(*view);
}

}  // namespace zt
