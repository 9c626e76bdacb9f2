#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "datafile/CXFileFormat.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "support/TempDir.h"
#include "tables/EditorTables.h"
#include "tables/OutputRoom.h"
#include "tables/TableRebuild_p.h"
#include "tables/TableStructure.h"

namespace zt {
namespace {

using test::Column;
using test::MakeTable;
using test::ReadBytes;
using V = std::vector<std::string>;

std::vector<TCXFieldDesc> ThreeFields() {
    auto hole = TCXFieldDesc::Make("HOLE", 'C', 8, 0, "id", roleHole);
    hole.Protected = 1;
    return {hole, TCXFieldDesc::Make("FROM", 'N', 8, 2, "m"), TCXFieldDesc::Make("AU", 'N', 7, 3, "ppm")};
}

TEST(TableStructure, InitialRowsShowEveryOldFieldWhateverTheCount) {
    std::vector<TCXFieldDesc> many;
    for (int i = 0; i < 150; ++i) many.push_back(TCXFieldDesc::Make("F" + std::to_string(i), 'N', 4, 1));
    std::vector<TStructRow> rows = InitialStructRows(many);
    ASSERT_EQ(rows.size(), 150u);
    EXPECT_EQ(rows[149].Number, "150");
    EXPECT_EQ(rows[149].Name, "F149");
    EXPECT_EQ(rows[149].Width, "4");
    EXPECT_EQ(rows[149].Decimals, "1");
    EXPECT_EQ(RowStandsFor(rows[149], 150), 149);

    rows = InitialStructRows(ThreeFields());
    ASSERT_EQ(rows.size(), 99u);  // spare numbered rows for new fields
    EXPECT_EQ(rows[2].Units, "ppm");
    EXPECT_EQ(rows[2].Type, "N");
    EXPECT_EQ(rows[50].Number, "51");
    EXPECT_TRUE(rows[50].Name.empty());
    EXPECT_EQ(RowStandsFor(rows[50], 3), -1);
}

TEST(TableStructure, OkChecksNamesWidthsAndDecimals) {
    const auto old = ThreeFields();
    auto rowsWith = [&](auto change) {
        std::vector<TStructRow> rows = InitialStructRows(old, 0);
        change(rows);
        return rows;
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<TStructRow>&)> change;
        std::string messageStart;
    } cases[] = {
        {"duplicate", [](auto& r) { r[2].Name = " FROM "; }, "Duplicate Field Names"},
        {"no names", [](auto& r) { for (auto& x : r) x.Name = "  "; }, "No Valid Field Names"},
        {"zero width", [](auto& r) { r[1].Width = "0"; }, "Invalid Field Width - FROM"},
        {"negative width", [](auto& r) { r[1].Width = "-4"; }, "Invalid Field Width - FROM"},
        {"huge width", [](auto& r) { r[1].Width = "99999999"; }, "Invalid Field Width - FROM"},
        {"negative decimals", [](auto& r) { r[2].Decimals = "-1"; }, "Invalid Number Of Decimals - AU"},
        {"huge decimals", [](auto& r) { r[2].Decimals = "1000"; }, "Invalid Number Of Decimals - AU"},
        {"record too long",
         [](auto& r) {
             r[0].Width = r[1].Width = r[2].Width = std::to_string(cxformat::kMaxFieldWidth);
         },
         "Record Too Long"},
        {"fine", [](auto& r) { r[1].Width = "12"; }, ""},
    };
    for (const Case& c : cases) {
        TNewStructure out;
        const std::string message = BuildNewStructure(rowsWith(c.change), old, "d", out);
        EXPECT_EQ(message.substr(0, c.messageStart.size()), c.messageStart) << c.what << ": " << message;
        EXPECT_EQ(message.empty(), c.messageStart.empty()) << c.what;
        EXPECT_EQ(out.Fields.empty(), !c.messageStart.empty()) << c.what;
    }
}

TEST(TableStructure, NewFieldsTakeTheRowsTextsWithDefaultsAndCuts) {
    std::vector<TStructRow> rows = InitialStructRows(ThreeFields(), 5);
    rows[1].Name = "DEPTH_FROM_COLLAR_OF_HOLE";  // cut to 20
    rows[1].Type = " n ";
    rows[2].Width = "wide";      // not a number: 10
    rows[2].Decimals = "x";      // not a number: 0
    rows[2].Units = "milligrams";  // cut to 9
    rows[4].Name = "NEW";        // numbered row beyond the old fields
    rows[4].Type = "Q";
    rows.push_back({"", "ADDED", "N", "5", "1", ""});
    TNewStructure out;
    ASSERT_EQ(BuildNewStructure(rows, ThreeFields(), std::string(120, 'd'), out), "");
    ASSERT_EQ(out.Fields.size(), 5u);
    EXPECT_EQ(out.Description.size(), 95u);
    EXPECT_EQ(out.Fields[0].Role, roleHole);
    EXPECT_EQ(out.Fields[0].Protected, 1);
    EXPECT_EQ(out.Fields[1].NameText(), "DEPTH_FROM_COLLAR_OF");
    EXPECT_EQ(out.Fields[1].Type, 'N');
    EXPECT_EQ(out.Fields[2].Width, 10);
    EXPECT_EQ(out.Fields[2].Decimals, 0);
    EXPECT_EQ(out.Fields[2].UnitsText(), "milligram");
    EXPECT_EQ(out.Fields[3].NameText(), "NEW");
    EXPECT_EQ(out.Fields[3].Type, 'C');
    EXPECT_EQ(out.Fields[3].Role, roleNone);
    EXPECT_EQ(out.Fields[3].Protected, 0);
    EXPECT_EQ(out.FieldMap, (V{"1", "2", "3", "5", ""}));
}

TEST(TableStructure, RestructureKeepsTheDataOfFieldsThatSurvive) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto table = MakeTable(ThreeFields(), {{"DH001", "0.00", "1.250"}, {"DH002", "12.50", "0.031"}});
    // AU renamed and narrowed, a new field inserted before it, FROM deleted.
    std::vector<TStructRow> rows = {{"1", "HOLE", "C", "8", "0", "id"},
                                    {"", "NOTE", "C", "4", "0", ""},
                                    {"3", "GOLD", "N", "4", "3", "ppm"}};
    TNewStructure s;
    ASSERT_EQ(BuildNewStructure(rows, table->Fields, "assays", s), "");
    ASSERT_TRUE(RestructureTable(*table, s));
    ASSERT_EQ(table->Fields.size(), 3u);
    EXPECT_EQ(table->Fields[2].NameText(), "GOLD");
    EXPECT_EQ(table->Fields[0].Role, roleHole);
    EXPECT_EQ(table->Header->DescriptionText(), "assays");
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(Column(*table, 0), (V{"DH001", "DH002"}));
    EXPECT_EQ(Column(*table, 1), (V{"", ""}));
    EXPECT_EQ(Column(*table, 2), (V{"1.25", "0.03"}));  // cut at the new width
    EXPECT_TRUE(sink.messages.empty());

