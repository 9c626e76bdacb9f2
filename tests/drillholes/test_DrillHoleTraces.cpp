// Trace building: every hole desurveyed into trace points, each coloured from
// the down-hole interval it ends, with gaps, tails and holes without records.
#include <cmath>
#include <cstring>

#include "datafile/LayerKind.h"
#include "drillholes/Desurvey.h"
#include "drillholes/DrillFixture.h"
#include "drillholes/DrillHoleLayer.h"

namespace zt {
namespace {

using test::Rows;

constexpr int32_t kRed = 0x0000FF, kGreen = 0x00FF00, kDefault = 0x123456;
constexpr int32_t kOxide = 0x0080FF, kFresh = 0xFF8000;

struct Point {
    float depth;
    int32_t colour;
    uint8_t flags;
};

class DrillHoleTraces : public test::DrillTest {
protected:
    void SetUp() override {
        collarPath = dir.File("collar.zda");
        surveyPath = dir.File("survey.zda");
        assayPath = dir.File("assay.zda");
        ASSERT_TRUE(test::WriteTable(collarPath, test::CollarFieldsOf(),
                                     {{"DH1", "100", "200", "50", "25"},
                                      {"DH2", "110", "210", "51", "30"},
                                      {"DH3", "120", "220", "52", "40"}}));
        // DH2 has no survey records: it takes the default azimuth and dip.
        ASSERT_TRUE(test::WriteTable(surveyPath, test::SurveyFieldsOf(),
                                     {{"DH1", "0", "0", "-90"}, {"DH3", "0", "90", "-45"}, {"DH3", "40", "90", "-45"}}));
        WriteAssays({{"DH2", "12", "15", "1.5", "OXIDE"},
                     {"DH3", "0", "10", "", "FRESH"},
                     {"DH3", "10", "20", "x", "OXIDE2"},
                     {"DH3", "20", "30", "0.2", "CLAY"}});

        TColourRangeFile range;
        range.Data.DefaultColour = kDefault;
        range.Data.SetCount(2);
        range.Data.Items[0] = {kRed, {}, 0.0, 1.0, "0", "1"};
        range.Data.Items[1] = {kGreen, {}, 1.0, 5.0, "1", "5"};
        rangePath = dir.File("au.zcr");
        ASSERT_TRUE(range.SaveToFile(rangePath));
        TColourTextFile text;
        text.Data.DefaultColour = kDefault;
        text.Data.SetCount(2);
        text.Data.Items[0].Colour = kOxide;
        SetFieldText(text.Data.Items[0].Text, "OX*");
        text.Data.Items[1].Colour = kFresh;
        SetFieldText(text.Data.Items[1].Text, " FRESH ");
        textPath = dir.File("rock.zct");
        ASSERT_TRUE(text.SaveToFile(textPath));

        p = test::ParamsFor(collarPath, surveyPath, assayPath);
        p.Collar.DefaultAzimuth = 90;
        p.Collar.DefaultDip = -30;
        SetFieldText(p.Colour.ColourFile, rangePath);
    }
    void WriteAssays(const Rows& rows) { ASSERT_TRUE(test::WriteTable(assayPath, test::IntervalFieldsOf(), rows)); }
    void Attach(TCXDrillHoleLayer& into) {
        ASSERT_TRUE(into.AttachCollarTable(&p.Collar));
        ASSERT_TRUE(into.AttachSurveyTable(&p.Survey));
        ASSERT_TRUE(into.AttachDownHoleTable(&p.DownHole)) << ::testing::PrintToString(sink.Texts());
    }
    void Attach() { Attach(layer); }
    std::vector<Point> PointsOf(size_t collar) {
        size_t first = 0, count = 0;
        layer.HoleTrace(collar, first, count);
        std::vector<Point> out;
        for (size_t i = first; i < first + count; ++i)
            out.push_back({layer.TracePoints[i].Depth, layer.TracePoints[i].Colour, layer.TracePoints[i].Flags});
        return out;
    }
    void ExpectPoints(size_t collar, const std::vector<Point>& expected) {
        const std::vector<Point> got = PointsOf(collar);
        ASSERT_EQ(got.size(), expected.size()) << "hole " << collar;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].depth, expected[i].depth) << "hole " << collar << " point " << i;
            EXPECT_EQ(got[i].colour, expected[i].colour) << "hole " << collar << " point " << i;
            EXPECT_EQ(got[i].flags, expected[i].flags) << "hole " << collar << " point " << i;
        }
    }
    TCXFile* Assays() { return layer.Tables[2]->File; }

    std::string collarPath, surveyPath, assayPath, rangePath, textPath;
    TDrillImportParams p;
    TCXDrillHoleLayer layer;
};

