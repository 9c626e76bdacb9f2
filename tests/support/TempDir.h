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
// A copy of the file, under its own name, in a folder of this process's own
// (removed at exit): for a shared file such as a bundled example, which an
// open layer holds locked while other tests that open it run at the same
// time. "" when it cannot be copied.
std::string PrivateCopy(const std::string& path);
// Files in the folder whose names begin with prefix.
int CountFilesWithPrefix(const std::string& folder, const std::string& prefix);

}  // namespace zt::test
