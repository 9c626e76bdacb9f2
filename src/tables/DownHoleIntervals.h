#pragma once
// What the down-hole interval tools (compositing, cutoff files, aggregation) share:
// reading numbers typed as parameters or held in fields, finding the chosen fields,
// naming the output, and writing the output table over its target only when whole.
#include <string>
#include <string_view>
#include <vector>

#include "datafile/CXFile.h"
#include "platform/Progress.h"

namespace zt {

inline constexpr const char* kMsgHoleFieldMissing = "You Must Have a Down Hole Hole Field Name";
inline constexpr const char* kMsgFromFieldMissing = "You Must Have a Down Hole From Field Name";
inline constexpr const char* kMsgToFieldMissing = "You Must Have a Down Hole To Field Name";
// Followed by the number (from 1) of the record that starts above the one before it.
inline constexpr const char* kMsgOverlap = "Overlapping Intervals In Assay File at ";
inline constexpr const char* kDownHoleFileFilter =
    "Calderixon Data File (*.zda)|*.zda|Micromine Data Files (*.dat)|*.dat";

// The progress window of a tool's run, made once the parameters have passed: its
// owner (the dialog) and the client size and screen place of what it is centred over.
// Existing, when set, is used instead of a new window.
struct TToolProgress {
    ProgressOwner Owner = nullptr;
    TProgressForm* Existing = nullptr;
    int ClientWidth = 0, ClientHeight = 0, Left = 0, Top = 0;
};
// The run of the long-operation protocol for a tool: hourglass, window centred as asked.
class TToolProgressRun : public ProgressRun {
public:
    explicit TToolProgressRun(const TToolProgress& p) : ProgressRun(p.Owner, p.Existing) {
        Centre(p.ClientWidth, p.ClientHeight, 0, 0, p.Left, p.Top);
    }
};

// A number typed into a dialog or read from a field. Texts that do not convert, and
// "nan", "inf" and values beyond the range of the type, are not numbers.
bool ParseIntervalNumber(std::string_view text, double& value);
bool ParseIntervalFloat(std::string_view text, float& value);

// Index of the last field whose name equals name exactly; -1 when none.
int LastFieldNamed(const TCXFile& file, const std::string& name);
// The same, saying `missing` and clearing ok when there is none.
int RequiredField(const TCXFile& file, const std::string& name, const char* missing, bool& ok);

// Refuses an input table that is not open (saying notOpen) or has no fields
// (saying noFields).
bool CheckInputTable(const TCXFile* input, const char* notOpen, const char* noFields);

// The trimmed text of a field of the file's record buffer, without a copy.
std::string_view FieldView(const TCXFile& file, int field);
// The same characters untrimmed.
std::string_view FieldRawView(const TCXFile& file, int field);

// fileName without its extension, followed by suffix and ".zda".
std::string DefaultOutputName(const std::string& fileName, const char* suffix);
// An output name that names no file: empty, or only ".zda" or ".dat".
bool IsEmptyOutputName(const std::string& fileName);

// The field a list preselects: the first whose name, lower-cased, starts with prefix;
// -1 when none.
int FirstFieldStarting(const TCXFile& file, std::string_view prefix);
// Whether the output's form is known (".zda", ".dat", ...); says so when it is not.
bool CheckOutputForm(const std::string& fileName);

// The new table of a tool, built in a temporary working copy and saved over its
// target at the end.
class TIntervalOutput {
public:
    // Copies the input's header (description and all) and installs fields.
    TIntervalOutput(const TCXFile& input, std::vector<TCXFieldDesc> fields);
    // Makes the working copy; false, after saying so, when it cannot be made.
    bool Create();
    TCXFile& Table() { return table_; }
    // The record buffer as the next output record; false after a failed write.
    bool Append();
    int Count() const { return count_; }
    // Writes the table to target, which it replaces only when whole. A failure is
    // reported ("Cannot Write To File - " and the target) and leaves the target as it was.
    bool SaveAs(const std::string& target);

private:
    TCXFile table_;
    int count_ = 0;
    bool failed_ = false;
};

// Reports a write that did not reach the file.
void ReportWriteFailure(const std::string& target);

}  // namespace zt
