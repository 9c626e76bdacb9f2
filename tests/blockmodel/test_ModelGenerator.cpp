// Block models generated from column data tables of X Y Z value samples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SampleTable.h"
#include "blockmodel/BlockFileHeader.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ModelGenerator.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "support/LittleEndianBytes.h"
#include "support/TempDir.h"

using namespace zt;
using namespace zt::test;

namespace {

constexpr float N = kBlockNullValue;

// ---------------------------------------------------------------- axis sizing

struct AxisCase {
    const char* name;
    std::vector<double> centres;  // in any order
    double origin;
    std::vector<float> widths;
};

class AxisSizing : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisSizing, EveryCentreSitsInTheMiddleOfItsBlock) {
    const AxisCase& c = GetParam();
    TAxisMesh a;
    SizeAxis(c.centres, 7.0, a);
    EXPECT_DOUBLE_EQ(a.Origin, c.origin);
    ASSERT_EQ(a.Widths.size(), c.widths.size());
    for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_FLOAT_EQ(a.Widths[i], c.widths[i]) << "block " << i;
    // Sorted centres, and every width positive.
    for (size_t i = 1; i < a.Centres.size(); ++i) EXPECT_LT(a.Centres[i - 1], a.Centres[i]);
    for (float w : a.Widths) EXPECT_GT(w, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Centres, AxisSizing,
    ::testing::Values(
        // Smallest gap 5 between 20 and 25, split at 22.5.
        AxisCase{"SmallestGapSplitInTheMiddle", {25, 0, 20, 10}, -2.5, {5, 15, 5, 5}},
        // Gaps 1, 1.4, 1.6, 1: the lower of the two smallest gaps decides.
        AxisCase{"LowerOfEqualGapsDecides", {0, 1, 2.4, 4, 5}, -0.5, {1, 1, 1.8f, 1.4f, 0.6f}},
        AxisCase{"TwoCentres", {20, 10}, 5, {10, 10}},
        // One centre: a block of the given width around it.
        AxisCase{"OneCentre", {3}, -0.5, {7}},
        // Gaps 1, 2, 1 cannot all be met with centres in the middle (a width
        // of -1 would follow): the blocks are cut halfway between centres.
        AxisCase{"UnevenSpacingCutsHalfway", {0, 1, 3, 4}, -0.5, {1, 1.5f, 1.5f, 1}},
        // Gaps 1, 1.5, 1 would give a width of exactly 0.
        AxisCase{"NoZeroWidth", {0, 1, 2.5, 3.5}, -0.5, {1, 1.25f, 1.25f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockOf, FirstEdgeAboveTheCoordinateClosesItsBlock) {
    const std::vector<double> edges = {0, 1, 2, 3};
    const struct {
        double c;
        int block;
    } cases[] = {{-5, 0}, {0, 0}, {0.5, 0}, {1, 1}, {2.999, 2}, {3, 2}, {1e9, 2}};
    for (const auto& k : cases) EXPECT_EQ(BlockOf(edges, k.c), k.block) << k.c;
    // A single block along the axis takes everything.
    EXPECT_EQ(BlockOf({0, 10}, -3), 0);
    EXPECT_EQ(BlockOf({0, 10}, 30), 0);
}

// ---------------------------------------------------------- fixed-layer values

TEST(FixedLayerValue, InterpolatesBetweenTheSamplesAroundTheLayerCentre) {
    const TCXZVal col[] = {{100, 1.0f}, {110, 3.0f}};
    const struct {
        double zc;
        float value;
    } cases[] = {
        {102.5, 1.5f},               // d1 2.5 within 3.75: (1/2.5 + 3/7.5) / (1/2.5 + 1/7.5)
        {100, 1.0f},                 // on the lower sample
        {110, 3.0f},                 // on the upper sample
        {105, 0.0f},                 // 5 from both, beyond three quarters of a layer
        {111, 3.0f},                 // above the top by 1, within a quarter layer
        {111.25, 3.0f}, {112.5, N},  // above the top by more than a quarter layer
        {97.5, 0.0f},                // below the lowest sample: 0, not null
    };
    for (const auto& k : cases) EXPECT_FLOAT_EQ(FixedLayerValue(col, 2, k.zc, 5.0), k.value) << k.zc;
}

TEST(FixedLayerValue, OneSampleAndNone) {
    const TCXZVal one[] = {{100, 7.0f}};
    EXPECT_FLOAT_EQ(FixedLayerValue(one, 1, 100, 5), 7.0f);
    EXPECT_FLOAT_EQ(FixedLayerValue(one, 1, 101, 5), 7.0f);
    EXPECT_FLOAT_EQ(FixedLayerValue(one, 1, 99, 5), 0.0f);
    EXPECT_FLOAT_EQ(FixedLayerValue(one, 1, 102, 5), N);
    EXPECT_FLOAT_EQ(FixedLayerValue(nullptr, 0, 100, 5), N);
}

// ----------------------------------------------------------------- generation

class Generation : public ::testing::Test {
protected:
    Generation() : guard_(&sink) {}

    TGenerateModelParams Params(const std::vector<Sample>& samples, const std::string& fixedZ = "") {
        EXPECT_TRUE(WriteSampleTable(dir.File("samples.zda"), samples));
        TGenerateModelParams p;
        p.InputFileName = dir.File("samples.zda");
        p.OutputFileName = dir.File("model.zbm");
        p.XField = "EAST";
        p.YField = "NORTH";
        p.ZField = "RL";
        p.ValueField = "GRADE";
        p.FixedZSizeText = fixedZ;
        return p;
    }
    bool Run(const TGenerateModelParams& p) { return GenerateBlockModelFile(p, &progress); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const MessageRequest& m : sink.messages) out.push_back(m.caption + ": " + m.text);
        return out;
    }

    RecordingMessageSink sink;
    ScopedMessageSink guard_;
    RecordingProgress progress;
    TempDir dir;
};

// Eight samples on the centres of a 2 x 2 x 2 mesh, given out of order; block
// (i, j, k) holds 1 + i + 2j + 4k.
std::vector<Sample> EightSamples() {
    std::vector<Sample> s;
    for (int k = 1; k >= 0; --k)
        for (int j = 0; j < 2; ++j)
            for (int i = 1; i >= 0; --i)
                s.push_back({1000.0 + 10 * i, 2000.0 + 20 * j, 50.0 + 4 * k, 1.0 + i + 2 * j + 4 * k});
    return s;
}

TEST_F(Generation, EightSamplesMakeATwoByTwoByTwoModel) {
    ASSERT_TRUE(Run(Params(EightSamples())));
    EXPECT_TRUE(sink.messages.empty()) << Texts()[0];
    EXPECT_EQ(progress.captions,
              (std::vector<std::string>{"Establishing Data Distribution", "Sorting X, Y and Z Coords",
                                        "Extracting Data To ZBM File", "Collecting Data To Write to File"}));

    // The header as stored.
    const std::string bytes = ReadBytes(dir.File("model.zbm"));
    ASSERT_GE(bytes.size(), size_t(kHeaderSize) + 8 * 4);
    EXPECT_DOUBLE_EQ(F64At(bytes, zbm::kOriginX), 995.0);
    EXPECT_DOUBLE_EQ(F64At(bytes, zbm::kOriginY), 1990.0);
    EXPECT_DOUBLE_EQ(F64At(bytes, zbm::kOriginZ), 48.0);
    EXPECT_EQ(U32At(bytes, zbm::kNumBlocksX), 2u);
    EXPECT_EQ(U32At(bytes, zbm::kNumBlocksY), 2u);
    EXPECT_EQ(U32At(bytes, zbm::kNumBlocksZ), 2u);
    EXPECT_FLOAT_EQ(F32At(bytes, zbm::kDataMin), 1.0f);
    EXPECT_FLOAT_EQ(F32At(bytes, zbm::kDataMax), 8.0f);
    // The values close the file in block order.
    for (int b = 0; b < 8; ++b) EXPECT_FLOAT_EQ(F32At(bytes, bytes.size() - 32 + 4 * b), 1.0f + b) << b;

    // And as the model reads it back.
    TCXBlockMem m(dir.File("model.zbm").c_str());
    ASSERT_TRUE(m.IsLoaded());
    EXPECT_EQ(m.Header.BlockWidthX, (std::vector<float>{10, 10}));
    EXPECT_EQ(m.Header.BlockWidthY, (std::vector<float>{20, 20}));
    EXPECT_EQ(m.Header.BlockWidthZ, (std::vector<float>{4, 4}));
    EXPECT_EQ(m.Header.BlockEdgeZ, (std::vector<double>{48, 52}));
}

TEST_F(Generation, BlocksWithoutASampleAreNullAndALaterSampleWins) {
    // 2 x 1 x 2 mesh; block (1, 0, 1) gets no sample, (0, 0, 0) two.
    ASSERT_TRUE(Run(Params({{0, 0, 0, 5}, {10, 0, 0, 6}, {0, 0, 1, 7}, {0, 0, 0, 9}})));
    TCXBlockMem m(dir.File("model.zbm").c_str());
    ASSERT_TRUE(m.IsLoaded());
    int nx, ny, nz;
    m.GetDimensions(&nx, &ny, &nz);
    EXPECT_EQ(nx * 100 + ny * 10 + nz, 212);
    const std::string bytes = ReadBytes(dir.File("model.zbm"));
    const float want[] = {9, 6, 7, N};
    for (int b = 0; b < 4; ++b) EXPECT_FLOAT_EQ(F32At(bytes, bytes.size() - 16 + 4 * b), want[b]) << b;
}

TEST_F(Generation, RecordsWithEmptyOrTextCoordinatesAreSkipped) {
    // Two X centres, 0 and 10, from the usable records only: an empty Z and
    // a text X would add more, and a record without a value must not replace
    // the sample of block 0.
    TGenerateModelParams p = Params({});
    p.InputFileName = dir.File("text.zda");
    ASSERT_TRUE(WriteSampleTableText(p.InputFileName, {{"0", "0", "0", "5"},
                                                       {"10", "0", "0", "6"},
                                                       {"500", "0", "", "1"},
                                                       {"x", "0", "0", "1"},
                                                       {"0", "0", "0", ""},
                                                       {"0", "0", "0", "abc"}}));
    ASSERT_TRUE(Run(p));
    TCXBlockMem m(dir.File("model.zbm").c_str());
    ASSERT_TRUE(m.IsLoaded());
    EXPECT_EQ(m.Header.NumBlocksX, 2);
    EXPECT_EQ(m.Header.NumBlocksZ, 1);
    const std::string bytes = ReadBytes(dir.File("model.zbm"));
    EXPECT_FLOAT_EQ(F32At(bytes, bytes.size() - 8), 5.0f);
    EXPECT_FLOAT_EQ(F32At(bytes, bytes.size() - 4), 6.0f);
}

TEST_F(Generation, UnevenSpacingGivesPositiveWidthsAndEveryBlockItsSample) {
    // X centres 0, 1, 3, 4: widths in the middle rule would be 1, 1, 3, -1.
    std::vector<Sample> s;
    const double xs[] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) s.push_back({xs[i], 0, 0, 10.0 + i});
    ASSERT_TRUE(Run(Params(s)));
    TCXBlockMem m(dir.File("model.zbm").c_str());
    ASSERT_TRUE(m.IsLoaded());
    ASSERT_EQ(m.Header.NumBlocksX, 4);
    for (float w : m.Header.BlockWidthX) EXPECT_GT(w, 0.0f);
    const std::string bytes = ReadBytes(dir.File("model.zbm"));
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(F32At(bytes, bytes.size() - 16 + 4 * i), 10.0f + i) << i;
}

TEST_F(Generation, FixedLayersInterpolateEachColumn) {
    // Fixed size 5 with Z from 100 to 120: five layers centred 100 .. 120.
    // Column 0: samples at 100 (1) and 110 (3); column 1: one at 120 (9).
    ASSERT_TRUE(Run(Params({{0, 0, 110, 3}, {0, 0, 100, 1}, {10, 0, 120, 9}}, "5")));
    EXPECT_TRUE(sink.messages.empty());
    TCXBlockMem m(dir.File("model.zbm").c_str());
    ASSERT_TRUE(m.IsLoaded());
    ASSERT_EQ(m.Header.NumBlocksZ, 5);
    EXPECT_DOUBLE_EQ(m.Header.OriginZ, 97.5);
    EXPECT_EQ(m.Header.BlockWidthZ, std::vector<float>(5, 5.0f));
    const std::string bytes = ReadBytes(dir.File("model.zbm"));
    const float want[5][2] = {{1, 0}, {0, 0}, {3, 0}, {N, 0}, {N, 9}};
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < 2; ++i)
            EXPECT_FLOAT_EQ(F32At(bytes, bytes.size() - 40 + 4 * (2 * k + i)), want[k][i]) << k << " " << i;
}

TEST_F(Generation, FixedLayersTakeSamplesAllAtOneHeight) {
    ASSERT_TRUE(Run(Params({{0, 0, 100, 2}, {10, 0, 100, 4}, {20, 0, 100, 6}}, "5")));
    EXPECT_TRUE(sink.messages.empty()) << Texts()[0];
    TCXBlockMem m(dir.File("model.zbm").c_str());
    ASSERT_TRUE(m.IsLoaded());
    EXPECT_EQ(m.Header.NumBlocksZ, 1);
}

TEST_F(Generation, AFixedLayerColumnHoldsThreeSamplesALayerHeight) {
    // Z from 100 to 120 in size 5: room for 12 samples in the column.
    std::vector<Sample> s;
    for (int i = 0; i < 12; ++i) s.push_back({0, 0, 100.0 + 20.0 * i / 11, 1});
    ASSERT_TRUE(Run(Params(s, "5")));
    EXPECT_TRUE(sink.messages.empty()) << Texts()[0];
    s.push_back({0, 0, 110, 1});
    EXPECT_FALSE(Run(Params(s, "5")));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Array Error: Index Exceeds Array Size"}));
}

// ------------------------------------------------------------------- refusals

TEST_F(Generation, InputRefusals) {
    TGenerateModelParams p = Params(EightSamples());
    p.InputFileName = dir.File("none.zda");
    EXPECT_FALSE(Run(p));
    ASSERT_TRUE(WriteBytes(dir.File("junk.zda"), "this is not a table"));
    p.InputFileName = dir.File("junk.zda");
    EXPECT_FALSE(Run(p));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Error: Calderixon File Does Not Exist",
                                                 "Error: File Is Not A Calderixon File"}));
    EXPECT_FALSE(FileExists(p.OutputFileName));
}

