#pragma once
// Rebuilding a table into a new field layout through a temporary file: shared by
// the column move and the structure change.
#include <string>
#include <vector>

#include "datafile/CXFieldDesc.h"

namespace zt {

class TCXFile;

namespace tables_detail {

// The table gets the new fields (and description); new field j takes old field
// source[j]'s text (trimmed when trim is set, else untouched), or stays blank for
// source[j] < 0. The table keeps at least one record. A new layout whose records would
// not fit the free space of the disks is refused before anything is written. False with
// the message shown leaves the table unchanged, unless the final copy back itself fails.
bool RebuildTable(TCXFile& table, const std::vector<TCXFieldDesc>& fields, const std::vector<int>& source,
                  const std::string& description, bool trim);

// The refusal of a rebuild that would not fit the free space of folder.
std::string NoRoomToRebuildMessage(long long records, const std::string& folder);

}  // namespace tables_detail
}  // namespace zt
