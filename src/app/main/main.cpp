// Zentara: starts the frame window and runs the message loop.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/QtPlatform.h"
#include "view/OpenGLCheck.h"

namespace {

// Platforms whose windows nobody sees: a message box there would wait for ever.
bool WindowsAreSeen() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

}  // namespace

int main(int argc, char** argv) {
    zt::IgnoreFileSizeSignal();
    QApplication app(argc, argv);  // takes out Qt's own options, so argv[1] is the user's
    QCoreApplication::setApplicationName("ZTLite");
    zt::InstallQtPlatform();

    // The frame is made for its 3D view: without OpenGL the program says so and stops.
    const std::string problem = zt::OpenGLProblem();
    if (!problem.empty()) {
        std::fprintf(stderr, "zentara: %s (%s)\n", zt::kMsgNoOpenGL, problem.c_str());
        if (WindowsAreSeen()) zt::ErrorDlg(std::string(zt::kMsgNoOpenGL) + ".\n\n" + problem);
        return 2;
    }

    zt::TMainForm frame;
    frame.SetCommandLineWord(zt::CommandLineWord(argc, argv));
    // Maximised at start; the screen's size also stands where no window manager maximises.
    if (QScreen* screen = QGuiApplication::primaryScreen()) frame.setGeometry(screen->availableGeometry());
    frame.showMaximized();
    return app.exec();
}