TEST_F(Generation, EveryUnknownFieldIsToldInOrderThenTheRunStops) {
    TGenerateModelParams p = Params(EightSamples());
    p.XField = "X";
    p.YField = " NORTH ";  // names match trimmed
    p.ZField = "";
    p.ValueField = "AU";
    EXPECT_FALSE(Run(p));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Input Field Error: Unknown X Input Field",
                                                 "Input Field Error: Unknown Z Input Field",
                                                 "Input Field Error: Unknown Value Input Field"}));
    EXPECT_FALSE(FileExists(p.OutputFileName));
}

TEST_F(Generation, OutputNameAndFixedSizeRefusals) {
    const struct {
        std::string output, fixedZ, message;
    } cases[] = {
        {"", "", "Input Field Error: Invalid File Name"},
        {".ZBM", "", "Input Field Error: Invalid File Name"},
        {"model.zbm", "0", "Input Field Error: Fixed Block Size in RL (Z) Must Be Greater Than 0"},
        {"model.zbm", "-5", "Input Field Error: Fixed Block Size in RL (Z) Must Be Greater Than 0"},
    };
    for (const auto& c : cases) {
        sink.Clear();
        TGenerateModelParams p = Params(EightSamples(), c.fixedZ);
        p.OutputFileName = c.output.empty() || c.output[0] == '.' ? c.output : dir.File(c.output);
        EXPECT_FALSE(Run(p));
        EXPECT_EQ(Texts(), (std::vector<std::string>{c.message})) << c.output << " " << c.fixedZ;
    }
    EXPECT_FALSE(FileExists(dir.File("model.zbm")));
    // A fixed size that is not a number leaves the mode off.
    EXPECT_TRUE(Run(Params(EightSamples(), "abc")));
}

