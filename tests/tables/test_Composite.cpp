#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "support/TempDir.h"
#include "tables/Composite.h"
#include "tables/DHPointer.h"
#include "tables/IntervalTables.h"
#include "tables/OutputRoom.h"

using namespace zt;
using zt::test::MakeTable;
using zt::test::ReadRows;
using zt::test::Rows;
using zt::test::TempDir;

namespace {

// HOLE C 8, FROM N 8.2, AU N 8.2, TO N 8.2, NOTE C 6: the depths need not come first.
std::vector<TCXFieldDesc> AssayFields() {
    return {TCXFieldDesc::Make("HOLE", 'C', 8, 0, "", roleHole), TCXFieldDesc::Make("FROM", 'N', 8, 2, "m", roleFrom),
            TCXFieldDesc::Make("AU", 'N', 8, 2, "ppm"), TCXFieldDesc::Make("TO", 'N', 8, 2, "m", roleTo),
            TCXFieldDesc::Make("NOTE", 'C', 6)};
}

TCompositeParams Params(const std::string& out, const std::string& interval = "2") {
    TCompositeParams p;
    p.HoleField = "HOLE", p.FromField = "FROM", p.ToField = "TO";
    p.IntervalText = interval;
    p.OutputFileName = out;
    return p;
}

struct CompositeCase {
    const char* name;
    std::string interval;
    Rows input;     // HOLE, FROM, AU, TO, NOTE
    Rows expected;  // the same fields
};

void PrintTo(const CompositeCase& c, std::ostream* os) { *os << c.name; }

class CompositeCases : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeCases, GiveTheLengthWeightedMeansOfEachComposite) {
    const CompositeCase& c = GetParam();
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto input = MakeTable(AssayFields(), c.input);
    ASSERT_TRUE(CompositeDownHoleFile(input.get(), Params(dir.File("comp.zda"), c.interval)));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(ReadRows(dir.File("comp.zda")), c.expected);
}

const Rows kBlank = {{"", "", "", "", ""}};

