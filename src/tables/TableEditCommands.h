#pragma once
// The table editor's commands on a table's working copy, without any window:
// fill and add down, the add increment of one cell, find and replace in one
// field, go to line, and moving a field to another place. Refusals that depend
// on the table alone (a designated field, a number too wide for its field) are
// shown here through the platform's messages; the window shows the rest.
#include <string>
#include <string_view>

namespace zt {

class TCXFile;
struct TCXFieldDesc;

inline constexpr const char* kDesignatedFieldMessage = "Designated Field - Can't Edit This Field";
inline constexpr const char* kInvalidNumericMessage = "Invalid Numeric Value Entry";
inline constexpr const char* kTextNotFoundMessage = "Text Not Found";
inline constexpr const char* kTextDoesNotMatchMessage = "Text Does Not Match";
inline constexpr const char* kCantAddRecordMessage = "Fixed Length File - Can't Add Record";
inline constexpr const char* kCantAddRecordsMessage = "Fixed Length File - Can't Add Records";
inline constexpr const char* kCantDeleteRecordsMessage = "Fixed Length File - Can't Delete Records";
inline constexpr const char* kCantInsertRecordsMessage = "Fixed Length File - Can't Insert Records";
inline constexpr const char* kCantReplaceFieldMessage = "Fixed Field Contents - Can't Replace This Field";
inline constexpr const char* kCantAddToFieldMessage = "Fixed Field Contents - Can't Add To This Field";

// A text that reads as a number but is longer than the field: storing it would
// keep only its first characters and silently give another number.
bool NumberTooWide(const TCXFieldDesc& field, std::string_view text);
std::string NumberTooWideMessage(const TCXFieldDesc& field, std::string_view text);
// Shows the refusal when the number does not fit; true when it fits.
bool CheckNumberFits(const TCXFieldDesc& field, std::string_view text);

// Whether field is an existing field of an open table that the editor may change;
// a designated (protected) field shows message.
bool EditableField(const TCXFile& file, int field, const char* message = kDesignatedFieldMessage);

// Fill Down: from record start to the last, field gets text; with overwrite off,
// records whose field holds text are left. Records written, or -1 when refused
// (designated field, a number too wide; the message shown, nothing written).
int FillColumnDown(TCXFile& file, int field, int start, const std::string& text, bool overwrite);

// Add Down: as FillColumnDown, each written record getting the current value
// (shortest general form, 15 significant digits), which then grows by the
// increment; skipped records do not advance it. Either text not a number:
// "Invalid Numeric Value Entry" and -1; otherwise increment receives the step.
int AddColumnDown(TCXFile& file, int field, int start, const std::string& startText,
                  const std::string& incrementText, bool overwrite, double& increment);

// The text Ctrl+A puts into the next row: with a letter in text, its last run of
// digits grows by increment (the sum truncated to a whole number, leading zeros
// dropped; no run counts as 0: "A" gives "A1"); without a letter, the text's number
// plus increment ("" gives "1").
std::string AddIncrementText(std::string_view text, double increment);

// The number a prompt's text gives, or fallback when it is not one.
double NumberOr(std::string_view text, double fallback);

// Find: the first record after current (down) or before it (up) whose trimmed
// field text equals the trimmed text exactly; -1 when none.
int FindFieldText(TCXFile& file, int field, int current, const std::string& text, bool down);

struct TReplaceResult {
    int Count = 0;         // records changed
    int LastRecord = -1;   // the last record changed
    bool Refused = false;  // designated field or a number too wide (message shown)
};
// Replace: without all only current is tested; with all every record from current
// (included) to the last (down) or to 0 (up).
TReplaceResult ReplaceFieldText(TCXFile& file, int field, int current, const std::string& findText,
                                const std::string& replaceText, bool down, bool all);

// Go to line n (counted from 1): the record shown, within 0 .. recordCount - 1.
int LineToRecord(long long line, int recordCount);

// Moves field from to the place of field to (the fields between shift towards from's
// old place); every record's values follow their fields. Rebuilt through a
// temporary file; false leaves the table unchanged (message shown).
bool MoveTableField(TCXFile& file, int from, int to);

}  // namespace zt
