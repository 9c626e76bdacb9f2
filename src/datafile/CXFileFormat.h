#pragma once
// The two header forms of a column data file and the record layout behind them.
//
// Binary form (".zda"): the 148-byte header block, NumFields descriptors of 48 bytes,
// then CR LF. Text form (".dat", ".str", ".sec"): a description line, a "N VARIABLES"
// line and one 17-column line per field. Records are the same in both: the fields side
// by side, each exactly Width characters, then CR LF.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/CXFieldDesc.h"
#include "datafile/CXFileHeader.h"

namespace zt {

class FileHandle;

enum class HeaderForm { Unknown, Binary, Text };

namespace cxformat {

// Limits beyond which a header is taken as damaged. The text form cannot hold more
// than three digits; the binary form is bounded so that a damaged count can never make
// a huge allocation.
inline constexpr int32_t kMaxFieldWidth = 1 << 20;
inline constexpr int64_t kMaxRecordLength = 1 << 20;
inline constexpr int32_t kMaxDecimals = 999;
inline constexpr size_t kTextLine1Limit = 120;
inline constexpr size_t kTextLineLimit = 80;

// From the lower-cased extension alone; the contents never decide.
HeaderForm FormOf(const std::string& path);

// Position of record 0 behind a binary header of n fields.
inline int64_t BinaryDataStart(int64_t numFields) { return 148 + 48 * numFields + 2; }

// Checks widths and decimals and sets every Offset to the running sum of the widths
// before it. Returns the record length, or -1 when the descriptors cannot make a table
// (no fields, a negative or absurd width or decimals, widths summing to 0 or beyond
// the limit).
int64_t ComputeLayout(std::vector<TCXFieldDesc>& fields);

// Header readers, from the handle's position; on success the handle stands at record 0.
// Every count is bounded by the bytes left in the file before anything is allocated.
bool ReadBinaryHeader(FileHandle& file, TCXFileHeader& header, std::vector<TCXFieldDesc>& fields);
bool ReadTextHeader(FileHandle& file, TCXFileHeader& header, std::vector<TCXFieldDesc>& fields);

// Header writers, at the handle's position. clearMarks writes every descriptor with
// Protected and Role 0 (the held descriptors are unchanged). False on a short write.
bool WriteBinaryHeader(FileHandle& file, const TCXFileHeader& header, const std::vector<TCXFieldDesc>& fields,
                       bool clearMarks = false);
bool WriteTextHeader(FileHandle& file, const TCXFileHeader& header, const std::vector<TCXFieldDesc>& fields);

// One line of a text header: bytes up to LF or the end of the file, CR dropped, at
// most limit characters (the rest of a longer line is the next line).
std::string ReadTextLine(FileHandle& file, size_t limit);

// The 17-column field line ("%-10s" cut at 10, "%c%3d%3d") and its reading.
std::string FormatFieldLine(const TCXFieldDesc& field);
TCXFieldDesc ParseFieldLine(const std::string& line);
// Field count of the second text line, 0 when it is not "<count> VARIABLES".
int ParseCountLine(const std::string& line);

// Blanks and control characters at both ends removed, as a field's text is read.
std::string_view TrimControl(std::string_view text);

// The text a field holds: cut to width and blank-padded (never longer than width).
void FormatTextField(char* dst, int width, const char* text, size_t length);
// A number in fixed notation with the decimals, left-justified; its first width
// characters go to dst (a number too long for the field loses its rightmost ones).
void FormatNumberField(char* dst, int width, int decimals, double value);

}  // namespace cxformat
}  // namespace zt
