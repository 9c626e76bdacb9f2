#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zt::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zttestXXXXXX").string();
    char* p = ::mkdtemp(pattern.data());
    path_ = p ? p : "";
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string PrivateCopy(const std::string& path) {
    static const TempDir dir;
    const std::string to = dir.File(std::filesystem::path(path).filename().string());
    std::error_code ec;
    std::filesystem::copy_file(path, to, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? std::string() : to;
}

int CountFilesWithPrefix(const std::string& folder, const std::string& prefix) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace zt::test
