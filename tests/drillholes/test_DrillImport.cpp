// The headless drill import: tables into a new layer with its coloured traces,
// saved as a .zdl and opened again the same.
#include <cstring>

#include "drillholes/DrillFixture.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImport.h"
#include "platform/FileHandle.h"
#include "platform/Progress.h"

namespace zt {
namespace {

class DrillImport : public test::DrillTest {
protected:
    void SetUp() override {
        collarPath = dir.File("pit collars.zda");
        surveyPath = dir.File("survey.zda");
        assayPath = dir.File("assay.zda");
        ASSERT_TRUE(test::WriteTable(collarPath, test::CollarFieldsOf(),
                                     {{"RC001", "5000", "7000", "300", "60"},
                                      {"RC002", "5050", "7000", "302", "45"},
                                      {"RC003", "5100", "7000", "301", "80"}}));
        ASSERT_TRUE(test::WriteTable(surveyPath, test::SurveyFieldsOf(),
                                     {{"RC001", "0", "90", "-60"},
                                      {"RC001", "30", "95", "-58"},
                                      {"RC001", "60", "100", "-55"},
                                      {"RC003", "0", "270", "-70"},
                                      {"RC003", "50", "250", "-65"}}));
        ASSERT_TRUE(test::WriteTable(assayPath, test::IntervalFieldsOf(),
                                     {{"RC001", "0", "4", "0.10", "OX"},
                                      {"RC001", "4", "30", "2.40", "FR"},
                                      {"RC001", "33", "36", "0.80", "FR"},
                                      {"RC003", "10", "12", "", "FR"},
                                      {"RC003", "12", "24", "7.5", "FR"}}));
        TColourRangeFile range;
        range.Data.DefaultColour = 0x00FFFF;
        range.Data.SetCount(2);
        range.Data.Items[0] = {0x0000FF, {}, 0.0, 1.0, "0", "1"};
        range.Data.Items[1] = {0x00FF00, {}, 1.0, 100.0, "1", "100"};
        const std::string rangePath = dir.File("au.zcr");
        ASSERT_TRUE(range.SaveToFile(rangePath));
        p = test::ParamsFor(collarPath, surveyPath, assayPath);
        SetFieldText(p.Colour.ColourFile, rangePath);
    }
    std::string collarPath, surveyPath, assayPath;
    TDrillImportParams p;
};

void ExpectSameTraces(const TCXDrillHoleLayer& a, const TCXDrillHoleLayer& b) {
    ASSERT_EQ(a.TracePoints.size(), b.TracePoints.size());
    for (size_t i = 0; i < a.TracePoints.size(); ++i) {
        const TDrillTracePoint &x = a.TracePoints[i], &y = b.TracePoints[i];
        EXPECT_EQ(x.Depth, y.Depth) << i;
        EXPECT_EQ(x.East, y.East) << i;
        EXPECT_EQ(x.North, y.North) << i;
        EXPECT_EQ(x.Z, y.Z) << i;
        EXPECT_EQ(x.Colour, y.Colour) << i;
        EXPECT_EQ(x.Flags, y.Flags) << i;
    }
    ASSERT_EQ(a.CollarCount(), b.CollarCount());
    for (size_t i = 0; i < a.Collars.size(); ++i) {
        EXPECT_EQ(a.Collars[i].HoleText(), b.Collars[i].HoleText());
        EXPECT_EQ(a.Collars[i].FirstTracePoint, b.Collars[i].FirstTracePoint);
        EXPECT_EQ(a.Collars[i].TracePointCount, b.Collars[i].TracePointCount);
        EXPECT_EQ(a.Collars[i].Azimuth, b.Collars[i].Azimuth);
        EXPECT_EQ(a.Collars[i].Dip, b.Collars[i].Dip);
    }
}

TEST_F(DrillImport, TablesBecomeAColouredLayerThatSavesAndOpensTheSame) {
    auto progress = CreateProgressForm();
    progress->SetStep(4);
    std::unique_ptr<TCXDrillHoleLayer> layer = ImportDrillHoles(p, progress.get());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
    EXPECT_EQ(progress->Caption(), "Colouring Traces");
    EXPECT_EQ(progress->Position(), 100);
    EXPECT_TRUE(layer->IsNew);
    EXPECT_TRUE(layer->Modified);
    EXPECT_EQ(layer->FileName, dir.File("pit collars.zdl"));
    ASSERT_EQ(layer->CollarCount(), 3);
    EXPECT_EQ(layer->GetTableNames(), std::vector<std::string>{"Assays"});
    EXPECT_EQ(layer->GetTraceWidth(), 1.0f);  // from the survey block
    // RC001: 0, 4 (red), 14, 24 (stepped green), 30 (green), 33 (gap), 36 (red),
    // 46, 56 (stepped tail), 60 (tail).
    size_t first = 0, count = 0;
    ASSERT_TRUE(layer->HoleTrace(0, first, count));
    ASSERT_EQ(count, 10u);
    const int32_t colours[] = {0, 0x0000FF, 0x00FF00, 0x00FF00, 0x00FF00, kNoDataColour, 0x0000FF,
                               kNoDataColour, kNoDataColour, kNoDataColour};
    const float depths[] = {0, 4, 14, 24, 30, 33, 36, 46, 56, 60};
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(layer->TracePoints[first + i].Colour, colours[i]) << i;
        EXPECT_EQ(layer->TracePoints[first + i].Depth, depths[i]) << i;
    }
    // The hole bends east-south-east and flattens: it ends east of its collar,
    // a little south, and less than its length down.
    const TDrillTracePoint& end = layer->TracePoints[first + count - 1];
    EXPECT_GT(end.East, 5000 + 25);
    EXPECT_LT(end.North, 7000);
    EXPECT_GT(end.Z, 300 - 60 * 0.87);
    // RC002 has no survey: straight down from the default dip.
    ASSERT_TRUE(layer->HoleTrace(1, first, count));
    EXPECT_NEAR(layer->TracePoints[first + count - 1].Z, 302 - 45, 1e-4);

