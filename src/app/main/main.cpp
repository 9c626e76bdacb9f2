// Zentara: starts the frame window and runs the message loop.
#include <QApplication>
#include <QScreen>

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "platform/FileHandle.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char** argv) {
    zt::IgnoreFileSizeSignal();
    QApplication app(argc, argv);  // takes out Qt's own options, so argv[1] is the user's
    QCoreApplication::setApplicationName("ZTLite");
    zt::InstallQtPlatform();

    zt::TMainForm frame;
    frame.SetCommandLineWord(zt::CommandLineWord(argc, argv));
    // Maximised at start; the screen's size also stands where no window manager maximises.
    if (QScreen* screen = QGuiApplication::primaryScreen()) frame.setGeometry(screen->availableGeometry());
    frame.showMaximized();
    return app.exec();
}
