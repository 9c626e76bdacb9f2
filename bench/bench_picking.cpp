// Hover picking as the view runs it on every mouse move: the point locator
// over a layer list whose graphics layer holds 1,000,000 vertices, seen in
// perspective with the whole layer on screen. Against it, in the same run, a
// plain pass that only sums every vertex once (the least any pick can cost)
// and one full projection of every vertex.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/LayerRecord.h"
#include "view/core/PointLocator.h"
#include "view/core/ViewParams.h"

namespace {

using namespace zt;

constexpr int kLines = 1000;
constexpr int kVerticesPerLine = 1000;
constexpr int kWidth = 1280;
constexpr int kHeight = 960;

struct Scene {
    Scene() {
        auto owned = std::make_unique<TGraphicsLayer>();
        layer = owned.get();
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> step(-1.0, 1.0), start(0.0, 2000.0);
        std::vector<TCXPoint> pts(kVerticesPerLine);
        for (int l = 0; l < kLines; ++l) {
            double x = start(rng), y = start(rng), z = 300.0;
            for (TCXPoint& p : pts) {
                x += step(rng);
                y += step(rng);
                z += step(rng) * 0.2;
                p.x = 500000.0 + x;
                p.y = 7000000.0 + y;
                p.z = z;
            }
            TCXGraphicsPoint o;
            o.Kind = fmPolyline;
            o.X = pts[0].x;
            o.Y = pts[0].y;
            o.Z = pts[0].z;
            owned->AddObject(o, pts);
        }
        auto record = std::make_unique<TLayerRecord>();
        record->Kind = lkGraphicsLayer;
        record->Layer = owned.release();
        layers.push_back(std::move(record));

        // The view fitted to the layer as the view does, oblique, in perspective.
        double ext[6];
        layer->GetExtents(ext);
        camera.SetWindowSize(kWidth, kHeight);
        camera.FitToExtents(ext, params);
        params.Bearing = 20.0;
        params.Dip = -35.0;
        camera.SetEyeDistance(kHeight, params);
        const TMatrix4 p = camera.ComputeProjection(kWidth, kHeight, params).Matrix;
        const TMatrix4 m = camera.ComputeModelView(params).Matrix;
        for (int i = 0; i < 16; ++i) {
            view.Projection[i] = p[static_cast<size_t>(i)];
            view.ModelView[i] = m[static_cast<size_t>(i)];
        }
        view.Viewport[2] = kWidth;
        view.Viewport[3] = kHeight;
    }
    ~Scene() { delete layer; }

    std::vector<std::unique_ptr<TLayerRecord>> layers;
    TGraphicsLayer* layer = nullptr;
    TViewCamera camera;
    TViewParams params;
    TPickMatrices view;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_HoverPickPerMouseMove(benchmark::State& state) {
    Scene& s = TheScene();
    const TPointLocator locator(s.layers, s.view, s.params, kWidth, kHeight);
    int x = 0, y = 0, found = 0, moves = 0;
    for (auto _ : state) {
        // The mouse wanders over the whole window.
        x = (x + 37) % kWidth;
        y = (y + 23) % kHeight;
        TCXVector3D p;
        found += locator.Hover(x, kHeight - y, p);
        ++moves;
        benchmark::DoNotOptimize(p);
    }
    state.counters["vertices"] = double(s.layer->Points.size());
    state.counters["hit_rate"] = moves ? double(found) / moves : 0.0;
}
BENCHMARK(BM_HoverPickPerMouseMove)->Unit(benchmark::kMillisecond);

void BM_PlainPassOverVertices(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        double sum = 0.0;
        for (const TCXPoint& p : s.layer->Points) sum += p.x + p.y + p.z;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainPassOverVertices)->Unit(benchmark::kMillisecond);

void BM_FullProjectionOfEveryVertex(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        double sum = 0.0;
        for (const TCXPoint& p : s.layer->Points) {
            double wx, wy, wz;
            if (s.view.Project(p.x, p.y, p.z, wx, wy, wz)) sum += wx;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FullProjectionOfEveryVertex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_HoverPickPerMouseMove", "BM_PlainPassOverVertices");
    reporter.PrintRatio("BM_HoverPickPerMouseMove", "BM_FullProjectionOfEveryVertex");
    benchmark::Shutdown();
    return 0;
}
