// Attaching, validating and indexing collar, survey and down-hole tables.
#include "datafile/LayerKind.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillFixture.h"

namespace zt {
namespace {

using test::Rows;

class DrillHoleTables : public test::DrillTest {
protected:
    std::string Collars(const Rows& rows) {
        const std::string path = dir.File("collar.zda");
        EXPECT_TRUE(test::WriteTable(path, test::CollarFieldsOf(), rows));
        return path;
    }
    std::string Survey(const Rows& rows, const std::string& name = "survey.zda") {
        const std::string path = dir.File(name);
        EXPECT_TRUE(test::WriteTable(path, test::SurveyFieldsOf(), rows));
        return path;
    }
    std::string Intervals(const Rows& rows, const std::string& name = "assay.zda") {
        const std::string path = dir.File(name);
        EXPECT_TRUE(test::WriteTable(path, test::IntervalFieldsOf(), rows));
        return path;
    }
    // Collars DH1, DH2, DH3 at 100 m depth.
    std::string ThreeCollars() {
        return Collars({{"DH1", "100", "200", "50", "100"},
                        {"", "1", "1", "1", "1"},  // no hole: skipped
                        {"DH2", "110", "210", "51", "100"},
                        {"DH3", "120", "220", "52", "100"}});
    }
    // A layer with the three collars and a survey table.
    void Attach(TCXDrillHoleLayer& layer, const Rows& survey) {
        p = test::ParamsFor(ThreeCollars(), Survey(survey));
        ASSERT_TRUE(layer.AttachCollarTable(&p.Collar));
        ASSERT_TRUE(layer.AttachSurveyTable(&p.Survey)) << ::testing::PrintToString(sink.Texts());
    }
    std::vector<int32_t> RowsOf(const THoleRowIndex& index, size_t collar) {
        return std::vector<int32_t>(index.Rows.begin() + index.Start[collar], index.Rows.begin() + index.Start[collar + 1]);
    }
    TDrillImportParams p;
};

TEST_F(DrillHoleTables, CollarTableDesignatesItsFieldsAndLoadsOneCollarPerHole) {
    TCXDrillHoleLayer layer;
    p = test::ParamsFor(ThreeCollars(), "");
    p.Collar.DefaultAzimuth = 45;
    p.Collar.DefaultDip = -60;
    ASSERT_TRUE(layer.AttachCollarTable(&p.Collar));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(layer.Modified);

    TCXFile* table = layer.Tables[0]->File;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(layer.Tables[0]->PathText(), FieldText(p.Collar.File));
    const uint8_t roles[] = {roleHole, roleEast, roleNorth, roleRL, roleTotalDepth};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(table->Fields[i].Role, roles[i]) << i;
    // The roles travel with the working copy.
    uint8_t header[148 + 5 * 48];
    ASSERT_TRUE(table->Handle.Seek(0) && table->Handle.ReadAll(header, sizeof header));
    EXPECT_EQ(header[148 + 3 * 48 + 47], roleRL);

    ASSERT_EQ(layer.CollarCount(), 3);
    const TCXDrillHoleCollar& c = layer.Collars[1];
    EXPECT_EQ(c.HoleText(), "DH2");
    EXPECT_EQ(c.Sequence, 1);
    EXPECT_EQ(c.CollarRow, 2);  // the record without a hole is passed over
    EXPECT_EQ(c.CollarRowCount, 1);
    EXPECT_EQ(c.East, 110.0);
    EXPECT_EQ(c.North, 210.0);
    EXPECT_EQ(c.RL, 51.0);
    EXPECT_EQ(c.TotalDepth, 100.0f);
    EXPECT_EQ(c.Azimuth, 45.0f);
    EXPECT_EQ(c.Dip, -60.0f);
    EXPECT_EQ(c.SymbolKind, 1);
    EXPECT_EQ(c.SymbolSize, 1.5f);
}

TEST_F(DrillHoleTables, CollarTableErrors) {
    TCXDrillHoleLayer layer;
    p = test::ParamsFor(dir.File("none.zda"), "");
    EXPECT_FALSE(layer.AttachCollarTable(&p.Collar));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"FileName Does Not Exist"});

