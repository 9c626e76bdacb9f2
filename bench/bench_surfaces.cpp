// Triangulated surface of 1,000,000 triangles on OSMesa: a frame drawn from the
// kept arrays against one bare glDrawArrays of the same triangles and normals
// in the same context (and against immediate mode); the hover pick at a mouse
// position through the grid along the line of sight against the walk over
// every triangle; and elevation look-ups through the grid over the triangles
// against the walk that tries every triangle in turn.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "RatioReporter.h"
#include "platform/Messages.h"
#include "support/osmesa/FrameSetup.h"
#include "support/osmesa/OsMesaContext.h"
#include "surfaces/CXTriangulation.h"

namespace {

using namespace zt;
using test::TimeFrames;

constexpr int kCellsX = 1000;
constexpr int kCellsY = 500;  // two triangles a cell: 1,000,000 triangles
constexpr int kSize = 512;
constexpr int kLookups = 100000;
constexpr int kWalkLookups = 1000;

double Height(double x, double y) { return 20.0 * std::sin(x / 50.0) * std::cos(y / 40.0) + 0.01 * x; }

struct Scene {
    Scene() : gl(kSize, kSize) {
        const double x0 = 500000.0, y0 = 7000000.0;
        for (int j = 0; j <= kCellsY; ++j)
            for (int i = 0; i <= kCellsX; ++i) surface.AddPointXYZ({x0 + i, y0 + j, Height(i, j)});
        auto at = [](int i, int j) { return j * (kCellsX + 1) + i; };
        for (int j = 0; j < kCellsY; ++j)
            for (int i = 0; i < kCellsX; ++i) {
                surface.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
                surface.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
            }
        surface.CalculateNormals();
        surface.SetColour(0x0080C0);

        // An orthographic oblique view of the whole surface.
        const double centre[3] = {x0 + kCellsX / 2.0, y0 + kCellsY / 2.0, 0.0};
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-450, 450, -450, 450, -2000, 2000);
        test::ObliqueLitView(centre, GL_FLAT);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);

        const TTriangulationGeometry& g = surface.Geometry();
        bareVertices = g.Vertices;
        bareNormals = g.Normals;

        std::mt19937 rng(7);
        std::uniform_real_distribution<double> ux(x0, x0 + kCellsX), uy(y0, y0 + kCellsY);
        for (int k = 0; k < kLookups; ++k) lookups.push_back({ux(rng), uy(rng), 0.0});
        std::uniform_int_distribution<int> mouse(40, kSize - 40);
        for (int k = 0; k < 256; ++k) mice.push_back({mouse(rng), mouse(rng)});
    }
    test::OsMesaContext gl;
    TCXTriangulation surface;
    double modelView[16] = {};
    double projection[16] = {};
    int viewport[4] = {};
    std::vector<float> bareVertices, bareNormals;
    std::vector<TCXVector3D> lookups;
    struct Mouse {
        int x, y;
    };
    std::vector<Mouse> mice;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_DrawSurface(benchmark::State& state) {
    Scene& s = TheScene();
    test::DrawFrame([&] { s.surface.Draw(); });  // arrays built and first frame discarded
    TimeFrames(state, [&] { s.surface.Draw(); });
    state.counters["triangles"] = double(s.surface.GetNumTriangles());
}
BENCHMARK(BM_DrawSurface)->Unit(benchmark::kMillisecond);

void BM_BareDrawArrays(benchmark::State& state) {
    Scene& s = TheScene();
    glColor3ub(0xC0, 0x80, 0x00);
    glShadeModel(GL_FLAT);
    glDisable(GL_CULL_FACE);
    TimeFrames(state, [&] {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, s.bareVertices.data());
        glNormalPointer(GL_FLOAT, 0, s.bareNormals.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.bareVertices.size() / 3));
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    });
    glEnable(GL_CULL_FACE);
}
BENCHMARK(BM_BareDrawArrays)->Unit(benchmark::kMillisecond);

