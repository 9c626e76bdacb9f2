#pragma once
// A fresh folder for one test, removed with everything in it at the end.
#include <string>

namespace zt::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Whole file as bytes ("" when it cannot be read) and writing bytes to a file.
std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);
// Files in the folder whose names begin with prefix.
int CountFilesWithPrefix(const std::string& folder, const std::string& prefix);

}  // namespace zt::test