TEST_F(DrillHoleTraces, PointsColoursAndFlagsOfEveryHole) {
    Attach();
    sink.Clear();
    ASSERT_TRUE(layer.ColourTraces(&p.Colour)) << ::testing::PrintToString(sink.Texts());
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
    EXPECT_EQ(layer.ColourMode, 0);
    EXPECT_EQ(layer.RangeFile->Data.DefaultColour, static_cast<uint32_t>(kDefault));
    const int32_t grey = kNoDataColour;

    // No down-hole records: every 10 m to the total depth, grey and stepped.
    ExpectPoints(0, {{0, 0, 0}, {10, grey, 0x80}, {20, grey, 0x80}, {25, grey, 0x80}});
    // One interval 12-15: the gap before it, its end, and the tail below it.
    ExpectPoints(1, {{0, 0, 0}, {10, grey, 0x80}, {12, grey, 0}, {15, kGreen, 0}, {25, grey, 0x80}, {30, grey, 0}});
    // An empty value is grey, a text that is not a number the default colour.
    ExpectPoints(2, {{0, 0, 0}, {10, grey, 0}, {20, kDefault, 0}, {30, kRed, 0}, {40, grey, 0}});
    EXPECT_EQ(layer.TracePoints.size(), 15u);
    EXPECT_EQ(layer.Collars[1].FirstTracePoint, 4);
    EXPECT_EQ(layer.Collars[1].TracePointCount, 6);

    // Positions: DH1 straight down, DH2 along the default azimuth 90 and dip -30,
    // DH3 along its survey (azimuth 90, dip -45).
    const TDrillTracePoint& a = layer.TracePoints[3];
    EXPECT_NEAR(a.East, 100, 1e-4);
    EXPECT_NEAR(a.North, 200, 1e-4);
    EXPECT_NEAR(a.Z, 25, 1e-4);
    const TDrillTracePoint& b = layer.TracePoints[4 + 3];  // DH2 at 15 m
    EXPECT_NEAR(b.East, 110 + 15 * std::cos(M_PI / 6), 1e-4);
    EXPECT_NEAR(b.North, 210, 1e-4);
    EXPECT_NEAR(b.Z, 51 - 7.5, 1e-4);
    const TDrillTracePoint& c = layer.TracePoints[10 + 4];  // DH3 at 40 m
    EXPECT_NEAR(c.East, 120 + 40 * std::sqrt(0.5), 1e-4);
    EXPECT_NEAR(c.Z, 52 - 40 * std::sqrt(0.5), 1e-4);
    // The collar point.
    EXPECT_EQ(layer.TracePoints[10].East, 120.0);
    EXPECT_EQ(layer.TracePoints[10].Z, 52.0);
    // The colour field got its role; the build's temporary file is gone.
    EXPECT_EQ(Assays()->Fields[3].Role, roleColour);
    EXPECT_EQ(TempFilesLeft(), 3);  // the three working copies
}

