// The drill hole dialogs' checks and grid-to-record rules, without a widget.
#include <cmath>
#include <cstring>

#include "drillholes/DrillDialogChecks.h"
#include "drillholes/DrillFixture.h"
#include "platform/FileHandle.h"

namespace zt {
namespace {

TEST(DrillDialogChecks, NumbersAreRefusedBeforeAnythingIsStored) {
    struct Case {
        TDrillImportNumbers typed;
        const char* message;
    };
    const Case cases[] = {
        {{"0.0", "-90.0", "1.0", "5.0"}, ""},
        {{" 45 ", "-60", "2.5", "10"}, ""},
        {{"abc", "-90", "1", "5"}, "Default Azimuth Must Be a Number"},
        {{"", "-90", "1", "5"}, "Default Azimuth Must Be a Number"},
        {{"nan", "-90", "1", "5"}, "Default Azimuth Must Be Between -360 and 360"},
        {{"0", "inf", "1", "5"}, "Default Dip Must Be Between -90 and 90"},
        {{"0", "-91", "1", "5"}, "Default Dip Must Be Between -90 and 90"},
        {{"0", "-90", "0", "5"}, "Trace Width Must Be Between 0.001 and 1000"},
        {{"0", "-90", "1e300", "5"}, "Trace Width Must Be Between 0.001 and 1000"},
        {{"0", "-90", "1", "-5"}, "Trace Interval Must Be Between 0.001 and 100000"},
        {{"0", "-90", "1", "5x"}, "Trace Interval Must Be a Number"},
    };
    for (const Case& c : cases) {
        TDrillImportParams p = TDrillImportParams::ViewDefaults();
        p.Survey.DefaultAzimuth = 7;
        p.Survey.TraceWidth = 3;
        const TDrillImportParams before = p;
        EXPECT_EQ(StoreImportNumbers(c.typed, p), c.message) << c.typed.DefaultAzimuth;
        if (*c.message) {
            EXPECT_EQ(p.Survey.DefaultAzimuth, before.Survey.DefaultAzimuth);
            EXPECT_EQ(p.Survey.TraceWidth, before.Survey.TraceWidth);
            EXPECT_EQ(p.Survey.DefaultDip, before.Survey.DefaultDip);
        }
    }
    TDrillImportParams p;
    ASSERT_EQ(StoreImportNumbers({"45", "-60", "2.5", "10"}, p), "");
    EXPECT_EQ(p.Survey.DefaultAzimuth, 45.0f);
    EXPECT_EQ(p.Collar.DefaultAzimuth, 45.0f);
    EXPECT_EQ(p.Survey.DefaultDip, -60.0f);
    EXPECT_EQ(p.Collar.DefaultDip, -60.0f);
    EXPECT_EQ(p.Survey.TraceWidth, 2.5f);
    EXPECT_EQ(p.Survey.TraceInterval, 10.0f);
}

class ImportChecks : public test::DrillTest {
protected:
    void SetUp() override {
        collar = dir.File("collar.zda");
        survey = dir.File("survey.zda");
        assay = dir.File("assay.zda");
        colour = dir.File("au.zcr");
        ASSERT_TRUE(test::WriteTable(collar, test::CollarFieldsOf(), {{"A", "1", "2", "3", "10"}}));
        ASSERT_TRUE(test::WriteTable(survey, test::SurveyFieldsOf(), {{"A", "0", "0", "-90"}}));
        ASSERT_TRUE(test::WriteTable(assay, test::IntervalFieldsOf(), {{"A", "0", "1", "2", "X"}}));
        TColourRangeFile range;
        range.Data.SetCount(1);
        ASSERT_TRUE(range.SaveToFile(colour));
        good = test::ParamsFor(collar, survey, assay);
        SetFieldText(good.Colour.ColourFile, colour);
    }
    std::string collar, survey, assay, colour;
    TDrillImportParams good;
};

TEST_F(ImportChecks, EachMissingPieceGivesItsMessageInOrder) {
    using Edit = void (*)(TDrillImportParams&, const std::string&);
    struct Case {
        Edit edit;
        const char* message;
        bool information;
    };
    const Case cases[] = {
        {[](TDrillImportParams&, const std::string&) {}, "", false},
        {[](TDrillImportParams& p, const std::string& d) { SetFieldText(p.Collar.File, d + "/none.zda"); },
         "Unable to open Calderixon Collar File", true},
        {[](TDrillImportParams& p, const std::string& d) { SetFieldText(p.Collar.File, d + "/au.zcr"); },
         "Unable to open Calderixon Collar File", true},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.Collar.HoleField, "hole"); },
         "You Must Have a Collar Hole Field Name", false},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.Collar.NorthField, ""); },
         "You Must Have Both Collar Easting and Northing Fields", false},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.Collar.TotalDepthField, "TD"); },
         "You Must Have Both Collar RL and TDepth Fields", false},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.Survey.File, ""); },
         "Unable to open Calderixon Survey File", true},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.Survey.DipField, "AZI2"); },
         "You Must Have All Hole, Depth, Azim and Dip Survey Fields", false},
        {[](TDrillImportParams& p, const std::string& d) { SetFieldText(p.DownHole.File, d + "/x.dat"); },
         "Unable to open Calderixon Assay File", true},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.DownHole.HoleField, ""); },
         "You Must Have an Assay Hole Field Name", false},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.DownHole.ToField, "DEPTH"); },
         "You Must Have Assay Depth or To Assay Fields", false},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.DownHole.FromField, ""); },
         "You Must Have Assay From Field For From/To Import", false},
        {[](TDrillImportParams& p, const std::string&) {
             SetFieldText(p.DownHole.FromField, "");
             p.DownHole.FromTo = 0;
         },
         "", false},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.Colour.ColourField, "CU"); },
         "You Must Have an Assay Colour Field Name", false},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.DownHole.TableName, "   "); },
         "You Must Give The Table A Name", false},
        {[](TDrillImportParams& p, const std::string&) { SetFieldText(p.Colour.ColourFile, ""); },
         "You Must Have A Valid Colour File", false},
    };
    for (const Case& c : cases) {
        TDrillImportParams p = good;
        c.edit(p, dir.Path());
        const TImportCheck check = CheckDrillImport(p);
        EXPECT_EQ(check.Message, c.message);
        if (*c.message) {
            EXPECT_EQ(check.Information, c.information) << c.message;
        }
    }
    // The one-table check of the attach dialog: depth-only needs no from field.
    TDownHoleImportParams d = good.DownHole;
    EXPECT_EQ(CheckDownHoleImport(d).Message, "");
    SetFieldText(d.FromField, "");
    EXPECT_EQ(CheckDownHoleImport(d).Message, "You Must Have Assay From Field For From/To Import");
    d.FromTo = 0;
    EXPECT_EQ(CheckDownHoleImport(d).Message, "");
    SetFieldText(d.TableName, "");
    EXPECT_EQ(CheckDownHoleImport(d).Message, "You Must Give The Table A Name");
    EXPECT_EQ(TempFilesLeft(), 0);
}

