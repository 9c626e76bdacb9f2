// What a drill hole layer keeps for drawing and picking, without a display:
// the trace arrays, the graph points and their window offsets, the legend
// rows, the picks under given matrices and the extents.
#include <cmath>
#include <cstring>

#include "drillholes/Desurvey.h"
#include "drillholes/DrillFixture.h"
#include "drillholes/DrillHoleLayer.h"

namespace zt {
namespace {

using test::Rows;

TDrillTracePoint Point(double e, double n, double z, float depth, int32_t colour, uint8_t flags = 0) {
    TDrillTracePoint p;
    p.East = e;
    p.North = n;
    p.Z = z;
    p.Depth = depth;
    p.Colour = colour;
    p.Flags = flags;
    return p;
}

TCXDrillHoleCollar Collar(const char* hole, double e, double n, double z, int first, int count) {
    TCXDrillHoleCollar c;
    c.SetHole(hole);
    c.East = e;
    c.North = n;
    c.RL = z;
    c.FirstTracePoint = first;
    c.TracePointCount = count;
    return c;
}

// Three holes: DH1 with three points, DH2 whose range runs past the points
// (never drawn), DH3 with two points.
void SmallLayer(TCXDrillHoleLayer& layer) {
    layer.Collars = {Collar("DH1", 1000.5, 2000, 100, 0, 3), Collar("DH2", 1010, 2000, 100, 3, 9),
                     Collar("DH3", 1020, 2005, 100, 3, 2)};
    layer.TracePoints = {Point(1000.5, 2000, 100, 0, 0x000000), Point(1000.5, 2000, 90, 10, 0x0000FF, 0x80),
                         Point(1000.5, 2000, 80, 20, 0x808080), Point(1020, 2005, 100, 0, 0x00FF00),
                         Point(1020, 2005, 70, 30, 0xFF0000)};
    ++layer.TraceRevision;
}

// Column-major matrices of an orthographic view straight down the z axis:
// window x = world x - left, window y = world y - bottom, one pixel a unit.
struct PlanView {
    double mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double pj[16] = {};
    int vp[4] = {0, 0, 256, 128};  // powers of two: the window arithmetic is exact
    PlanView(double left, double bottom, double zNear = -1000, double zFar = 1000) {
        const double r = left + vp[2], t = bottom + vp[3];
        pj[0] = 2.0 / (r - left);
        pj[5] = 2.0 / (t - bottom);
        pj[10] = -2.0 / (zFar - zNear);
        pj[12] = -(r + left) / (r - left);
        pj[13] = -(t + bottom) / (t - bottom);
        pj[14] = -(zFar + zNear) / (zFar - zNear);
        pj[15] = 1.0;
    }
};

TEST(DrillHoleDraw, TraceArraysHoldEveryPointAndOneStripPerDrawnHole) {
    TCXDrillHoleLayer layer;
    SmallLayer(layer);
    const TDrillTraceArrays& a = layer.TraceArrays();
    ASSERT_EQ(a.Positions.size(), 15u);
    ASSERT_EQ(a.Colours.size(), 15u);
    // Positions relative to the whole-metre origin below collar 0, exact here.
    EXPECT_EQ(a.Origin[0], 1000.0);
    EXPECT_EQ(a.Origin[1], 2000.0);
    EXPECT_EQ(a.Origin[2], 100.0);
    EXPECT_EQ(a.Positions[3], 0.5f);
    EXPECT_EQ(a.Positions[5], -10.0f);
    EXPECT_EQ(a.Positions[12], 20.0f);
    EXPECT_EQ(a.Positions[13], 5.0f);
    EXPECT_EQ(a.Positions[14], -30.0f);
    // Red from the low byte: 0x0000FF is red, 0xFF0000 blue.
    const uint8_t colours[] = {0, 0, 0, 255, 0, 0, 128, 128, 128, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(std::memcmp(a.Colours.data(), colours, sizeof colours), 0);
    // DH2's range lies outside the points: no strip.
    EXPECT_EQ(a.First, (std::vector<int>{0, 3}));
    EXPECT_EQ(a.Count, (std::vector<int>{3, 2}));
    EXPECT_EQ(a.Hole, (std::vector<int>{0, 2}));
    EXPECT_EQ(a.Boxes[3 * 0 + 2], 80.0);  // DH1's lowest point
    EXPECT_EQ(a.Boxes[6 + 5], 100.0);

    // Kept until the traces change; rebuilt after.
    const float* kept = a.Positions.data();
    EXPECT_EQ(layer.TraceArrays().Positions.data(), kept);
    layer.TracePoints[4].Colour = 0x00FFFF;
    ++layer.TraceRevision;
    EXPECT_EQ(layer.TraceArrays().Colours[13], 255);
}

TEST(DrillHoleDraw, GraphOffsetFollowsTheProjectedTrace) {
    struct Case {
        double px, py, prevX, prevY, k;
        int side;
        double wx, wy;
    };
    const Case cases[] = {
        // A trace running down the screen: 20 pixels to its right, or its left.
        {100, 50, 100, 80, 20, 0, 120, 50},
        {100, 50, 100, 80, 20, 1, 80, 50},
        // Running up the screen: the offset keeps to screen right.
        {100, 50, 100, 20, 20, 0, 120, 50},
        // Running across: below it on the right side, above on the left.
        {100, 50, 70, 50, 10, 0, 100, 40},
        {100, 50, 70, 50, 10, 1, 100, 60},
        // No length on screen: straight to the right.
        {100, 50, 100, 50, 7, 0, 107, 50},
        // No offset: on the trace.
        {100, 50, 100, 80, 0, 0, 100, 50},
    };
    for (const Case& c : cases) {
        double wx, wy;
        GraphWindowOffset(c.px, c.py, c.prevX, c.prevY, c.k, c.side, wx, wy);
        EXPECT_NEAR(wx, c.wx, 1e-9) << c.px << "," << c.py << " from " << c.prevX << "," << c.prevY;
        EXPECT_NEAR(wy, c.wy, 1e-9) << c.px << "," << c.py << " from " << c.prevX << "," << c.prevY;
    }
}

TEST(DrillHoleDraw, LegendRowsOfThreeItemsInA600PixelWindow) {
    TCXDrillHoleLayer layer;
    layer.ColourMode = 0;
    TColourRangeData& d = layer.RangeFile->Data;
    d.SetCount(3);
    d.Items[0] = {0x0000FF, {}, 0, 0.5, "0", "0.5"};
    d.Items[1] = {0x00FF00, {}, 0.5, 10, "0.5", "10"};
    d.Items[2] = {0xFF0000, {}, 10, 100, "10", "100"};
    const std::vector<TLegendRow> rows = layer.LegendRows(0, 600);
    ASSERT_EQ(rows.size(), 3u);
    const float bottoms[] = {273, 291, 309};
    const int texts[] = {282, 300, 318};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].QuadLeft, 20);
        EXPECT_EQ(rows[i].QuadRight, 40);
        EXPECT_EQ(rows[i].QuadBottom, bottoms[i]);
        EXPECT_EQ(rows[i].QuadTop, bottoms[i] + 18);
        EXPECT_EQ(rows[i].TextX, 50);
        EXPECT_EQ(rows[i].TextY, texts[i]);
        EXPECT_EQ(rows[i].Colour, d.Items[i].Colour);
    }
    // Minimum texts padded to the longest plus one, then the maximum.
    EXPECT_EQ(rows[0].Text, "0   - 0.5");
    EXPECT_EQ(rows[1].Text, "0.5 - 10");
    EXPECT_EQ(rows[2].Text, "10  - 100");

