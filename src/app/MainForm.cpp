// The frame window: creation, the last directory, the command line, child
// windows and the frame's own commands.
#include "app/MainForm.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPointer>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/FrameCommands.h"
#include "app/MdiArrange.h"
#include "platform/FileHandle.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/Settings.h"
#include "view/ZTGraphicsChild.h"

namespace zt {

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle(kFrameCaption);
    resize(600, 716);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("ClientArea");
    setCentralWidget(mdiArea_);
    BuildMenus();
    BuildToolBars();
    BuildStatusBar();

    MainForm = this;
    SetViewFrame(this);
    SetDialogParent(this);

    // FormCreate.
    AppDirectory = QCoreApplication::applicationDirPath().toStdString();
    if (AppDirectory.empty() || AppDirectory.back() != '/') AppDirectory += '/';
    LastDirectory.clear();
    // Before the last directory is made current: a relative command-line name is
    // the user's, given in the folder the program was started from.
    startDirectory_ = QDir::currentPath().toStdString();
    SetHelpFile(AppDirectory + "Zentara.hlp");
    LoadLastDirectory();
    // The idle handler: every time the event loop has nothing more to do.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::UpdateMenus);
}

TMainForm::~TMainForm() {
    SaveLastDirectory();
    // The child windows go while the frame is still whole: a view may reach it as it closes.
    for (QMdiSubWindow* w : mdiArea_->subWindowList()) delete w;
    // A window closed but not yet deleted goes with the widgets, after the frame's
    // own parts: what its view tells the frame must not reach it then.
    for (TZTGraphicsChild* view : mdiArea_->findChildren<TZTGraphicsChild*>())
        disconnect(view, nullptr, this, nullptr);
    if (MainForm == this) MainForm = nullptr;
    if (ViewFrame() == this) SetViewFrame(nullptr);
    if (DialogParent() == this) SetDialogParent(nullptr);
}

void TMainForm::LoadLastDirectory() {
    std::optional<std::string> stored = ReadLastDirectory();
    if (!stored) return;
    LastDirectory = *stored;
    if (DirectoryExists(LastDirectory)) QDir::setCurrent(QString::fromStdString(LastDirectory));
}

void TMainForm::SaveLastDirectory() {
    if (!DirectoryExists(LastDirectory)) return;
    WriteLastDirectory(LastDirectory);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TMainForm::FormShow() {
    TCommandLineAction action = CommandLineAction(commandLineWord_);
    if (action.CreateView) {
        TZTGraphicsChild* view = NewGraphicsChild();
        if (view && action.OpenAsLayer)
            OpenAfterFirstFrame(*view, CommandLinePath(action.Word, startDirectory_));
    }
    if (!FindGraphicsChild()) NewGraphicsChild();
}

void TMainForm::OpenAfterFirstFrame(TZTGraphicsChild& view, const std::string& file) {
    // A large file takes seconds to load: the frame and the empty view are
    // painted first, then the file opens with the wait cursor. Where no frame
    // is ever swapped (a view that cannot draw), it opens after a while anyway.
    QPointer<TZTGraphicsChild> target(&view);
    auto opened = std::make_shared<bool>(false);
    auto open = [this, target, file, opened] {
        if (*opened || !target) return;
        *opened = true;
        OpenLayerFileInView(*target, file);
    };
    connect(&view, &QOpenGLWidget::frameSwapped, this, [this, open] { QTimer::singleShot(0, this, open); },
            Qt::SingleShotConnection);
    QTimer::singleShot(3000, this, open);
}

QMdiSubWindow* TMainForm::AddChildWindow(QWidget* content) {
    QMdiSubWindow* window = mdiArea_->addSubWindow(content);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(windowIcon());
    return window;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Every child window is asked first; one that refuses keeps the frame open.
    for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

bool TMainForm::event(QEvent* event) {
    // Hints go to the first panel; the bar never hides its read-outs for a message.
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == statusBar() && event->type() == QEvent::MouseButtonRelease) {
        StatusBarMouseUp(static_cast<QMouseEvent*>(event)->position().toPoint().x());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::Exit1Click() { close(); }

void TMainForm::Cascade1Click() { CascadeSubWindows(mdiArea_); }

void TMainForm::TileHorizontally1Click() { TileSubWindows(mdiArea_, TTileMode::Horizontal); }

void TMainForm::TileVertically1Click() { TileSubWindows(mdiArea_, TTileMode::Vertical); }

void TMainForm::MinimizeAll1Click() {
    QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = windows.size() - 1; i >= 0; --i) windows[i]->showMinimized();
}

void TMainForm::ArrangeAll1Click() { ArrangeIcons(mdiArea_); }

void TMainForm::GraphicsWindow1Click() {
    TZTGraphicsChild* view = FindGraphicsChild();
    if (!view) view = NewGraphicsChild();
    ShowGraphicsChild(view);
}

void TMainForm::ZentaraHelpClick() {
    if (ShowHelpContents()) return;
    // No help viewer answered: say which file was looked for.
    const std::string& file = HelpFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        InfoDlg("Cannot Find File - " + file);
    else
        InfoDlg("Cannot Open File - " + file);
}

void TMainForm::RunHandler(std::string_view handler, QAction* sender) {
    struct FrameHandler {
        std::string_view name;
        void (TMainForm::*run)();
    };
    static constexpr FrameHandler kFrame[] = {
        {"Exit1Click", &TMainForm::Exit1Click},
        {"Cascade1Click", &TMainForm::Cascade1Click},
        {"TileHorizontally1Click", &TMainForm::TileHorizontally1Click},
        {"TileVertically1Click", &TMainForm::TileVertically1Click},
        {"MinimizeAll1Click", &TMainForm::MinimizeAll1Click},
        {"ArrangeAll1Click", &TMainForm::ArrangeAll1Click},
        {"GraphicsWindow1Click", &TMainForm::GraphicsWindow1Click},
        {"PrintScreen1Click", &TMainForm::PrintScreen1Click},
        {"About1Click", &TMainForm::About1Click},
        {"ZentaraHelpClick", &TMainForm::ZentaraHelpClick},
    };
    for (const FrameHandler& f : kFrame) {
        if (f.name == handler) {
            if (HandlerBuilt(handler)) (this->*f.run)();
            return;
        }
    }
    if (handler == "SetMode") return SetMode(sender);
    if (handler == "SetFeatureMode") return SetFeatureMode(sender);
    if (handler == "SetLocationMode") return SetLocationMode(sender);
    if (const TFrameCommand* c = FindFrameCommand(handler)) DispatchCommand(*c);
    // Import4Click, AppendGraphicsLayer1Click and any other name: nothing.
}

void TMainForm::DispatchCommand(const TFrameCommand& command) {
    if (!command.Run) return;  // the view has no such operation yet
    TZTGraphicsChild* view = FindGraphicsChild();
    if (!view) {
        if (!command.CreatesView) return;
        view = NewGraphicsChild();
        if (!view) return;
    }
    command.Run(*view);
}

bool TMainForm::HandlerBuilt(std::string_view handler) const {
    if (const TFrameCommand* c = FindFrameCommand(handler)) return c->Run != nullptr;
    if (handler == "Import4Click" || handler == "AppendGraphicsLayer1Click") return false;
    return true;
}

}  // namespace zt
