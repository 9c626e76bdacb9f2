#pragma once
// Down-hole aggregation: consecutive contiguous intervals of a hole that carry the
// same value become one interval of a new four-field table (hole, from, to, value).
#include <string>

#include "datafile/CXFile.h"
#include "tables/DownHoleIntervals.h"

namespace zt {

inline constexpr const char* kMsgInvalidAggregateFileName = "Invalid Aggregate File Name";
inline constexpr const char* kMsgAggregFieldMissing = "You Must Have a Down Hole Field Name to Aggregate";
inline constexpr const char* kAggregCaption = "Aggregating Down Hole File";
inline constexpr const char* kAggregTitle = "Aggreg Down Hole File";

// What the aggregation dialog gathers: its field lists' texts and the output path.
struct TAggregParams {
    std::string HoleField, FromField, ToField, AggregField;
    std::string OutputFileName;
};

// Writes the aggregated table of `input` to p.OutputFileName. Refusals and failures
// are shown and leave no output (and an existing file of that name as it was); true
// once the output is saved.
bool AggregateDownHoleFile(TCXFile* input, const TAggregParams& p, const TToolProgress& progress = {});

}  // namespace zt
