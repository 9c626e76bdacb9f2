// Every test of this program fails on a Qt warning or critical message: Qt
// warns where a widget is misused (an editor committed to the wrong view, a
// connection to a missing slot, a layout set twice), and such a misuse can lose
// or misplace an edit without any other sign.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;

// What the window system of the tests cannot do: the offscreen platform says so
// when a window is raised or sized, whatever the program does right.
bool PlatformLimit(const QString& message) {
    return message.startsWith(QLatin1String("This plugin does not support "));
}

void FailOnWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !PlatformLimit(message))
        ADD_FAILURE() << (type == QtWarningMsg ? "Qt warning: " : "Qt critical: ") << message.toStdString();
    if (previousHandler) previousHandler(type, context, message);
}

class FailOnQtWarnings : public ::testing::Environment {
public:
    void SetUp() override { previousHandler = qInstallMessageHandler(FailOnWarning); }
    void TearDown() override { qInstallMessageHandler(previousHandler); }
};

[[maybe_unused]] ::testing::Environment* const failOnQtWarnings =
    ::testing::AddGlobalTestEnvironment(new FailOnQtWarnings);

TEST(QtWarnings, FailTheRunningTest) {
    EXPECT_NONFATAL_FAILURE(qWarning("a widget misused"), "Qt warning: a widget misused");
    EXPECT_NONFATAL_FAILURE(qCritical("a critical one"), "Qt critical: a critical one");
}

}  // namespace
