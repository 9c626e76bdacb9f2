#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cstdlib>

#include "platform/qt/Settings.h"

using namespace zt;

TEST(Settings, LastDirectoryRoundTrip) {
    // The test main points the configuration at a temporary home.
    const QString config = QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME"));
    ASSERT_FALSE(config.isEmpty());
    QSettings("Pavorin", "Zentara").clear();
    EXPECT_FALSE(ReadLastDirectory().has_value());

    WriteLastDirectory("/data/project one");
    auto back = ReadLastDirectory();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, "/data/project one");
    WriteLastDirectory("");
    ASSERT_TRUE(ReadLastDirectory().has_value());  // the key exists, empty
    EXPECT_EQ(*ReadLastDirectory(), "");

    // Stored under the program's organisation and key.
    QSettings raw("Pavorin", "Zentara");
    EXPECT_TRUE(raw.contains("2.0/LastDirectory/Directory"));
    EXPECT_TRUE(QFileInfo(raw.fileName()).absoluteFilePath().startsWith(QDir(config).absolutePath()));
}

TEST(Settings, SettingsFolderIsThatOfTheSettingsFile) {
    const std::string folder = SettingsFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(QDir(QString::fromStdString(folder)).exists());
    EXPECT_EQ(QFileInfo(QSettings("Pavorin", "Zentara").fileName()).absolutePath().toStdString(), folder);
    EXPECT_TRUE(QString::fromStdString(folder).startsWith(QDir(QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME"))).absolutePath()));
}
