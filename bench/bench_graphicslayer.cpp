// Graphics layer of 1,000,000 vertices on OSMesa: a frame drawn with vertex
// arrays against the same frame in immediate mode and against one bare
// glDrawArrays of the same segments, and the same two without rasterising; picking over all vertices against
// a plain pass over them; and the file against a plain read of its bytes.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/osmesa/FrameSetup.h"
#include "support/osmesa/OsMesaContext.h"
#include "graphics/GraphicsLayer.h"

namespace {

using namespace zt;
using test::TimeFrames;

constexpr int kLines = 1000;
constexpr int kVerticesPerLine = 1000;
constexpr int kSize = 512;

struct Scene {
    Scene() : gl(kSize, kSize) {
        layer.Init();
        std::mt19937 rng(42);
        std::uniform_real_distribution<double> step(-1.0, 1.0), start(50.0, 450.0);
        std::vector<TCXPoint> pts(kVerticesPerLine);
        for (int l = 0; l < kLines; ++l) {
            double x = start(rng), y = start(rng);
            for (TCXPoint& p : pts) {
                x += step(rng);
                y += step(rng);
                p.x = 500000.0 + x;
                p.y = 7000000.0 + y;
                p.z = 100.0 + step(rng);
            }
            TCXGraphicsPoint o;
            o.Kind = fmPolyline;
            o.X = pts[0].x;
            o.Y = pts[0].y;
            o.Z = pts[0].z;
            o.Style2.Colour = static_cast<int32_t>(0x010203u * static_cast<uint32_t>(l % 80));
            layer.AddObject(o, pts);
        }
        // The view: world 500000..500512 by 7000000..7000512, one unit per pixel.
        TPickMatrices& v = view;
        for (double& m : v.Projection) m = 0;
        v.Projection[0] = 2.0 / kSize;
        v.Projection[5] = 2.0 / kSize;
        v.Projection[10] = -2.0 / 1000.0;
        v.Projection[12] = -1;
        v.Projection[13] = -1;
        v.Projection[14] = -1;
        v.Projection[15] = 1;
        v.ModelView[12] = -500000.0;
        v.ModelView[13] = -7000000.0;
        v.ModelView[14] = -200.0;
        v.Viewport[2] = kSize;
        v.Viewport[3] = kSize;

        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(view.Projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(view.ModelView);
        glEnable(GL_DEPTH_TEST);

        // The same segments as plain GL_LINES pairs, for the bare draw.
        for (const TCXPolygon& run : layer.Polygons)
            for (int32_t i = 1; i < run.PointCount; ++i)
                for (int32_t k : {i - 1, i}) {
                    const TCXPoint& p = layer.Points[size_t(run.FirstPoint + k)];
                    bare.insert(bare.end(), {float(p.x), float(p.y), float(p.z)});
                }
    }
    test::OsMesaContext gl;
    TGraphicsLayer layer;
    TPickMatrices view;
    std::vector<float> bare;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_DrawVertexArrays(benchmark::State& state) {
    Scene& s = TheScene();
    test::DrawFrame([&] { s.layer.Draw(); });  // arrays built and first frame discarded
    TimeFrames(state, [&] { s.layer.Draw(); });
    state.counters["vertices"] = double(s.layer.Points.size());
}
BENCHMARK(BM_DrawVertexArrays)->Unit(benchmark::kMillisecond);

void BM_DrawImmediate(benchmark::State& state) {
    Scene& s = TheScene();
    TimeFrames(state, [&] { s.layer.DrawImmediate(); });
}
BENCHMARK(BM_DrawImmediate)->Unit(benchmark::kMillisecond);

void BM_BareDrawArrays(benchmark::State& state) {
    Scene& s = TheScene();
    glColor3ub(255, 0, 0);
    TimeFrames(state, [&] {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, s.bare.data());
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(s.bare.size() / 3));
        glDisableClientState(GL_VERTEX_ARRAY);
    });
}
BENCHMARK(BM_BareDrawArrays)->Unit(benchmark::kMillisecond);

// Submission alone: the same calls with the layer moved out of the view, so
// every segment is clipped away before rasterisation (llvmpipe's frame time
// above is mostly the rasteriser's).
void BM_SubmitVertexArrays(benchmark::State& state) {
    Scene& s = TheScene();
    test::OutOfView away;
    TimeFrames(state, [&] { s.layer.Draw(); });
}
BENCHMARK(BM_SubmitVertexArrays)->Unit(benchmark::kMillisecond);

void BM_SubmitImmediate(benchmark::State& state) {
    Scene& s = TheScene();
    test::OutOfView away;
    TimeFrames(state, [&] { s.layer.DrawImmediate(); });
}
BENCHMARK(BM_SubmitImmediate)->Unit(benchmark::kMillisecond);

void BM_BuildGeometry(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.layer.GeometryChanged();
        benchmark::DoNotOptimize(s.layer.Geometry().Vertices.data());
    }
}
BENCHMARK(BM_BuildGeometry)->Unit(benchmark::kMillisecond);

