#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "tables/DownHoleIntervals.h"
#include "tables/IntervalTables.h"

using namespace zt;

namespace {

TEST(DownHoleIntervals, NumbersAreTheGeneralConversionsWithoutNanOrInfinity) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5", true, 12.5},      {"  -0.25 ", true, -0.25}, {"+3", true, 3},     {"1.", true, 1},
        {".5", true, 0.5},         {"007.10", true, 7.1},     {"1e3", true, 1000}, {"1.5E-2", true, 0.015},
        {"", false, 0},            {" ", false, 0},           {".", false, 0},     {"-", false, 0},
        {"1.2.3", false, 0},       {"12a", false, 0},         {"1,5", false, 0}, 
        {"nan", false, 0},         {"NaN", false, 0},         {"inf", false, 0},   {"-Infinity", false, 0},
        {"1e400", false, 0},       {"123456789012345678901234", true, 123456789012345678901234.0},
    };
    for (const Case& c : cases) {
        double v = -99.0;
        EXPECT_EQ(ParseIntervalNumber(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99.0) << c.text;
    }
    float f = -99.0f;
    EXPECT_TRUE(ParseIntervalFloat("3.25", f));
    EXPECT_EQ(f, 3.25f);
    EXPECT_FALSE(ParseIntervalFloat("1e39", f));  // beyond a float
    EXPECT_EQ(f, 3.25f);
}

// The quick path for plain decimals must give every bit the general conversion gives.
TEST(DownHoleIntervals, PlainDecimalsConvertBitForBitAsTheGeneralConversion) {
    uint64_t seed = 7;
    auto next = [&seed] { return seed = seed * 6364136223846793005ull + 1442695040888963407ull, seed >> 11; };
    for (int i = 0; i < 200000; ++i) {
        const int decimals = int(next() % 12);
        const uint64_t digits = next() % 10'000'000'000'000'000ull >> (next() % 50);
        std::string text = std::to_string(digits);
        if (decimals > 0) {
            if (text.size() <= size_t(decimals)) text.insert(0, size_t(decimals) - text.size() + 1, '0');
            text.insert(text.size() - size_t(decimals), ".");
        }
        if (next() % 3 == 0) text.insert(0, "-");
        double expected = 0.0, got = 0.0;
        ASSERT_TRUE(ParseDouble(text, expected)) << text;
        ASSERT_TRUE(ParseIntervalNumber(text, got)) << text;
        ASSERT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << text;
    }
}

TEST(DownHoleIntervals, FieldsAreFoundByExactNameTheLastOneWinning) {
    auto t = test::MakeTable({TCXFieldDesc::Make("Hole_ID", 'C', 8), TCXFieldDesc::Make("FROM", 'N', 8, 2),
                              TCXFieldDesc::Make("TOTAL", 'N', 8, 2), TCXFieldDesc::Make("FROM", 'N', 8, 2),
                              TCXFieldDesc::Make("To", 'N', 8, 2)},
                             {});
    EXPECT_EQ(LastFieldNamed(*t, "FROM"), 3);
    EXPECT_EQ(LastFieldNamed(*t, "from"), -1);
    EXPECT_EQ(LastFieldNamed(*t, ""), -1);
    // The lists preselect the first field starting with the word, in any case.
    EXPECT_EQ(FirstFieldStarting(*t, "hole"), 0);
    EXPECT_EQ(FirstFieldStarting(*t, "from"), 1);
    EXPECT_EQ(FirstFieldStarting(*t, "to"), 2);
    EXPECT_EQ(FirstFieldStarting(*t, "depth"), -1);
}

TEST(DownHoleIntervals, OutputNamesFollowTheInputsName) {
    EXPECT_EQ(DefaultOutputName("/data/assays.zda", "_Comp"), "/data/assays_Comp.zda");
    EXPECT_EQ(DefaultOutputName("/data/assays.v2.DAT", "_Cutoff"), "/data/assays.v2_Cutoff.zda");
    EXPECT_EQ(DefaultOutputName("/data.dir/assays", "_Aggreg"), "/data.dir/assays_Aggreg.zda");
    EXPECT_EQ(DefaultOutputName("", "_Comp"), "_Comp.zda");
    for (const char* empty : {"", ".zda", ".ZDA", ".dat", ".Dat"}) EXPECT_TRUE(IsEmptyOutputName(empty)) << empty;
    for (const char* name : {"a.zda", "/x/.zda", ".txt", "zda"}) EXPECT_FALSE(IsEmptyOutputName(name)) << name;
}

}  // namespace