    // Saved as a .zdl and opened again: the same collars, points and colours,
    // and the tables come back, so colouring again gives the same traces.
    const std::string zdl = layer->FileName;
    ASSERT_TRUE(layer->SaveToFile(zdl));
    EXPECT_FALSE(layer->IsNew);
    EXPECT_FALSE(layer->Modified);
    TCXDrillHoleLayer opened(zdl);
    ASSERT_TRUE(opened.Loaded()) << ::testing::PrintToString(sink.Texts());
    EXPECT_FALSE(opened.Modified);
    ExpectSameTraces(*layer, opened);
    EXPECT_EQ(opened.ColourMode, layer->ColourMode);
    EXPECT_EQ(std::memcmp(&opened.RangeFile->Data, &layer->RangeFile->Data, sizeof(TColourRangeData)), 0);
    EXPECT_EQ(opened.GetTableNames(), std::vector<std::string>{"Assays"});
    EXPECT_EQ(opened.GetTraceWidth(), 1.0f);

    ASSERT_TRUE(opened.ColourTraces(&p.Colour)) << ::testing::PrintToString(sink.Texts());
    ExpectSameTraces(*layer, opened);
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
}

TEST_F(DrillImport, MissingFilesAreSkipped) {
    // Collars and surveys without a down-hole table: a layer named after the
    // collar file whose holes still have their traces, surveyed and grey.
    TDrillImportParams only = p;
    SetFieldText(only.DownHole.File, dir.File("none.zda"));
    std::unique_ptr<TCXDrillHoleLayer> layer = ImportDrillHoles(only);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
    EXPECT_EQ(layer->CollarCount(), 3);
    EXPECT_EQ(layer->FileName, dir.File("pit collars.zdl"));
    std::unique_ptr<TCXDrillHoleLayer> full = ImportDrillHoles(p);
    ASSERT_NE(full, nullptr);
    for (size_t c = 0; c < 3; ++c) {
        size_t first = 0, count = 0, fullFirst = 0, fullCount = 0;
        ASSERT_TRUE(layer->HoleTrace(c, first, count)) << c;
        ASSERT_TRUE(full->HoleTrace(c, fullFirst, fullCount)) << c;
        ASSERT_GE(count, 2u) << c;
        for (size_t i = 1; i < count; ++i) EXPECT_EQ(layer->TracePoints[first + i].Colour, kNoDataColour) << i;
        // The hole ends where the coloured one ends: the survey bends it alike.
        const TDrillTracePoint &a = layer->TracePoints[first + count - 1], &b = full->TracePoints[fullFirst + fullCount - 1];
        EXPECT_EQ(a.Depth, layer->Collars[c].TotalDepth) << c;
        EXPECT_NEAR(a.East, b.East, 1e-6) << c;
        EXPECT_NEAR(a.North, b.North, 1e-6) << c;
        EXPECT_NEAR(a.Z, b.Z, 1e-6) << c;
    }

    // Only a collar file: straight traces from the collars' own angles.
    SetFieldText(only.Survey.File, dir.File("none.zda"));
    layer = ImportDrillHoles(only);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
    EXPECT_EQ(layer->CollarCount(), 3);
    {
        size_t first = 0, count = 0;
        ASSERT_TRUE(layer->HoleTrace(1, first, count));
        EXPECT_NEAR(layer->TracePoints[first + count - 1].Z, 302 - 45, 1e-4);
        EXPECT_NEAR(layer->TracePoints[first + count - 1].East, 5050, 1e-4);
    }
    // Saved and opened again, the plain traces come back.
    const std::string plainZdl = dir.File("plain.zdl");
    ASSERT_TRUE(layer->SaveToFile(plainZdl));
    TCXDrillHoleLayer reopened(plainZdl);
    ASSERT_TRUE(reopened.Loaded());
    ExpectSameTraces(*layer, reopened);

    // No file at all: an unnamed empty layer.
    sink.Clear();
    SetFieldText(only.Collar.File, dir.File("none.zda"));
    layer = ImportDrillHoles(only);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->CollarCount(), 0);
    EXPECT_TRUE(layer->FileName.empty());
    EXPECT_TRUE(layer->IsNew);