void BM_PickVertex(benchmark::State& state) {
    Scene& s = TheScene();
    TCXVector3D p;
    double d;
    for (auto _ : state) benchmark::DoNotOptimize(s.layer.PickVertex(s.view, 256, 256, &p, &d));
}
BENCHMARK(BM_PickVertex)->Unit(benchmark::kMillisecond);

void BM_PickEdgePoint(benchmark::State& state) {
    Scene& s = TheScene();
    TCXVector3D p;
    double d;
    for (auto _ : state) benchmark::DoNotOptimize(s.layer.PickEdgePoint(s.view, 256, 256, &p, &d));
}
BENCHMARK(BM_PickEdgePoint)->Unit(benchmark::kMillisecond);

// The least a pick can cost: one pass summing every vertex.
void BM_PlainVertexPass(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        double sum = 0;
        for (const TCXPoint& p : s.layer.Points) sum += p.x + p.y + p.z;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainVertexPass)->Unit(benchmark::kMillisecond);

// A folder of its own for the file benchmarks, removed at exit.
struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ztbenchXXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void BM_SaveLayer(benchmark::State& state) {
    Scene& s = TheScene();
    const std::string path = TheFolder().File("bench.zgr");
    for (auto _ : state) benchmark::DoNotOptimize(s.layer.SaveToFile(path));
}
BENCHMARK(BM_SaveLayer)->Unit(benchmark::kMillisecond);

void BM_LoadLayer(benchmark::State& state) {
    const std::string path = TheFolder().File("bench.zgr");
    TheScene().layer.SaveToFile(path);
    for (auto _ : state) {
        TGraphicsLayer layer(path);
        benchmark::DoNotOptimize(layer.Loaded());
    }
}
BENCHMARK(BM_LoadLayer)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheFile(benchmark::State& state) {
    const std::string path = TheFolder().File("bench.zgr");
    TheScene().layer.SaveToFile(path);
    std::vector<char> buf(64 << 20);
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY);
        ssize_t n = ::read(fd, buf.data(), buf.size());
        ::close(fd);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainReadOfTheFile)->Unit(benchmark::kMillisecond);

// The least a save of the same bytes costs: written to a file beside the
// target, synced, renamed over it and the folder synced, as the save does.
void BM_PlainWriteOfTheFile(benchmark::State& state) {
    const std::string path = TheFolder().File("bench.zgr");
    TheScene().layer.SaveToFile(path);
    std::vector<char> bytes;
    {
        int fd = ::open(path.c_str(), O_RDONLY);
        std::vector<char> buf(64 << 20);
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        ::close(fd);
        bytes.assign(buf.begin(), buf.begin() + std::max<ssize_t>(n, 0));
    }
    const std::string side = TheFolder().File("bench.zgr.tmp");
    for (auto _ : state) {
        int fd = ::open(side.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w <= 0) break;
            done += size_t(w);
        }
        ::fsync(fd);
        ::close(fd);
        ::rename(side.c_str(), path.c_str());
        int dir = ::open(TheFolder().path.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_PlainWriteOfTheFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    zt::RecordingMessageSink quiet;
    zt::SetMessageSink(&quiet);
    benchmark::Initialize(&argc, argv);
    TheScene();  // the context, current from here on
    const GLubyte* renderer = glGetString(GL_RENDERER);
    std::printf("GL renderer: %s\n", renderer ? reinterpret_cast<const char*>(renderer) : "none");
    std::printf(
        "references: frames against one bare glDrawArrays of the same arrays; picks against one plain pass "
        "over the vertices; the load against a plain read of the file; the save against a plain write of "
        "the same bytes with fsync and rename\n");
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (time per frame or call):\n");
    reporter.PrintRatio("BM_DrawImmediate", "BM_DrawVertexArrays");
    reporter.PrintRatio("BM_DrawVertexArrays", "BM_BareDrawArrays");
    reporter.PrintRatio("BM_SubmitImmediate", "BM_SubmitVertexArrays");
    reporter.PrintRatio("BM_PickVertex", "BM_PlainVertexPass");
    reporter.PrintRatio("BM_PickEdgePoint", "BM_PlainVertexPass");
    reporter.PrintRatio("BM_LoadLayer", "BM_PlainReadOfTheFile");
    reporter.PrintRatio("BM_SaveLayer", "BM_PlainWriteOfTheFile");
    benchmark::Shutdown();
    zt::SetMessageSink(nullptr);
    return 0;
}
