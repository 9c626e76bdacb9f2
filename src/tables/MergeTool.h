#pragma once
// The merge tool: copies the values of up to twenty fields of a source table into
// the records of a target table whose key fields (up to three) agree with a source
// record's. Records are never added, removed or reordered, and the source file is
// only read.
#include <string>

namespace zt {

class TCXFile;
class TProgressForm;

inline constexpr int kMergeKeys = 3;
inline constexpr int kMergePairs = 20;

inline constexpr const char* kMsgInvalidSourceName = "Invalid Source File Name";
inline constexpr const char* kMsgInvalidTargetFile = "Calderixon Target File is Invalid";
inline constexpr const char* kMsgNoTargetFields = "There are no Valid Fields in Target File";
inline constexpr const char* kMsgNoKey1 = "You Must Have a Valid Key 1 Field Name";
inline constexpr const char* kMsgInvalidSourceFile = "Calderixon Source File is Invalid";
inline constexpr const char* kMsgNoSourceFields = "There are no Valid Fields in Source File";
inline constexpr const char* kMsgKey2NotMatched = "Key Field 2 Is Not Matched - Continue?";
inline constexpr const char* kMsgKey3NotMatched = "Key Field 3 Is Not Matched - Continue?";
inline constexpr const char* kMsgNoFieldsToMerge = "No Fields To Merge";

enum TMergeMode { mergeOneMatchOnly = 0, mergeFirstMatchOnly = 1, mergeAllMatches = 2 };

// The dialog's choices: box texts as the user left them.
struct TMergeParams {
    std::string SourceFileName;  // full path of the chosen source file
    std::string SourceKeys[kMergeKeys];
    std::string TargetKeys[kMergeKeys];
    bool NumericMatch[kMergeKeys] = {false, false, false};
    std::string SourceFields[kMergePairs];
    std::string TargetFields[kMergePairs];
    int MatchMode = mergeOneMatchOnly;
    bool Overwrite = true;
};

enum class TMergeOutcome {
    Merged,    // the merge ran (whether or not any record matched)
    Declined,  // the user answered No to a key question; nothing changed
    Refused,   // a check failed with its message; nothing changed
};

// Checks the choices (with their messages and questions), then merges. A source value
// that would change when cut at its target field's width refuses the whole merge with a
// message naming the source record and the field, and leaves the target as it was; so
// does a failed write. The progress window, when given, steps in 4 % steps over the
// source records. After a merge the target's change flags follow the roles of the
// paired target fields.
TMergeOutcome MergeTables(TCXFile* target, const TMergeParams& params, TProgressForm* progress = nullptr);

// The message of a source value too wide for its target field (record counted from 1).
std::string ValueTooWideMessage(long long sourceRecord, const std::string& field);

}  // namespace zt
