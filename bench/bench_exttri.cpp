// Extended triangulations at 1,000,000 triangles: a GOCAD TSurf import against
// a minimal reader of the same file (one read, lines split, numbers parsed with
// std::from_chars), preparing the surface (rings, vertex normals, tables,
// colours) against one pass over its triangles, and a smooth-shaded frame
// against a bare glDrawArrays of the same triangles with normals and colours.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/osmesa/FrameSetup.h"
#include "support/osmesa/OsMesaContext.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceExchange.h"

namespace {

using namespace zt;
using test::TimeFrames;

constexpr int kCellsX = 1000;
constexpr int kCellsY = 500;  // two triangles a cell
constexpr int kSize = 512;

double Height(double x, double y) { return 20.0 * std::sin(x / 50.0) * std::cos(y / 40.0) + 0.01 * x; }

template <typename Surface>
void Fill(Surface& s) {
    const double x0 = 500000.0, y0 = 7000000.0;
    for (int j = 0; j <= kCellsY; ++j)
        for (int i = 0; i <= kCellsX; ++i) s.AddPointXYZ({x0 + i, y0 + j, Height(i, j)});
    auto at = [](int i, int j) { return j * (kCellsX + 1) + i; };
    for (int j = 0; j < kCellsY; ++j)
        for (int i = 0; i < kCellsX; ++i) {
            s.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            s.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    s.CalculateNormals();
}

const std::string& TSurfPath() {
    static const std::string path = [] {
        const std::string p = "/tmp/zt-bench-exttri-" + std::to_string(::getpid()) + ".ts";
        TCXTriangulation t;
        Fill(t);
        t.ExportGOCAD(p);
        return p;
    }();
    return path;
}

int ImportTSurf(const std::string& path) {
    TSurfaceData data;
    ReadGocadFile(path, data, nullptr, "");
    TCXTriangulation t(0, 0);
    FillSurface(t, data);
    return t.GetNumTriangles();
}

// One read of the file, lines split at LF, VRTX numbers and TRGL corners
// parsed with std::from_chars into plain arrays.
size_t MinimalTSurfReader(const std::string& path) {
    FileHandle f;
    f.Open(path, false);
    std::string text(static_cast<size_t>(f.Size()), '\0');
    f.ReadAll(text.data(), text.size());
    std::vector<double> xyz;
    std::vector<int32_t> corners;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!eol) eol = end;
        if (eol - p > 5 && std::memcmp(p, "VRTX ", 5) == 0) {
            const char* q = static_cast<const char*>(std::memchr(p + 5, ' ', size_t(eol - p - 5)));
            for (int k = 0; k < 3 && q; ++k) {
                double v = 0;
                const auto r = std::from_chars(q + 1, eol, v);
                xyz.push_back(v);
                q = r.ptr;
            }
        } else if (eol - p > 5 && std::memcmp(p, "TRGL ", 5) == 0) {
            const char* q = p + 4;
            for (int k = 0; k < 3; ++k) {
                int32_t v = 0;
                const auto r = std::from_chars(q + 1, eol, v);
                corners.push_back(v - 1);
                q = r.ptr;
            }
        }
        p = eol + 1;
    }
    return xyz.size() + corners.size();
}

void BM_ImportTSurf(benchmark::State& state) {
    const std::string& path = TSurfPath();
    for (auto _ : state) benchmark::DoNotOptimize(ImportTSurf(path));
}
BENCHMARK(BM_ImportTSurf)->Unit(benchmark::kMillisecond);

void BM_MinimalTSurfReader(benchmark::State& state) {
    const std::string& path = TSurfPath();
    for (auto _ : state) benchmark::DoNotOptimize(MinimalTSurfReader(path));
}
BENCHMARK(BM_MinimalTSurfReader)->Unit(benchmark::kMillisecond);

// The two taken in turns, so that a change in the machine's load falls on both.
void BM_ImportAgainstMinimalInTurns(benchmark::State& state) {
    const std::string& path = TSurfPath();
    using Clock = std::chrono::steady_clock;
    double importTime = 0, minimalTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ImportTSurf(path));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(MinimalTSurfReader(path));
        const auto t2 = Clock::now();
        importTime += std::chrono::duration<double>(t1 - t0).count();
        minimalTime += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["import_over_minimal"] = minimalTime > 0 ? importTime / minimalTime : 0;
}
BENCHMARK(BM_ImportAgainstMinimalInTurns)->Unit(benchmark::kMillisecond)->MinTime(3.0);

TCXExTriangulation& Surface() {
    static TCXExTriangulation* s = [] {
        auto* t = new TCXExTriangulation();
        Fill(*t);
        t->FileName = "/tmp/bench.ztx";
        return t;
    }();
    return *s;
}

void BM_Prepare(benchmark::State& state) {
    TCXExTriangulation& s = Surface();
    RecordingMessageSink sink;
    sink.answers.assign(1000, MsgResult::Yes);  // replace the tables of the last run
    ScopedMessageSink scope(&sink);
    for (auto _ : state) {
        sink.answers.assign(4, MsgResult::Yes);
        s.Prepare();
    }
    state.counters["triangles"] = double(s.GetNumTriangles());
}
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond);

