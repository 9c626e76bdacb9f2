#pragma once
// A regular, possibly variable-width block model built from a column data
// file of X Y Z value samples sitting on the block centres: the mesh comes
// from the distinct coordinates, each sample is placed into its block, and
// the model is written as a .zbm file. The work of the generation dialog's OK
// button, without its widgets.
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class TProgressForm;

inline constexpr const char* kInputFieldErrorCaption = "Input Field Error";
inline constexpr const char* kArrayErrorCaption = "Array Error";
inline constexpr const char* kMsgNoSampleFile = "Calderixon File Does Not Exist";
inline constexpr const char* kMsgNotSampleFile = "File Is Not A Calderixon File";
inline constexpr const char* kMsgUnknownX = "Unknown X Input Field";
inline constexpr const char* kMsgUnknownY = "Unknown Y Input Field";
inline constexpr const char* kMsgUnknownZ = "Unknown Z Input Field";
inline constexpr const char* kMsgUnknownValue = "Unknown Value Input Field";
inline constexpr const char* kMsgInvalidFileName = "Invalid File Name";
inline constexpr const char* kMsgInvalidFixedZ = "Fixed Block Size in RL (Z) Must Be Greater Than 0";
inline constexpr const char* kMsgNoSamples = "No X Y Z Samples In Input File";
inline constexpr const char* kMsgIrregularZ = "Model is Not Regular in Z or NZ > 512";
inline constexpr const char* kMsgIrregularX = "Model is Not Regular in X or NX > 512";
inline constexpr const char* kMsgIrregularY = "Model is Not Regular in Y or NY > 512";
inline constexpr const char* kMsgIndexExceeds = "Index Exceeds Array Size";

// Distinct values an axis may have and still count as regular.
inline constexpr int kMaxAxisValues = 512;

// What the dialog holds when OK is pressed: full paths and the texts of the
// four field lists and of the fixed Z size.
struct TGenerateModelParams {
    std::string InputFileName;
    std::string OutputFileName;
    std::string XField, YField, ZField, ValueField;
    std::string FixedZSizeText;
};

// One sample of a column in the fixed-layer mode.
struct TCXZVal {
    double z = 0.0;
    float value = 0.0f;
};

// The blocks of one axis.
struct TAxisMesh {
    std::vector<double> Centres;  // sorted
    std::vector<float> Widths;
    double Origin = 0.0;  // low edge of the first block
};

// Sizes an axis from its distinct centres: the smallest gap between
// neighbours (the first of equals) is split in the middle, and from there
// every block is as wide as makes its centre lie in its middle. Where that
// rule gives a width of zero or less (uneven spacing), the blocks are cut
// halfway between neighbouring centres instead. A single centre gets a block
// of singleWidth around it.
void SizeAxis(std::vector<double> centres, double singleWidth, TAxisMesh& out);

// The block of coordinate c on an axis with low edges edges[0..n-1] and end
// edges[n]: 0 for fewer than 2 blocks, the last block at or beyond the end.
int BlockOf(const std::vector<double>& edges, double c);

// The fixed-layer value of a layer centred at zc, w high, in a column whose
// samples (sorted by z) are given: 0 below the lowest sample, the top value
// up to a quarter layer above the top sample and null beyond, the
// inverse-distance mean of the two samples around it when one lies within
// three quarters of a layer, else 0. A column without samples is null.
float FixedLayerValue(const TCXZVal* samples, int n, double zc, double w);

// Runs the generation. Every refusal and failure is told the user; true only
// when the output file has been written. progress is the window to report
// in (shown, stepped and hidden here; null: one of the default kind).
bool GenerateBlockModelFile(const TGenerateModelParams& params, TProgressForm* progress = nullptr);

}  // namespace zt