INSTANTIATE_TEST_SUITE_P(
    Holes, CompositeCases,
    ::testing::Values(
        CompositeCase{"SamplesAcrossACompositeBoundary", "2",
                      {{"A", "0", "4", "1.5", ""}, {"A", "1.5", "8", "4", ""}},
                      {{"A", "0.00", "5.00", "2.00", ""}, {"A", "2.00", "8.00", "4.00", ""}}},
        CompositeCase{"SeveralSamplesInEachComposite", "2",
                      {{"A", "0", "1", "0.5", ""},
                       {"A", "0.5", "2", "1.2", ""},
                       {"A", "1.2", "3", "2.6", ""},
                       {"A", "2.6", "4", "4", ""}},
                      {{"A", "0.00", "2.15", "2.00", ""}, {"A", "2.00", "3.70", "4.00", ""}}},
        // Gaps count as zero; a composite wholly inside a gap is 0, not blank.
        CompositeCase{"AGapBetweenSamples", "2",
                      {{"A", "0", "6", "1", ""}, {"A", "3", "2", "4", ""}},
                      {{"A", "0.00", "3.00", "2.00", ""}, {"A", "2.00", "1.00", "4.00", ""}}},
        CompositeCase{"ACompositeInsideAGap", "2",
                      {{"A", "0", "6", "1", ""}, {"A", "5", "2", "6", ""}},
                      {{"A", "0.00", "3.00", "2.00", ""},
                       {"A", "2.00", "0.00", "4.00", ""},
                       {"A", "4.00", "1.00", "6.00", ""}}},
        // The last composite runs past the hole's end and is divided by its full length.
        CompositeCase{"AHoleEndingInsideAComposite", "2",
                      {{"A", "0", "3", "5", ""}},
                      {{"A", "0.00", "3.00", "2.00", ""},
                       {"A", "2.00", "3.00", "4.00", ""},
                       {"A", "4.00", "1.50", "6.00", ""}}},
        CompositeCase{"AHoleShorterThanOneComposite", "2",
                      {{"A", "0", "4", "0.5", ""}},
                      {{"A", "0.00", "1.00", "2.00", ""}}},
        CompositeCase{"AFirstSampleBelowTheCollar", "2",
                      {{"A", "1", "4", "3", ""}},
                      {{"A", "0.00", "2.00", "2.00", ""}, {"A", "2.00", "2.00", "4.00", ""}}},
        // A blank value leaves its field blank; text counts as 0 but is not blank.
        CompositeCase{"BlankAndTextValues", "2",
                      {{"A", "0", "", "2", "abc"}, {"A", "2", "3", "4", ""}},
                      {{"A", "0.00", "", "2.00", "0"}, {"A", "2.00", "3.00", "4.00", ""}}},
        // Each run of a hole's consecutive records is composited on its own from 0.
        CompositeCase{"AHoleInTwoBlocks", "2",
                      {{"A", "0", "2", "2", ""}, {"B", "0", "4", "2", ""}, {"A", "2", "6", "4", ""}},
                      {{"A", "0.00", "2.00", "2.00", ""},
                       {"B", "0.00", "4.00", "2.00", ""},
                       {"A", "0.00", "0.00", "2.00", ""},
                       {"A", "2.00", "6.00", "4.00", ""}}},
        CompositeCase{"AnotherLength", "1.5",
                      {{"DH-0001", "0", "2", "3", "x"}},
                      {{"DH-0001", "0.00", "2.00", "1.50", "0"}, {"DH-0001", "1.50", "2.00", "3.00", "0"}}},
        // A hole ending on a reversed record closes no composite there: it ends, and
        // the next hole is composited as usual.
        CompositeCase{"AReversedLastRecord", "2",
                      {{"A", "0", "4", "1", ""}, {"A", "3", "8", "2", ""}, {"B", "0", "5", "2", ""}},
                      {{"B", "0.00", "5.00", "2.00", ""}}},
        CompositeCase{"NoRecords", "2", {}, kBlank}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Composite, OutputKeepsTheInputFieldsAndDescriptionWithoutRoles) {
    TempDir dir;
    auto input = MakeTable(AssayFields(), {{"A", "0", "1", "2", ""}});
    ASSERT_TRUE(CompositeDownHoleFile(input.get(), Params(dir.File("comp.zda"))));
    TCXFile out(dir.File("comp.zda"));
    ASSERT_TRUE(out.IsOpen);
    EXPECT_EQ(out.Header->DescriptionText(), "Assays of the test holes");
    ASSERT_EQ(out.Fields.size(), 5u);
    const auto in = AssayFields();
    for (size_t k = 0; k < in.size(); ++k) {
        EXPECT_EQ(out.Fields[k].NameText(), in[k].NameText());
        EXPECT_EQ(out.Fields[k].Type, in[k].Type);
        EXPECT_EQ(out.Fields[k].Width, in[k].Width);
        EXPECT_EQ(out.Fields[k].Decimals, in[k].Decimals);
        EXPECT_EQ(out.Fields[k].UnitsText(), in[k].UnitsText());
        EXPECT_EQ(out.Fields[k].Protected, 0);
        EXPECT_EQ(out.Fields[k].Role, roleNone);
    }
    // A Micromine text file when the name asks for one.
    ASSERT_TRUE(CompositeDownHoleFile(input.get(), Params(dir.File("comp.DAT"))));
    EXPECT_EQ(ReadRows(dir.File("comp.DAT")), (Rows{{"A", "0.00", "1.00", "2.00", ""}}));
}

struct Refusal {
    const char* name;
    std::string interval;
    std::string output;  // "" stands for the usual output in the test folder
    std::vector<std::string> fields;  // hole, from, to
    Rows input;
    std::vector<std::string> messages;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class CompositeRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(CompositeRefusals, SayWhyAndWriteNothing) {
    const Refusal& r = GetParam();
    TempDir dir;
    const std::string target = dir.File("comp.zda");
    ASSERT_TRUE(test::WriteBytes(target, "old contents"));
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto input = MakeTable(AssayFields(), r.input);
    TCompositeParams p = Params(r.output.empty() ? target : r.output, r.interval);
    if (!r.fields.empty()) p.HoleField = r.fields[0], p.FromField = r.fields[1], p.ToField = r.fields[2];
    EXPECT_FALSE(CompositeDownHoleFile(input.get(), p));
    EXPECT_EQ(sink.Texts(), r.messages);
    for (const MessageRequest& m : sink.messages) EXPECT_EQ(m.type, MsgType::Error) << m.text;
    EXPECT_EQ(test::ReadBytes(target), "old contents");
    EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), "."), 0);  // no half-written file beside it
}

const Rows kHole = {{"A", "0", "1", "2", ""}, {"A", "2", "3", "4", ""}};

