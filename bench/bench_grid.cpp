// Redrawing the view with its grid. Needs an X server:
//   xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb build/bench/bench_grid
//
// The view (1280 x 1024) holds two short polylines far apart, a drill layer's
// UTM corner (334000 E, 9722000 N) and a local model's (1000 E, 2000 N), and is
// zoomed to both, so that the window spans some 13000 km.
// BM_FrameWithoutGrid: one frame of that scene, read back: the yardstick.
// The same frame with the grid on:
//   BM_FrameWithTooFineGrid: spacing 1000, lines 0.1 pixel apart (left out:
//     nothing to show);
//   BM_FrameWithDensestGrid: the finest spacing whose lines are still drawn,
//     the most lines and label crossings any grid gives in this window;
//   BM_FrameWithCoarseGrid: spacing 1e6, a dozen lines.
// The ratio densest grid / no grid is printed after the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "RatioReporter.h"
#include "platform/qt/QtPlatform.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/ViewGrid.h"

namespace {

using namespace zt;

constexpr int kWidth = 1280, kHeight = 1024;

struct Scene {
    Scene() {
        view.resize(kWidth, kHeight);
        view.show();
        QElapsedTimer waited;
        waited.start();
        while (!(view.windowHandle() && view.windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        view.grabFramebuffer();
        auto* layer = new TGraphicsLayer();
        TCXGraphicsPoint o;
        o.Kind = fmPolyline;
        TCXPoint a, b, c, d;
        a.x = 1000;
        a.y = 2000;
        b.x = 1100;
        b.y = 2100;
        c.x = 334000;
        c.y = 9722000;
        d.x = 334100;
        d.y = 9722100;
        layer->AddObject(o, {a, b});
        layer->AddObject(o, {c, d});
        auto record = std::make_unique<TLayerRecord>();
        record->Kind = lkGraphicsLayer;
        record->Layer = layer;
        view.InsertLayer(std::move(record));
        view.SetPlanView();
        view.ZoomToExtents();
        view.grabFramebuffer();
        ok = view.WindowWidth == kWidth && view.WindowHeight == kHeight;
    }
    // The finest spacing whose lines on the wider axis are still drawn.
    double FinestDrawnSpacing() {
        TCXVector3D corners[4];
        double depth = 0;
        if (!ViewRectangle(view.PickMatrices(), view.ViewParams, kWidth, kHeight, corners, depth)) return 0;
        const double wide = std::abs(corners[1].x - corners[0].x);
        return wide / double(MaxGridLines(kWidth, kHeight) - 2);
    }
    TZTGraphicsChild view;
    bool ok = false;
};

std::unique_ptr<Scene> g_scene;
Scene& TheScene() {
    if (!g_scene) g_scene = std::make_unique<Scene>();
    return *g_scene;
}

void BM_FrameWithoutGrid(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) return state.SkipWithError("the view did not come up at its size");
    s.view.ShowGrid = false;
    for (auto _ : state) {
        const QImage frame = s.view.grabFramebuffer();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void FramesWithGrid(benchmark::State& state, Scene& s, double spacing) {
    s.view.GridSpacing = spacing;
    s.view.ShowGrid = true;
    size_t crossings = 0, printed = 0;
    for (auto _ : state) {
        const QImage frame = s.view.grabFramebuffer();
        benchmark::DoNotOptimize(frame.constBits());
        crossings = s.view.GridLabels.size();
    }
    s.view.makeCurrent();
    printed = s.view.GridLabelsToPrint().size();
    s.view.doneCurrent();
    s.view.ShowGrid = false;
    state.counters["spacing"] = s.view.GridSpacing;
    state.counters["crossings"] = double(crossings);
    state.counters["labels"] = double(printed);
}

void BM_FrameWithTooFineGrid(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) return state.SkipWithError("the view did not come up at its size");
    FramesWithGrid(state, s, 1000.0);
}

void BM_FrameWithDensestGrid(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) return state.SkipWithError("the view did not come up at its size");
    FramesWithGrid(state, s, s.FinestDrawnSpacing());
}

void BM_FrameWithCoarseGrid(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) return state.SkipWithError("the view did not come up at its size");
    FramesWithGrid(state, s, 1.0e6);
}

BENCHMARK(BM_FrameWithoutGrid)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_FrameWithTooFineGrid)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_FrameWithDensestGrid)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_FrameWithCoarseGrid)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    // Settings in a folder of our own: the run neither reads nor writes the user's.
    static char config[] = "/tmp/ztbenchXXXXXX";
    if (mkdtemp(config)) setenv("XDG_CONFIG_HOME", config, 1);
    QApplication app(argc, argv);
    zt::InstallQtPlatform();
    benchmark::Initialize(&argc, argv);
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_FrameWithDensestGrid", "BM_FrameWithoutGrid");
    std::fflush(stdout);
    g_scene.reset();
    benchmark::Shutdown();
    return 0;
}
