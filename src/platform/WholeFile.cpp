#include "platform/WholeFile.h"

#include "platform/Messages.h"
#include "platform/ReplacingFile.h"

namespace zt {

bool ReadExistingFile(const std::string& fileName, const std::function<bool(FileHandle&)>& read,
                      const std::string& missing, const std::string& cannotOpen) {
    if (!FileExists(fileName)) {
        ErrorDlg(missing);
        return false;
    }
    FileHandle handle;
    if (!handle.Open(fileName, false)) {
        ErrorDlg(cannotOpen);
        return false;
    }
    const bool ok = read(handle);
    handle.Close();
    return ok;
}

bool ReadExistingFile(const std::string& fileName, const std::function<bool(FileHandle&)>& read) {
    return ReadExistingFile(fileName, read, "Cannot Find File - " + fileName, "Cannot Open File - " + fileName);
}

bool SaveReplacing(const std::string& fileName, const std::function<bool(FileHandle&)>& write,
                   const std::string& cannotCreate, const std::string& cannotWrite) {
    ReplacingFile out;
    if (!out.Begin(fileName)) {
        ErrorDlg(cannotCreate);
        return false;
    }
    if (!write(out.File()) || !out.Commit()) {
        out.Abandon();
        ErrorDlg(cannotWrite);
        return false;
    }
    return true;
}

bool SaveReplacing(const std::string& fileName, const std::function<bool(FileHandle&)>& write) {
    return SaveReplacing(fileName, write, "Cannot Create File - " + fileName, "Cannot Write To File - " + fileName);
}

}  // namespace zt