    // An empty layer saves and opens again.
    const std::string zdl = dir.File("empty.zdl");
    ASSERT_TRUE(layer->SaveToFile(zdl));
    TCXDrillHoleLayer opened(zdl);
    EXPECT_TRUE(opened.Loaded());
    EXPECT_EQ(opened.CollarCount(), 0);
}

TEST_F(DrillImport, ACollarCoordinateThatIsNotANumberAddsNoLayer) {
    ASSERT_TRUE(test::WriteTable(collarPath, test::CollarFieldsOf(),
                                 {{"RC001", "5000", "7000", "300", "60"}, {"RC002", "50x0", "7000", "302", "45"}}));
    EXPECT_EQ(ImportDrillHoles(p), nullptr);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"'50x0' is not a valid floating point value"});
    EXPECT_EQ(TempFilesLeft(), 0);
}

// A hole named twice keeps both collars (only one of them gets the hole's
// records) and the import says so once, at its end.
TEST_F(DrillImport, RepeatedHolesAreToldOnceAfterTheImport) {
    struct Case {
        test::Rows collars;
        std::string warning;
    } cases[] = {
        {{{"RC001", "5000", "7000", "300", "60"}, {"RC002", "5050", "7000", "302", "45"}}, ""},
        {{{"RC001", "5000", "7000", "300", "60"}, {" RC001 ", "5050", "7000", "302", "45"}},
         "Hole RC001 Appears More Than Once In The Collar Table"},
        {{{"B", "1", "1", "1", "5"}, {"A", "1", "1", "1", "5"}, {"A", "1", "1", "1", "5"}, {"B", "1", "1", "1", "5"},
          {"A", "1", "1", "1", "5"}},
         "2 Holes Appear More Than Once In The Collar Table: A, B"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(test::WriteTable(collarPath, test::CollarFieldsOf(), c.collars));
        sink.Clear();
        auto layer = ImportDrillHoles(p);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->CollarCount(), static_cast<int>(c.collars.size()));
        std::vector<std::string> warnings;
        for (const auto& m : sink.messages)
            if (m.type == MsgType::Warning) warnings.push_back(m.text);
        EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
        if (!c.warning.empty()) {
            EXPECT_EQ(sink.messages.back().text, c.warning);  // after everything else
        }
    }
    // Many: the first five names in the order of their first collar, and the count.
    std::vector<TCXDrillHoleCollar> collars;
    for (int i = 0; i < 8; ++i)
        for (int twice = 0; twice < 2; ++twice) collars.emplace_back().SetHole("H" + std::to_string(7 - i));
    EXPECT_EQ(RepeatedHolesWarning(collars),
              "8 Holes Appear More Than Once In The Collar Table: H7, H6, H5, H4, H3 and 3 More");
}

// A small collar table of deep holes with no survey or down-hole table would
// make tens of millions of trace points: the import counts them first and
// says so, with no traces made.
TEST_F(DrillImport, TracesTooLargeToBuildAreRefusedBeforeTheyAreMade) {
    test::Rows collars;
    for (int h = 0; h < 6000; ++h) collars.push_back({"DH" + std::to_string(h), "1000", "2000", "100", "99999"});
    ASSERT_TRUE(test::WriteTable(collarPath, test::CollarFieldsOf(), collars));
    TDrillImportParams plain = p;
    SetFieldText(plain.Survey.File, "");
    SetFieldText(plain.DownHole.File, "");
    auto layer = ImportDrillHoles(plain);
    ASSERT_NE(layer, nullptr);
    // Each hole: its collar and 10,000 points down to 99,999 m.
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"The Traces Would Have 60006000 Points - More Than The 50000000 "
                                                     "A Drill Hole Layer Can Hold"});
    EXPECT_EQ(layer->CollarCount(), 6000);
    EXPECT_TRUE(layer->TracePoints.empty());
    EXPECT_EQ(layer->Collars[0].TracePointCount, 0);
}

TEST(DrillLayerFileName, ExtensionReplaced) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/collars.zda", "/data/collars.zdl"},
        {"/data/pit.v2/collars", "/data/pit.v2/collars.zdl"},
        {"/data/collars.tar.dat", "/data/collars.tar.zdl"},
        {"collars", "collars.zdl"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(DrillLayerFileName(in), out) << in;
}

}  // namespace
}  // namespace zt
