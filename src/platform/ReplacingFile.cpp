#include "platform/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/TempFile.h"

namespace zt {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows

// The file a replacement of `path` writes: symbolic links are followed to the file they
// name, which need not exist yet. "" when a link cannot be read or the links form a loop.
std::string ResolveTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        if (hops == kMaxLinkHops) return "";
        std::error_code ec;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return "";
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    if (p == path) return path;
    // The folder as the system reaches it, so that ".." after a linked folder means what it does there.
    std::error_code ec;
    const fs::path dir = fs::weakly_canonical(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec);
    return ec ? std::string() : (dir / p.filename()).string();
}

// Mode for the new file: the replaced file's, else what a plain create would give.
mode_t TargetMode(const struct stat* existing) {
    if (existing) return existing->st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes a finished rename durable; a folder that cannot be synced costs nothing more.
void SyncFolder(const std::string& target) {
    const std::string dir = ExtractFileDir(target);
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::Begin(const std::string& path, bool holdTarget) {
    Abandon();
    if (path.empty()) return false;
    const std::string target = ResolveTarget(path);
    if (target.empty()) return false;

    // Only a plain file is replaced; a folder, a device or a link that leads nowhere
    // we can tell is refused.
    struct stat st {};
    const bool exists = ::lstat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !S_ISREG(st.st_mode)) return false;
    if (exists && holdTarget && (::access(target.c_str(), W_OK) != 0 || !held_.Open(target, false)))
        return false;

    const std::string temp = MakeSiblingTempFile(target);
    if (temp.empty()) {
        held_.Close();
        return false;
    }
    // The temporary file starts private; it takes the target's mode before anything is written.
    if (!file_.Create(temp) || ::fchmod(file_.Descriptor(), TargetMode(exists ? &st : nullptr)) != 0) {
        file_.Close();
        DeleteFileAt(temp);
        held_.Close();
        return false;
    }
    target_ = target;
    temp_ = temp;
    return true;
}

bool ReplacingFile::Prepare() {
    if (!IsActive()) return false;
    if (prepared_) return true;
    // On disk before it replaces the old file, so a crash leaves one of the two whole.
    bool ok = file_.IsValid() && file_.Sync();
    ok = file_.Close() && ok;
    if (!ok) {
        End();
        return false;
    }
    prepared_ = true;
    return true;
}

bool ReplacingFile::Commit() {
    if (!Prepare()) return false;
    const bool ok = RenameOver(temp_, target_);
    if (ok) {
        SyncFolder(target_);
        temp_.clear();  // now the target's name: not to be removed
    }
    End();
    return ok;
}

void ReplacingFile::Abandon() {
    file_.Close();
    End();
}

void ReplacingFile::End() {
    if (!temp_.empty()) DeleteFileAt(temp_);
    prepared_ = false;
    held_.Close();
    target_.clear();
    temp_.clear();
}

}  // namespace zt