INSTANTIATE_TEST_SUITE_P(
    Inputs, CompositeRefusals,
    ::testing::Values(
        Refusal{"IntervalNotANumber", "two", "", {}, kHole, {"Invalid Composite Interval Value"}},
        Refusal{"IntervalEmpty", "", "", {}, kHole, {"Invalid Composite Interval Value"}},
        Refusal{"IntervalZero", "0", "", {}, kHole, {"Invalid Composite Interval Value"}},
        Refusal{"IntervalNegative", "-2", "", {}, kHole, {"Invalid Composite Interval Value"}},
        Refusal{"IntervalNan", "nan", "", {}, kHole, {"Invalid Composite Interval Value"}},
        Refusal{"IntervalInfinite", "inf", "", {}, kHole, {"Invalid Composite Interval Value"}},
        // So small that depth + length is the depth: the composites would never advance.
        Refusal{"IntervalBelowTheDepthsPrecision", "1e-17", "", {}, kHole, {"Invalid Composite Interval Value"}},
        // Billions of composites for a 4 m hole; a one-sample hole 1000 km deep at half
        // a millimetre; two holes each within the bound whose composites add up past it.
        Refusal{"IntervalTooSmallForTheHole", "1e-9", "", {}, kHole,
                {"Too Many Composites - 4000000000 Planned, At Most 100000000"}},
        Refusal{"ADeepHoleAtATinyInterval", "0.0005", "", {}, {{"A", "0", "1", "1000000", ""}},
                {"Too Many Composites - 2000000000 Planned, At Most 100000000"}},
        Refusal{"TheHolesTogetherPassTheBound", "0.5", "", {},
                {{"A", "0", "1", "30000000", ""}, {"B", "0", "1", "30000000", ""}},
                {"Too Many Composites - 120000000 Planned, At Most 100000000"}},
        Refusal{"OutputOnlyAnExtension", "2", ".ZDA", {}, kHole, {"Invalid Composite File Name"}},
        Refusal{"OutputDatExtension", "2", ".dat", {}, kHole, {"Invalid Composite File Name"}},
        Refusal{"OutputOfAnUnknownForm", "2", "/nonexistent/comp.txt", {}, kHole,
                {"Invalid File Extension - File Not Saved"}},
        Refusal{"FieldsMissing",
                "2",
                "",
                {"HOLEID", "FROM", "DEPTH"},
                kHole,
                {"You Must Have a Down Hole Hole Field Name", "You Must Have a Down Hole To Field Name"}},
        Refusal{"BlankHole", "2", "", {}, {{"A", "0", "1", "2", ""}, {"", "2", "3", "4", ""}},
                {"Blank Hole, From or To Field In Assay File at 2"}},
        Refusal{"BlankTo", "2", "", {}, {{"A", "0", "1", "", ""}}, {"Blank Hole, From or To Field In Assay File at 1"}},
        Refusal{"FromNotANumber", "2", "", {}, {{"A", "0", "1", "2", ""}, {"A", "2x", "3", "4", ""}},
                {"Invalid From or To Field In Assay File at 2"}},
        Refusal{"DepthNan", "2", "", {}, {{"A", "0", "1", "nan", ""}}, {"Invalid From or To Field In Assay File at 1"}},
        Refusal{"DepthInfinite", "2", "", {}, {{"A", "0", "1", "inf", ""}},
                {"Invalid From or To Field In Assay File at 1"}},
        Refusal{"NegativeDepth", "2", "", {}, {{"A", "-1", "1", "2", ""}},
                {"From or To Less Than Zero In Assay File at 1"}},
        // An overlap found after whole holes were composited still leaves nothing behind.
        Refusal{"Overlap",
                "2",
                "",
                {},
                {{"A", "0", "1", "2", ""}, {"B", "0", "1", "2", ""}, {"B", "2", "1", "4", ""}, {"B", "3.5", "1", "5", ""}},
                {"Overlapping Intervals In Assay File at 4"}},
        Refusal{"UnsortedDepths", "2", "", {}, {{"A", "2", "1", "4", ""}, {"A", "0", "1", "2", ""}},
                {"Overlapping Intervals In Assay File at 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Composite, TableNotOpenOrWithoutFieldsIsRefused) {
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TCXFile closed;
    EXPECT_FALSE(CompositeDownHoleFile(&closed, Params(dir.File("comp.zda"))));
    EXPECT_FALSE(CompositeDownHoleFile(nullptr, Params(dir.File("comp.zda"))));
    ASSERT_EQ(sink.Texts(), (std::vector<std::string>{"Down Hole Assay File is Invalid",
                                                      "Down Hole Assay File is Invalid"}));
    EXPECT_EQ(sink.messages[0].type, MsgType::Information);
    // Not open, yet with fields: the open test comes first.
    sink.Clear();
    TCXFile noFields;
    noFields.IsOpen = true;
    EXPECT_FALSE(CompositeDownHoleFile(&noFields, Params(dir.File("comp.zda"))));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"There are no Valid Fields in Down Hole Assay File"});
    EXPECT_FALSE(FileExists(dir.File("comp.zda")));
}

// A plan within the count bound whose records are so long that the output cannot fit
// the free space of the disk: refused from the plan, before a composite is written.
TEST(Composite, APlanThatDoesNotFitTheDiskIsRefused) {
    TempDir dir;
    const std::string target = dir.File("comp.zda");
    ASSERT_TRUE(test::WriteBytes(target, "old contents"));
    constexpr int kRecord = 1 << 20;  // the longest record a table holds
    const double free = std::max(FreeBytesIn(TempFolder()), FreeBytesIn(dir.Path()));
    ASSERT_GE(free, 0.0);
    // Twice the composites that would fill the larger of the two disks.
    const double composites = std::ceil(2 * free / kRecord) + 16;
    if (composites > kMaxComposites) GTEST_SKIP() << "more free space than the count bound can fill";
    auto input = MakeTable({TCXFieldDesc::Make("HOLE", 'C', 8), TCXFieldDesc::Make("FROM", 'N', 8),
                            TCXFieldDesc::Make("TO", 'N', 8), TCXFieldDesc::Make("LOG", 'C', kRecord - 24)},
                           {{"A", "0", std::to_string(static_cast<long long>(composites)), "x"}});
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    EXPECT_FALSE(CompositeDownHoleFile(input.get(), Params(target, "1")));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{NoRoomForCompositesMessage(composites, TempFolder())});
    EXPECT_EQ(test::ReadBytes(target), "old contents");
    EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), "."), 0);
}

