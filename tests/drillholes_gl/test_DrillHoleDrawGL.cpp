// Drill hole drawing on an off-screen GL context: the kept arrays give the
// picture of drawing point by point, the drill clip planes cut the traces
// outside their slab, the graph runs beside the trace and the legend's boxes
// stand where their rows say.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "../drillholes/DrillFixture.h"
#include "drillholes/DrillHoleLayer.h"
#include "support/osmesa/OsMesaContext.h"
#include "view/core/ViewParams.h"

namespace zt {
namespace {

using test::OsMesaContext;

std::vector<uint32_t> Pixels(OsMesaContext& ctx) {
    ctx.Finish();
    std::vector<uint32_t> out;
    for (int y = 0; y < ctx.Height(); ++y)
        for (int x = 0; x < ctx.Width(); ++x) out.push_back(ctx.Pixel(x, y));
    return out;
}

TDrillTracePoint Point(double e, double n, double z, int32_t colour) {
    TDrillTracePoint p;
    p.East = e;
    p.North = n;
    p.Z = z;
    p.Colour = colour;
    return p;
}

// One north-running hole every 20 m from x = 910.5 to 1090.5, each of three
// points (two segments: red then green), around the view centre (1000, 500).
void FenceOfHoles(TCXDrillHoleLayer& layer) {
    for (int i = 0; i < 10; ++i) {
        const double x = 910.5 + 20 * i;  // pixel centres: x = 910.5 lights column 10
        TCXDrillHoleCollar c;
        c.SetHole("H" + std::to_string(i));
        c.East = x;
        c.North = 460;
        c.FirstTracePoint = static_cast<int32_t>(layer.TracePoints.size());
        c.TracePointCount = 3;
        layer.Collars.push_back(c);
        layer.TracePoints.push_back(Point(x, 460.5, 0, 0));
        layer.TracePoints.push_back(Point(x, 500.5, 0, 0x0000FF));
        layer.TracePoints.push_back(Point(x, 540.5, 0, 0x00FF00));
    }
    ++layer.TraceRevision;
}

// The view's arrangement: clip planes set relative to the view centre, then
// the scene moved by the centre; one world unit a pixel.
struct PlanScene {
    static constexpr int kW = 200, kH = 100;
    OsMesaContext ctx{kW, kH};
    TViewParams params;
    PlanScene() {
        params.CentreX = 1000;
        params.CentreY = 500;
        params.CentreZ = 0;
    }
    void Begin(bool front, bool back, double width) {
        glViewport(0, 0, kW, kH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kW / 2.0, kW / 2.0, -kH / 2.0, kH / 2.0, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        double f[4], b[4];
        DrillClipPlanes(mfWest, 1000, params, width, f, b);
        glClipPlane(GL_CLIP_PLANE0, f);
        glClipPlane(GL_CLIP_PLANE1, b);
        glTranslated(-params.CentreX, -params.CentreY, -params.CentreZ);
        if (front) glEnable(GL_CLIP_PLANE0);
        if (back) glEnable(GL_CLIP_PLANE1);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glShadeModel(GL_FLAT);
        ctx.Clear(0x000000);
    }
    void End() {
        glDisable(GL_CLIP_PLANE0);
        glDisable(GL_CLIP_PLANE1);
    }
    // The holes drawn in a window row, by the whole metres of their x.
    std::vector<int> HolesInRow(int y) {
        ctx.Finish();
        std::vector<int> xs;
        for (int x = 0; x < kW; ++x)
            if (ctx.Pixel(x, y) != 0) xs.push_back(x + 1000 - kW / 2);
        return xs;
    }
};

TEST(DrillHoleDrawGL, ArraysGiveThePointByPointPicture) {
    PlanScene s;
    ASSERT_TRUE(s.ctx.IsValid());
    TCXDrillHoleLayer layer;
    FenceOfHoles(layer);
    s.Begin(false, false, 100);
    layer.DrawTracesImmediate();
    const std::vector<uint32_t> immediate = Pixels(s.ctx);
    s.Begin(false, false, 100);
    layer.DrawTraces();
    EXPECT_EQ(Pixels(s.ctx), immediate);
    // Each segment in the colour of the point that ends it.
    EXPECT_EQ(s.ctx.Pixel(10, 20), 0xFF0000u);
    EXPECT_EQ(s.ctx.Pixel(10, 80), 0x00FF00u);
    EXPECT_GT(s.ctx.CountPixels(0xFF0000), 300);
    // The arrays are the drawing's own: nothing is left switched on.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    double mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    EXPECT_EQ(mv[12], -1000.0);
    s.End();
}

TEST(DrillHoleDrawGL, ClipPlanesCutTracesOutsideTheSlab) {
    PlanScene s;
    ASSERT_TRUE(s.ctx.IsValid());
    TCXDrillHoleLayer layer;
    FenceOfHoles(layer);
    struct Case {
        bool front, back;
        std::vector<int> holes;
    };
    const Case cases[] = {
        {false, false, {910, 930, 950, 970, 990, 1010, 1030, 1050, 1070, 1090}},
        // Face West at x = 1000, slab 100: the front plane cuts left of 950.
        {true, false, {950, 970, 990, 1010, 1030, 1050, 1070, 1090}},
        // The back plane cuts right of 1050.
        {false, true, {910, 930, 950, 970, 990, 1010, 1030}},
        {true, true, {950, 970, 990, 1010, 1030}},
    };
    for (const Case& c : cases) {
        s.Begin(c.front, c.back, 100);
        layer.DrawTraces();
        EXPECT_EQ(s.HolesInRow(30), c.holes) << c.front << c.back;
        s.End();
    }
    // A narrower slab keeps fewer holes.
    s.Begin(true, true, 40);
    layer.DrawTraces();
    EXPECT_EQ(s.HolesInRow(30), (std::vector<int>{990, 1010}));
    s.End();
}

class DrillHoleGraphGL : public test::DrillTest {};

TEST_F(DrillHoleGraphGL, GraphRunsBesideTheTraceAndTheLegendWhereItsRowsSay) {
    const std::string collar = dir.File("collar.zda"), survey = dir.File("survey.zda"),
                      assay = dir.File("assay.zda");
    // A hole lying flat towards north, so that the view straight down sees it
    // whole, running up the screen.
    ASSERT_TRUE(test::WriteTable(collar, test::CollarFieldsOf(), {{"DH1", "1000.5", "460", "0", "80"}}));
    ASSERT_TRUE(test::WriteTable(survey, test::SurveyFieldsOf(), {{"DH1", "0", "0", "0"}}));
    ASSERT_TRUE(test::WriteTable(assay, test::IntervalFieldsOf(),
                                 {{"DH1", "0", "20", "0", "A"},
                                  {"DH1", "20", "40", "0", "A"},
                                  {"DH1", "40", "60", "0", "A"},
                                  {"DH1", "60", "80", "0", "A"}}));
    TDrillImportParams p = test::ParamsFor(collar, survey, assay);
    TCXDrillHoleLayer layer;
    ASSERT_TRUE(layer.AttachCollarTable(&p.Collar));
    ASSERT_TRUE(layer.AttachSurveyTable(&p.Survey));
    ASSERT_TRUE(layer.AttachDownHoleTable(&p.DownHole));
    ASSERT_TRUE(layer.ColourTraces(&p.Colour));
    TDownHoleGraphParams* g = layer.GetRightGraph();
    g->Show = 1;
    SetFieldText(g->Table, "Assays");
    SetFieldText(g->Field, "AU");
    g->Scale = 1;
    g->Offset = 2;
    ASSERT_TRUE(layer.ApplyDownHoleGraph(0));
    sink.Clear();

    PlanScene s;
    ASSERT_TRUE(s.ctx.IsValid());
    s.Begin(false, false, 100);
    glColor3ub(255, 255, 0);
    // 2 m at 10 pixels a metre: 20 pixels to the right of the trace.
    ASSERT_TRUE(layer.DrawDownHoleGraph(g, 10.0, 0));
    s.ctx.Finish();
    EXPECT_EQ(s.ctx.Pixel(120, 50), 0xFFFF00u);  // x = 1020.5, y = 500
    EXPECT_EQ(s.ctx.Pixel(100, 50), 0x000000u);
    EXPECT_EQ(s.ctx.Pixel(120, 90), 0x000000u);  // past the last interval's middle
    EXPECT_TRUE(sink.messages.empty());
    // The same frame again draws the kept points: nothing is built again.
    const double* kept = layer.GraphPoints(0).Points.data();
    s.Begin(false, false, 100);
    glColor3ub(255, 255, 0);
    EXPECT_TRUE(layer.DrawDownHoleGraph(g, 10.0, 0));
    s.ctx.Finish();
    EXPECT_EQ(s.ctx.Pixel(120, 50), 0xFFFF00u);
    EXPECT_EQ(layer.GraphPoints(0).Points.data(), kept);
    // Settings that fail draw nothing and say nothing inside a frame.
    g->Scale = 0;
    s.Begin(false, false, 100);
    EXPECT_FALSE(layer.DrawDownHoleGraph(g, 10.0, 0));
    s.ctx.Finish();
    EXPECT_EQ(s.ctx.CountPixels(0xFFFF00), 0);
    EXPECT_TRUE(sink.messages.empty());
    s.End();

    // The legend in a 600-pixel window.
    OsMesaContext legend(60, 600);
    ASSERT_TRUE(legend.IsValid());
    legend.SetPixelProjection();
    legend.Clear(0x000000);
    layer.ColourMode = 0;
    TColourRangeData& d = layer.RangeFile->Data;
    d.SetCount(3);
    d.Items[0].Colour = 0x0000FF;
    d.Items[1].Colour = 0x00FF00;
    d.Items[2].Colour = 0xFF0000;
    layer.DrawLegendColours(0, 600);
    legend.Finish();
    EXPECT_EQ(legend.Pixel(30, 272), 0x000000u);
    EXPECT_EQ(legend.Pixel(30, 273), 0xFF0000u);
    EXPECT_EQ(legend.Pixel(30, 290), 0xFF0000u);
    EXPECT_EQ(legend.Pixel(30, 291), 0x00FF00u);
    EXPECT_EQ(legend.Pixel(30, 309), 0x0000FFu);
    EXPECT_EQ(legend.Pixel(30, 326), 0x0000FFu);
    EXPECT_EQ(legend.Pixel(30, 327), 0x000000u);
    EXPECT_EQ(legend.Pixel(19, 280), 0x000000u);
    EXPECT_EQ(legend.Pixel(40, 280), 0x000000u);
}

}  // namespace
}  // namespace zt
