// Contour surfaces of a block model of 10,000,000 blocks (250 x 250 x 160, the
// example ore body under its ground surface), at the 1 g/t shell:
// - the cube walk on the values held in memory, on one thread and on all
//   cores, against VTK's vtkFlyingEdges3D (and vtkMarchingCubes) on the same
//   values as point data of an image, with the same thread counts (built when
//   VTK is found);
// - a redraw of the kept contour on OSMesa against one bare glDrawArrays of the
//   same triangles in the same context;
// - the contour as a triangulated surface (points shared by hash) against the
//   walk alone, on a contour of about a million triangles.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RatioReporter.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ContourWalk.h"
#include "blockmodel/ExampleModel.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "support/osmesa/FrameSetup.h"
#include "support/osmesa/OsMesaContext.h"
#include "surfaces/CXTriangulation.h"

#ifdef ZT_BENCH_VTK
#include "peers/VtkContour.h"
#endif

namespace {

using namespace zt;
using test::TimeFrames;

constexpr int kNX = 250, kNY = 250, kNZ = 160;
constexpr int kWidth = 800, kHeight = 600;
constexpr float kShell = 1.0f;

int AllCores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

struct Scene {
    Scene() : gl(kWidth, kHeight) {
        const std::vector<float> wx(kNX, 10.0f), wy(kNY, 10.0f), wz(kNZ, 5.0f);
        model = std::make_unique<TCXBlockMem>(1000.0, 2000.0, 100.0, kNX, wx.data(), kNY, wy.data(), kNZ,
                                              wz.data());
        values.resize(size_t(kNX) * kNY * kNZ);
        size_t b = 0;
        for (int iz = 0; iz < kNZ; ++iz)
            for (int iy = 0; iy < kNY; ++iy)
                for (int ix = 0; ix < kNX; ++ix) values[b++] = ExampleBlockValue(ix, iy, iz, kNX, kNY, kNZ);
        const std::string path = MakeTempFileName();
        {
            FileHandle out;
            out.Create(path);
            out.Write(values.data(), values.size() * sizeof(float));
        }
        FileHandle in;
        in.Open(path, false);
        model->LoadValues(in);
        in.Close();
        DeleteFileAt(path);
        ContourCentres(1000.0, wx.data(), kNX, cx);
        ContourCentres(2000.0, wy.data(), kNY, cy);
        ContourCentres(100.0, wz.data(), kNZ, cz);
        grid = {kNX, kNY, kNZ, cx.data(), cy.data(), cz.data()};
        model->SetContourValue(kShell);

        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2200, 2200, -1650, 1650, -8000, 8000);
        const double centre[3] = {2250, 3250, 500};
        test::ObliqueLitView(centre, GL_FLAT);
    }

    test::OsMesaContext gl;
    std::unique_ptr<TCXBlockMem> model;
    std::vector<float> values;
    std::vector<double> cx, cy, cz;
    TContourGrid grid;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// --- The walk against VTK ---

void Walk(benchmark::State& state, int threads) {
    Scene& s = TheScene();
    std::vector<double> out;
    for (auto _ : state) {
        out.clear();
        ContourAllLayers(s.grid, s.values.data(), kShell, threads, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["triangles"] = double(out.size() / 9);
}
void BM_ContourWalk1(benchmark::State& state) { Walk(state, 1); }
void BM_ContourWalkAll(benchmark::State& state) { Walk(state, AllCores()); }
BENCHMARK(BM_ContourWalk1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourWalkAll)->Unit(benchmark::kMillisecond);

#ifdef ZT_BENCH_VTK
// The same values as the point data of an image whose points are the block centres.
bench::VtkContour& Peer() {
    static bench::VtkContour peer = [] {
        Scene& s = TheScene();
        const double origin[3] = {s.cx[0], s.cy[0], s.cz[0]}, spacing[3] = {10.0, 10.0, 5.0};
        return bench::VtkContour(s.values.data(), kNX, kNY, kNZ, origin, spacing);
    }();
    return peer;
}

void Vtk(benchmark::State& state, bool flying, int threads) {
    bench::VtkContour& peer = Peer();
    long long triangles = 0;
    for (auto _ : state)
        triangles = flying ? peer.FlyingEdges(kShell, threads) : peer.MarchingCubes(kShell, threads);
    state.counters["triangles"] = double(triangles);
}
void BM_VtkFlyingEdges1(benchmark::State& state) { Vtk(state, true, 1); }
void BM_VtkFlyingEdgesAll(benchmark::State& state) { Vtk(state, true, AllCores()); }
void BM_VtkMarchingCubes(benchmark::State& state) { Vtk(state, false, 1); }
BENCHMARK(BM_VtkFlyingEdges1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VtkFlyingEdgesAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VtkMarchingCubes)->Unit(benchmark::kMillisecond);
#endif

// --- Redraw of the kept contour ---

void BM_DrawContour(benchmark::State& state) {
    Scene& s = TheScene();
    test::DrawFrame([&] { s.model->DrawContour(); });  // walked and arrays built; first frame discarded
    TimeFrames(state, [&] { s.model->DrawContour(); });
    state.counters["triangles"] = double(s.model->ContourSurface().size() / 9);
}
BENCHMARK(BM_DrawContour)->Unit(benchmark::kMillisecond);

// The least the same picture can cost: the same triangles with their normals,
// bound once, one glDrawArrays a frame, in the same GL state.
void BM_BareDrawArrays(benchmark::State& state) {
    Scene& s = TheScene();
    const std::vector<double>& tris = s.model->ContourSurface();
    std::vector<float> pos, nor;
    double n[3];
    for (size_t t = 0; t < tris.size() / 9; ++t) {
        const double* p = tris.data() + 9 * t;
        if (!ContourTriangleNormal(p, n)) continue;
        for (int v = 0; v < 3; ++v)
            for (int d = 0; d < 3; ++d) {
                pos.push_back(float(p[3 * v + d]));
                nor.push_back(float(n[d]));
            }
    }
    glDisable(GL_CULL_FACE);
    glColor3ub(255, 0, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, pos.data());
    glNormalPointer(GL_FLOAT, 0, nor.data());
    TimeFrames(state, [&] { glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pos.size() / 3)); });
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_CULL_FACE);
}
BENCHMARK(BM_BareDrawArrays)->Unit(benchmark::kMillisecond);

