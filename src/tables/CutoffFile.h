#pragma once
// Cutoff files: for each hole, the stretches of intervals at or above a cutoff grade,
// joined across short internal waste, one record each with the mean grade and the
// mean top-cut grade.
#include <string>
#include <type_traits>

#include "datafile/CXFile.h"
#include "tables/DownHoleIntervals.h"

namespace zt {

inline constexpr const char* kMsgInvalidCutoffValue = "Invalid Cutoff Value";
inline constexpr const char* kMsgInvalidCutoffFileName = "Invalid Cutoff File Name";
inline constexpr const char* kMsgDownHoleFileInvalid = "Calderixon Down Hole File is Invalid";
inline constexpr const char* kMsgNoDownHoleFields = "There are no Valid Fields in Down Hole File";
inline constexpr const char* kMsgAssayFieldMissing = "You Must Have a Down Hole Assay Field Name";
inline constexpr const char* kCutoffCaption = "Generating Down Hole Cutoff File";
inline constexpr float kNoTopCut = 1.0E32f;

// What the cutoff dialog gathers: its field lists' texts, the three number boxes as
// typed, and the full output path.
struct TCutoffParams {
    std::string HoleField, FromField, ToField, AssayField;
    std::string CutoffText = "1", TopCutText = "10.0", MaxWasteText = "4.05";
    std::string OutputFileName;
};

// One closed run of consecutive records of one class.
struct TCutoffInterval {
    float From = 0, To = 0, Length = 0, MeanGrade = 0, MeanCutGrade = 0;
};
static_assert(sizeof(TCutoffInterval) == 20 && std::is_standard_layout_v<TCutoffInterval>);

// Writes the cutoff file of `input` to p.OutputFileName. Refusals and failures are
// shown and leave no output (and an existing file of that name as it was); true once
// the output is saved. The intervals of a hole must follow one another down the hole:
// one that starts above the end of the one before, or ends above its own start, is
// refused with its record number.
bool GenerateCutoffFile(TCXFile* input, const TCutoffParams& p, const TToolProgress& progress = {});

}  // namespace zt
