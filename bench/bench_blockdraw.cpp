// Block model of 10,000,000 blocks (250 x 250 x 160, the example ore body
// under its ground surface) on OSMesa: a frame of its exposed faces drawn from
// the model's kept arrays, against one bare glDrawArrays of the same quads in
// the same context and against the same faces sent in immediate mode; the same
// three with every face clipped away (submission alone); building the arrays;
// a section frame.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ExampleModel.h"
#include "datafile/TrianglePlane.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "support/osmesa/FrameSetup.h"
#include "support/osmesa/OsMesaContext.h"

namespace {

using namespace zt;
using test::TimeFrames;

constexpr int kNX = 250, kNY = 250, kNZ = 160;
constexpr int kWidth = 800, kHeight = 600;

struct Scene {
    Scene() : gl(kWidth, kHeight) {
        const std::vector<float> wx(kNX, 10.0f), wy(kNY, 10.0f), wz(kNZ, 5.0f);
        model = std::make_unique<TCXBlockMem>(1000.0, 2000.0, 100.0, kNX, wx.data(), kNY, wy.data(), kNZ,
                                              wz.data());
        // The values through a file, as a model generator hands them over.
        const std::string path = MakeTempFileName();
        {
            FileHandle out;
            out.Create(path);
            std::vector<float> layer(size_t(kNX) * kNY);
            for (int iz = 0; iz < kNZ; ++iz) {
                for (int iy = 0; iy < kNY; ++iy)
                    for (int ix = 0; ix < kNX; ++ix)
                        layer[size_t(iy) * kNX + ix] = ExampleBlockValue(ix, iy, iz, kNX, kNY, kNZ);
                out.Write(layer.data(), layer.size() * sizeof(float));
            }
        }
        FileHandle in;
        in.Open(path, false);
        model->LoadValues(in);
        in.Close();
        DeleteFileAt(path);

        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2200, 2200, -1650, 1650, -8000, 8000);
        const double centre[3] = {2250, 3250, 500};
        test::ObliqueLitView(centre, GL_FLAT);
    }
    const TBlockDrawArrays& Arrays() { return model->BlockDrawCache().Arrays; }

    test::OsMesaContext gl;
    std::unique_ptr<TCXBlockMem> model;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_DrawBlockArrays(benchmark::State& state) {
    Scene& s = TheScene();
    test::DrawFrame([&] { s.model->Draw(); });  // arrays built, first frame discarded
    TimeFrames(state, [&] { s.model->Draw(); });
    state.counters["quads"] = double(s.Arrays().PrimitiveCount());
}
BENCHMARK(BM_DrawBlockArrays)->Unit(benchmark::kMillisecond);

// The least the same picture can cost: the model's own arrays bound once,
// then one glDrawArrays per frame.
void BareDraw(benchmark::State& state) {
    Scene& s = TheScene();
    const TBlockDrawArrays& a = s.Arrays();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, a.Positions.data());
    glNormalPointer(GL_BYTE, 0, a.Normals.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, a.Colours.data());
    TimeFrames(state, [&] { glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(a.VertexCount())); });
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
void BM_BareDrawArrays(benchmark::State& state) { BareDraw(state); }
BENCHMARK(BM_BareDrawArrays)->Unit(benchmark::kMillisecond);

void BM_DrawBlockImmediate(benchmark::State& state) {
    Scene& s = TheScene();
    TimeFrames(state, [&] { s.model->DrawImmediate(); });
}
BENCHMARK(BM_DrawBlockImmediate)->Unit(benchmark::kMillisecond);

// Submission alone: the model moved out of the view, so every face is
// clipped away before rasterisation.
void BM_SubmitBlockArrays(benchmark::State& state) {
    Scene& s = TheScene();
    test::OutOfView away;
    TimeFrames(state, [&] { s.model->Draw(); });
}
BENCHMARK(BM_SubmitBlockArrays)->Unit(benchmark::kMillisecond);

void BM_SubmitBareDrawArrays(benchmark::State& state) {
    test::OutOfView away;
    BareDraw(state);
}
BENCHMARK(BM_SubmitBareDrawArrays)->Unit(benchmark::kMillisecond);

void BM_SubmitBlockImmediate(benchmark::State& state) {
    Scene& s = TheScene();
    test::OutOfView away;
    TimeFrames(state, [&] { s.model->DrawImmediate(); });
}
BENCHMARK(BM_SubmitBlockImmediate)->Unit(benchmark::kMillisecond);

void BM_BuildBlockArrays(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.model->InvalidateDrawing();
        benchmark::DoNotOptimize(s.Arrays().Positions.data());
    }
}
BENCHMARK(BM_BuildBlockArrays)->Unit(benchmark::kMillisecond);

// A section through the middle of the model, as every frame of a turning view
// in section mode builds it afresh.
void BM_SectionFrame(benchmark::State& state) {
    Scene& s = TheScene();
    TTrianglePlane plane(2250, 2000, 100, 2250, 4500, 100, 2000, 2000, 900);
    int frame = 0;
    TimeFrames(state, [&] {
        plane.D += (++frame % 2) ? 1e-3 : -1e-3;  // a new plane each frame
        s.model->DrawSection(&plane);
    });
    state.counters["triangles"] = double(s.model->SectionDrawCache(&plane).Arrays.PrimitiveCount());
}
BENCHMARK(BM_SectionFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    zt::RecordingMessageSink quiet;
    zt::SetMessageSink(&quiet);
    benchmark::Initialize(&argc, argv);
    Scene& s = TheScene();  // the context, current from here on
    const GLubyte* renderer = glGetString(GL_RENDERER);
    std::printf("GL renderer: %s\nmodel: %lld blocks, %zu exposed faces\n",
                renderer ? reinterpret_cast<const char*>(renderer) : "none",
                static_cast<long long>(s.model->BlockCount), s.Arrays().PrimitiveCount());
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_DrawBlockArrays", "BM_BareDrawArrays", 3);
    reporter.PrintRatio("BM_DrawBlockImmediate", "BM_DrawBlockArrays", 3);
    reporter.PrintRatio("BM_SubmitBlockArrays", "BM_SubmitBareDrawArrays", 3);
    reporter.PrintRatio("BM_SubmitBlockImmediate", "BM_SubmitBlockArrays", 3);
    benchmark::Shutdown();
    return 0;
}