TEST_F(DrillHoleTraces, StringColoursAndFieldsThatDesignateAnotherRole) {
    Attach();
    SetFieldText(p.Colour.ColourFile, textPath);
    SetFieldText(p.Colour.ColourField, "ROCK");
    p.Colour.StringMode = 1;
    ASSERT_TRUE(layer.ColourTraces(&p.Colour)) << ::testing::PrintToString(sink.Texts());
    EXPECT_EQ(layer.ColourMode, 1);
    // "OX*" is a prefix; " FRESH " matches FRESH; CLAY matches nothing (default).
    ExpectPoints(2, {{0, 0, 0}, {10, kFresh, 0}, {20, kOxide, 0}, {30, kDefault, 0}, {40, kNoDataColour, 0}});
    ExpectPoints(1, {{0, 0, 0}, {10, kNoDataColour, 0x80}, {12, kNoDataColour, 0}, {15, kOxide, 0},
                     {25, kNoDataColour, 0x80}, {30, kNoDataColour, 0}});

    // Colouring by the hole field or by a depth field leaves that field its
    // role, so the table stays valid and the traces build.
    for (const char* field : {"HOLE", "FROM"}) {
        sink.Clear();
        SetFieldText(p.Colour.ColourField, field);
        EXPECT_TRUE(layer.ColourTraces(&p.Colour)) << field << ::testing::PrintToString(sink.Texts());
        EXPECT_EQ(Assays()->Fields[0].Role, roleHole);
        EXPECT_EQ(Assays()->Fields[1].Role, roleFrom);
        EXPECT_EQ(layer.ColourTraces(&p.Colour), true) << field;  // and again
    }
}

// The deepest depth a trace takes is still stepped every 10 m.
TEST_F(DrillHoleTraces, DeepestHoleStillBuilds) {
    Attach();
    layer.Collars[0].TotalDepth = 100000;
    sink.Clear();
    ASSERT_TRUE(layer.ColourTraces(&p.Colour)) << ::testing::PrintToString(sink.Texts());
    const std::vector<Point> points = PointsOf(0);
    ASSERT_EQ(points.size(), 10001u);
    EXPECT_EQ(points.back().depth, 100000.0f);
    EXPECT_EQ(points[5000].depth, 50000.0f);
}

// Every way a build can stop leaves the layer exactly as it was.
// The block's colour file copied with another item count.
void WithCount(TTraceColourParams& c, int32_t count) {
    std::string bytes = test::ReadBytes(FieldText(c.ColourFile));
    ASSERT_EQ(bytes.size(), TColourTextData::kSize);
    std::memcpy(&bytes[108], &count, 4);
    const std::string copy = FieldText(c.ColourFile) + std::to_string(count) + ".zct";
    ASSERT_TRUE(test::WriteBytes(copy, bytes));
    SetFieldText(c.ColourFile, copy);
}

