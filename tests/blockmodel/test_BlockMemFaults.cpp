// Damaged or unusual block model files: values that are not numbers or lie at
// the ends of the float range, block widths no model can have, statistics that
// do not belong to the values.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "BlockModelTestUtil.h"
#include "DamagedModels.h"
#include "blockmodel/BlockMem.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "support/TempDir.h"

using namespace zt;
using namespace zt::test;

namespace {
constexpr float N = kBlockNullValue;
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Fixture that opens damaged files from a temporary folder and records the messages this raises.
// The sink is declared before its guard because members are built in that order and destroyed in
// reverse, so the sink outlives the guard holding its address.
class BlockMemFaults : public ::testing::Test {
protected:
    BlockMemFaults() : guard_(&sink) {}
    // Writes bytes as a .zbm of the test folder and opens it.
    std::unique_ptr<TCXBlockMem> Open(const std::string& bytes, const std::string& name = "m.zbm") {
        path = dir.File(name);
        EXPECT_TRUE(WriteBytes(path, bytes));
        // Cleared just before opening, so messages from preparing the bytes do not count. The
        // model is returned even if loading fails; callers check IsLoaded.
        sink.Clear();
        return std::make_unique<TCXBlockMem>(path.c_str());
    }
    RecordingMessageSink sink;
    ScopedMessageSink guard_;
    TempDir dir;
    std::string path;
};

// Null blocks must have class 255, and the others a class below NumClasses.
void ExpectEveryValidBlockClassed(TCXBlockMem& m) {
    const std::vector<float> v = PagedValues(m);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(v.size(), m.ClassIndex.size());
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == N)
            EXPECT_EQ(m.ClassIndex[i], 255) << i;
        else
            EXPECT_LT(m.ClassIndex[i], m.Header.NumClasses) << i;
    }
}
}  // namespace

TEST_F(BlockMemFaults, ValuesSpanningTheFloatRangeOpenInEveryStretch) {
    auto m = Open(ModelSpanningTheFloatRange(dir.File("src.zbm")));
    ASSERT_TRUE(m->IsLoaded());
    EXPECT_EQ(m->GetStretchMode(), smEqualArea);
    EXPECT_EQ(m->GetDataMin(), -3e38f);
    // The span of 6e38 is more than a float can hold (about 3.4e38), so a float difference of the
    // two ends would be infinite.
    EXPECT_EQ(m->GetDataMax(), 3e38f);
    // Cumulative: the top bin holds every value of the clip range.
    EXPECT_EQ(m->Histogram[kHistogramBins - 1], 12);
    ExpectEveryValidBlockClassed(*m);
    for (uint8_t s : {smLinear, smLogLinear, smEqualArea}) {
        SCOPED_TRACE(int(s));
        ASSERT_TRUE(m->SetStretchMode(s));
        // Infinite intermediate results can turn into NaN bounds, and a NaN bound compares false
        // with every value.
        for (int k = 0; k < m->Header.NumClasses; ++k) EXPECT_FALSE(std::isnan(m->Header.ClassBounds[k])) << k;
        ExpectEveryValidBlockClassed(*m);
    }
}

TEST_F(BlockMemFaults, NaNAndInfiniteValuesAreNull) {
    auto m = Open(ModelWithNonFiniteValues(dir.File("src.zbm")));
    ASSERT_TRUE(m->IsLoaded());
    const std::vector<float> v = PagedValues(*m);
    // Comparing whole vectors works because N equals itself; a NaN left in the values would make
    // this fail.
    EXPECT_EQ(v, (std::vector<float>{1, N, 3, 4, 5, N, 7, 8, 9, 10, 11, N}));
    // The stored clip range of -inf .. inf is no range of these values: computed again.
    EXPECT_EQ(m->GetDataMin(), 1.0f);
    EXPECT_EQ(m->GetDataMax(), 11.0f);
    EXPECT_EQ(m->GetClipMin(), 1.0f);
    EXPECT_EQ(m->GetClipMax(), 11.0f);
    // Twelve blocks less the nulls at 1, 5 and 11.
    EXPECT_EQ(m->ValidCount, 9);
    // The streamed text is evaluated only on failure, when there is a message for index 0 to
    // fetch.
    EXPECT_TRUE(sink.messages.empty()) << sink.Texts()[0];
    ExpectEveryValidBlockClassed(*m);
    for (int64_t i : {1, 5, 11}) EXPECT_EQ(m->GetBlockColour(i), NoColour) << i;

    // Exported and saved as null values.
    ASSERT_TRUE(m->ExportUBC(dir.File("m.msh"), dir.File("m.mod")));
    EXPECT_EQ(ReadBytes(dir.File("m.mod")).find("NAN"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("m.mod")).find("INF"), std::string::npos);
    ASSERT_TRUE(m->SaveToFile(dir.File("saved.zbm")));
    const std::string saved = ReadBytes(dir.File("saved.zbm"));
    // Values are four bytes each, so block 5 is read 20 bytes after the first value.
    for (size_t i : {1u, 5u, 11u}) EXPECT_EQ(F32At(saved, kDamagedValuesAt + 4 * i), N) << i;

    // Values given in memory and inverted values too small to invert.
    auto direct = MakeModel(4, 1, 1, {kNaN, -kInf, 2.0f, 1e-45f});
    EXPECT_EQ(PagedValues(*direct), (std::vector<float>{N, N, 2.0f, 1e-45f}));
    // The inverse of 1e-45f is near 7e44, beyond the float range, so that block becomes null,
    // while 2 becomes 0.5. Nulls stay null.
    direct->InvertValues();
    EXPECT_EQ(PagedValues(*direct), (std::vector<float>{N, N, 0.5f, N}));
}