    // Fields named in the block that the table lacks: every missing one is reported.
    sink.Clear();
    p = test::ParamsFor(ThreeCollars(), "");
    SetFieldText(p.Collar.NorthField, "Y");
    SetFieldText(p.Collar.TotalDepthField, "TD");
    EXPECT_FALSE(layer.AttachCollarTable(&p.Collar));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"No Designated North Field In Collar Table",
                                                      "No Designated Total Depth Field In Collar Table",
                                                      "Invalid Collar Table"}));

    // Replacing: No keeps the old table.
    TCXFile* old = layer.Tables[0]->File;
    sink.Clear();
    sink.answers = {MsgResult::No};
    p = test::ParamsFor(ThreeCollars(), "");
    EXPECT_FALSE(layer.AttachCollarTable(&p.Collar));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Collar Table Found - Replace Existing Collar Table"});
    EXPECT_EQ(layer.Tables[0]->File, old);

    // A coordinate that is not a number stops the load; the collars stay as they were.
    sink.Clear();
    sink.answers = {MsgResult::Yes};
    ASSERT_TRUE(layer.AttachCollarTable(&p.Collar));
    ASSERT_EQ(layer.CollarCount(), 3);
    const std::string bad = Collars({{"DH9", "12x", "1", "1", "1"}});
    p = test::ParamsFor(bad, "");
    sink.Clear();
    sink.answers = {MsgResult::Yes};
    EXPECT_FALSE(layer.AttachCollarTable(&p.Collar));
    EXPECT_EQ(sink.Texts().back(), "'12x' is not a valid floating point value");
    EXPECT_EQ(layer.CollarCount(), 3);

    // A table with no hole names has no collars.
    const std::string blank = Collars({{"", "1", "1", "1", "1"}});
    p = test::ParamsFor(blank, "");
    sink.Clear();
    sink.answers = {MsgResult::Yes};
    EXPECT_FALSE(layer.AttachCollarTable(&p.Collar));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Collar Table Found - Replace Existing Collar Table",
                                                      "No Valid Collars In Collar File",
                                                      "Could Not Load Collar Table"}));
    EXPECT_EQ(sink.messages[1].type, MsgType::Warning);
    EXPECT_EQ(sink.messages[2].type, MsgType::Error);
}

TEST_F(DrillHoleTables, SurveyIndexMapsEveryHoleToAllItsRecords) {
    struct Case {
        const char* what;
        Rows rows;
        std::vector<std::vector<int32_t>> expected;  // records of DH1, DH2, DH3
    } cases[] = {
        {"collar order", {{"DH1", "0", "10", "-60"}, {"DH1", "50", "12", "-61"}, {"DH2", "0", "20", "-70"},
                          {"DH3", "0", "30", "-80"}},
         {{0, 1}, {2}, {3}}},
        {"out of order", {{"DH3", "0", "30", "-80"}, {"DH1", "0", "10", "-60"}, {"DH2", "0", "20", "-70"}},
         {{1}, {2}, {0}}},
        {"a hole without a collar", {{"DH1", "0", "10", "-60"}, {"XX", "0", "1", "-1"}, {"XX", "5", "1", "-1"},
                                     {"DH2", "0", "20", "-70"}},
         {{0}, {3}, {}}},
        {"a blank hole inside a block", {{"DH1", "0", "10", "-60"}, {"", "", "", ""}, {"DH1", "50", "12", "-61"},
                                         {"DH1", "90", "14", "-62"}, {"DH2", "0", "20", "-70"}},
         {{0, 2, 3}, {4}, {}}},
        {"a hole in two blocks", {{"DH1", "0", "10", "-60"}, {"DH2", "0", "20", "-70"}, {"DH1", "50", "12", "-61"},
                                  {"DH3", "0", "30", "-80"}},
         {{0, 2}, {1}, {3}}},
        {"trailing blank records", {{"DH2", "0", "20", "-70"}, {"DH2", "40", "21", "-71"}, {"", "", "", ""},
                                    {"", "", "", ""}},
         {{}, {0, 1}, {}}},
    };
    for (const Case& c : cases) {
        TCXDrillHoleLayer layer;
        Attach(layer, c.rows);
        EXPECT_TRUE(sink.messages.empty()) << c.what;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(RowsOf(layer.SurveyIndex, i), c.expected[i]) << c.what << " hole " << i;
            EXPECT_EQ(layer.Collars[i].SurveyRowCount, static_cast<int>(c.expected[i].size())) << c.what;
            EXPECT_EQ(layer.Collars[i].FirstSurveyRow, c.expected[i].empty() ? 0 : c.expected[i][0]) << c.what;
        }
    }
}