// The two frames above taken in turns, so that a change in the machine's load
// falls on both alike: the counter is the surface's time over the bare draw's.
void BM_DrawAgainstBareInTurns(benchmark::State& state) {
    Scene& s = TheScene();
    auto bare = [&] {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, s.bareVertices.data());
        glNormalPointer(GL_FLOAT, 0, s.bareNormals.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.bareVertices.size() / 3));
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    };
    using Clock = std::chrono::steady_clock;
    double surfaceTime = 0, bareTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        test::DrawFrame([&] { s.surface.Draw(); });
        const auto t1 = Clock::now();
        glColor3ub(0xC0, 0x80, 0x00);
        glDisable(GL_CULL_FACE);
        test::DrawFrame(bare);
        glEnable(GL_CULL_FACE);
        const auto t2 = Clock::now();
        surfaceTime += std::chrono::duration<double>(t1 - t0).count();
        bareTime += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["surface_over_bare"] = bareTime > 0 ? surfaceTime / bareTime : 0;
}
BENCHMARK(BM_DrawAgainstBareInTurns)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DrawImmediate(benchmark::State& state) {
    Scene& s = TheScene();
    TimeFrames(state, [&] { s.surface.DrawImmediate(); });
}
BENCHMARK(BM_DrawImmediate)->Unit(benchmark::kMillisecond);

// Submission alone: the same calls with the surface moved out of the view, so
// every triangle is clipped away before rasterisation (llvmpipe's frame time
// above is mostly the rasteriser's).
void BM_SubmitSurface(benchmark::State& state) {
    Scene& s = TheScene();
    test::OutOfView away;
    TimeFrames(state, [&] { s.surface.Draw(); });
}
BENCHMARK(BM_SubmitSurface)->Unit(benchmark::kMillisecond);

void BM_SubmitBare(benchmark::State& state) {
    Scene& s = TheScene();
    test::OutOfView away;
    TimeFrames(state, [&] {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, s.bareVertices.data());
        glNormalPointer(GL_FLOAT, 0, s.bareNormals.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.bareVertices.size() / 3));
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    });
}
BENCHMARK(BM_SubmitBare)->Unit(benchmark::kMillisecond);

void BM_SubmitImmediate(benchmark::State& state) {
    Scene& s = TheScene();
    test::OutOfView away;
    TimeFrames(state, [&] { s.surface.DrawImmediate(); });
}
BENCHMARK(BM_SubmitImmediate)->Unit(benchmark::kMillisecond);

