#pragma once
// What the field tools of the table editor share: finding a field by the text of a
// box, judging whether a text survives being cut at a field's width, and reading and
// patching a table's records in large blocks, so that a tool can check every result
// before it changes anything and can undo a write that fails.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class TCXFile;

// Index of the field whose name, trimmed, equals the trimmed box text exactly (letter
// case counting); of several equal names the last counts. -1 when none does.
int FindFieldByBoxText(const TCXFile& file, std::string_view boxText);

// Whether text keeps its value when it is cut at width characters: it fits, or it is
// a plain fixed-notation number whose sign and whole digits all fit, so that the cut
// drops only decimals. An exponent, a text value or whole digits that do not fit would
// be changed into another value by the cut.
bool CutKeepsValue(std::string_view text, int width);

// A field's text in a record image, trimmed as TCXFile::GetFieldText trims it.
std::string_view FieldTextAt(const TCXFile& file, int field, const char* record);

// Reads every record of the table in order, in large blocks, and hands each record's
// bytes to visit(index, record). Stops and returns false when a read falls short or
// visit returns false.
bool ForEachRecord(TCXFile& file, const std::function<bool(int index, const char* record)>& visit);

// Changes the records listed (ascending record numbers) in place: each block that
// holds one is read, patch(k, record) changes the image of records[k], and the block
// is written back. The bytes of `fields` in every changed record are kept first; when
// a write fails they are written back, the failure is reported as "Cannot Write To File
// - " with the working copy's name, and the result is false.
bool PatchRecords(TCXFile& file, const std::vector<int32_t>& records, const std::vector<int>& fields,
                  const std::function<void(size_t k, char* record)>& patch);

}  // namespace zt
