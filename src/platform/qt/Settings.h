#pragma once
// The program's registry: QSettings under organisation "Pavorin", application "Zentara".
#include <optional>
#include <string>

namespace zt {

// Value "2.0/LastDirectory/Directory"; nullopt when the key does not exist.
std::optional<std::string> ReadLastDirectory();
void WriteLastDirectory(const std::string& directory);

}  // namespace zt