    // String colours print their texts; an odd count centres a row on y / 2
    // truncated to whole pixels.
    layer.ColourMode = 1;
    TColourTextData& t = layer.TextFile->Data;
    t.SetCount(2);
    t.Items[0].Colour = 0x123456;
    SetFieldText(t.Items[0].Text, "OXIDE");
    SetFieldText(t.Items[1].Text, "FR*");
    const std::vector<TLegendRow> text = layer.LegendRows(10, 301);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].Text, "OXIDE");
    EXPECT_EQ(text[1].Text, "FR*");
    EXPECT_EQ(text[0].Colour, 0x123456);
    EXPECT_EQ(text[0].QuadBottom, 132.5f);
    EXPECT_EQ(text[0].TextY, 141);  // 150.5 - 9
    EXPECT_EQ(text[0].TextX, 60);

    // No items: no legend.
    t.SetCount(0);
    EXPECT_TRUE(layer.LegendRows(0, 600).empty());
}

TEST(DrillHoleDraw, PicksWithinFivePixelsFirstMetWinsTies) {
    TCXDrillHoleLayer layer;
    // Two holes: A's second point and B's first lie at the same distance.
    layer.Collars = {Collar("A", 10, 10, 0, 0, 2), Collar("B", 20, 10, 0, 2, 2)};
    layer.TracePoints = {Point(10, 10, 0, 0, 0), Point(15, 15, -5, 7.5f, 0), Point(25, 15, 0, 0, 0),
                         Point(30, 30, -5, 9, 0)};
    ++layer.TraceRevision;
    const PlanView v(0, 0);
    std::string hole;
    float depth = -1;
    double distance = -1;
    TCXVector3D p;

    struct Case {
        int x, y;
        bool hit;
        const char* hole;
        float depth;
        double distance;
    };
    const Case cases[] = {
        {15, 20, true, "A", 7.5f, 5},  // 5 pixels away on one axis
        {20, 20, true, "A", 7.5f, 5},  // 5 on both: picked; B's point at 25 ties and loses
        {21, 15, true, "B", 0, 4},     // nearer to B
        {4, 10, false, "", 0, 0},      // 6 pixels from the collar
        {35, 36, false, "", 0, 0},
    };
    for (const Case& c : cases) {
        hole.clear();
        const bool hit = layer.PickTracePoint(v.mv, v.pj, v.vp, c.x, c.y, hole, &depth, &distance);
        ASSERT_EQ(hit, c.hit) << c.x << "," << c.y;
        if (!hit) continue;
        EXPECT_EQ(hole, c.hole) << c.x << "," << c.y;
        EXPECT_EQ(depth, c.depth) << c.x << "," << c.y;
        EXPECT_EQ(distance, c.distance) << c.x << "," << c.y;
    }

    // Half a pixel more is out: a view shifted by 0.5 pixel.
    const PlanView shifted(-0.5, 0);
    EXPECT_TRUE(layer.PickVertex(v.mv, v.pj, v.vp, 10, 5, &p, hole, &depth, &distance));
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.z, 0);
    EXPECT_FALSE(layer.PickVertex(shifted.mv, shifted.pj, shifted.vp, 5, 10, &p, hole, &depth, &distance));
    // Points beyond the far plane are never picked.
    const PlanView shallow(0, 0, -1, 1);
    EXPECT_TRUE(layer.PickTracePoint(v.mv, v.pj, v.vp, 16, 16, hole, &depth, &distance));
    EXPECT_FALSE(layer.PickTracePoint(shallow.mv, shallow.pj, shallow.vp, 16, 16, hole, &depth, &distance));

    // Segments: the foot of the mouse on A's segment, unprojected.
    ASSERT_TRUE(layer.PickEdgePoint(v.mv, v.pj, v.vp, 14, 11, &p, hole, &distance));
    EXPECT_EQ(hole, "A");
    EXPECT_NEAR(p.x, 12.5, 1e-9);
    EXPECT_NEAR(p.y, 12.5, 1e-9);
    EXPECT_NEAR(p.z, -2.5, 1e-6);
    EXPECT_NEAR(distance, 1.5, 1e-9);
    // Between the holes nothing lies within 5 pixels of a segment.
    EXPECT_FALSE(layer.PickEdgePoint(v.mv, v.pj, v.vp, 20, 3, &p, hole, &distance));
}

