// Picking a block model under the mouse, as the hover read-out runs it on
// every mouse move: 200 x 200 x 50 blocks and 400 x 250 x 100 (ten million),
// a third of them null so that most blocks show faces, seen obliquely. The
// pick follows the line under the mouse through the grid; its floor, in the
// same run, is the walk of the blocks along that line alone (the cells the
// pick visits, their faces looked up, nothing projected). Beside it: the
// walk of every drawn block that the pick replaces, and the section pick.
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "blockmodel/BlockDraw_p.h"
#include "blockmodel/BlockMem.h"
#include "datafile/TrianglePlane.h"

namespace {

using namespace zt;

struct Scene {
    Scene(int kNX, int kNY, int kNZ) {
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
        // An orthographic view of the box on a 1000 x 1000 viewport, tilted 30
        // degrees about x; the model's middle at the origin.
        const double c = 0.8660254037844386, s = 0.5;
        const double cx = 500000.0 + kNX * 5.0, cy = 7000000.0 + kNY * 5.0, cz = 100.0 + kNZ * 2.5;
        const double mv[16] = {
            1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, -cx, -(c * cy - s * cz), -(s * cy + c * cz), 1};
        const double k = 1.0 / (kNX * 7.5), kz = 1.0 / (kNX * 15.0);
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
    static Scene scene(200, 200, 50);
    return scene;
}

Scene& LargeScene() {
    static Scene scene(400, 250, 100);
    return scene;
}

void PickAtCentre(benchmark::State& state, Scene& s) {
    int hits = 0;
    for (auto _ : state) {
        TCXVector3D p;
        double depth = 0;
        hits += s.model->PickBlock(s.modelView, s.projection, s.viewport, 500, 500, &p, &depth);
        benchmark::DoNotOptimize(p);
    }
    if (hits == 0) state.SkipWithError("nothing picked");
}

// The cells along the line under the mouse and their faces: what the pick
// cannot do without.
void CellsAlongLine(benchmark::State& state, Scene& s) {
    int32_t r[6];
    blockdraw::MouseLine line;
    double a[3], b[3];
    if (!blockdraw::WalkableRange(*s.model, r) ||
        gluUnProject(500, 500, 0.0, s.modelView, s.projection, s.viewport, &a[0], &a[1], &a[2]) != GL_TRUE ||
        gluUnProject(500, 500, 1.0, s.modelView, s.projection, s.viewport, &b[0], &b[1], &b[2]) != GL_TRUE) {
        state.SkipWithError("no line");
        return;
    }
    for (int k = 0; k < 3; ++k) {
        line.p[k] = a[k];
        line.d[k] = b[k] - a[k];
    }
    const int64_t nx = s.model->Header.NumBlocksX, nxy = nx * s.model->Header.NumBlocksY;
    size_t cells = 0;
    for (auto _ : state) {
        int faces = 0;
        const std::vector<int64_t> blocks = blockdraw::BlocksAlongLine(*s.model, r, line);
        for (const int64_t i : blocks)
            faces += blockdraw::ExposedFaces(*s.model, -1, r, int(i % nx), int((i % nxy) / nx), int(i / nxy));
        cells = blocks.size();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["cells"] = double(cells);
}

void BM_PickBlock(benchmark::State& state) { PickAtCentre(state, TheScene()); }
BENCHMARK(BM_PickBlock)->Unit(benchmark::kMicrosecond);
void BM_CellsAlongLine(benchmark::State& state) { CellsAlongLine(state, TheScene()); }
BENCHMARK(BM_CellsAlongLine)->Unit(benchmark::kMicrosecond);
void BM_PickBlock10M(benchmark::State& state) { PickAtCentre(state, LargeScene()); }
BENCHMARK(BM_PickBlock10M)->Unit(benchmark::kMicrosecond);
void BM_CellsAlongLine10M(benchmark::State& state) { CellsAlongLine(state, LargeScene()); }
BENCHMARK(BM_CellsAlongLine10M)->Unit(benchmark::kMicrosecond);

// The walk of every drawn block, which the pick replaces.
void BM_PickBlockByWalk(benchmark::State& state) {
    Scene& s = TheScene();
    int hits = 0;
    for (auto _ : state) {
        TCXVector3D p;
        double depth = 0;
        hits += s.model->PickBlockByWalk(s.modelView, s.projection, s.viewport, 500, 500, &p, &depth);
        benchmark::DoNotOptimize(p);
    }
    if (hits == 0) state.SkipWithError("nothing picked");
}
BENCHMARK(BM_PickBlockByWalk)->Unit(benchmark::kMicrosecond);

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
    std::printf("reference: the blocks along the line under the mouse, looked up without projecting\n");
    reporter.PrintRatio("BM_PickBlock", "BM_CellsAlongLine");
    reporter.PrintRatio("BM_PickBlock10M", "BM_CellsAlongLine10M");
    reporter.PrintRatio("BM_PickBlockByWalk", "BM_PickBlock");
    benchmark::Shutdown();
    return 0;
}