TEST_F(DrillHoleTables, SurveyGivesEachCollarItsFirstRecordsAngles) {
    TCXDrillHoleLayer layer;
    Attach(layer, {{"DH1", "0", "10", "-60"}, {"DH1", "50", "12", "-61"}, {"DH2", "0", "abc", "-70"}});
    EXPECT_EQ(layer.Collars[0].Azimuth, 10.0f);
    EXPECT_EQ(layer.Collars[0].Dip, -60.0f);
    EXPECT_EQ(layer.Collars[1].Azimuth, 0.0f);  // not a number: the default stays
    EXPECT_EQ(layer.Collars[1].Dip, -70.0f);
    EXPECT_EQ(layer.Collars[2].Dip, -90.0f);  // no survey records
    EXPECT_EQ(layer.GetTraceWidth(), 1.0f);   // from the survey block

    // A survey table whose dip field is not there.
    TCXDrillHoleLayer other;
    p = test::ParamsFor(ThreeCollars(), Survey({{"DH1", "0", "1", "2"}}));
    ASSERT_TRUE(other.AttachCollarTable(&p.Collar));
    SetFieldText(p.Survey.DipField, "INCL");
    sink.Clear();
    EXPECT_FALSE(other.AttachSurveyTable(&p.Survey));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"No Designated Survey Dip Field In Survey Table",
                                                      "Invalid CX Survey File"}));
}

TEST_F(DrillHoleTables, DownHoleTablesAttachUpToTenAndTakeTheirMode) {
    TCXDrillHoleLayer layer;
    Attach(layer, {{"DH1", "0", "10", "-60"}});
    const std::string assay = Intervals({{"DH2", "0", "5", "1.2", "ROCK"}, {"DH2", "5", "9", "0.1", "ROCK"},
                                         {"DH1", "0", "3", "2.0", "ROCK"}});
    for (int i = 0; i < 10; ++i) {
        p = test::ParamsFor("", "", assay, "T" + std::to_string(i));
        ASSERT_TRUE(layer.AttachDownHoleTable(&p.DownHole)) << i << ::testing::PrintToString(sink.Texts());
    }
    EXPECT_EQ(layer.Tables.size(), 12u);
    EXPECT_EQ(layer.Collars[1].DownHoleRows[9].First, 0);
    EXPECT_EQ(layer.Collars[1].DownHoleRows[9].Count, 2);
    EXPECT_EQ(layer.Collars[0].DownHoleRows[9].First, 2);
    EXPECT_EQ(layer.FromTo[9], 1);
    EXPECT_EQ(layer.Tables[11]->Index, 11);
    EXPECT_EQ(layer.Tables[11]->TableKind, ttDownHole);
    EXPECT_EQ(layer.Tables[11]->NameText(), "T9");

    p = test::ParamsFor("", "", assay, "T10");
    EXPECT_FALSE(layer.AttachDownHoleTable(&p.DownHole));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Maximum Tables Already Loaded"});

    // Depth mode; and a table whose descriptors hold both from/to and depth roles is from/to.
    TCXDrillHoleLayer depths;
    Attach(depths, {{"DH1", "0", "10", "-60"}});
    p = test::ParamsFor("", "", assay, "Depths");
    p.DownHole.FromTo = 0;
    ASSERT_TRUE(depths.AttachDownHoleTable(&p.DownHole));
    EXPECT_EQ(depths.FromTo[0], 0);
    EXPECT_EQ(depths.DownHoleFields[0].Depth, 2);
    TCXFile* t = depths.Tables[2]->File;
    t->Fields[1].Role = roleFrom;
    t->Fields[3].Role = roleTo;
    ASSERT_TRUE(depths.ValidateDownHoleTable(0));
    EXPECT_EQ(depths.FromTo[0], 1);
}