TEST(DrillHoleDraw, ClosestPointOnSegmentCases) {
    struct Case {
        TCXVector3D a, b, p;
        bool ok;
        TCXVector3D f;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 1}, {4, 3, 0}, true, {4, 0, 0.4}},     // horizontal
        {{0, 0, 0}, {0, 10, 1}, {3, 4, 0}, true, {0, 4, 0.4}},     // vertical
        {{0, 0, 0}, {10, 10, 1}, {10, 0, 0}, true, {5, 5, 0.5}},   // oblique
        {{2, 2, 0.2}, {2, 2, 0.4}, {9, 9, 0}, true, {2, 2, 0.3}},  // a point: its middle
        {{0, 0, 0}, {10, 0, 1}, {11, 3, 0}, false, {}},            // beyond the end
    };
    for (const Case& c : cases) {
        TCXVector3D f;
        ASSERT_EQ(TCXDrillHoleLayer::ClosestPointOnSegment(&c.p, c.a, c.b, f), c.ok);
        if (!c.ok) continue;
        EXPECT_NEAR(f.x, c.f.x, 1e-12);
        EXPECT_NEAR(f.y, c.f.y, 1e-12);
        EXPECT_NEAR(f.z, c.f.z, 1e-12);
    }
}

TEST(DrillHoleDraw, Extents) {
    TCXDrillHoleLayer layer;
    double e[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(layer.GetExtents(e));
    EXPECT_EQ(e[0], 7);  // untouched without collars
    layer.Collars = {Collar("A", 10, 20, 30, 0, 0)};
    EXPECT_FALSE(layer.GetExtents(e));
    const double collar[6] = {10, 20, 30, 10, 20, 30};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(e[i], collar[i]);
    SmallLayer(layer);
    layer.Collars[0].East = 0;  // collar 0 counts itself; the others only through their points
    ASSERT_TRUE(layer.GetExtents(e));
    const double all[6] = {0, 2000, 70, 1020, 2005, 100};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(e[i], all[i]) << i;
}

// Graphs built from attached tables.
class DrillHoleGraph : public test::DrillTest {
protected:
    void SetUp() override {
        const std::string collar = dir.File("collar.zda"), survey = dir.File("survey.zda"),
                          assay = dir.File("assay.zda");
        ASSERT_TRUE(test::WriteTable(collar, test::CollarFieldsOf(),
                                     {{"DH1", "100", "200", "50", "40"}, {"DH2", "150", "200", "50", "30"}}));
        ASSERT_TRUE(test::WriteTable(survey, test::SurveyFieldsOf(), {{"DH1", "0", "0", "-90"}}));
        ASSERT_TRUE(test::WriteTable(assay, test::IntervalFieldsOf(),
                                     {{"DH1", "0", "10", "2.5", "OX"},
                                      {"DH1", "10", "20", "5", "OX"},
                                      {"DH1", "20", "30", "", "FR"},
                                      {"DH2", "4", "6", "1", "FR"}}));
        p = test::ParamsFor(collar, survey, assay);
        ASSERT_TRUE(layer.AttachCollarTable(&p.Collar));
        ASSERT_TRUE(layer.AttachSurveyTable(&p.Survey));
        ASSERT_TRUE(layer.AttachDownHoleTable(&p.DownHole));
        ASSERT_TRUE(layer.ColourTraces(&p.Colour)) << ::testing::PrintToString(sink.Texts());
        sink.Clear();
        g = layer.GetRightGraph();
        g->Show = 1;
        SetFieldText(g->Table, "Assays");
        SetFieldText(g->Field, "AU");
        g->Scale = 1;
        g->Offset = 2;
    }
    TDrillImportParams p;
    TCXDrillHoleLayer layer;
    TDownHoleGraphParams* g = nullptr;
};

TEST_F(DrillHoleGraph, PointsAtIntervalMiddlesWithTheirOffsets) {
    ASSERT_TRUE(layer.ApplyDownHoleGraph(0)) << ::testing::PrintToString(sink.Texts());
    EXPECT_TRUE(sink.messages.empty());
    const TDownHoleGraphPoints& gp = layer.GraphPoints(0);
    ASSERT_EQ(gp.First, (std::vector<int>{0, 3}));
    ASSERT_EQ(gp.Count, (std::vector<int>{3, 1}));
    // DH1 straight down from (100, 200, 50): middles 5, 15, 25.
    EXPECT_NEAR(gp.Points[2], 45, 1e-9);
    EXPECT_NEAR(gp.Points[5], 35, 1e-9);
    EXPECT_NEAR(gp.Points[8], 25, 1e-9);
    // value / scale + offset; an empty value counts as 0.
    EXPECT_EQ(gp.Metres, (std::vector<float>{4.5f, 7, 2, 3}));
    EXPECT_EQ(gp.StripStart[0], 100);
    EXPECT_EQ(gp.StripStart[5], 50);
}

TEST_F(DrillHoleGraph, OffsetOf2mAt10PixelsPerUnitRuns20PixelsBeside) {
    // A section looking north: window x = east, window y = RL.
    double mv[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    const PlanView v(0, 0);
    double pj[16];
    std::memcpy(pj, v.pj, sizeof pj);
    SetFieldText(g->Field, "ROCK");  // a text field: value 0, so 2 m alone
    ASSERT_TRUE(layer.ApplyDownHoleGraph(0));
    TDownHoleGraphPoints gp = layer.GraphPoints(0);
    layer.TraceArrays();
    layer.MakeGraphVertices(gp, mv, pj, v.vp, 10.0, 0);
    ASSERT_EQ(gp.VertexCount, (std::vector<int>{3, 1}));
    const double* origin = layer.TraceArrays().Origin;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(gp.Vertices[i * 3] + origin[0], gp.Points[i * 3] + 20, 1e-3) << i;
        EXPECT_NEAR(gp.Vertices[i * 3 + 2] + origin[2], gp.Points[i * 3 + 2], 1e-3) << i;
    }
    // Left side, no offset: the graph lies on the trace.
    g->Offset = 0;
    ASSERT_TRUE(layer.ApplyDownHoleGraph(0));
    gp = layer.GraphPoints(0);
    layer.MakeGraphVertices(gp, mv, pj, v.vp, 10.0, 1);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(gp.Vertices[i * 3] + origin[0], gp.Points[i * 3], 1e-3) << i;
}

TEST_F(DrillHoleGraph, FailuresAreToldWhenAppliedNeverWhenDrawn) {
    struct Case {
        const char* table;
        const char* field;
        float scale;
        const char* message;
    };
    const Case cases[] = {
        {"Assays", "AU", 0, "You Must Have a Valid Scale for the Graph."},
        {"Other", "AU", 1, "Invalid Table Index"},
        {" Assays ", "au", 1, "Invalid Field Index in Down Hole Table"},
    };
    for (const Case& c : cases) {
        SetFieldText(g->Table, c.table);
        SetFieldText(g->Field, c.field);
        g->Scale = c.scale;
        sink.Clear();
        EXPECT_FALSE(layer.ApplyDownHoleGraph(0));
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(layer.GraphPoints(0).Failure, c.message);
        EXPECT_TRUE(layer.GraphPoints(0).Points.empty());
    }
    // A record whose depths are not numbers stops the graph there: the holes
    // before it keep their points.
    SetFieldText(g->Table, "Assays");
    SetFieldText(g->Field, "AU");
    g->Scale = 1;
    TCXFile* assays = layer.Tables[2]->File;
    ASSERT_TRUE(assays->ReadRecord(3));
    assays->SetFieldText("x", 1);
    ASSERT_TRUE(assays->WriteRecord(3));
    sink.Clear();
    EXPECT_FALSE(layer.ApplyDownHoleGraph(0));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Non Numeric Values in Depth Fields in Table"});
    EXPECT_EQ(layer.GraphPoints(0).Count, (std::vector<int>{3, 0}));
}

}  // namespace
}  // namespace zt
