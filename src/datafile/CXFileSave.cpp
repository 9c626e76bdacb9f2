// TCXFile: writing the table to a file of either header form.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "datafile/RecordCopy_p.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"

namespace zt {

namespace {

// The file a save replaces: a symbolic link is followed, so the link stays a link.
std::string ResolveTarget(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : real.string();
}

// Mode for the new file: the replaced file's, else what a plain create would give.
mode_t TargetMode(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool TCXFile::SaveAs(const std::string& fileName) { return Save(fileName, false); }

bool TCXFile::SaveCopyAs(const std::string& fileName) { return Save(fileName, true); }

bool TCXFile::Save(const std::string& fileName, bool copy) {
    const HeaderForm form = cxformat::FormOf(fileName);
    if (form == HeaderForm::Unknown) {
        ErrorDlg(kInvalidExtensionMessage);
        return false;
    }
    if (!IsOpen) return false;
    const std::string target = ResolveTarget(fileName);

    // An existing target must be a file that we could write and that nobody holds;
    // the lock is kept until the new file has replaced it.
    FileHandle existing;
    if (FileExists(target) && (::access(target.c_str(), W_OK) != 0 || !existing.Open(target, false)))
        return false;
    if (!FileExists(target) && std::filesystem::exists(target)) return false;

    const std::string temp = MakeSiblingTempFile(target);
    if (temp.empty()) return false;
    FileHandle out;
    bool ok = out.Create(temp) && ::fchmod(out.Descriptor(), TargetMode(target)) == 0;
    if (ok) {
        ok = form == HeaderForm::Binary ? cxformat::WriteBinaryHeader(out, *Header, Fields, copy)
                                        : cxformat::WriteTextHeader(out, *Header, Fields);
    }
    if (ok) {
        const int64_t count = CountRecords();
        ok = Handle.Seek(DataStart) && CopyRecords(Handle, out, RecordLength, count) == count;
    }
    ok = out.Close() && ok;
    ok = ok && RenameOver(temp, target);
    if (!ok) {
        DeleteFileAt(temp);
        return false;
    }
    if (!copy) FileName = fileName;
    return true;
}

}  // namespace zt
