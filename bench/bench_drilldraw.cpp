// Drill hole drawing and picking on OSMesa: 10,000 holes with 1,000,000 trace
// points (99 assay intervals of 10 m a hole, so 990,000 points a graph).
//   BM_DrawTraces        a frame of the traces from the layer's kept arrays,
//                        in the render pass's line state
//   BM_BareDrawArrays    its limit: the same line strips in the same context
//                        and state, the arrays bound once, one glMultiDrawArrays
//   BM_DrawTracesGraphs  the traces with both down-hole graphs on
//   BM_HoverPick         the trace point under the mouse, as every mouse move asks
//   BM_BuildTraceArrays  the arrays made again after the traces changed
//   BM_ApplyGraph        one graph's points built from its table
// Ratios are printed at the end.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DrillScene.h"
#include "RatioReporter.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImport.h"
#include "drillholes/FixedText.h"
#include "platform/Messages.h"
#include "support/osmesa/FrameSetup.h"
#include "support/osmesa/OsMesaContext.h"

using namespace zt;
using namespace zt::bench;

namespace {

constexpr int kHoles = 10'000;
constexpr int kIntervals = 99;  // of 10 m: a point at each end, 100 a hole with the collar
constexpr int kWidth = 800, kHeight = 600;

struct Scene {
    test::OsMesaContext gl{kWidth, kHeight};
    ScratchDir scratch;  // outlives the layer's working copies
    std::unique_ptr<TCXDrillHoleLayer> layer;
    double mv[16], pj[16];
    int vp[4];

    Scene() {
        const std::string collar = scratch.path + "/collar.zda", survey = scratch.path + "/survey.zda",
                          assay = scratch.path + "/assay.zda";
        WriteCollars(collar, kHoles, kIntervals * 10.0, [](int) { return 300.0; });
        WriteSurveys(survey, kHoles, 2, [](int, int s) {
            return SurveyStation{s * 500.0, 45.0 + s * 20, -60.0 - s * 10};
        });
        WriteAssays(assay, kHoles, kIntervals, 10.0);
        layer = ImportDrillHoles(DrillSceneImport(collar, survey, assay));
        for (TDownHoleGraphParams* g : {layer->GetRightGraph(), layer->GetLeftGraph()}) {
            g->Show = 1;
            SetFieldText(g->Table, "Assays");
            SetFieldText(g->Field, "AU");
            g->Scale = 1;
            g->Offset = 5;
        }
        layer->ApplyDownHoleGraph(0);
        layer->ApplyDownHoleGraph(1);

        // An oblique view of the whole field, 5 pixels a 1 m trace.
        double e[6];
        layer->GetExtents(e);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2200, 2200, -1650, 1650, -8000, 8000);
        const double centre[3] = {(e[0] + e[3]) / 2, (e[1] + e[4]) / 2, (e[2] + e[5]) / 2};
        test::ObliqueLitView(centre, GL_FLAT);
        glDisable(GL_LIGHTING);
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pj);
        glGetIntegerv(GL_VIEWPORT, vp);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The render pass's state around a drill hole layer's traces.
struct TraceState {
    TraceState() {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
        glLineWidth(1.0f);
    }
    ~TraceState() {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_BLEND);
    }
};

void BM_DrawTraces(benchmark::State& state) {
    Scene& s = TheScene();
    TraceState st;
    test::DrawFrame([&] { s.layer->DrawTraces(); });  // arrays built, first frame discarded
    test::TimeFrames(state, [&] { s.layer->DrawTraces(); });
    state.counters["points"] = double(s.layer->TracePoints.size());
}
BENCHMARK(BM_DrawTraces)->Unit(benchmark::kMillisecond);

void BM_BareDrawArrays(benchmark::State& state) {
    Scene& s = TheScene();
    const TDrillTraceArrays& a = s.layer->TraceArrays();
    TraceState st;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, a.Positions.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, a.Colours.data());
    glPushMatrix();
    glTranslated(a.Origin[0], a.Origin[1], a.Origin[2]);
    test::TimeFrames(state, [&] {
        glMultiDrawArrays(GL_LINE_STRIP, a.First.data(), a.Count.data(),
                          static_cast<GLsizei>(a.StripCount()));
    });
    glPopMatrix();
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
BENCHMARK(BM_BareDrawArrays)->Unit(benchmark::kMillisecond);

void BM_DrawTracesGraphs(benchmark::State& state) {
    Scene& s = TheScene();
    auto frame = [&] {
        {
            TraceState st;
            s.layer->DrawTraces();
        }
        glColor3ub(255, 255, 0);
        s.layer->DrawDownHoleGraph(s.layer->GetRightGraph(), 0.5, 0);
        glColor3ub(0, 255, 255);
        s.layer->DrawDownHoleGraph(s.layer->GetLeftGraph(), 0.5, 1);
    };
    test::DrawFrame(frame);
    test::TimeFrames(state, frame);
    state.counters["graph_points"] = double(s.layer->GraphPoints(0).Metres.size() * 2);
}
BENCHMARK(BM_DrawTracesGraphs)->Unit(benchmark::kMillisecond);

void BM_HoverPick(benchmark::State& state) {
    Scene& s = TheScene();
    int i = 0, hits = 0;
    for (auto _ : state) {
        // Moving across the middle of the window.
        const int x = 300 + (i++ % 200);
        std::string hole;
        float depth;
        double distance;
        hits += s.layer->PickTracePoint(s.mv, s.pj, s.vp, x, 300, hole, &depth, &distance);
    }
    state.counters["hit_share"] = double(hits) / double(i);
}
BENCHMARK(BM_HoverPick)->Unit(benchmark::kMillisecond);

void BM_BuildTraceArrays(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        ++s.layer->TraceRevision;
        benchmark::DoNotOptimize(s.layer->TraceArrays().Positions.data());
    }
}
BENCHMARK(BM_BuildTraceArrays)->Unit(benchmark::kMillisecond);

void BM_ApplyGraph(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) benchmark::DoNotOptimize(s.layer->ApplyDownHoleGraph(0));
}
BENCHMARK(BM_ApplyGraph)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    zt::RecordingMessageSink quiet;
    zt::SetMessageSink(&quiet);
    benchmark::Initialize(&argc, argv);
    Scene& s = TheScene();
    const GLubyte* renderer = glGetString(GL_RENDERER);
    std::printf("GL renderer: %s\nlayer: %d holes, %zu trace points, %zu points a graph\n",
                renderer ? reinterpret_cast<const char*>(renderer) : "none", s.layer->CollarCount(),
                s.layer->TracePoints.size(), s.layer->GraphPoints(0).Metres.size());
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_DrawTraces", "BM_BareDrawArrays", 3);
    reporter.PrintRatio("BM_DrawTracesGraphs", "BM_BareDrawArrays", 3);
    benchmark::Shutdown();
    return 0;
}