// n samples along one axis (0: X, 1: Y, 2: Z), one per distinct coordinate.
std::vector<Sample> Line(int axis, int n) {
    std::vector<Sample> s;
    for (int i = 0; i < n; ++i) {
        Sample p{0, 0, 0, 1};
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = i;
        s.push_back(p);
    }
    return s;
}

TEST_F(Generation, AnAxisMayHave512DistinctCentres) {
    for (int axis = 0; axis < 3; ++axis) {
        sink.Clear();
        ASSERT_TRUE(Run(Params(Line(axis, 512)))) << axis;
        EXPECT_TRUE(sink.messages.empty());
    }
    TCXBlockMem m(dir.File("model.zbm").c_str());
    EXPECT_EQ(m.Header.NumBlocksZ, 512);
}

TEST_F(Generation, Axes513CentresAreRefusedZFirst) {
    const struct {
        std::vector<Sample> samples;
        std::string fixedZ, message;
    } cases[] = {
        {Line(0, 513), "", "Warning: Model is Not Regular in X or NX > 512"},
        {Line(1, 513), "", "Warning: Model is Not Regular in Y or NY > 512"},
        {Line(2, 513), "", "Warning: Model is Not Regular in Z or NZ > 512"},
    };
    for (const auto& c : cases) {
        sink.Clear();
        EXPECT_FALSE(Run(Params(c.samples, c.fixedZ)));
        EXPECT_EQ(Texts(), (std::vector<std::string>{c.message}));
    }
    // Irregular in X and Z at once: Z is told, before the X check.
    std::vector<Sample> both = Line(0, 513);
    for (const Sample& s : Line(2, 513)) both.push_back(s);
    sink.Clear();
    EXPECT_FALSE(Run(Params(both)));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Warning: Model is Not Regular in Z or NZ > 512"}));
    // A fixed Z size does not count Z centres at all.
    sink.Clear();
    EXPECT_TRUE(Run(Params(Line(2, 513), "1")));
    EXPECT_TRUE(sink.messages.empty());
    TCXBlockMem m(dir.File("model.zbm").c_str());
    EXPECT_EQ(m.Header.NumBlocksZ, 513);
}

TEST_F(Generation, ATableWithoutUsableSamplesIsRefused) {
    EXPECT_FALSE(Run(Params({})));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Error: No X Y Z Samples In Input File"}));
}

TEST_F(Generation, AFailedSaveIsReportedAndNotSuccess) {
    TGenerateModelParams p = Params(EightSamples());
    p.OutputFileName = dir.File("no such folder/model.zbm");
    EXPECT_FALSE(Run(p));
    EXPECT_FALSE(sink.messages.empty());
}

}  // namespace
