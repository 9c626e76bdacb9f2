#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "tables/DownHoleAggreg.h"
#include "tables/IntervalTables.h"

using namespace zt;
using zt::test::MakeTable;
using zt::test::ReadRows;
using zt::test::Rows;
using zt::test::TempDir;

namespace {

// BHID C 10, LITH C 4, FROM N 7.1, TO N 9.3 m: the value field before the depths.
std::vector<TCXFieldDesc> LogFields() {
    return {TCXFieldDesc::Make("BHID", 'C', 10, 0, "", roleHole), TCXFieldDesc::Make("LITH", 'C', 4),
            TCXFieldDesc::Make("FROM", 'N', 7, 1, "m", roleFrom), TCXFieldDesc::Make("TO", 'N', 9, 3, "m", roleTo)};
}

TAggregParams Params(const std::string& out) {
    TAggregParams p;
    p.HoleField = "BHID", p.FromField = "FROM", p.ToField = "TO", p.AggregField = "LITH";
    p.OutputFileName = out;
    return p;
}

struct AggregCase {
    const char* name;
    Rows input;     // BHID, LITH, FROM, TO
    Rows expected;  // BHID, FROM, TO, LITH
};
void PrintTo(const AggregCase& c, std::ostream* os) { *os << c.name; }

class AggregCases : public ::testing::TestWithParam<AggregCase> {};

TEST_P(AggregCases, JoinTouchingIntervalsOfOneValue) {
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto input = MakeTable(LogFields(), GetParam().input);
    ASSERT_TRUE(AggregateDownHoleFile(input.get(), Params(dir.File("agg.zda"))));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(ReadRows(dir.File("agg.zda")), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Holes, AggregCases,
    ::testing::Values(
        AggregCase{"TouchingEqualValues",
                   {{"A", "OX", "0", "1"}, {"A", "OX", "1", "2"}, {"A", "FR", "2", "3"}, {"A", "FR", "3", "4"}},
                   {{"A", "0.0", "2.000", "OX"}, {"A", "2.0", "4.000", "FR"}}},
        AggregCase{"EqualValuesAcrossAGap", {{"A", "OX", "0", "1"}, {"A", "OX", "1.5", "2"}},
                   {{"A", "0.0", "1.000", "OX"}, {"A", "1.5", "2.000", "OX"}}},
        AggregCase{"EqualValuesOverlapping", {{"A", "OX", "0", "2"}, {"A", "OX", "1", "3"}},
                   {{"A", "0.0", "2.000", "OX"}, {"A", "1.0", "3.000", "OX"}}},
        AggregCase{"ValuesCompareCaseAndBlanksExactly",
                   {{"A", "OX", "0", "1"}, {"A", "ox", "1", "2"}, {"A", "", "2", "3"}, {"A", "", "3", "4"},
                    {"A", " OX", "4", "5"}},
                   {{"A", "0.0", "1.000", "OX"}, {"A", "1.0", "2.000", "ox"}, {"A", "2.0", "4.000", ""},
                    {"A", "4.0", "5.000", "OX"}}},
        AggregCase{"TheSameDepthsInAnotherHole", {{"A", "OX", "0", "1"}, {"B", "OX", "1", "2"}},
                   {{"A", "0.0", "1.000", "OX"}, {"B", "1.0", "2.000", "OX"}}},
        AggregCase{"AHoleInTwoBlocks", {{"A", "OX", "0", "1"}, {"B", "OX", "0", "1"}, {"A", "OX", "1", "2"}},
                   {{"A", "0.0", "1.000", "OX"}, {"B", "0.0", "1.000", "OX"}, {"A", "1.0", "2.000", "OX"}}},
        // Skipped records neither join nor split the runs around them.
        AggregCase{"SkippedRecords",
                   {{"", "OX", "0", "1"}, {"A", "OX", "0", "1"}, {"A", "FR", "x", "2"}, {"A", "OX", "1", ""},
                    {"A", "OX", "1", "nan"}, {"A", "OX", "1", "2"}},
                   {{"A", "0.0", "2.000", "OX"}}},
        AggregCase{"OnlySkippedRecords", {{"", "OX", "0", "1"}}, {{"", "", "", ""}}},
        AggregCase{"NoRecords", {}, {{"", "", "", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DownHoleAggreg, OutputHasTheFourChosenFieldsInOrder) {
    TempDir dir;
    auto input = MakeTable(LogFields(), {{"A", "OX", "0", "1"}});
    ASSERT_TRUE(AggregateDownHoleFile(input.get(), Params(dir.File("agg.dat"))));
    TCXFile out(dir.File("agg.dat"));
    ASSERT_TRUE(out.IsOpen);
    EXPECT_EQ(out.Header->DescriptionText(), "Assays of the test holes");
    ASSERT_EQ(out.Fields.size(), 4u);
    const auto in = LogFields();
    const int source[4] = {0, 2, 3, 1};
    int offset = 0;
    for (size_t k = 0; k < 4; ++k) {
        const TCXFieldDesc& f = out.Fields[k];
        const TCXFieldDesc& s = in[size_t(source[k])];
        EXPECT_EQ(f.NameText(), s.NameText());
        EXPECT_EQ(f.Type, s.Type);
        EXPECT_EQ(f.Width, s.Width);
        EXPECT_EQ(f.Decimals, s.Decimals);
        EXPECT_EQ(f.Offset, offset);
        offset += f.Width;
    }
    EXPECT_EQ(ReadRows(dir.File("agg.dat")), (Rows{{"A", "0.0", "1.000", "OX"}}));
}

TEST(DownHoleAggreg, RefusalsSayWhyAndWriteNothing) {
    TempDir dir;
    const std::string target = dir.File("agg.zda");
    ASSERT_TRUE(test::WriteBytes(target, "old contents"));
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto input = MakeTable(LogFields(), {{"A", "OX", "0", "1"}});
    struct Case {
        void (*change)(TAggregParams&);
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {[](TAggregParams& p) { p.OutputFileName = ""; }, {"Invalid Aggregate File Name"}},
        {[](TAggregParams& p) { p.OutputFileName = ".ZDA"; }, {"Invalid Aggregate File Name"}},
        {[](TAggregParams& p) { p.OutputFileName = "/nowhere/agg"; }, {"Invalid File Extension - File Not Saved"}},
        {[](TAggregParams& p) { p.AggregField = ""; }, {"You Must Have a Down Hole Field Name to Aggregate"}},
        {[](TAggregParams& p) { p.HoleField = "bhid", p.ToField = "TO "; },
         {"You Must Have a Down Hole Hole Field Name", "You Must Have a Down Hole To Field Name"}},
    };
    for (const Case& c : cases) {
        sink.Clear();
        TAggregParams p = Params(target);
        c.change(p);
        EXPECT_FALSE(AggregateDownHoleFile(input.get(), p));
        EXPECT_EQ(sink.Texts(), c.messages);
        EXPECT_EQ(test::ReadBytes(target), "old contents");
    }
    sink.Clear();
    TCXFile closed;
    EXPECT_FALSE(AggregateDownHoleFile(&closed, Params(target)));
    ASSERT_EQ(sink.Texts(), std::vector<std::string>{"Calderixon Down Hole File is Invalid"});
    EXPECT_EQ(sink.messages[0].type, MsgType::Information);
    sink.Clear();
    TCXFile noFields;
    noFields.IsOpen = true;
    EXPECT_FALSE(AggregateDownHoleFile(&noFields, Params(target)));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"There are no Valid Fields in Down Hole File"});
    EXPECT_EQ(test::ReadBytes(target), "old contents");
}

TEST(DownHoleAggreg, AFailedWriteSaysSoAndLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string target = dir.File("agg.zda");
    Rows rows;
    for (int i = 0; i < 2000; ++i) rows.push_back({"A", i % 2 ? "OX" : "FR", std::to_string(i), std::to_string(i + 1)});
    auto input = MakeTable(LogFields(), rows);
    ASSERT_TRUE(input->Handle.Flush());
    test::ExpectAFailedWriteKeepsTheOldFile(dir, target, [&] { return AggregateDownHoleFile(input.get(), Params(target)); });
}

TEST(DownHoleAggreg, ShowsItsCaptionAndStepsForEveryRecordOfASmallTable) {
    TempDir dir;
    auto input = MakeTable(LogFields(), {{"A", "OX", "0", "1"}, {"A", "OX", "1", "2"}});
    RecordingProgress form;
    {
        TToolProgress progress;
        progress.Existing = &form;
        ASSERT_TRUE(AggregateDownHoleFile(input.get(), Params(dir.File("agg.zda")), progress));
    }
    EXPECT_EQ(form.captions, std::vector<std::string>{"Aggregating Down Hole File"});
    EXPECT_EQ(form.steps, 1 + 2);
}

}  // namespace