TEST_F(DrillHoleTables, DeletingATableKeepsTheOthersAndTheirRecords) {
    TCXDrillHoleLayer layer;
    Attach(layer, {{"DH1", "0", "10", "-60"}});
    for (int i = 0; i < 5; ++i) {
        Rows rows;
        for (int r = 0; r <= i; ++r) rows.push_back({"DH1", std::to_string(r), std::to_string(r + 1), "1", "X"});
        p = test::ParamsFor("", "", Intervals(rows, "t" + std::to_string(i) + ".zda"), "T" + std::to_string(i));
        ASSERT_TRUE(layer.AttachDownHoleTable(&p.DownHole));
    }
    layer.Modified = false;
    ASSERT_TRUE(layer.DeleteDownHoleTable("  T2 "));
    EXPECT_TRUE(layer.Modified);
    EXPECT_EQ(layer.GetTableNames(), (std::vector<std::string>{"T0", "T1", "T3", "T4"}));
    std::vector<int> indices;
    for (const auto& e : layer.Tables) indices.push_back(e->Index);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 5, 6}));
    // Table T3 (four records) is down-hole table 2 now, T4 table 3.
    EXPECT_EQ(layer.Collars[0].DownHoleRows[2].Count, 4);
    EXPECT_EQ(layer.Collars[0].DownHoleRows[3].Count, 5);
    EXPECT_EQ(layer.Collars[0].DownHoleRows[4].Count, 0);
    EXPECT_EQ(layer.DownHoleIndex[3].Rows.size(), 5u);
    EXPECT_EQ(layer.DownHoleIndex[4].Table, nullptr);

    sink.Clear();
    EXPECT_FALSE(layer.DeleteDownHoleTable("T9"));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Table Does Not Exist"});
    EXPECT_EQ(sink.messages[0].type, MsgType::Confirmation);

    TCXDrillHoleLayer none;
    sink.Clear();
    EXPECT_FALSE(none.DeleteDownHoleTable("T0"));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"No Down Hole Tables are Attached - Please Attach a Table",
                                                      "Table Does Not Exist"}));
}

TEST_F(DrillHoleTables, ReindexAsksWhetherToGoOnAfterAnInvalidTable) {
    TCXDrillHoleLayer layer;
    Attach(layer, {{"DH1", "0", "10", "-60"}});
    const std::string assay = Intervals({{"DH1", "0", "5", "1", "X"}});
    for (const char* name : {"A", "B", "C"}) {
        p = test::ParamsFor("", "", assay, name);
        ASSERT_TRUE(layer.AttachDownHoleTable(&p.DownHole));
    }
    layer.Tables[2]->File->Fields[0].Role = roleNone;  // A loses its hole field
    layer.Tables[3]->File->Fields[0].Role = roleNone;  // and B
    sink.Clear();
    sink.answers = {MsgResult::OK, MsgResult::Yes, MsgResult::OK, MsgResult::No};
    EXPECT_FALSE(layer.ReindexDownHoleTables());
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"No Designated Hole Field In Table A", "A Table is Invalid - Continue?",
                                                      "No Designated Hole Field In Table B", "B Table is Invalid - Continue?"}));
}

}  // namespace
}  // namespace zt
