#pragma once
// Numbers and texts of table fields as the drill hole code reads them.
#include <string_view>

#include "datafile/CXFile.h"
#include "drillholes/FixedText.h"
#include "platform/NumberText.h"

namespace zt::drill {

// The field's text in the record buffer, blanks and control characters
// removed at both ends (what TCXFile::GetFieldText gives, without a copy).
inline std::string_view FieldView(const TCXFile& table, int field) {
    if (field < 0 || static_cast<size_t>(field) >= table.Fields.size()) return {};
    const TCXFieldDesc& f = table.Fields[static_cast<size_t>(field)];
    if (f.Offset < 0 || f.Width <= 0 || size_t(f.Offset) + size_t(f.Width) > table.RecordBuffer.size()) return {};
    return TrimBlanks(std::string_view(table.RecordBuffer.data() + f.Offset, static_cast<size_t>(f.Width)));
}

// Field `field` of a record of the table held at `record` (RecordLength
// characters), trimmed as FieldView trims it.
inline std::string_view RecordField(const TCXFile& table, const char* record, int field) {
    if (field < 0 || static_cast<size_t>(field) >= table.Fields.size()) return {};
    const TCXFieldDesc& f = table.Fields[static_cast<size_t>(field)];
    if (f.Offset < 0 || f.Width <= 0 || size_t(f.Offset) + size_t(f.Width) > table.RecordLength) return {};
    return TrimBlanks(std::string_view(record + f.Offset, static_cast<size_t>(f.Width)));
}

// A finite number, or false (value untouched).
bool ParseNumber(std::string_view text, double& value);
// A number that is finite in single precision, or false.
bool ParseFloat(std::string_view text, float& value);

}  // namespace zt::drill