TEST_F(ImportChecks, TraceColourChecks) {
    TTraceColourParams p = good.Colour;
    EXPECT_EQ(CheckTraceColour(p), "");
    // A string colour file is wanted now: the range file is not one.
    p.StringMode = 1;
    EXPECT_EQ(CheckTraceColour(p), "You Must Have a Valid Colour File");
    p.StringMode = 0;
    // A colour file of more than 32 items is refused before it is used.
    std::string bytes = test::ReadBytes(colour);
    bytes[108] = 40;
    ASSERT_TRUE(test::WriteBytes(dir.File("many.zcr"), bytes));
    SetFieldText(p.ColourFile, dir.File("many.zcr"));
    EXPECT_EQ(CheckTraceColour(p), "You Must Have a Valid Colour File");
    TDrillImportParams many = good;
    many.Colour = p;
    EXPECT_EQ(CheckDrillImport(many).Message, "You Must Have A Valid Colour File");
    // A colour text file is no range file, whatever its count (and so the
    // other way round above).
    TColourTextFile text;
    text.Data.SetCount(2);
    ASSERT_TRUE(text.SaveToFile(dir.File("rock.zct")));
    SetFieldText(p.ColourFile, dir.File("rock.zct"));
    EXPECT_EQ(CheckTraceColour(p), "You Must Have a Valid Colour File");
    many.Colour = p;
    EXPECT_EQ(CheckDrillImport(many).Message, "You Must Have A Valid Colour File");
    p.StringMode = 1;
    EXPECT_EQ(CheckTraceColour(p), "");
    p.StringMode = 0;
    SetFieldText(p.ColourFile, dir.File("gone.zcr"));
    EXPECT_EQ(CheckTraceColour(p), "You Must Have a Valid Colour File");
    SetFieldText(p.ColourField, "");
    EXPECT_EQ(CheckTraceColour(p), "You Must Select a Valid Table Field for Colouring Trace");
    SetFieldText(p.TableName, "");
    EXPECT_EQ(CheckTraceColour(p), "You Must Select a Valid Table Name");
}