TEST_F(DrillHoleTraces, AFailedBuildLeavesTheLayerAsItWas) {
    struct Case {
        const char* what;
        void (*change)(TCXDrillHoleLayer&, TTraceColourParams&);
        std::string message;
    } cases[] = {
        {"depth that is not a number",
         [](TCXDrillHoleLayer& l, TTraceColourParams&) {
             TCXFile* t = l.Tables[2]->File;
             t->ReadRecord(2);
             t->SetFieldText("abc", 2);
             t->WriteRecord(2);
         },
         "Non Numeric Values in Depth Fields in Table"},
        {"survey angle that is not a number",
         [](TCXDrillHoleLayer& l, TTraceColourParams&) {
             TCXFile* t = l.Tables[1]->File;
             t->ReadRecord(2);
             t->SetFieldText("north", 2);
             t->WriteRecord(2);
         },
         "Non Numeric Values in Survey Table"},
        {"hole renamed since indexing",
         [](TCXDrillHoleLayer& l, TTraceColourParams&) {
             TCXFile* t = l.Tables[2]->File;
             t->ReadRecord(1);
             t->SetFieldText("DH9", 0);
             t->WriteRecord(1);
         },
         "Down Hole Table Not Indexed! - Please Index Table"},
        // Depths no hole reaches are refused before any point is placed (each
        // would otherwise take 10,000 points a kilometre).
        {"a total depth too deep for any trace",
         [](TCXDrillHoleLayer& l, TTraceColourParams&) { l.Collars[0].TotalDepth = 1e30f; },
         "Depth Greater Than 100000 In Hole DH1"},
        {"an interval ending too deep",
         [](TCXDrillHoleLayer& l, TTraceColourParams&) {
             TCXFile* t = l.Tables[2]->File;
             t->ReadRecord(3);
             t->SetFieldText("250000", 2);
             t->WriteRecord(3);
         },
         "Depth Greater Than 100000 In Hole DH3"},
        {"a gap down to an interval starting too deep",
         [](TCXDrillHoleLayer& l, TTraceColourParams&) {
             TCXFile* t = l.Tables[2]->File;
             t->ReadRecord(0);
             t->SetFieldText("1e9", 1);
             t->WriteRecord(0);
         },
         "Depth Greater Than 100000 In Hole DH2"},
        {"unknown table",
         [](TCXDrillHoleLayer&, TTraceColourParams& c) { SetFieldText(c.TableName, "Nope"); },
         "Table Nope Is Not Attached"},
        {"unknown field",
         [](TCXDrillHoleLayer&, TTraceColourParams& c) { SetFieldText(c.ColourField, "CU"); },
         "Invalid Fields Index In Table Assays"},
        // Colour files that are not one whole record of the mode's kind: the
        // layer would keep a count its own reader refuses, or colour from
        // bytes of the other kind.
        {"more points than the layer's bound",
         [](TCXDrillHoleLayer& l, TTraceColourParams&) { l.TracePointLimit = 10; },
         "The Traces Would Have 15 Points - More Than The 10 A Drill Hole Layer Can Hold"},
        {"a colour text file with a negative count",
         [](TCXDrillHoleLayer&, TTraceColourParams& c) { WithCount(c, -3); },
         "You Must Have a Valid Colour File"},
        {"a colour text file with a count beyond 32",
         [](TCXDrillHoleLayer&, TTraceColourParams& c) { WithCount(c, 33); },
         "You Must Have a Valid Colour File"},
        {"a colour text file where ranges are wanted",
         [](TCXDrillHoleLayer&, TTraceColourParams& c) { c.StringMode = 0; },
         "You Must Have a Valid Colour File"},
        {"a colour range file where texts are wanted",
         [](TCXDrillHoleLayer& l, TTraceColourParams& c) {
             const std::string range = l.FileName + ".zcr";
             TColourRangeFile r;
             r.Data.SetCount(1);
             ASSERT_TRUE(r.SaveToFile(range));
             SetFieldText(c.ColourFile, range);
         },
         "You Must Have a Valid Colour File"},
    };
    for (const Case& c : cases) {
        TCXDrillHoleLayer l;
        Attach(l);
        l.FileName = dir.File("layer");
        ASSERT_TRUE(l.ColourTraces(&p.Colour)) << c.what;
        const std::vector<TDrillTracePoint> points = l.TracePoints;
        const std::vector<TCXDrillHoleCollar> collars = l.Collars;
        const TColourRangeData range = l.RangeFile->Data;
        const int files = TempFilesLeft();

        TTraceColourParams colour = p.Colour;
        colour.StringMode = 1;  // a build would change the mode and the text colours
        SetFieldText(colour.ColourFile, textPath);
        c.change(l, colour);
        sink.Clear();
        l.Modified = false;
        EXPECT_FALSE(l.ColourTraces(&colour)) << c.what;
        ASSERT_FALSE(sink.messages.empty()) << c.what;
        EXPECT_EQ(sink.Texts().back(), c.message) << c.what;
        EXPECT_FALSE(l.Modified) << c.what;
        EXPECT_EQ(l.ColourMode, 0) << c.what;
        EXPECT_EQ(l.TextFile->Data.Count, 0) << c.what;
        EXPECT_EQ(std::memcmp(&l.RangeFile->Data, &range, sizeof range), 0) << c.what;
        ASSERT_EQ(l.TracePoints.size(), points.size()) << c.what;
        EXPECT_EQ(std::memcmp(l.TracePoints.data(), points.data(), points.size() * sizeof points[0]), 0) << c.what;
        for (size_t i = 0; i < collars.size(); ++i) {
            EXPECT_EQ(l.Collars[i].FirstTracePoint, collars[i].FirstTracePoint) << c.what;
            EXPECT_EQ(l.Collars[i].TracePointCount, collars[i].TracePointCount) << c.what;
        }
        EXPECT_EQ(TempFilesLeft(), files) << c.what;  // the build's own file is gone
    }
}

