// TCXFile: writing the table to a file of either header form.
#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "datafile/RecordCopy_p.h"
#include "platform/Messages.h"
#include "platform/ReplacingFile.h"

namespace zt {

bool TCXFile::SaveAs(const std::string& fileName) { return Save(fileName, false); }

bool TCXFile::SaveCopyAs(const std::string& fileName) { return Save(fileName, true); }

bool TCXFile::Save(const std::string& fileName, bool copy) {
    const HeaderForm form = cxformat::FormOf(fileName);
    if (form == HeaderForm::Unknown) {
        ErrorDlg(kInvalidExtensionMessage);
        return false;
    }
    if (!IsOpen) return false;
    // The table goes to a new file beside the target, which it replaces only when whole.
    // A symbolic link is followed; an existing target must be a file we could write and
    // that nobody holds, and it stays locked until the new file has replaced it.
    ReplacingFile out;
    if (!out.Begin(fileName, true)) return false;
    bool ok = form == HeaderForm::Binary ? cxformat::WriteBinaryHeader(out.File(), *Header, Fields, copy)
                                         : cxformat::WriteTextHeader(out.File(), *Header, Fields);
    if (ok) {
        const int64_t count = CountRecords();
        ok = Handle.Seek(DataStart) && CopyRecords(Handle, out.File(), RecordLength, count) == count;
    }
    if (!ok || !out.Commit()) return false;  // the new file is removed, the target untouched
    if (!copy) FileName = fileName;
    return true;
}

}  // namespace zt
