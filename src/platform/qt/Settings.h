#pragma once
// The program's registry: QSettings under organisation "Pavorin", application "Zentara".
#include <optional>
#include <string>

namespace zt {

// Value "2.0/LastDirectory/Directory"; nullopt when the key does not exist.
std::optional<std::string> ReadLastDirectory();
void WriteLastDirectory(const std::string& directory);

// The folder of the program's settings file (Zentara.conf), made when it is
// missing: where the program keeps the files it writes for itself, per user.
// Empty when it cannot be made.
std::string SettingsFolder();

}  // namespace zt