// A blank hole name inside a block of records, and a hole whose records come
// in two blocks: every interval still reaches its hole's trace.
TEST_F(DrillHoleTraces, HolesWithBlankAndSplitRecords) {
    WriteAssays({{"DH3", "0", "10", "0.5", ""},
                 {"", "", "", "", ""},
                 {"DH2", "12", "15", "1.5", ""},
                 {"DH3", "10", "20", "2", ""},
                 {"DH7", "0", "5", "1", ""},  // no such collar
                 {"DH3", "20", "30", "0.2", ""}});
    Attach();
    ASSERT_TRUE(layer.ColourTraces(&p.Colour)) << ::testing::PrintToString(sink.Texts());
    ExpectPoints(2, {{0, 0, 0}, {10, kRed, 0}, {20, kGreen, 0}, {30, kRed, 0}, {40, kNoDataColour, 0}});
    ExpectPoints(1, {{0, 0, 0}, {10, kNoDataColour, 0x80}, {12, kNoDataColour, 0}, {15, kGreen, 0},
                     {25, kNoDataColour, 0x80}, {30, kNoDataColour, 0}});
}

TEST_F(DrillHoleTraces, DepthModeTable) {
    WriteAssays({{"DH1", "", "5", "0.5", ""}, {"DH1", "", "18", "3", ""}});
    p.DownHole.FromTo = 0;
    SetFieldText(p.DownHole.ToField, "TO");
    Attach();
    ASSERT_TRUE(layer.ColourTraces(&p.Colour)) << ::testing::PrintToString(sink.Texts());
    ExpectPoints(0, {{0, 0, 0}, {5, kRed, 0}, {15, kGreen, 0x80}, {18, kGreen, 0}, {25, kNoDataColour, 0}});
}

// The stations the down-hole graphs desurvey with, as the traces use them.
TEST_F(DrillHoleTraces, StationsOfAHole) {
    Attach();
    std::vector<TSurveyStation> stations;
    ASSERT_EQ(layer.ReadStations(2, stations), nullptr);
    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(stations[1].Depth, 40.0);
    EXPECT_EQ(stations[1].Azimuth, 90.0);
    EXPECT_EQ(stations[1].Dip, -45.0);
    // No survey records: the collar's own angles (the defaults).
    ASSERT_EQ(layer.ReadStations(1, stations), nullptr);
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(stations[0].Azimuth, 90.0);
    EXPECT_EQ(stations[0].Dip, -30.0);
    // A record renamed since indexing.
    TCXFile* survey = layer.Tables[1]->File;
    survey->ReadRecord(1);
    survey->SetFieldText("DH9", 0);
    survey->WriteRecord(1);
    EXPECT_STREQ(layer.ReadStations(2, stations), "Survey Table Not Indexed! - Index Survey Table");
}

TEST_F(DrillHoleTraces, ColourTracesNeedsADownHoleTable) {
    ASSERT_TRUE(layer.AttachCollarTable(&p.Collar));
    ASSERT_TRUE(layer.AttachSurveyTable(&p.Survey));
    sink.Clear();
    EXPECT_FALSE(layer.ColourTraces(&p.Colour));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"No Down Hole Tables are Attached"});
    EXPECT_TRUE(layer.TracePoints.empty());
}