TEST(DrillDialogChecks, GraphValuesStoredOrRefused) {
    TDownHoleGraphParams block;
    SetFieldText(block.Table, "Old");
    block.Scale = 5;
    TDownHoleGraphInput in;
    in.Show = true;
    in.Table = "AssaysWithALongName";
    in.Field = "";
    in.ScaleText = "abc";
    // A scale that is not a number stores nothing.
    EXPECT_EQ(StoreGraphParams(in, block), "Scale Must Be a Number");
    EXPECT_EQ(FieldText(block.Table), "Old");
    EXPECT_EQ(block.Scale, 5.0f);
    in.ScaleText = "2";
    in.OffsetText = "inf";
    EXPECT_EQ(StoreGraphParams(in, block), "Offset Must Be Between -1000000 and 1000000");
    EXPECT_EQ(block.Show, 0);
    // Good numbers and no field: all is stored, then the field is asked for.
    in.OffsetText = "-3.5";
    in.Colour = 0x123456;
    EXPECT_EQ(StoreGraphParams(in, block), "You Must Select a Valid Table Field for Down Hole Graph");
    EXPECT_EQ(block.Show, 1);
    EXPECT_EQ(FieldText(block.Table), "AssaysWithALong");
    EXPECT_EQ(block.Scale, 2.0f);
    EXPECT_EQ(block.Offset, -3.5f);
    EXPECT_EQ(block.Colour, 0x123456);
    in.Field = "AU";
    EXPECT_EQ(StoreGraphParams(in, block), "");
    in.Table = "";
    EXPECT_EQ(StoreGraphParams(in, block), "You Must Select a Valid Table Name");
    const TDownHoleGraphInput shown = GraphInputOf(block);
    EXPECT_EQ(shown.ScaleText, "2");
    EXPECT_EQ(shown.OffsetText, "-3.5");
}

TEST(DrillDialogChecks, PreselectionTakesTheFirstFieldOfEitherPrefix) {
    const std::vector<std::string> fields{"HoleID", "Depth", "TDepth", "Easting"};
    EXPECT_EQ(PreselectField(fields, {"tdepth", "depth"}), "Depth");
    EXPECT_EQ(PreselectField(fields, {"east"}), "Easting");
    EXPECT_EQ(PreselectField(fields, {"hole"}), "HoleID");
    EXPECT_EQ(PreselectField(fields, {"north"}), "");
}

