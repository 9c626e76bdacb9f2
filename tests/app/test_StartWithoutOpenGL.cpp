// The program on a window system without OpenGL windows (the offscreen platform):
// it says why there is no 3D view and stops with a failure status, never a crash.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/TempDir.h"
#include "view/OpenGLCheck.h"

namespace zt {
namespace {

TEST(StartWithoutOpenGL, TheCheckNamesTheWindowSystem) {
    if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "not on the offscreen platform";
    const std::string problem = OpenGLProblem();
    EXPECT_NE(problem.find("\"offscreen\""), std::string::npos) << problem;
}

TEST(StartWithoutOpenGL, TheProgramSaysSoAndExitsWithAFailureStatus) {
    test::TempDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", QString::fromStdString(home.Path()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home.File(".config")));
    // With or without an X server to reach: offscreen windows never hold OpenGL.
    for (bool display : {false, true}) {
        SCOPED_TRACE(display ? "DISPLAY kept" : "no DISPLAY");
        QProcessEnvironment run = env;
        if (!display) run.remove("DISPLAY");
        QProcess program;
        program.setProcessEnvironment(run);
        program.start(ZT_PROGRAM, {QString::fromStdString(std::string(ZT_SOURCE_DIR) + "/examples/orebody.zbm")});
        ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not stop";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the program crashed";
        EXPECT_EQ(program.exitCode(), 2);
        const std::string err = program.readAllStandardError().toStdString();
        EXPECT_NE(err.find(kMsgNoOpenGL), std::string::npos) << err;
        EXPECT_NE(err.find("offscreen"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace zt
