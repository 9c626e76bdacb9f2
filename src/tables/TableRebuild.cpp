#include <cstring>

#include "datafile/CXFile.h"
#include "platform/Cursor.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "tables/TableRebuild_p.h"

namespace zt::tables_detail {

bool RebuildTable(TCXFile& table, const std::vector<TCXFieldDesc>& fields, const std::vector<int>& source,
                  const std::string& description, bool trim) {
    if (!table.IsOpen || fields.size() != source.size()) return false;
    WaitCursor wait;
    TCXFile rebuilt;
    *rebuilt.Header = *table.Header;
    rebuilt.Header->SetDescription(description);
    rebuilt.SetFields(fields);
    const std::string tempName = MakeTempFileName();
    if (tempName.empty()) return false;  // "Unable To Create Temporary File" was shown
    if (!rebuilt.CreateWorkingFile(tempName)) {
        DeleteFileAt(tempName);
        ErrorDlg("Cannot Create File - " + tempName);
        return false;
    }
    const int count = table.RecordCount();
    const int oldFields = static_cast<int>(table.Fields.size());
    for (int i = 0; i < count; ++i) {
        rebuilt.ClearRecord();
        // A record that cannot be read stops the rebuild: the table keeps every record.
        if (!table.ReadRecord(i)) {
            ErrorDlg("Cannot Read From File - " + table.TempName);
            return false;
        }
        for (size_t j = 0; j < fields.size(); ++j) {
            const int k = source[j];
            if (k < 0 || k >= oldFields) continue;
            rebuilt.SetFieldText(trim ? table.GetFieldText(k) : table.GetFieldTextRaw(k), static_cast<int>(j));
        }
        if (!rebuilt.WriteRecord(i)) {
            ErrorDlg("Cannot Write To File - " + tempName);
            return false;
        }
    }
    if (!table.CopyFrom(&rebuilt)) {
        ErrorDlg("Cannot Write To File - " + table.TempName);
        return false;
    }
    return true;
}

}  // namespace zt::tables_detail
