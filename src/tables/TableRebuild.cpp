#include <cstring>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "platform/NumberText.h"
#include "platform/Cursor.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "tables/OutputRoom.h"
#include "tables/TableRebuild_p.h"

namespace zt::tables_detail {

std::string NoRoomToRebuildMessage(long long records, const std::string& folder) {
    return "Not Enough Disk Space To Rebuild " + FormatInt(records) + " Records In " + folder;
}

namespace {

// The rebuilt copy is written whole in the temporary folder, then the working copy is
// cut and takes it: wider fields must fit twice, less the old records, and a copy back
// that ran out of room would lose the table.
bool RoomToRebuild(TCXFile& table, const std::vector<TCXFieldDesc>& fields, int count) {
    std::vector<TCXFieldDesc> layout = fields;
    const int64_t length = cxformat::ComputeLayout(layout);
    if (length < 0) return true;  // the working copy refuses it
    const double records = count > 0 ? count : 1;
    const double rebuilt = TableBytes(int64_t(fields.size()), length, records);
    const double old = TableBytes(int64_t(table.Fields.size()), table.RecordLength, records);
    const std::string work = OutputFolderOf(table.TempName.empty() ? table.FileName : table.TempName);
    const std::string full = FolderWithoutRoom({{TempFolder(), rebuilt}, {work, -old}, {work, rebuilt}});
    if (full.empty()) return true;
    ErrorDlg(NoRoomToRebuildMessage(count, full));
    return false;
}

}  // namespace

bool RebuildTable(TCXFile& table, const std::vector<TCXFieldDesc>& fields, const std::vector<int>& source,
                  const std::string& description, bool trim) {
    if (!table.IsOpen || fields.size() != source.size()) return false;
    const int count = table.RecordCount();
    if (!RoomToRebuild(table, fields, count)) return false;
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