// --- The contour as a surface ---

// The same grid holding waves (many closed and open sheets), whose level 0
// has about a million triangles.
struct Waves {
    Waves() {
        const std::vector<float> wx(kNX, 10.0f), wy(kNY, 10.0f), wz(kNZ, 5.0f);
        model = std::make_unique<TCXBlockMem>(1000.0, 2000.0, 100.0, kNX, wx.data(), kNY, wy.data(), kNZ,
                                              wz.data());
        model->RewindPagingFile();
        for (int iz = 0; iz < kNZ; ++iz)
            for (int iy = 0; iy < kNY; ++iy)
                for (int ix = 0; ix < kNX; ++ix)
                    model->WriteValue(
                        float(std::sin(0.08 * ix) + std::sin(0.085 * iy) + std::sin(0.09 * iz)));
    }
    std::unique_ptr<TCXBlockMem> model;
};

TCXBlockMem& WavesModel() {
    static Waves waves;
    return *waves.model;
}

void BM_ContourTriangles(benchmark::State& state) {
    TCXBlockMem& m = WavesModel();
    std::vector<double> out;
    for (auto _ : state) {
        m.ContourTriangles(0.0f, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["triangles"] = double(out.size() / 9);
}
BENCHMARK(BM_ContourTriangles)->Unit(benchmark::kMillisecond);

void BM_ContourToTriangulation(benchmark::State& state) {
    TCXBlockMem& m = WavesModel();
    int points = 0, triangles = 0;
    for (auto _ : state) {
        std::unique_ptr<TCXTriangulation> t = m.ContourToTriangulation(0.0f, nullptr);
        points = t->GetNumPoints();
        triangles = t->GetNumTriangles();
    }
    state.counters["points"] = points;
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_ContourToTriangulation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    zt::RecordingMessageSink quiet;
    zt::SetMessageSink(&quiet);
    benchmark::Initialize(&argc, argv);
    Scene& s = TheScene();  // the context, current from here on
    const GLubyte* renderer = glGetString(GL_RENDERER);
    std::printf("GL renderer: %s\nmodel: %lld blocks; all cores: %d\n",
                renderer ? reinterpret_cast<const char*>(renderer) : "none",
                static_cast<long long>(s.model->BlockCount), AllCores());
#ifdef ZT_BENCH_VTK
    std::printf("VTK SMP backend: %s\n", zt::bench::VtkContour::Backend());
#else
    std::printf("VTK not found: the walk runs without its peer\n");
#endif
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_ContourWalk1", "BM_VtkFlyingEdges1", 3);
    reporter.PrintRatio("BM_ContourWalkAll", "BM_VtkFlyingEdgesAll", 3);
    reporter.PrintRatio("BM_ContourWalk1", "BM_VtkMarchingCubes", 3);
    reporter.PrintRatio("BM_DrawContour", "BM_BareDrawArrays", 3);
    reporter.PrintRatio("BM_ContourToTriangulation", "BM_ContourTriangles", 3);
    benchmark::Shutdown();
    return 0;
}
