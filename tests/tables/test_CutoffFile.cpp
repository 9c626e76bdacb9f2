#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "tables/CutoffFile.h"
#include "tables/IntervalTables.h"

using namespace zt;
using zt::test::MakeTable;
using zt::test::ReadRows;
using zt::test::Rows;
using zt::test::TempDir;

namespace {

// HOLE C 8, FROM N 8.2, TO N 8.2, AU N 8.2 ppm, CU N 8.3 (not used).
std::vector<TCXFieldDesc> AssayFields(const std::string& assay = "AU") {
    return {TCXFieldDesc::Make("HOLE", 'C', 8), TCXFieldDesc::Make("FROM", 'N', 8, 2, "m", roleFrom),
            TCXFieldDesc::Make("TO", 'N', 8, 2, "m", roleTo), TCXFieldDesc::Make(assay, 'N', 8, 2, "ppm"),
            TCXFieldDesc::Make("CU", 'N', 8, 3)};
}

TCutoffParams Params(const std::string& out) {
    TCutoffParams p;
    p.HoleField = "HOLE", p.FromField = "FROM", p.ToField = "TO", p.AssayField = "AU";
    p.OutputFileName = out;
    return p;
}

struct CutoffCase {
    const char* name;
    std::string cutoff, topCut, maxWaste;
    Rows input;     // HOLE, FROM, TO, AU
    Rows expected;  // HOLE, FROM, TO, AU, AU_Cut
};
void PrintTo(const CutoffCase& c, std::ostream* os) { *os << c.name; }

class CutoffCases : public ::testing::TestWithParam<CutoffCase> {};

TEST_P(CutoffCases, WriteOneRecordPerComposite) {
    const CutoffCase& c = GetParam();
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto input = MakeTable(AssayFields(), c.input);
    TCutoffParams p = Params(dir.File("cut.zda"));
    p.CutoffText = c.cutoff, p.TopCutText = c.topCut, p.MaxWasteText = c.maxWaste;
    ASSERT_TRUE(GenerateCutoffFile(input.get(), p));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(ReadRows(dir.File("cut.zda")), c.expected);
}

const Rows kNone = {{"", "", "", "", ""}};

INSTANTIATE_TEST_SUITE_P(
    Holes, CutoffCases,
    ::testing::Values(
        CutoffCase{"AllBelowTheCutoff", "1", "10.0", "4.05", {{"A", "0", "1", "0.5"}, {"A", "1", "2", "0.9"}}, kNone},
        CutoffCase{"OneRecordAboveTheTopCut", "1", "10.0", "4.05", {{"A", "0", "1", "12"}},
                   {{"A", "0.00", "1.00", "12.00", "10.00"}}},
        // Records of one class make one run: its means weigh each record by its length.
        CutoffCase{"ARunOfSeveralRecords", "1", "3", "4.05", {{"A", "0", "1", "2"}, {"A", "1", "2", "6"}},
                   {{"A", "0.00", "2.00", "4.00", "2.50"}}},
        CutoffCase{"WasteLongerThanTheMaximum", "1", "10.0", "4.05",
                   {{"A", "0", "2", "5"}, {"A", "2", "7", "0.1"}, {"A", "7", "9", "5"}},
                   {{"A", "0.00", "2.00", "5.00", "5.00"}, {"A", "7.00", "9.00", "5.00", "5.00"}}},
        CutoffCase{"ShortWasteJoinsAndDilutes", "1", "10.0", "4.05",
                   {{"A", "0", "2", "5"}, {"A", "2", "4", "0.5"}, {"A", "4", "6", "5"}},
                   {{"A", "0.00", "6.00", "3.50", "3.50"}}},
        // The window's mean exactly at the cutoff joins; just below it does not.
        CutoffCase{"WindowMeanAtTheCutoff", "1", "10.0", "4",
                   {{"A", "0", "2", "1.5"}, {"A", "2", "4", "0.5"}, {"A", "4", "6", "1.5"}},
                   {{"A", "0.00", "6.00", "1.17", "1.17"}}},
        CutoffCase{"WindowMeanJustBelowTheCutoff", "1", "10.0", "4",
                   {{"A", "0", "2", "1.4"}, {"A", "2", "4", "0.5"}, {"A", "4", "6", "1.4"}},
                   {{"A", "0.00", "2.00", "1.40", "1.40"}, {"A", "4.00", "6.00", "1.40", "1.40"}}},
        // Waste of just under the maximum takes a little of the ore beside it into the
        // window; waste of the whole maximum fills the window by itself and splits.
        CutoffCase{"WasteJustUnderTheMaximum", "1", "100", "4",
                   {{"A", "0", "2", "60"}, {"A", "2", "5.9", "0"}, {"A", "5.9", "8", "60"}},
                   {{"A", "0.00", "8.00", "30.75", "30.75"}}},
        CutoffCase{"WasteOfTheMaximumLength", "1", "100", "4",
                   {{"A", "0", "2", "60"}, {"A", "2", "6", "0"}, {"A", "6", "8", "60"}},
                   {{"A", "0.00", "2.00", "60.00", "60.00"}, {"A", "6.00", "8.00", "60.00", "60.00"}}},
        // The windows weigh cut grades: 2 / 3 with the cut, 20 / 3 without.
        CutoffCase{"WindowsUseTheCutGrades", "1", "2", "4",
                   {{"A", "0", "1", "20"}, {"A", "1", "3", "0"}, {"A", "3", "4", "20"}},
                   {{"A", "0.00", "1.00", "20.00", "2.00"}, {"A", "3.00", "4.00", "20.00", "2.00"}}},
        // A run above the cutoff by raw grade whose cut mean is below it is waste.
        CutoffCase{"TopCutBelowTheCutoff", "1", "0.5", "4.05", {{"A", "0", "1", "12"}}, kNone},
        CutoffCase{"WasteBeforeAndAfterTheOre", "1", "10.0", "4.05",
                   {{"A", "0", "1", "0.2"}, {"A", "1", "3", "5"}, {"A", "3", "4", "0.3"}},
                   {{"A", "1.00", "3.00", "5.00", "5.00"}}},
        // Blank hole, a from that is not a number: ignored; a blank assay is grade 0.
        CutoffCase{"IgnoredRecordsAndBlankGrades", "1", "10.0", "4.05",
                   {{"A", "0", "1", "5"},
                    {"", "1", "2", "5"},
                    {"A", "x", "3", "5"},
                    {"A", "1", "2", ""},
                    {"A", "2", "3", "5"},
                    {"A", "", "4", "5"}},
                   {{"A", "0.00", "3.00", "3.33", "3.33"}}},
        CutoffCase{"AHoleInTwoBlocks", "1", "10.0", "4.05",
                   {{"A", "0", "1", "5"}, {"B", "0", "1", "3"}, {"A", "1", "2", "4"}},
                   {{"A", "0.00", "1.00", "5.00", "5.00"},
                    {"B", "0.00", "1.00", "3.00", "3.00"},
                    {"A", "1.00", "2.00", "4.00", "4.00"}}},
        CutoffCase{"LastRecordStartsAHole", "1", "10.0", "4.05", {{"A", "0", "1", "5"}, {"B", "0", "1", "2"}},
                   {{"A", "0.00", "1.00", "5.00", "5.00"}, {"B", "0.00", "1.00", "2.00", "2.00"}}},
        CutoffCase{"MaximumWasteNotANumberIsZero", "1", "10.0", "abc",
                   {{"A", "0", "1", "5"}, {"A", "1", "1.1", "0"}, {"A", "1.1", "2", "5"}},
                   {{"A", "0.00", "1.00", "5.00", "5.00"}, {"A", "1.10", "2.00", "5.00", "5.00"}}},
        CutoffCase{"TopCutNotANumberCutsNothing", "1", "inf", "4.05", {{"A", "0", "1", "12"}},
                   {{"A", "0.00", "1.00", "12.00", "12.00"}}},
        // Runs of no length: no division, and the hole still ends.
        CutoffCase{"ZeroLengthRuns", "1", "10.0", "0",
                   {{"A", "1", "1", "5"}, {"A", "1", "1", "0"}, {"A", "1", "2", "5"}},
                   {{"A", "1.00", "2.00", "5.00", "5.00"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutoffFile, OutputHasTheFiveFieldsOfTheChosenOnes) {
    TempDir dir;
    for (const auto& [assay, cutName] : std::vector<std::pair<std::string, std::string>>{
             {"AU", "AU_Cut"}, {"AUPPM", "AUPPM_Cut"}, {"AU_FIRE_PPM", "AU_FIR_Cut"}}) {
        auto input = MakeTable(AssayFields(assay), {{"A", "0", "1", "12"}});
        TCutoffParams p = Params(dir.File("cut.zda"));
        p.AssayField = assay;
        ASSERT_TRUE(GenerateCutoffFile(input.get(), p));
        TCXFile out(dir.File("cut.zda"));
        ASSERT_TRUE(out.IsOpen);
        EXPECT_EQ(out.Header->DescriptionText(), "Assays of the test holes");
        ASSERT_EQ(out.Fields.size(), 5u);
        const auto in = AssayFields(assay);
        const std::vector<std::string> names = {"HOLE", "FROM", "TO", assay, cutName};
        const int source[5] = {0, 1, 2, 3, 3};
        for (size_t k = 0; k < 5; ++k) {
            const TCXFieldDesc& f = out.Fields[k];
            const TCXFieldDesc& s = in[size_t(source[k])];
            EXPECT_EQ(f.NameText(), names[k]);
            EXPECT_EQ(f.Type, s.Type);
            EXPECT_EQ(f.Width, s.Width);
            EXPECT_EQ(f.Decimals, s.Decimals);
            EXPECT_EQ(f.UnitsText(), s.UnitsText());
            EXPECT_EQ(f.Protected, 0);
            EXPECT_EQ(f.Role, roleNone);
        }
    }
}

struct CutoffRefusal {
    const char* name;
    TCutoffParams params;  // output "" stands for the test folder's file
    std::vector<std::string> messages;
};
void PrintTo(const CutoffRefusal& r, std::ostream* os) { *os << r.name; }

TCutoffParams With(void (*change)(TCutoffParams&)) {
    TCutoffParams p = Params("");
    change(p);
    return p;
}

class CutoffRefusals : public ::testing::TestWithParam<CutoffRefusal> {};

TEST_P(CutoffRefusals, SayWhyAndWriteNothing) {
    TempDir dir;
    const std::string target = dir.File("cut.zda");
    ASSERT_TRUE(test::WriteBytes(target, "old contents"));
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto input = MakeTable(AssayFields(), {{"A", "0", "1", "12"}});
    TCutoffParams p = GetParam().params;
    if (p.OutputFileName.empty()) p.OutputFileName = target;
    if (p.OutputFileName == "-") p.OutputFileName.clear();
    EXPECT_FALSE(GenerateCutoffFile(input.get(), p));
    EXPECT_EQ(sink.Texts(), GetParam().messages);
    for (const MessageRequest& m : sink.messages) EXPECT_EQ(m.type, MsgType::Error) << m.text;
    EXPECT_EQ(test::ReadBytes(target), "old contents");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CutoffRefusals,
    ::testing::Values(
        CutoffRefusal{"CutoffNotANumber", With([](TCutoffParams& p) { p.CutoffText = "one"; }),
                      {"Invalid Cutoff Value"}},
        CutoffRefusal{"CutoffEmpty", With([](TCutoffParams& p) { p.CutoffText = ""; }), {"Invalid Cutoff Value"}},
        CutoffRefusal{"CutoffNan", With([](TCutoffParams& p) { p.CutoffText = "nan"; }), {"Invalid Cutoff Value"}},
        CutoffRefusal{"CutoffInfinite", With([](TCutoffParams& p) { p.CutoffText = "-inf"; }),
                      {"Invalid Cutoff Value"}},
        CutoffRefusal{"CutoffBeyondAFloat", With([](TCutoffParams& p) { p.CutoffText = "1e39"; }),
                      {"Invalid Cutoff Value"}},
        CutoffRefusal{"NoOutputName", With([](TCutoffParams& p) { p.OutputFileName = "-"; }),
                      {"Invalid Cutoff File Name"}},
        CutoffRefusal{"OutputOnlyAnExtension", With([](TCutoffParams& p) { p.OutputFileName = ".Dat"; }),
                      {"Invalid Cutoff File Name"}},
        CutoffRefusal{"OutputOfAnUnknownForm", With([](TCutoffParams& p) { p.OutputFileName = "/nowhere/cut.csv"; }),
                      {"Invalid File Extension - File Not Saved"}},
        CutoffRefusal{"NoAssayChosen", With([](TCutoffParams& p) { p.AssayField = ""; }),
                      {"You Must Have a Down Hole Assay Field Name"}},
        CutoffRefusal{"NoFieldsChosen",
                      With([](TCutoffParams& p) { p.HoleField = p.FromField = p.ToField = p.AssayField = "hole"; }),
                      {"You Must Have a Down Hole Hole Field Name", "You Must Have a Down Hole From Field Name",
                       "You Must Have a Down Hole To Field Name", "You Must Have a Down Hole Assay Field Name"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Intervals out of depth order within a hole would count depths twice or backwards:
// the record is named and nothing is written. A hole starting again in a later block
// starts from its own top.
TEST(CutoffFile, OverlappingOrReversedIntervalsAreRefused) {
    const struct {
        const char* name;
        Rows input;
        std::string message;  // "" when the table is accepted
    } cases[] = {
        {"Overlap", {{"A", "0", "2", "5"}, {"A", "1.5", "3", "5"}}, "Overlapping Intervals In Assay File at 2"},
        {"Unsorted", {{"A", "0", "1", "5"}, {"A", "4", "5", "5"}, {"A", "2", "3", "5"}},
         "Overlapping Intervals In Assay File at 3"},
        {"Reversed", {{"B", "0", "1", "5"}, {"A", "3", "2", "5"}}, "Overlapping Intervals In Assay File at 2"},
        // An ignored record between does not hide the overlap.
        {"OverlapPastAnIgnoredRecord", {{"A", "0", "2", "5"}, {"", "2", "3", "5"}, {"A", "1", "3", "5"}},
         "Overlapping Intervals In Assay File at 3"},
        {"TouchingAndGaps", {{"A", "0", "1", "5"}, {"A", "1", "2", "5"}, {"A", "3", "4", "5"}}, ""},
        {"SameHoleInALaterBlock", {{"A", "0", "4", "5"}, {"B", "0", "1", "5"}, {"A", "0", "1", "5"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string target = dir.File("cut.zda");
        ASSERT_TRUE(test::WriteBytes(target, "old contents"));
        RecordingMessageSink sink;
        ScopedMessageSink guard(&sink);
        auto input = MakeTable(AssayFields(), c.input);
        const bool ok = GenerateCutoffFile(input.get(), Params(target));
        if (c.message.empty()) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(sink.messages.empty());
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(sink.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(sink.messages[0].type, MsgType::Error);
        EXPECT_EQ(test::ReadBytes(target), "old contents");
        EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), "."), 0);
    }
}

TEST(CutoffFile, TableNotOpenOrWithoutFieldsIsRefused) {
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TCXFile closed;
    EXPECT_FALSE(GenerateCutoffFile(&closed, Params(dir.File("cut.zda"))));
    ASSERT_EQ(sink.Texts(), std::vector<std::string>{"Calderixon Down Hole File is Invalid"});
    EXPECT_EQ(sink.messages[0].type, MsgType::Information);
    sink.Clear();
    TCXFile noFields;
    noFields.IsOpen = true;
    EXPECT_FALSE(GenerateCutoffFile(&noFields, Params(dir.File("cut.zda"))));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"There are no Valid Fields in Down Hole File"});
    EXPECT_FALSE(FileExists(dir.File("cut.zda")));
}

TEST(CutoffFile, AFailedWriteSaysSoAndLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string target = dir.File("cut.zda");
    Rows rows;
    for (int i = 0; i < 2000; ++i) rows.push_back({"DH" + std::to_string(i), "0", "1", "5"});
    auto input = MakeTable(AssayFields(), rows);
    ASSERT_TRUE(input->Handle.Flush());
    test::ExpectAFailedWriteKeepsTheOldFile(dir, target, [&] { return GenerateCutoffFile(input.get(), Params(target)); });
}

TEST(CutoffFile, AHoleOfMoreRunsThanTheUsualListIsWrittenWhole) {
    TempDir dir;
    Rows rows;
    // 9,000 alternating runs: ore, then waste too long to join.
    for (int i = 0; i < 9000; ++i)
        rows.push_back({"A", std::to_string(i * 10), std::to_string(i * 10 + (i % 2 ? 9 : 1)), i % 2 ? "0" : "5"});
    auto input = MakeTable(AssayFields(), rows);
    ASSERT_TRUE(GenerateCutoffFile(input.get(), Params(dir.File("cut.zda"))));
    const Rows out = ReadRows(dir.File("cut.zda"));
    ASSERT_EQ(out.size(), 4500u);
    EXPECT_EQ(out.back(), (std::vector<std::string>{"A", "89980.00", "89981.00", "5.00", "5.00"}));
}

TEST(CutoffFile, ShowsItsCaptionAndStepsForEveryRecordOfASmallTable) {
    TempDir dir;
    auto input = MakeTable(AssayFields(), {{"A", "0", "1", "5"}, {"A", "1", "2", "0"}, {"B", "0", "1", "2"}});
    RecordingProgress form;
    {
        TToolProgress progress;
        progress.Existing = &form;
        ASSERT_TRUE(GenerateCutoffFile(input.get(), Params(dir.File("cut.zda")), progress));
    }
    EXPECT_EQ(form.captions, std::vector<std::string>{"Generating Down Hole Cutoff File"});
    EXPECT_EQ(form.steps, 1 + 3);
}

}  // namespace
