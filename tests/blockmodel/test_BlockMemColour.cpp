/*
 * Checks how a block model turns its values into colours: statistics give the data and clip
 * limits, a stretch places the class bounds between them, each block gets a class index, and the
 * index picks a colour. The models are tiny and their values chosen so that bounds and classes can
 * be worked out by hand. Stretched runs the steps in the order they need, statistics first and
 * then the scheme. Setters such as SetClipValues and SetCutoff stretch again by themselves, so the
 * tests read bounds and classes right after calling them. Colours may also come from a stretch
 * file, which StretchFile writes with good or bad counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ColourStretchFile.h"
#include "platform/Messages.h"
#include "support/TempDir.h"

using namespace zt;
using namespace zt::test;

namespace {
constexpr float N = kBlockNullValue;

// Both ends are included, so Range(1, 8) gives eight values and block b holds b + 1.
std::vector<float> Range(int from, int to) {
    std::vector<float> v;
    for (int i = from; i <= to; ++i) v.push_back(static_cast<float>(i));
    return v;
}

// A model with the values, statistics computed and the rainbow scheme applied.
std::unique_ptr<TCXBlockMem> Stretched(int nx, int ny, int nz, const std::vector<float>& values) {
    auto m = MakeModel(nx, ny, nz, values);
    m->CalcStatistics();
    m->SetColourScheme(scRainbow);
    return m;
}

// The count is written as given, even when it is 0, -1 or 100, while the loop stops at 100 colours
// and so stays within the record. Colour i is the base plus i, which lets a test tell from a
// colour which class it belongs to.
std::string StretchFile(const TempDir& dir, int32_t count, uint32_t colour = 0x00112233) {
    TColourStretchData d;
    d.count = count;
    for (int i = 0; i < std::min(count, 100); ++i) d.colour[i] = colour + i;
    const std::string path = dir.File("colours.zcs");
    unsigned char bytes[kColourStretchFileSize];
    EncodeColourStretchData(d, bytes);
    WriteBytes(path, std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
    return path;
}
}  // namespace

TEST(BlockMemStatistics, CoversTheVisibleRangeOnlyThroughTheWindow) {
    // 20 x 20 x 3 blocks: rows of the visible range lie more than 255 values apart.
    const int nx = 20, ny = 20, nz = 3;
    std::vector<float> v(nx * ny * nz);
    // Every 17th block is null, and the factor 37 scatters the rest, so the limits do not simply
    // sit at the ends of the range.
    for (size_t i = 0; i < v.size(); ++i) v[i] = (i % 17 == 0) ? N : static_cast<float>((i * 37) % 1000);
    auto m = MakeModel(nx, ny, nz, v);
    // Both ends of a range count: 13 columns, 17 rows and 2 layers are visible. The loops below
    // find the same limits by brute force.
    ASSERT_TRUE(m->SetVisibleRange(3, 15, 2, 18, 1, 2));
    ASSERT_TRUE(m->CalcStatistics());
    float lo = 1e32f, hi = -1e32f;
    int64_t count = 0;
    for (int z = 1; z <= 2; ++z)
        for (int y = 2; y <= 18; ++y)
            for (int x = 3; x <= 15; ++x) {
                // X runs fastest, then Y, then Z, which is the order of the values in the file
                // too.
                float f = v[nx * (y + z * ny) + x];
                if (f == N) continue;
                lo = std::min(lo, f);
                hi = std::max(hi, f);
                ++count;
            }
    EXPECT_EQ(m->ValidCount, count);
    EXPECT_EQ(m->GetDataMin(), lo);
    EXPECT_EQ(m->GetDataMax(), hi);
    // CalcStatistics also sets the clip range to the data limits it finds.
    EXPECT_EQ(m->GetClipMin(), lo);
    EXPECT_EQ(m->GetClipMax(), hi);
    // A window of less than 256 values at the end of the model.
    EXPECT_EQ(m->LoadWindow(1100, m->PageBuffer), 100 * 4);
    EXPECT_EQ(m->WindowEnd, 1200);
    // A start at the very end reads nothing, and the window loaded before stays described as it
    // was.
    EXPECT_EQ(m->LoadWindow(1200, m->PageBuffer), 0);
    EXPECT_EQ(m->WindowFirst, 1100);
    EXPECT_EQ(m->WindowEnd, 1200);
}

TEST(BlockMemStatistics, RefusesTooFewOrNoValidValues) {
    struct Case {
        int nx;
        std::vector<float> values;
        const char* message;
    };
    // Two blocks are too few although both are valid, while four blocks pass that check and fail
    // because all are null.
    const Case cases[] = {
        {2, {1, 2}, kMsgFewValues},
        {4, {N, N, N, N}, kMsgNoValid},
    };
    for (const Case& c : cases) {
        auto m = MakeModel(c.nx, 1, 1, c.values);
        RecordingMessageSink sink;
        ScopedMessageSink guard(&sink);
        EXPECT_FALSE(m->CalcStatistics());
        ASSERT_EQ(sink.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(sink.messages[0].caption, "Statistics Error");
        EXPECT_EQ(m->ValidCount, 0);
    }
    // Two valid values: the histogram refuses.
    auto m = MakeModel(4, 1, 1, {1, N, 2, N});
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    EXPECT_TRUE(m->CalcStatistics());
    EXPECT_TRUE(m->CountClipValues());
    EXPECT_FALSE(m->CalcHistogram());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{kMsgFewValid});
}

TEST(BlockMemStatistics, HistogramIsCumulativeOverTheClipRange) {
    auto m = MakeModel(6, 1, 1, {0, 1, 1, 3, 4, 9});
    m->CalcStatistics();
    m->SetClipValues(1, 4);  // 1, 1, 3, 4 inside; bin width 3/2048
    ASSERT_TRUE(m->CountClipValues());
    // After CountClipValues the count covers the clip range, 4 of the 6 values, since 0 and 9 lie
    // outside.
    EXPECT_EQ(m->ValidCount, 4);
    ASSERT_TRUE(m->CalcHistogram());
    EXPECT_FLOAT_EQ(m->BinWidth, 3.0f / 2048);
    // An entry counts its own bin and the ones before it. The two values of 1 fall in bin 0 and
    // are carried on until the 3 adds one more.
    EXPECT_EQ(m->Histogram[0], 2);
    EXPECT_EQ(m->Histogram[1364], 2);
    EXPECT_EQ(m->Histogram[1365], 3);  // 3 lies in bin 2/3 * 2048 = 1365
    EXPECT_EQ(m->Histogram[2046], 3);
    EXPECT_EQ(m->Histogram[2047], 4);  // the clip maximum falls in the last bin
}

TEST(BlockMemStretch, LinearOverTheValuesOneToEight) {
    auto m = Stretched(2, 2, 2, Range(1, 8));
    // Case C: bounds 1 + (i + 1) * 7/53, the last the maximum.
    for (int i = 0; i < 52; ++i) EXPECT_NEAR(m->Header.ClassBounds[i], 1 + (i + 1) * 7.0 / 53, 1e-5) << i;
    // Compared exactly: the last bound is the maximum itself, so rounding cannot leave the highest
    // value above it.
    EXPECT_EQ(m->Header.ClassBounds[52], 8.0f);
    // The value 2 needs (i + 1) * 7/53 >= 1, which first holds at i + 1 = 8, hence class 7. The
    // value 5 needs 4, reached at i + 1 = 31, hence class 30.
    const int expected[8] = {0, 7, 15, 22, 30, 37, 45, 52};
    for (int b = 0; b < 8; ++b) EXPECT_EQ(m->ClassIndex[b], expected[b]) << "value " << b + 1;
    EXPECT_EQ(m->GetBlockColour(7), InternalColourSchemes[0][52]);
}

TEST(BlockMemStretch, LinearCasesOfTheClipRange) {
    // Data 0 .. 53, so case C bounds are 1, 2, ... 52, 53.
    std::vector<float> v = Range(0, 53);
    // Becomes block 54, the one value that does not lie on a bound. It falls between 2 and 3 and
    // so belongs to class 2.
    v.push_back(2.5f);
    auto m = Stretched(55, 1, 1, v);
    // Points into the header, so it shows the new bounds after each SetClipValues below.
    const float* b = m->Header.ClassBounds;
    EXPECT_EQ(b[0], 1.0f);
    EXPECT_EQ(b[1], 2.0f);
    EXPECT_EQ(b[51], 52.0f);
    // A value on a bound belongs to the lower class; the maximum to the last.
    EXPECT_EQ(m->ClassIndex[2], 1);
    EXPECT_EQ(m->ClassIndex[54], 2);
    EXPECT_EQ(m->ClassIndex[53], 52);
    EXPECT_EQ(m->ClassIndex[0], 0);

    struct Case {
        float cmin, cmax, first, last;  // expected bounds 0 and 51
    };
    // The step follows from which limits lie inside the data: 20/51 for 10 to 30, 43/52 for 10 to
    // 60, 26/52 = 0.5 for -5 to 26, and 53/53 = 1 when the range covers the data.
    const Case cases[] = {
        {10, 30, 10, 30},               // inside: from ClipMin to ClipMax
        {10, 60, 10, 53 - 43.0f / 52},  // above the minimum
        {-5, 26, 0 + 26.0f / 52, 26},   // below the maximum
        {-5, 60, 1, 52},                // covers the data
    };
    for (const Case& c : cases) {
        m->SetClipValues(c.cmin, c.cmax);
        EXPECT_NEAR(b[0], c.first, 1e-4) << c.cmin << " " << c.cmax;
        EXPECT_NEAR(b[51], c.last, 1e-4) << c.cmin << " " << c.cmax;
        // The top bound stays at the data maximum whatever the clip range is.
        EXPECT_EQ(b[52], 53.0f);
    }
}

TEST(BlockMemStretch, LogLinearShiftsDataBelowZero) {
    auto m = Stretched(3, 1, 1, {-5, 0, 5});
    ASSERT_TRUE(m->SetStretchMode(smLogLinear));
    // Shift 0.001 - (-5) = 5.001; case C, step = (ln 10.001 - ln 0.001) / 53.
    const double c = 5.001, step = (std::log(10.001) - std::log(0.001)) / 53;
    // The 53 steps are equal in the logarithm. Bound 0 lies one step above the shifted minimum and
    // bound 51 one step below the shifted maximum; taking the exponential and the shift off again
    // gives data values.
    const double lo = std::log(0.001) + step, hi = std::log(10.001) - step;
    EXPECT_NEAR(m->Header.ClassBounds[0], std::exp(lo) - c, 1e-5);
    EXPECT_NEAR(m->Header.ClassBounds[51], std::exp(hi) - c, 1e-4);
    EXPECT_EQ(m->Header.ClassBounds[52], 5.0f);
    // Positive data: no shift; bounds are geometric.
    auto p = Stretched(3, 1, 1, {1, 10, 100});
    ASSERT_TRUE(p->SetStretchMode(smLogLinear));
    // One step multiplies by the 53rd root of 100, about 1.091. With a minimum of 1 the first
    // bound equals that ratio.
    const double ratio = std::pow(100.0, 1.0 / 53);
    EXPECT_NEAR(p->Header.ClassBounds[0], ratio, 1e-4);
    EXPECT_NEAR(p->Header.ClassBounds[1] / p->Header.ClassBounds[0], ratio, 1e-4);
}

TEST(BlockMemStretch, EqualAreaGivesClassesOfSimilarSize) {
    auto m = Stretched(53, 100, 1, Range(1, 5300));
    // Clip range strictly inside the data: 3000 values, 51 classes between
    // ClipMin and ClipMax of about 3000 / 51 = 59 values each.
    m->SetClipValues(1000.5f, 4000.5f);
    ASSERT_TRUE(m->SetStretchMode(smEqualArea));
    EXPECT_EQ(m->Header.ClassBounds[0], 1000.5f);
    std::vector<int> counts(53, 0);
    // Indexing by class works because this model has no nulls; their class 255 would lie outside
    // the 53 counters.
    for (uint8_t c : m->ClassIndex) ++counts[c];
    // Bound 0 is ClipMin, so class 0 collects the 1000 values below 1000.5.
    EXPECT_EQ(counts[0], 1000);
    for (int k = 1; k <= 51; ++k) {
        // A histogram bin is 3000 / 2048, about 1.5 values, wide, so the class sizes vary a little
        // around 59.
        EXPECT_GE(counts[k], 55) << k;
        EXPECT_LE(counts[k], 63) << k;
    }
    EXPECT_EQ(counts[52], 5300 - 1000 - std::accumulate(counts.begin() + 1, counts.begin() + 52, 0));

    // Clip range covering the data: the first bound's offset is counted twice
    // (once in the base), so class 0 holds about two classes' worth.
    m->SetClipValues(0.0f, 6000.0f);
    // The new clip range has already reassigned the classes, so the counters start again from
    // zero.
    std::fill(counts.begin(), counts.end(), 0);
    for (uint8_t c : m->ClassIndex) ++counts[c];
    // One share is 5300 / 53 = 100 values, which makes class 0 about 200 and an inner class about
    // 100.
    EXPECT_NEAR(counts[0], 200, 10);
    EXPECT_NEAR(counts[20], 100, 10);
}

TEST(BlockMemStretch, EqualAreaWithFewOrEqualValuesStaysFinite) {
    // The bin width is 0 in the first case, 2 / 2048 in the second and 999 / 2048, about 0.49, in
    // the third, where the three ones share the first bin.
    const std::vector<std::vector<float>> cases = {
        {7, 7, 7, N},     // no spread: every bin empty
        {1, 2, 3, N},     // three values over 2048 bins
        {1, 1, 1, 1000},  // one far value, most bins empty
    };
    for (const auto& values : cases) {
        auto m = Stretched(4, 1, 1, values);
        m->SetStretchMode(smEqualArea);
        for (int k = 0; k < 53; ++k)
            ASSERT_TRUE(std::isfinite(m->Header.ClassBounds[k])) << values[0] << " " << k;
        for (int b = 0; b < 4; ++b) {
            // Nulls are left out because their index 255 marks them as having no class.
            if (values[b] != N) {
                EXPECT_LT(m->ClassIndex[b], 53);
            }
        }
    }
}

TEST(BlockMemStretch, CutoffPutsOneBoundAtTheCutoff) {
    auto m = Stretched(2, 2, 2, Range(1, 8));
    m->SetDisplayMode(dmCutoff);
    m->SetCutoff(4.0f);
    const float* b = m->Header.ClassBounds;
    EXPECT_EQ(std::count(b, b + 53, 4.0f), 1);
    // Bound 21 is 1 + 22 * 7/53 = 3.91 and stays, while bound 22 is moved down from 4.04 to
    // exactly 4.
    EXPECT_EQ(b[22], 4.0f);  // the first bound at or above 4 (1 + 23 * 7/53 = 4.04)
    // Block 3 holds the cutoff itself and stays at or below the bound; block 4 holds 5 and lies
    // above it. No class therefore mixes values from both sides.
    EXPECT_LE(m->ClassIndex[3], 22);
    EXPECT_GT(m->ClassIndex[4], 22);

    auto below = Stretched(2, 2, 2, Range(1, 8));
    std::vector<float> plain(below->Header.ClassBounds, below->Header.ClassBounds + 53);
    below->SetDisplayMode(dmCutoff);
    // A cutoff below the data has no bound to move, so the plain linear bounds must remain.
    below->SetCutoff(-3.0f);
    EXPECT_EQ(std::vector<float>(below->Header.ClassBounds, below->Header.ClassBounds + 53), plain);
}

TEST(BlockMemColours, SchemesAndTheirLimits) {
    auto m = Stretched(2, 2, 2, Range(1, 8));
    // A scheme number outside the known ones selects the rainbow.
    m->SetColourScheme(7);
    EXPECT_EQ(m->GetColourScheme(), scRainbow);
    EXPECT_EQ(m->ColourArray, std::vector<int32_t>(InternalColourSchemes[0], InternalColourSchemes[0] + 53));
    m->SetColourScheme(scRainbowReversed);
    EXPECT_EQ(m->ColourArray.front(), 0xFFE0FF);
    EXPECT_EQ(m->ColourArray.back(), 0x600000);
    m->SetColourScheme(scGreyScale);
    EXPECT_EQ(m->GetBlockColour(0), 0x585858);
    EXPECT_EQ(m->GetBlockColour(7), 0xFFFFFF);
    // Indexes just outside 0 to 7 have no colour and are not an error.
    EXPECT_EQ(m->GetBlockColour(-1), NoColour);
    EXPECT_EQ(m->GetBlockColour(8), NoColour);
    EXPECT_EQ(InternalColourSchemes[2][0], 0x882828);
    EXPECT_EQ(InternalColourSchemes[2][52], 0xFF70FF);
}

TEST(BlockMemColours, StretchFileOfOneColourColoursEveryBlock) {
    TempDir dir;
    auto m = Stretched(2, 2, 2, {1, 2, N, 4, 5, 6, 7, 8});
    std::vector<float> before(m->Header.ClassBounds, m->Header.ClassBounds + 53);
    const std::string path = StretchFile(dir, 1, 0x00ABCDEF);
    ASSERT_TRUE(m->LoadColourStretchFile(path));
    EXPECT_EQ(m->Header.NumClasses, 1);
    EXPECT_EQ(m->GetColourSource(), csExternalArray);
    EXPECT_EQ(m->Header.ColourFile(), path);
    // Fewer than three classes: the bounds stay, the classes are reassigned.
    EXPECT_EQ(std::vector<float>(m->Header.ClassBounds, m->Header.ClassBounds + 53), before);
    // With a single class, values above bound 0 go to the last class, which is class 0 as well.
    // Only the null block stays without colour.
    for (int b = 0; b < 8; ++b) EXPECT_EQ(m->GetBlockColour(b), b == 2 ? NoColour : 0x00ABCDEF) << b;
}

TEST(BlockMemColours, StretchFileCountsBeyondTheFileAreRefusedSilently) {
    TempDir dir;
    // 0 and -1 hold no colours, and 100 is one more than the 99 a file may hold.
    for (int32_t count : {0, 100, -1}) {
        auto m = Stretched(2, 2, 2, Range(1, 8));
        // Set to grey first, so that finding the rainbow afterwards shows the fall back and not
        // the starting state.
        m->SetColourScheme(scGreyScale);
        TCXBlockFileHeader before = m->Header;
        RecordingMessageSink sink;
        ScopedMessageSink guard(&sink);
        EXPECT_FALSE(m->LoadColourStretchFile(StretchFile(dir, count))) << count;
        EXPECT_TRUE(sink.messages.empty()) << count;
        EXPECT_EQ(m->Header.NumClasses, 53) << count;
        EXPECT_EQ(m->GetColourScheme(), scRainbow) << count;
        // Trims and visible range come behind the class bounds in the file layout and must not
        // change with a refused count.
        EXPECT_EQ(m->Header.TrimWest, before.TrimWest);
        EXPECT_EQ(std::vector<int>(m->Header.VisibleRange, m->Header.VisibleRange + 6),
                  std::vector<int>(before.VisibleRange, before.VisibleRange + 6));
    }
    // 53 colours fit exactly.
    auto m = Stretched(2, 2, 2, Range(1, 8));
    EXPECT_TRUE(m->LoadColourStretchFile(StretchFile(dir, 53)));
    // Block 7 holds the maximum and is in class 52, so it gets the 53rd and last colour of the
    // file.
    EXPECT_EQ(m->GetBlockColour(7), static_cast<int32_t>(0x00112233 + 52));
}

TEST(BlockMemColours, StretchFileOfMoreColoursThanClassBoundsIsRefusedWithAMessage) {
    // The file may hold up to 99 colours, the model's header 53 class bounds.
    TempDir dir;
    for (int32_t count : {54, 99}) {
        SCOPED_TRACE(count);
        auto m = Stretched(2, 2, 2, Range(1, 8));
        m->SetColourScheme(scGreyScale);
        const TCXBlockFileHeader before = m->Header;
        // The colours are noted before the attempt, so the loop at the end shows that the picture
        // did not change.
        std::vector<int32_t> shown;
        for (int b = 0; b < 8; ++b) shown.push_back(m->GetBlockColour(b));
        RecordingMessageSink sink;
        ScopedMessageSink guard(&sink);
        EXPECT_FALSE(m->LoadColourStretchFile(StretchFile(dir, count)));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, kMsgTooManyStretchColours);
        EXPECT_EQ(sink.messages[0].type, MsgType::Error);
        // Unlike the counts that are refused silently, these leave the chosen scheme in place and
        // do not fall back to the rainbow.
        EXPECT_EQ(m->GetColourScheme(), scGreyScale);
        EXPECT_EQ(m->GetColourSource(), csInternalArray);
        EXPECT_EQ(m->Header.NumClasses, before.NumClasses);
        EXPECT_EQ(m->Header.ColourFile(), before.ColourFile());
        for (int b = 0; b < 8; ++b) EXPECT_EQ(m->GetBlockColour(b), shown[b]) << b;
    }
}

TEST(BlockMemColours, MissingOrShortStretchFileFallsBackToTheRainbow) {
    TempDir dir;
    auto m = Stretched(2, 2, 2, Range(1, 8));
    // Written straight into the header, as if read from a model file whose colour file has since
    // gone.
    m->Header.ColourSource = csExternalArray;
    m->Header.SetColourFile(dir.File("gone.zcs"));
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    m->ApplyColourScheme();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{kStretchFileNotFound});
    // The source is switched back too, so the header no longer points at the missing file for its
    // colours.
    EXPECT_EQ(m->GetColourSource(), csInternalArray);
    EXPECT_EQ(m->ColourArray[0], InternalColourSchemes[0][0]);

    const std::string shortFile = dir.File("short.zcs");
    // A file that exists but is too short gets its own message, different from the one for a
    // missing file.
    WriteBytes(shortFile, std::string(100, '\1'));
    sink.Clear();
    EXPECT_FALSE(m->LoadColourStretchFile(shortFile));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{kStretchFileInvalid});
}

TEST(BlockMemColours, NoClassesAndUnknownStretchModeLeaveNoStaleColours) {
    auto m = Stretched(2, 2, 2, Range(1, 8));
    // Without classes there is nothing to place bounds for, so the stretch fails and asks for a
    // valid colour file.
    m->Header.NumClasses = 0;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    EXPECT_FALSE(m->ApplyColourStretch());
    ASSERT_EQ(sink.Texts(), std::vector<std::string>{kMsgLoadValidColourFile});
    EXPECT_EQ(sink.messages[0].caption, "Invalid Colour File");
    EXPECT_EQ(sink.messages[0].buttons, MsgButtons::OK);

    // A stored stretch mode outside the three: nothing is assigned, and the
    // classes of a smaller colour array are never looked up past its end.
    TempDir dir;
    auto k = Stretched(2, 2, 2, Range(1, 8));
    // Set in the field directly, because SetStretchMode would turn 5 into linear.
    k->Header.StretchMode = 5;
    EXPECT_TRUE(k->LoadColourStretchFile(StretchFile(dir, 4)));
    EXPECT_EQ(k->ColourArray.size(), 4u);
    // The classes are still those of the earlier 53-class stretch. Index 52 is beyond the 4 new
    // colours and yields no colour, while block 0 in class 0 finds the first one.
    EXPECT_EQ(k->GetBlockColour(7), NoColour);  // class 52 has no colour now
    EXPECT_EQ(k->GetBlockColour(0), static_cast<int32_t>(0x00112233));
}

TEST(BlockMemClasses, EveryBoundLayoutGivesTheFirstBoundAtOrAboveTheValue) {
    // Values on, between, below and above the bounds of each layout.
    std::vector<float> values;
    // Steps of 0.5 from -10 to 60 hit the whole-number bounds exactly and also fall halfway
    // between them.
    for (int i = -20; i <= 120; ++i) values.push_back(i * 0.5f);
    values.push_back(N);
    values.push_back(1e30f);
    values.push_back(-1e30f);
    const int n = static_cast<int>(values.size());
    struct Layout {
        const char* what;
        int classes;
        std::vector<float> bounds;
    };
    std::vector<float> even, clustered, raised, few;
    for (int k = 0; k < 53; ++k) even.push_back(static_cast<float>(k + 1));
    // Forty bounds crowd within 0.00004 above 3 and the other 13 spread from 3.5 to 51.5, so
    // evenly spaced guesses at the class would go wrong. Steps of 1e-6 are still distinct floats
    // at this size.
    for (int k = 0; k < 53; ++k) clustered.push_back(k < 40 ? 3.0f + k * 1e-6f : 3.5f + (k - 40) * 4.0f);
    raised = even;
    // Bound 51 is now 80 and bound 52 still 53. The value 53 must go to class 51, the first bound
    // that reaches it, although bound 52 equals it.
    raised[51] = 80.0f;  // a cutoff raised above the last bound
    // With two equal bounds the value 2 belongs to class 0, and class 1 stays empty.
    few = {2.0f, 2.0f, 9.5f};
    const Layout layouts[] = {
        {"even", 53, even}, {"clustered", 53, clustered}, {"not ascending", 53, raised}, {"three", 3, few}};
    for (const Layout& l : layouts) {
        auto m = MakeModel(n, 1, 1, values);
        m->Header.NumClasses = l.classes;
        // The bounds go directly into the header and AssignClasses uses them as they are, without
        // a stretch that would replace them.
        std::copy(l.bounds.begin(), l.bounds.end(), m->Header.ClassBounds);
        m->AssignClasses();
        for (int i = 0; i < n; ++i) {
            // The starting answer covers values above every bound, such as 1e30, which go to the
            // last class. A null gets 255 whatever the bounds are.
            int expected = values[i] == N ? 255 : l.classes - 1;
            if (values[i] != N) {
                // A plain scan from the first bound serves as the reference, since it holds even
                // where the bounds do not ascend.
                for (int k = 0; k < l.classes; ++k) {
                    if (values[i] <= l.bounds[k]) {
                        expected = k;
                        break;
                    }
                }
            }
            ASSERT_EQ(m->ClassIndex[i], expected) << l.what << " value " << values[i];
        }
    }
}