// One hover read-out: the surface point under a mouse position (a different
// position each call).
void BM_HoverPick(benchmark::State& state) {
    Scene& s = TheScene();
    TCXVector3D p;
    double depth = 0;
    s.surface.PickSurfacePoint(s.modelView, s.projection, s.viewport, 1, 1, &p, &depth);  // grid built
    size_t k = 0, hits = 0;
    for (auto _ : state) {
        const Scene::Mouse m = s.mice[k++ % s.mice.size()];
        hits += s.surface.PickSurfacePoint(s.modelView, s.projection, s.viewport, m.x, m.y, &p, &depth);
    }
    state.counters["hit_share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_HoverPick)->Unit(benchmark::kMillisecond);

// The same under a perspective with the eye 60 m over the middle of the
// surface, so that much of the surface's box lies behind it.
void BM_HoverPickCloseUp(benchmark::State& state) {
    Scene& s = TheScene();
    double mv[16], pj[16];
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 5000);
    glGetDoublev(GL_PROJECTION_MATRIX, pj);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotated(-60, 1, 0, 0);
    glTranslated(-(500000.0 + kCellsX / 2.0), -(7000000.0 + kCellsY / 2.0), -60.0);
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glPopMatrix();
    TCXVector3D p;
    double depth = 0;
    size_t k = 0, hits = 0;
    for (auto _ : state) {
        const Scene::Mouse m = s.mice[k++ % s.mice.size()];
        hits += s.surface.PickSurfacePoint(mv, pj, s.viewport, m.x, m.y, &p, &depth);
    }
    state.counters["hit_share"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_HoverPickCloseUp)->Unit(benchmark::kMillisecond);

// The first hover after the surface changed: the grid is built again (the
// view builds it when it opens the surface, PreparePicking).
void BM_FirstHoverPick(benchmark::State& state) {
    Scene& s = TheScene();
    TCXVector3D p;
    double depth = 0;
    for (auto _ : state) {
        s.surface.GeometryChanged();
        benchmark::DoNotOptimize(s.surface.PickSurfacePoint(s.modelView, s.projection, s.viewport, kSize / 2,
                                                            kSize / 2, &p, &depth));
    }
}
BENCHMARK(BM_FirstHoverPick)->Unit(benchmark::kMillisecond);

void BM_HoverPickByWalk(benchmark::State& state) {
    Scene& s = TheScene();
    TCXVector3D p;
    double depth = 0;
    size_t k = 0;
    for (auto _ : state) {
        const Scene::Mouse m = s.mice[k++ % s.mice.size()];
        benchmark::DoNotOptimize(
            s.surface.PickSurfacePointByWalk(s.modelView, s.projection, s.viewport, m.x, m.y, &p, &depth));
    }
}
BENCHMARK(BM_HoverPickByWalk)->Unit(benchmark::kMillisecond);

void BM_ElevationLookups(benchmark::State& state) {
    Scene& s = TheScene();
    TCXVector3D out[1];
    int count = 0;
    s.surface.ElevationAtPoint(s.lookups[0], out, &count, 0, 1);  // grid built
    for (auto _ : state) {
        for (const TCXVector3D& q : s.lookups) {
            count = 0;
            benchmark::DoNotOptimize(s.surface.ElevationAtPoint(q, out, &count, 0, 1));
        }
    }
    state.counters["lookups"] = kLookups;
}
BENCHMARK(BM_ElevationLookups)->Unit(benchmark::kMillisecond);

// The walk on the first 1,000 positions; it counts where its answer differs
// from the grid's (none expected).
void BM_ElevationWalk(benchmark::State& state) {
    Scene& s = TheScene();
    int differing = 0;
    for (auto _ : state) {
        differing = 0;
        for (int k = 0; k < kWalkLookups; ++k) {
            TCXVector3D walk[1], grid[1];
            int nw = 0, ng = 0;
            const bool fw = s.surface.ElevationAtPointByWalk(s.lookups[size_t(k)], walk, &nw, 0, 1);
            state.PauseTiming();
            const bool fg = s.surface.ElevationAtPoint(s.lookups[size_t(k)], grid, &ng, 0, 1);
            if (fw != fg || nw != ng || (fw && !(walk[0] == grid[0]))) ++differing;
            state.ResumeTiming();
        }
    }
    state.counters["lookups"] = kWalkLookups;
    state.counters["differing"] = differing;
}
BENCHMARK(BM_ElevationWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    zt::RecordingMessageSink quiet;
    zt::SetMessageSink(&quiet);
    benchmark::Initialize(&argc, argv);
    TheScene();  // the context, current from here on
    const GLubyte* renderer = glGetString(GL_RENDERER);
    std::printf("GL renderer: %s\n", renderer ? reinterpret_cast<const char*>(renderer) : "none");
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (time per frame or call):\n");
    reporter.PrintRatio("BM_DrawSurface", "BM_BareDrawArrays");
    reporter.PrintRatio("BM_DrawImmediate", "BM_DrawSurface");
    reporter.PrintRatio("BM_SubmitSurface", "BM_SubmitBare");
    reporter.PrintRatio("BM_SubmitImmediate", "BM_SubmitSurface");
    reporter.PrintRatio("BM_HoverPickByWalk", "BM_HoverPick");
    if (const auto r = reporter.Ratio("BM_ElevationWalk", "BM_ElevationLookups")) {
        // Per look-up: the walk ran 1,000, the grid 100,000.
        const double perLookup = *r * double(kLookups) / double(kWalkLookups);
        std::printf("%-26s / %-26s = %.1f (per look-up)\n", "BM_ElevationWalk", "BM_ElevationLookups",
                    perLookup);
    }
    benchmark::Shutdown();
    zt::SetMessageSink(nullptr);
    return 0;
}