TEST(BlockMemHistogram, EveryValueFallsInABinOfTheHistogram) {
    const float top = std::numeric_limits<float>::max();
    // Over 0 .. 2048 a bin is 1 wide, so 1.5 falls in bin 1, and 2048 itself is held to the last
    // bin, 2047. Values outside the range go to the nearest end bin, and NaN to bin 0. Over -top
    // .. top, 0 lands in the middle at 1024.
    struct Case {
        float v, cmin, cmax;
        int bin;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 2048.0f, 0},   {1.5f, 0.0f, 2048.0f, 1},    {2047.9f, 0.0f, 2048.0f, 2047},
        {2048.0f, 0.0f, 2048.0f, 2047}, {-top, -top, top, 0},     {top, -top, top, 2047},
        {0.0f, -top, top, 1024},    {kNaN, 0.0f, 1.0f, 0},       {-5.0f, 0.0f, 1.0f, 0},
        {5.0f, 0.0f, 1.0f, 2047},
    };
    for (const Case& c : cases) {
        // Kept as a double, since the width of -top .. top comes from a span no float can hold.
        const double w = HistogramBinWidth(c.cmin, c.cmax);
        ASSERT_GT(w, 0.0);
        EXPECT_EQ(HistogramBin(c.v, c.cmin, w), c.bin) << c.v << " in " << c.cmin << " .. " << c.cmax;
    }
    // No bins over an empty, reversed or endless range.
    for (auto [lo, hi] : {std::pair{1.0f, 1.0f}, {2.0f, 1.0f}, {-kInf, 1.0f}, {0.0f, kInf}, {kNaN, 1.0f}})
        EXPECT_EQ(HistogramBinWidth(lo, hi), 0.0) << lo << " .. " << hi;
}

TEST_F(BlockMemFaults, UnusableBlockWidthsAreADamagedFile) {
    for (int index : {0, 2, 3, 6}) {
        // NaN fails every ordered comparison and -0.0f equals 0, so each takes its own way past a
        // simple sign test.
        for (float w : {kNaN, kInf, -kInf, 0.0f, -0.0f, -1.0f}) {
            SCOPED_TRACE(::testing::Message() << "width " << index << " = " << w);
            auto m = Open(ModelWithWidth(dir.File("src.zbm"), index, w));
            EXPECT_FALSE(m->IsLoaded());
            EXPECT_EQ(m->BlockCount, 0);
            // Exactly one message, naming the file that Open has just written.
            EXPECT_EQ(sink.Texts(), std::vector<std::string>{kMsgReadMesh + path});
        }
    }
    // The smallest width there is still makes a model.
    EXPECT_TRUE(Open(ModelWithWidth(dir.File("src.zbm"), 4, 1e-45f))->IsLoaded());
}

