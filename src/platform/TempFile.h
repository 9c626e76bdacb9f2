#pragma once
#include <string>

namespace zt {

inline constexpr const char* kTempFileMessage = "Unable To Create Temporary File";
inline constexpr const char* kTempFileNameMessage = "Unable To Create Temporary File Name";

// Makes a new, empty, uniquely named file "AAAxxxxxx" in the system temporary
// folder ($TMPDIR, else /tmp) and returns its path. On failure shows `failureMessage`
// as an error dialog with one OK button and returns "".
std::string MakeTempFileName(const char* failureMessage = kTempFileMessage);

// Makes a new, empty, uniquely named file in `folder` (used for write-then-rename
// saves next to a target). Returns "" on failure, without a message.
std::string MakeSiblingTempFile(const std::string& targetPath);

// The system temporary folder.
std::string TempFolder();

}  // namespace zt
