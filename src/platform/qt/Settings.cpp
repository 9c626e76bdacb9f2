#include "platform/qt/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace zt {

namespace {
constexpr const char* kKey = "2.0/LastDirectory/Directory";
}

std::optional<std::string> ReadLastDirectory() {
    QSettings s("Pavorin", "Zentara");
    if (!s.contains(kKey)) return std::nullopt;
    return s.value(kKey).toString().toStdString();
}

void WriteLastDirectory(const std::string& directory) {
    QSettings s("Pavorin", "Zentara");
    s.setValue(kKey, QString::fromStdString(directory));
    s.sync();
}

std::string SettingsFolder() {
    const QString folder = QFileInfo(QSettings("Pavorin", "Zentara").fileName()).absolutePath();
    if (!QDir().mkpath(folder)) return {};
    return folder.toStdString();
}

}  // namespace zt
