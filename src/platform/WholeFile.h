#pragma once
// Reading an existing file through a stream, and saving one by replacing it whole
// (platform/ReplacingFile.h), telling the user what went wrong around the stream.
#include <functional>
#include <string>

#include "platform/FileHandle.h"

namespace zt {

// Opens the existing file and reads it with `read`, then closes it. False when the
// file is missing (`missing` told) or will not open (`cannotOpen` told), `read` not
// called; or when `read` fails (it tells its own).
bool ReadExistingFile(const std::string& fileName, const std::function<bool(FileHandle&)>& read,
                      const std::string& missing, const std::string& cannotOpen);
// The same, telling "Cannot Find File - " or "Cannot Open File - " and the name.
bool ReadExistingFile(const std::string& fileName, const std::function<bool(FileHandle&)>& read);

// Replaces the file with what `write` puts in a new one beside it. False when that
// cannot be made (`cannotCreate` told) or when `write` or putting it in place fails
// (`cannotWrite` told); the old file is then left as it was.
bool SaveReplacing(const std::string& fileName, const std::function<bool(FileHandle&)>& write,
                   const std::string& cannotCreate, const std::string& cannotWrite);
// The same, telling "Cannot Create File - " or "Cannot Write To File - " and the name.
bool SaveReplacing(const std::string& fileName, const std::function<bool(FileHandle&)>& write);

}  // namespace zt
