// The OpenGL check on an X server: with OpenGL the program starts; with an X
// connection that makes no OpenGL context it says so instead of crashing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/TempDir.h"
#include "view/OpenGLCheck.h"

namespace zt {
namespace {

TEST(OpenGLStart, TheCheckPassesWhereTheViewCanBeShown) { EXPECT_EQ(OpenGLProblem(), ""); }

TEST(OpenGLStart, AnXServerWithoutOpenGLGetsTheMessageNotACrash) {
    test::TempDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_XCB_GL_INTEGRATION", "none");  // the X connection offers no OpenGL
    env.insert("HOME", QString::fromStdString(home.Path()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.File(".config")));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setReadChannel(QProcess::StandardError);
    program.start(ZT_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted());
    // The message goes to the error output at once, and a box waits for the user.
    std::string err;
    QElapsedTimer waited;
    waited.start();
    while (err.find(kMsgNoOpenGL) == std::string::npos && waited.elapsed() < 60000 &&
           program.state() == QProcess::Running) {
        program.waitForReadyRead(1000);
        err += program.readAllStandardError().toStdString();
    }
    EXPECT_NE(err.find(kMsgNoOpenGL), std::string::npos) << err;
    EXPECT_NE(err.find("GLX"), std::string::npos) << "Qt's reason is not given: " << err;
    EXPECT_EQ(program.state(), QProcess::Running) << "the program stopped before the user saw the box";
    program.kill();
    program.waitForFinished();
}

}  // namespace
}  // namespace zt