// The parts of Prepare, each on its own.
void BM_BuildRings(benchmark::State& state) {
    TCXExTriangulation& s = Surface();
    for (auto _ : state) s.BuildNeighbourFile();
}
BENCHMARK(BM_BuildRings)->Unit(benchmark::kMillisecond);

void BM_VertexNormals(benchmark::State& state) {
    TCXExTriangulation& s = Surface();
    s.BuildNeighbourFile();
    for (auto _ : state) s.CalculateVertexNormals();
}
BENCHMARK(BM_VertexNormals)->Unit(benchmark::kMillisecond);

void BM_Tables(benchmark::State& state) {
    TCXExTriangulation& s = Surface();
    RecordingMessageSink sink;
    ScopedMessageSink scope(&sink);
    for (auto _ : state) {
        sink.answers.assign(2, MsgResult::Yes);
        s.CreatePointsTable();
        s.CreateTrianglesTable();
    }
}
BENCHMARK(BM_Tables)->Unit(benchmark::kMillisecond);

// One pass over the triangles: each corner's point read and a sum kept.
void BM_OnePassOverTriangles(benchmark::State& state) {
    TCXExTriangulation& s = Surface();
    for (auto _ : state) {
        double sum = 0;
        const auto points = s.Points();
        for (const auto& t : s.Triangles())
            sum += points[size_t(t.P1)].Z + points[size_t(t.P2)].Z + points[size_t(t.P3)].Z;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_OnePassOverTriangles)->Unit(benchmark::kMillisecond);

struct GLScene {
    test::OsMesaContext gl{kSize, kSize};
    std::vector<float> vertices, normals;
    std::vector<uint8_t> colours;
    GLScene() {
        TCXExTriangulation& s = Surface();
        if (s.GetAttachedTables()->at(0)->File == nullptr) {
            RecordingMessageSink sink;
            ScopedMessageSink scope(&sink);
            s.Prepare();
        }
        s.SetColourMode(2);
        s.SetShadingMode(1);
        const double centre[3] = {500000.0 + kCellsX / 2.0, 7000000.0 + kCellsY / 2.0, 0.0};
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-450, 450, -450, 450, -2000, 2000);
        test::ObliqueLitView(centre, GL_SMOOTH);
        const TExTriangulationGeometry& g = s.Geometry();
        vertices = g.Vertices;
        normals = g.Normals;
        colours = g.Colours;
    }
    void Bare() const {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glNormalPointer(GL_FLOAT, 0, normals.data());
        glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 3));
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
};

GLScene& TheGL() {
    static GLScene scene;
    return scene;
}

void BM_DrawSmooth(benchmark::State& state) {
    GLScene& g = TheGL();
    TCXExTriangulation& s = Surface();
    test::DrawFrame([&] { s.Draw(); });
    TimeFrames(state, [&] { s.Draw(); });
    benchmark::DoNotOptimize(g.vertices.data());
}
BENCHMARK(BM_DrawSmooth)->Unit(benchmark::kMillisecond);

void BM_BareDrawArraysSmooth(benchmark::State& state) {
    GLScene& g = TheGL();
    glShadeModel(GL_SMOOTH);
    glDisable(GL_CULL_FACE);
    TimeFrames(state, [&] { g.Bare(); });
    glEnable(GL_CULL_FACE);
}
BENCHMARK(BM_BareDrawArraysSmooth)->Unit(benchmark::kMillisecond);

// The two frames in turns, so that a change in the machine's load falls on both.
void BM_DrawAgainstBareInTurns(benchmark::State& state) {
    GLScene& g = TheGL();
    TCXExTriangulation& s = Surface();
    using Clock = std::chrono::steady_clock;
    double surfaceTime = 0, bareTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        test::DrawFrame([&] { s.Draw(); });
        const auto t1 = Clock::now();
        glShadeModel(GL_SMOOTH);
        glDisable(GL_CULL_FACE);
        test::DrawFrame([&] { g.Bare(); });
        glEnable(GL_CULL_FACE);
        const auto t2 = Clock::now();
        surfaceTime += std::chrono::duration<double>(t1 - t0).count();
        bareTime += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["surface_over_bare"] = bareTime > 0 ? surfaceTime / bareTime : 0;
}
BENCHMARK(BM_DrawAgainstBareInTurns)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    zt::RecordingMessageSink quiet;
    zt::SetMessageSink(&quiet);
    benchmark::Initialize(&argc, argv);
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios:\n");
    reporter.PrintRatio("BM_ImportTSurf", "BM_MinimalTSurfReader");
    reporter.PrintRatio("BM_Prepare", "BM_OnePassOverTriangles");
    reporter.PrintRatio("BM_BuildRings", "BM_OnePassOverTriangles");
    reporter.PrintRatio("BM_VertexNormals", "BM_OnePassOverTriangles");
    reporter.PrintRatio("BM_Tables", "BM_OnePassOverTriangles");
    reporter.PrintRatio("BM_DrawSmooth", "BM_BareDrawArraysSmooth");
    std::remove(TSurfPath().c_str());
    benchmark::Shutdown();
    zt::SetMessageSink(nullptr);
    return 0;
}
