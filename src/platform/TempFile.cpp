#include "platform/TempFile.h"

#include <cstdlib>
#include <unistd.h>

#include "platform/FileHandle.h"
#include "platform/Messages.h"

namespace zt {

namespace {
constexpr size_t kMaxPath = 260;

std::string MakeIn(const std::string& folder, const std::string& prefix) {
    if (folder.empty() || !DirectoryExists(folder)) return "";
    std::string pattern = folder;
    if (pattern.back() != '/') pattern += '/';
    pattern += prefix + "XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return "";
    ::close(fd);
    return pattern;
}
}  // namespace

std::string TempFolder() {
    const char* t = std::getenv("TMPDIR");
    std::string folder = (t && *t) ? t : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string MakeTempFileName(const char* failureMessage) {
    std::string folder = TempFolder();
    std::string name;
    if (folder.size() < kMaxPath) name = MakeIn(folder, "AAA");
    if (name.empty()) ErrorDlg(failureMessage);
    return name;
}

std::string MakeSiblingTempFile(const std::string& targetPath) {
    std::string dir = ExtractFileDir(targetPath);
    if (dir.empty()) dir = ".";
    // A short prefix, so that a target whose name is near the system's limit can still be saved.
    return MakeIn(dir, "." + ExtractFileName(targetPath).substr(0, 32) + ".tmp");
}

}  // namespace zt