TEST(Composite, AFailedWriteSaysSoAndLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string target = dir.File("comp.zda");
    Rows rows;
    for (int i = 0; i < 2000; ++i) rows.push_back({"A", std::to_string(i), "1", std::to_string(i + 1), ""});
    auto input = MakeTable(AssayFields(), rows);
    ASSERT_TRUE(input->Handle.Flush());
    test::ExpectAFailedWriteKeepsTheOldFile(dir, target, [&] { return CompositeDownHoleFile(input.get(), Params(target)); });
}

TEST(Composite, ShowsBothPhasesAndStepsForEveryItemOfASmallTable) {
    TempDir dir;
    auto input = MakeTable(AssayFields(), {{"A", "0", "1", "2", ""}, {"A", "2", "1", "4", ""}, {"B", "0", "1", "2", ""}});
    RecordingProgress form;
    {
        TToolProgress progress;
        progress.Existing = &form;
        ASSERT_TRUE(CompositeDownHoleFile(input.get(), Params(dir.File("comp.zda")), progress));
    }
    EXPECT_EQ(form.captions,
              (std::vector<std::string>{"Building Hole List and Index to File", "Compositing File"}));
    EXPECT_EQ(form.step, 4);
    // One step when each phase starts, then one for each of the 3 records and 2 holes.
    EXPECT_EQ(form.steps, 2 + 3 + 2);
    EXPECT_FALSE(form.visible);
}

TEST(DHPointer, CopiesTheNameAsTextAndTheNumbers) {
    TDHPointer empty;
    EXPECT_EQ(FixedText(empty.HoleName), "");
    EXPECT_EQ(empty.EndDepth, 0.0);
    EXPECT_EQ(empty.FirstRecord, 0);
    EXPECT_EQ(empty.RecordCount, 0);
    TDHPointer a;
    a.SetHoleName("A-HOLE-NAME-LONGER-THAN-23");
    a.EndDepth = 12.5, a.FirstRecord = 7, a.RecordCount = 3;
    const TDHPointer b(a);
    EXPECT_EQ(FixedText(b.HoleName), "A-HOLE-NAME-LONGER-THAN");
    EXPECT_EQ(b.EndDepth, 12.5);
    EXPECT_EQ(b.FirstRecord, 7);
    EXPECT_EQ(b.RecordCount, 3);
}

// Identifiers longer than the index entry's name field are kept whole.
TEST(Composite, LongHoleIdentifiersStayApart) {
    TempDir dir;
    std::vector<TCXFieldDesc> fields = AssayFields();
    fields[0] = TCXFieldDesc::Make("HOLE", 'C', 30);
    const std::string a = "PROSPECT-NORTH-2026-0001-A", b = "PROSPECT-NORTH-2026-0001-B";
    auto input = MakeTable(fields, {{a, "0", "2", "2", ""}, {b, "0", "4", "1", ""}});
    ASSERT_TRUE(CompositeDownHoleFile(input.get(), Params(dir.File("comp.zda"))));
    EXPECT_EQ(ReadRows(dir.File("comp.zda")),
              (Rows{{a, "0.00", "2.00", "2.00", ""}, {b, "0.00", "2.00", "2.00", ""}}));
}

}  // namespace
