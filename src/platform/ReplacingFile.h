#pragma once
// Replacing a file whole: the new contents go to a temporary file beside the target,
// which takes the target's place only once every byte of it is on disk. A failed or
// abandoned replacement leaves the old file as it was and no temporary file behind.
//
//     ReplacingFile out;
//     if (!out.Begin(path)) ...                  // cannot be written there
//     bool ok = Write(out.File()) && out.Commit();
//     // on any failure the destructor (or Commit itself) removes the temporary file
#include <string>

#include "platform/FileHandle.h"

namespace zt {

class ReplacingFile {
public:
    ReplacingFile() = default;
    // Abandons a replacement that was not committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts replacing `path` (abandoning any replacement still going). A symbolic link
    // is followed, so the file it names is replaced and the link stays a link; an
    // existing target must be a plain file. With holdTarget an existing target must
    // also be writable and not held by another handle, and it stays locked until the
    // replacement ends. On success File() is open on a new, empty temporary file in the
    // target's folder with the target's permissions (a new target gets those of a plain
    // create). False, with nothing left behind, when any of this fails.
    bool Begin(const std::string& path, bool holdTarget = false);
    bool IsActive() const { return !temp_.empty(); }

    // The new file, to be written by the caller.
    FileHandle& File() { return file_; }
    // The file being replaced (the symbolic link resolved) and the temporary file.
    const std::string& Target() const { return target_; }
    const std::string& TempPath() const { return temp_; }

    // Pushes every byte to disk and closes the new file; the target is not touched yet.
    // For a save of several files that replaces each only once all of them are written:
    // Prepare every one, then Commit every one. False on any failure, with the
    // replacement abandoned (temporary file removed).
    bool Prepare();
    // Prepares (when not done yet) and renames the new file over the target. False on
    // any failure (also when the caller closed File() already), with the temporary file
    // removed and the target untouched. Either way the replacement ends.
    bool Commit();
    // Closes and removes the new file; the target is untouched.
    void Abandon();

private:
    void End();

    FileHandle file_;
    FileHandle held_;
    std::string target_;
    std::string temp_;
    bool prepared_ = false;
};

}  // namespace zt
