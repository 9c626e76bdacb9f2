#include "view/OpenGLCheck.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QStringList>
#include <QtGui/qopengl.h>

namespace zt {

namespace {

// Platforms that draw windows into plain memory only: they make no OpenGL window,
// whatever contexts they may offer.
bool PlatformHostsOpenGLWindows(const QString& platform) {
    static const QStringList kRasterOnly = {"offscreen", "minimal", "linuxfb", "vnc"};
    return !kRasterOnly.contains(platform);
}

// Qt's warnings while the context is tried: the reason it gives.
QStringList* gHeard = nullptr;
QtMessageHandler gPrevious = nullptr;

void Listen(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (gHeard && type != QtDebugMsg && type != QtInfoMsg) gHeard->append(text.trimmed());
    if (gPrevious && type == QtFatalMsg) gPrevious(type, context, text);
}

std::string Reason(const QStringList& heard, const char* fallback) {
    return heard.isEmpty() ? std::string(fallback) : heard.join("; ").toStdString();
}

}  // namespace

std::string OpenGLProblem() {
    const QString platform = QGuiApplication::platformName();
    if (!PlatformHostsOpenGLWindows(platform))
        return "the window system \"" + platform.toStdString() + "\" shows no OpenGL windows";

    QStringList heard;
    gHeard = &heard;
    gPrevious = qInstallMessageHandler(Listen);
    std::string problem;
    QOpenGLContext context;
    QOffscreenSurface surface;
    if (!context.create()) {
        problem = Reason(heard, "no OpenGL context can be made");
    } else {
        surface.setFormat(context.format());
        surface.create();
        if (!surface.isValid() || !context.makeCurrent(&surface)) {
            problem = Reason(heard, "an OpenGL context cannot be made current");
        } else {
            const GLubyte* version = context.functions()->glGetString(GL_VERSION);
            if (version == nullptr || *version == 0) problem = Reason(heard, "OpenGL gives no version");
            context.doneCurrent();
        }
    }
    qInstallMessageHandler(gPrevious);
    gHeard = nullptr;
    gPrevious = nullptr;
    return problem;
}

}  // namespace zt