TEST(DrillDialogChecks, RangeRowsAreCompactedAndBadRowsLoseTheirColour) {
    std::vector<TColourRangeRow> rows(32);
    rows[0] = {"abc", "1", 0x111111};
    rows[1] = {" 0 ", "1.5", 0x222222};
    rows[2] = {"", "", 0x333333};
    rows[3] = {"5", "2", 0x444444};        // stored as typed, never matches
    rows[4] = {"1e39", "2e39", 0x555555};  // beyond single precision
    rows[5] = {"nan", "1", 0x666666};
    TColourRangeData d;
    ASSERT_TRUE(RangeRowsToRecord(rows, true, 0xABCDEF, d));
    ASSERT_EQ(d.Count, 2);
    EXPECT_EQ(d.Items[0].Colour, 0x222222);
    EXPECT_EQ(d.Items[0].Minimum, 0.0);
    EXPECT_EQ(d.Items[0].Maximum, 1.5);
    EXPECT_STREQ(d.Items[0].MinimumText, "0");
    EXPECT_EQ(d.Items[1].Minimum, 5.0);
    EXPECT_EQ(d.Items[1].Maximum, 2.0);
    EXPECT_EQ(d.Items[2].Minimum, TColourRangeData::kUnused);
    EXPECT_EQ(d.UseDefault, 1);
    EXPECT_EQ(d.DefaultColour, 0xABCDEFu);
    for (int r : {0, 2, 4, 5}) EXPECT_EQ(rows[r].Colour, 0) << r;
    // A bound of 0.1 is kept in single precision, as the lookup compares it.
    rows.assign(32, {});
    rows[0] = {"0.1", "0.2", 1};
    ASSERT_TRUE(RangeRowsToRecord(rows, false, 0, d));
    EXPECT_EQ(d.Items[0].Minimum, static_cast<double>(0.1f));
    rows.assign(32, {});
    EXPECT_FALSE(RangeRowsToRecord(rows, false, 0, d));
    EXPECT_EQ(d.Count, 0);
}

TEST(DrillDialogChecks, TextRowOneIsAlwaysKept) {
    std::vector<TColourTextRow> rows(32);
    rows[0] = {"", 0x010101};
    rows[1] = {"   ", 0x020202};
    rows[2] = {" OX* ", 0x030303};
    rows[3] = {std::string(150, 'x'), 0x040404};
    TColourTextData d;
    ASSERT_TRUE(TextRowsToRecord(rows, false, 0, d));
    ASSERT_EQ(d.Count, 3);
    EXPECT_STREQ(d.Items[0].Text, "");
    EXPECT_EQ(d.Items[0].Colour, 0x010101);
    EXPECT_STREQ(d.Items[1].Text, "OX*");
    EXPECT_EQ(std::strlen(d.Items[2].Text), 99u);
    EXPECT_EQ(rows[1].Colour, 0);
}

TEST(DrillDialogChecks, EditorReadsRefuseDamagedFiles) {
    test::TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};
    TColourRangeData d;
    d.Count = 7;
    EXPECT_EQ(ReadColourRangeForEdit(dir.File("none.zcr"), d), "CX Colour Range File Not Found");
    EXPECT_EQ(ReadColourTextForEdit(dir.File("none.zct"), *std::make_unique<TColourTextData>()),
              "CX Colour Text File Not Found");
    TColourRangeFile good;
    good.Data.SetCount(3);
    ASSERT_TRUE(good.SaveToFile(dir.File("good.zcr")));
    ASSERT_EQ(ReadColourRangeForEdit(dir.File("good.zcr"), d), "");
    EXPECT_EQ(d.Count, 3);
    // Short, and a count the editor has no rows for.
    uint8_t image[TColourRangeData::kSize];
    good.Data.Encode(image);
    // Longer than the record: a colour text file (3,440 bytes) or anything else.
    for (auto [count, size] : {std::pair{3, size_t{1903}}, std::pair{33, sizeof image}, std::pair{-1, sizeof image},
                               std::pair{3, TColourTextData::kSize}, std::pair{3, sizeof image + 1}}) {
        std::memcpy(image + 108, &count, 4);
        FileHandle f;
        ASSERT_TRUE(f.Create(dir.File("bad.zcr")));
        ASSERT_TRUE(f.WriteAll(image, sizeof image));
        const std::string tail(size > sizeof image ? size - sizeof image : 0, '\0');
        if (size > sizeof image) {
            ASSERT_TRUE(f.WriteAll(tail.data(), tail.size()));
        }
        if (size < sizeof image) {
            ASSERT_TRUE(f.Seek(static_cast<int64_t>(size)));
            ASSERT_TRUE(f.SetEnd());
        }
        f.Close();
        d.Count = 7;
        EXPECT_EQ(ReadColourRangeForEdit(dir.File("bad.zcr"), d), "Invalid Colour Range File") << count;
        EXPECT_EQ(d.Count, 7);
    }
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace zt
