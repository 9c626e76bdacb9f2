#pragma once
// Compositing a down-hole interval table: for each hole, consecutive intervals of one
// length from depth 0, each holding the length-weighted mean of every other field.
#include <string>

#include "datafile/CXFile.h"
#include "tables/DownHoleIntervals.h"

namespace zt {

inline constexpr const char* kMsgInvalidCompositeInterval = "Invalid Composite Interval Value";
inline constexpr const char* kMsgInvalidCompositeFileName = "Invalid Composite File Name";
inline constexpr const char* kMsgAssayFileInvalid = "Down Hole Assay File is Invalid";
inline constexpr const char* kMsgNoAssayFields = "There are no Valid Fields in Down Hole Assay File";
inline constexpr const char* kMsgBlankInterval = "Blank Hole, From or To Field In Assay File at ";
inline constexpr const char* kMsgInvalidDepth = "Invalid From or To Field In Assay File at ";
inline constexpr const char* kMsgNegativeDepth = "From or To Less Than Zero In Assay File at ";
inline constexpr const char* kMsgIncorrectlyIndexed = "Down Hole Table Incorrectly Indexed!";
inline constexpr const char* kMsgNonNumericDepths = "Non-Numeric Depths in From or To Fields in Assay File at ";
// No compositing job goes near this many composites: the largest drill hole databases
// hold a few million samples, and composites at about the sample length number about as
// many. A plan beyond it is a composite length typed wrong, and would fill the disk.
inline constexpr double kMaxComposites = 100'000'000;
inline constexpr const char* kCompositeIndexCaption = "Building Hole List and Index to File";
inline constexpr const char* kCompositeCaption = "Compositing File";

// What the compositing dialog gathers: the texts of its field lists and of the
// interval box, and the full output path.
struct TCompositeParams {
    std::string HoleField, FromField, ToField;
    std::string IntervalText = "2";
    std::string OutputFileName;
};

// The refusal of a plan of more than kMaxComposites composites.
std::string TooManyCompositesMessage(double composites);
// The refusal of a plan whose output does not fit the free space of folder.
std::string NoRoomForCompositesMessage(double composites, const std::string& folder);

// Composites `input` into a new table saved as p.OutputFileName. The composites of
// every hole are counted from the depths before any is made: a plan beyond
// kMaxComposites, or one whose working copy and saved file would not fit the free
// space of their file systems, is refused with a message naming the count. Every refusal and
// failure is shown (error boxes, one for each missing field) and leaves no output and
// an existing file of that name as it was; true once the output is saved. The
// progress run, when given, shows the two phases.
bool CompositeDownHoleFile(TCXFile* input, const TCompositeParams& p, const TToolProgress& progress = {});

}  // namespace zt