TEST_F(DrillHoleTraces, TraceRangesOutsideThePointsAreNoTrace) {
    layer.TracePoints.resize(5);
    TCXDrillHoleCollar c;
    const std::pair<int32_t, int32_t> ranges[] = {{0, 5}, {4, 2}, {-1, 2}, {2, 0}, {INT32_MAX, INT32_MAX}, {3, 2}};
    for (auto [first, count] : ranges) {
        c.FirstTracePoint = first, c.TracePointCount = count;
        layer.AddCollar(c);
    }
    const bool valid[] = {true, false, false, false, false, true};
    for (size_t i = 0; i < std::size(valid); ++i) {
        size_t first = 9, count = 9;
        EXPECT_EQ(layer.HoleTrace(i, first, count), valid[i]) << i;
        EXPECT_EQ(count, valid[i] ? size_t(ranges[i].second) : 0u) << i;
    }
    size_t first, count;
    EXPECT_FALSE(layer.HoleTrace(99, first, count));
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Many holes, built by several threads: the same traces as on one thread, and
// of several failing holes the first in collar order is reported.
class ManyHoles : public test::DrillTest {
protected:
    static constexpr int kHoles = 700;
    void SetUp() override {
        Rows collars, survey, assays;
        for (int h = 0; h < kHoles; ++h) {
            const std::string id = "H" + std::to_string(h);
            collars.push_back({id, std::to_string(1000 + h), std::to_string(2000 - h), "100", std::to_string(20 + h % 37)});
            for (int s = 0; s < h % 4; ++s)
                survey.push_back({id, std::to_string(s * 9), std::to_string((h * 13 + s * 40) % 360), std::to_string(-50 - s * 7)});
            for (int i = 0; i < h % 5; ++i)
                assays.push_back({id, std::to_string(i * 4 + h % 3), std::to_string(i * 4 + 3), std::to_string((h + i) % 7 * 0.3), ""});
        }
        // Records of a hole without a collar, then a second block of H3's that
        // lies well past the first few thousand records.
        for (int i = 0; i < 5000; ++i) assays.push_back({"ZZ", "0", "1", "1", ""});
        assays.push_back({"H3", "40", "44", "1.2", ""});
        collarPath = dir.File("collar.zda");
        ASSERT_TRUE(test::WriteTable(collarPath, test::CollarFieldsOf(), collars));
        ASSERT_TRUE(test::WriteTable(dir.File("survey.zda"), test::SurveyFieldsOf(), survey));
        ASSERT_TRUE(test::WriteTable(dir.File("assay.zda"), test::IntervalFieldsOf(), assays));
        TColourRangeFile range;
        range.Data.DefaultColour = 0x123456;
        range.Data.SetCount(2);
        range.Data.Items[0] = {0x0000FF, {}, -1.0, 0.5, "", ""};
        range.Data.Items[1] = {0x00FF00, {}, 0.5, 5.0, "", ""};
        ASSERT_TRUE(range.SaveToFile(dir.File("au.zcr")));
        p = test::ParamsFor(collarPath, dir.File("survey.zda"), dir.File("assay.zda"));
        SetFieldText(p.Colour.ColourFile, dir.File("au.zcr"));
    }
    std::unique_ptr<TCXDrillHoleLayer> Attached() {
        auto layer = std::make_unique<TCXDrillHoleLayer>();
        EXPECT_TRUE(layer->AttachCollarTable(&p.Collar));
        EXPECT_TRUE(layer->AttachSurveyTable(&p.Survey));
        EXPECT_TRUE(layer->AttachDownHoleTable(&p.DownHole));
        return layer;
    }
    std::string collarPath;
    TDrillImportParams p;
};

TEST_F(ManyHoles, SeveralThreadsBuildTheSameTraces) {
    auto one = Attached(), four = Attached();
    one->TraceThreads = 1;
    four->TraceThreads = 4;
    ASSERT_TRUE(one->ColourTraces(&p.Colour)) << ::testing::PrintToString(sink.Texts());
    ASSERT_TRUE(four->ColourTraces(&p.Colour)) << ::testing::PrintToString(sink.Texts());
    ASSERT_GT(one->TracePoints.size(), size_t{kHoles} * 3);
    ASSERT_EQ(one->TracePoints.size(), four->TracePoints.size());
    EXPECT_EQ(std::memcmp(one->TracePoints.data(), four->TracePoints.data(),
                          one->TracePoints.size() * sizeof(TDrillTracePoint)),
              0);
    for (int c = 0; c < kHoles; ++c) {
        ASSERT_EQ(one->Collars[c].FirstTracePoint, four->Collars[c].FirstTracePoint) << c;
        ASSERT_EQ(one->Collars[c].TracePointCount, four->Collars[c].TracePointCount) << c;
    }
    // H3's second block reaches its trace: its last interval ends at 44.
    size_t first = 0, count = 0;
    ASSERT_TRUE(four->HoleTrace(3, first, count));
    EXPECT_EQ(four->TracePoints[first + count - 1].Depth, 44.0f);
}

TEST_F(ManyHoles, TheFirstFailingHoleIsReported) {
    // Record numbers of the intervals of two holes far apart.
    auto recordOf = [&](TCXFile* t, const std::string& hole) {
        for (int r = 0; r < t->RecordCount(); ++r)
            if (t->ReadRecord(r) && t->GetFieldText(0) == hole) return r;
        return -1;
    };
    // A hole's survey is read before its intervals: a survey that fails at
    // or before the first hole whose intervals fail is the failure met first.
    const struct {
        const char* early;
        const char* late;
        std::string message;
    } cases[] = {{"depth", "rename", "Non Numeric Values in Depth Fields in Table"},
                 {"rename", "depth", "Down Hole Table Not Indexed! - Please Index Table"},
                 {"survey", "depth", "Non Numeric Values in Survey Table"},
                 {"depth", "survey", "Non Numeric Values in Depth Fields in Table"},
                 {"survey", "survey", "Non Numeric Values in Survey Table"},
                 {"depth and survey", "rename", "Non Numeric Values in Survey Table"}};
    for (const auto& c : cases) {
        auto layer = Attached();
        layer->TraceThreads = 4;
        TCXFile* t = layer->Tables[2]->File;
        TCXFile* survey = layer->Tables[1]->File;
        auto spoil = [&](const std::string& hole, const std::string& how) {
            TCXFile* in = how == "survey" ? survey : t;
            const int r = recordOf(in, hole);
            ASSERT_GE(r, 0) << hole;
            in->ReadRecord(r);
            if (how == "depth")
                in->SetFieldText("deep", 2);
            else if (how == "survey")
                in->SetFieldText("north", 2);
            else
                in->SetFieldText("X" + hole, 0);
            in->WriteRecord(r);
        };
        spoil("H601", c.late);
        if (std::string(c.early) == "depth and survey") {
            spoil("H101", "depth");
            spoil("H101", "survey");
        } else {
            spoil("H101", c.early);
        }
        sink.Clear();
        EXPECT_FALSE(layer->ColourTraces(&p.Colour));
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{c.message}) << c.early;
        EXPECT_TRUE(layer->TracePoints.empty());
    }
    // Too many points for the layer's bound, on several threads.
    auto layer = Attached();
    layer->TraceThreads = 4;
    layer->TracePointLimit = 1000;
    sink.Clear();
    EXPECT_FALSE(layer->ColourTraces(&p.Colour));
    EXPECT_EQ(sink.Texts(),
              std::vector<std::string>{"The Traces Would Have 5780 Points - More Than The 1000 A Drill Hole Layer Can Hold"});
    EXPECT_TRUE(layer->TracePoints.empty());
}

}  // namespace
}  // namespace zt