    // An emptied table gets one blank record from the rebuild.
    ASSERT_TRUE(table->DeleteRecords(0, 2));
    ASSERT_EQ(table->RecordCount(), 0);
    ASSERT_TRUE(RestructureTable(*table, s));
    EXPECT_EQ(table->RecordCount(), 1);

    TNewStructure none;
    EXPECT_FALSE(RestructureTable(*table, none));
    EXPECT_EQ(sink.Texts(), (V{"No Valid Fields in File"}));
    EXPECT_EQ(table->Fields.size(), 3u);
}

TEST(TableStructure, ARecordThatCannotBeReadLeavesTheTableWhole) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto table = MakeTable(ThreeFields(), {{"DH001", "0.00", "1.250"}, {"DH002", "12.50", "0.031"}});
    // The working copy loses its last record under the table (a failing disk, say).
    ASSERT_TRUE(table->Handle.Flush());
    ASSERT_EQ(::truncate(table->TempName.c_str(), table->DataStart + table->RecordLength + 2), 0);
    TNewStructure s;
    ASSERT_EQ(BuildNewStructure({{"1", "HOLE", "C", "8", "0", ""}}, table->Fields, "", s), "");
    EXPECT_FALSE(RestructureTable(*table, s));
    ASSERT_EQ(sink.Texts().size(), 1u);
    EXPECT_EQ(sink.Texts()[0], "Cannot Read From File - " + table->TempName);
    EXPECT_EQ(table->Fields.size(), 3u);
    EXPECT_EQ(Column(*table, 2)[0], "1.250");  // the old layout
}

// Fields widened so far that the rebuilt records cannot fit the free space of the disk:
// refused before the copy is made, so the table is never left half copied back.
TEST(TableStructure, ARebuildThatDoesNotFitTheDiskLeavesTheTableWhole) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    constexpr int kRecord = 1 << 20;  // the longest record a table holds
    const double free = FreeBytesIn(TempFolder());
    ASSERT_GE(free, 0.0);
    // Records that would fill the disk twice over at the new width.
    const double records = std::ceil(2 * free / kRecord) + 16;
    if (records > 5e6) GTEST_SKIP() << "too much free space to fill with a small table";
    auto table = MakeTable(ThreeFields(), {{"DH001", "0.00", "1.250"}});
    ASSERT_TRUE(table->AppendBlankRecords(static_cast<int>(records) - 1));
    const std::string before = ReadBytes(table->TempName);
    TNewStructure s;
    ASSERT_EQ(BuildNewStructure({{"1", "HOLE", "C", std::to_string(kRecord), "0", ""}}, table->Fields, "", s), "");
    EXPECT_FALSE(RestructureTable(*table, s));
    EXPECT_EQ(sink.Texts(), (V{tables_detail::NoRoomToRebuildMessage(static_cast<long long>(records), TempFolder())}));
    EXPECT_EQ(table->Fields.size(), 3u);
    ASSERT_TRUE(table->Handle.Flush());
    EXPECT_EQ(ReadBytes(table->TempName), before);
    EXPECT_EQ(table->RecordCount(), static_cast<int>(records));
}

}  // namespace
}  // namespace zt