TEST_F(BlockMemFaults, UnusableUBCMeshWidthsAreADamagedFile) {
    const std::string meshMsg = "Cannot Read Block Mesh File " + dir.File("mesh");
    // The model file is good, so a failure below comes from the mesh alone.
    ASSERT_TRUE(WriteBytes(dir.File("model"), "1 2 3 4 5 6\n"));
    // Each line gives the three x widths. 3*0 repeats a width three times, 1e39 is too large for a
    // float, and 1e-50 is so small that it becomes 0 as a float.
    for (const char* line : {"nan 1 1", "1 inf 1", "1 1 -inf", "0 1 1", "1 -2 1", "3*0", "2*1 nan", "1e39 1 1",
                             "1 1 1e-50"}) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(WriteBytes(dir.File("mesh"), std::string("3 1 2\n0 0 0\n") + line + "\n1\n1 1\n"));
        sink.Clear();
        TCXBlockMem m(dir.File("mesh"), dir.File("model"), dir.File("new.zbm"), N, 0, nullptr);
        EXPECT_FALSE(m.IsLoaded());
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{meshMsg});
    }
    // Values no float can hold, or no number at all, are null.
    ASSERT_TRUE(WriteBytes(dir.File("mesh"), "3 1 2\n0 0 0\n3*1\n1\n2*1\n"));
    ASSERT_TRUE(WriteBytes(dir.File("model"), "1e39 2\n-1e300 nan\ninf 6\n"));
    sink.Clear();
    TCXBlockMem m(dir.File("mesh"), dir.File("model"), dir.File("new.zbm"), N, 0, nullptr);
    ASSERT_TRUE(m.IsLoaded());
    // The file lists each column from the top down, while the model stores the bottom layer first.
    // The columns are (1e39, 2), (-1e300, nan) and (inf, 6), so the bottom layer is 2, null, 6 and
    // the top layer is all null.
    EXPECT_EQ(PagedValues(m), (std::vector<float>{2, N, 6, N, N, N}));
}

TEST_F(BlockMemFaults, ExportOfAModelWithUnusableWidthsWritesNothing) {
    // Only a model made in memory can still hold such widths.
    const float wx[] = {1, kNaN, kNaN}, w1[] = {1};
    TCXBlockMem m(0, 0, 0, 3, wx, 1, w1, 1, w1);
    // The constructor from widths accepts them, so the export has to do the refusing, before it
    // creates either file.
    ASSERT_TRUE(m.IsLoaded());
    EXPECT_FALSE(m.ExportUBC(dir.File("m.msh"), dir.File("m.mod")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("m.msh")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("m.mod")));
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST_F(BlockMemFaults, ATrimmedCopyOpensWithTheStatisticsOfItsValues) {
    std::vector<float> values(64);
    // Block (i, j, k) has index i + 4j + 16k, so the null at 21 is block (1, 1, 1), the first one
    // of the trimmed copy.
    for (int i = 0; i < 64; ++i) values[i] = i == 21 ? N : 100.0f + i;
    auto m = MakeModel(4, 4, 4, values);
    // Gives the source a range of 100 .. 163, which would be wrong for the copy.
    m->CalcStatistics();
    const float w[] = {1, 1};
    {
        // The inner scope destroys this model before its file is opened again.
        TCXBlockMem trimmed(1, 1, 1, 2, w, 2, w, 2, w);
        ASSERT_TRUE(m->CopyTrimmedValues(&trimmed, 1, 2, 1, 2, 1, 2));
        ASSERT_TRUE(trimmed.SaveToFile(dir.File("trim.zbm")));
    }
    sink.Clear();
    TCXBlockMem reopened(dir.File("trim.zbm").c_str());
    ASSERT_TRUE(reopened.IsLoaded());
    EXPECT_TRUE(sink.messages.empty()) << sink.Texts()[0];
    // Blocks (1..2, 1..2, 1..2): 121 is null; 122 is the least, 142 the greatest.
    EXPECT_EQ(reopened.GetDataMin(), 122.0f);
    EXPECT_EQ(reopened.GetDataMax(), 142.0f);
    EXPECT_EQ(reopened.ValidCount, 7);
    // Blocks 1 and 7 of the copy hold 122 and 142, its least and greatest values, so they must
    // differ in colour.
    EXPECT_NE(reopened.GetBlockColour(1), reopened.GetBlockColour(7));
}

TEST_F(BlockMemFaults, AFileWithoutStatisticsGetsThemOnOpening) {
    auto m = Open(ModelWithoutStatistics(dir.File("src.zbm")));
    ASSERT_TRUE(m->IsLoaded());
    EXPECT_TRUE(sink.messages.empty()) << sink.Texts()[0];
    EXPECT_EQ(m->GetDataMin(), 10.0f);
    EXPECT_EQ(m->GetDataMax(), 21.0f);
    EXPECT_NE(m->GetBlockColour(0), m->GetBlockColour(11));
    // A stored range that holds values is kept as it is.
    std::string b = ModelWithoutStatistics(dir.File("src.zbm"));
    // The stored range 0 .. 30 is wider than the values 10 .. 21, so a recalculation would show as
    // a maximum of 21 instead of 30, and as a clip minimum other than 12.
    PutFloat(b, zbm::kDataMin, 0.0f);
    PutFloat(b, zbm::kDataMax, 30.0f);
    PutFloat(b, zbm::kClipMin, 12.0f);
    PutFloat(b, zbm::kClipMax, 15.0f);
    auto kept = Open(b);
    EXPECT_EQ(kept->GetDataMax(), 30.0f);
    EXPECT_EQ(kept->GetClipMin(), 12.0f);
}
