// Picking a block model under the mouse, as the hover read-out runs it on
// every mouse move: 200 x 200 x 50 blocks, a third of them null so that most
// blocks show faces, seen from above and obliquely. Against it, in the same
// run, the walk of the exposed blocks alone (what any pick of the drawn faces
// must read) and the section pick of a plane through the model's middle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "blockmodel/BlockMem.h"
#include "datafile/TrianglePlane.h"

namespace {

using namespace zt;

constexpr int kNX = 200, kNY = 200, kNZ = 50;

struct Scene {
    Scene() {
        const std::vector<float> wx(kNX, 10.0f), wy(kNY, 10.0f), wz(kNZ, 5.0f);
        model = std::make_unique<TCXBlockMem>(500000.0, 7000000.0, 100.0, kNX, wx.data(), kNY, wy.data(), kNZ,
                                              wz.data());
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> value(0.0f, 100.0f);
        model->RewindPagingFile();
        for (int64_t i = 0; i < model->BlockCount; ++i) {
            const float v = value(rng);
            model->WriteValue(v < 33.0f ? kBlockNullValue : v);
        }
        model->CalcStatistics();
        model->ApplyColourScheme();
        // An orthographic view of the 2000 x 2000 x 250 box on a 1000 x 1000
        // viewport, tilted 30 degrees about x; the model's middle at the origin.
        const double c = 0.8660254037844386, s = 0.5;
        const double cx = 500000.0 + 1000.0, cy = 7000000.0 + 1000.0, cz = 100.0 + 125.0;
        const double mv[16] = {
            1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, -cx, -(c * cy - s * cz), -(s * cy + c * cz), 1};
        const double k = 1.0 / 1500.0, kz = 1.0 / 3000.0;
        const double pj[16] = {k, 0, 0, 0, 0, k, 0, 0, 0, 0, -kz, 0, 0, 0, 0, 1};
        std::copy(std::begin(mv), std::end(mv), modelView);
        std::copy(std::begin(pj), std::end(pj), projection);
        plane = TTrianglePlane(cx, cy, cz, cx + 1, cy, cz, cx, cy + c, cz - s);
    }
    std::unique_ptr<TCXBlockMem> model;
    double modelView[16];
    double projection[16];
    int viewport[4] = {0, 0, 1000, 1000};
    TTrianglePlane plane;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_PickBlock(benchmark::State& state) {
    Scene& s = TheScene();
    int hits = 0;
    for (auto _ : state) {
        TCXVector3D p;
        double depth = 0;
        hits += s.model->PickBlock(s.modelView, s.projection, s.viewport, 500, 500, &p, &depth);
        benchmark::DoNotOptimize(p);
    }
    if (hits == 0) state.SkipWithError("nothing picked");
}
BENCHMARK(BM_PickBlock)->Unit(benchmark::kMillisecond);

void BM_ExposedWalk(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        TCXVector3D corners[8];
        int32_t colour = 0;
        uint8_t faces = 0;
        double sum = 0;
        s.model->ResetIterator();
        while (s.model->NextExposedBlock(corners, &colour, &faces)) sum += corners[0].x + faces;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ExposedWalk)->Unit(benchmark::kMillisecond);

void BM_PickSection(benchmark::State& state) {
    Scene& s = TheScene();
    s.model->SetDisplayMode(dmSection);
    int hits = 0;
    for (auto _ : state) {
        TCXVector3D p;
        double depth = 0;
        hits += s.model->PickSection(&s.plane, s.modelView, s.projection, s.viewport, 500, 500, &p, &depth);
        benchmark::DoNotOptimize(p);
    }
    s.model->SetDisplayMode(dmBlock);
    if (hits == 0) state.SkipWithError("nothing picked");
}
BENCHMARK(BM_PickSection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_PickBlock", "BM_ExposedWalk");
    benchmark::Shutdown();
    return 0;
}
