// Surface maps and outline triangulation on OSMesa:
// - a 4096 x 4096 bitmap draped on a 1,000,000-triangle surface: the map's
//   frame against one bare textured, blended glDrawArrays of the same
//   triangles and texture coordinates (reference: the fewest GL calls that
//   draw the same picture);
// - the bitmap's load into map pixels against QImage's own load of the file,
//   and the texture upload;
// - 1,000 outlines of 1,000 vertices tied in a stack, triangulated, against
//   one pass over their vertices.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/FileHandle.h"
#include "support/osmesa/FrameSetup.h"
#include "support/osmesa/OsMesaContext.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/PolygonTriangulation.h"
#include "surfaces/ui/BitmapFile.h"

namespace {

using namespace zt;
using test::TimeFrames;

constexpr int kCellsX = 1000, kCellsY = 500;  // 1,000,000 triangles
constexpr int kSize = 512;
constexpr int kTexture = 4096;
constexpr int kOutlines = 1000, kOutlineVertices = 1000;

// The name is fixed, so the scene that writes the file, the load benchmarks that read it and the
// deletion in main all arrive at the same path. An empty TMPDIR counts as unset and falls back to
// /tmp.
std::string BitmapPath() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/zt_bench_surfacemap.bmp";
}

// Member order matters: gl comes first, so the GL context exists before the map is built and
// before the constructor body makes its GL calls, and it is destroyed last, after the map.
struct Scene {
    Scene() : gl(kSize, kSize) {
        // The bitmap file, written once.
        QImage image(kTexture, kTexture, QImage::Format_RGB888);
        for (int y = 0; y < kTexture; ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < kTexture; ++x) {
                // The shift by 4 spreads 0..4095 over the byte range, so x = 4095 gives 255 and
                // red and green form smooth ramps. Blue changes from pixel to pixel.
                line[x * 3] = static_cast<uchar>(x >> 4);
                line[x * 3 + 1] = static_cast<uchar>(y >> 4);
                line[x * 3 + 2] = static_cast<uchar>((x ^ y) & 0xFF);
            }
        }
        image.save(QString::fromStdString(BitmapPath()), "BMP");

        int w = 0, h = 0;
        LoadBitmapPixels(BitmapPath(), map.Pixels, w, h);
        map.Header->TextureWidth = w;
        map.Header->TextureHeight = h;
        map.Header->Corners[0] = {0, 0, 0};
        map.Header->Corners[1] = {double(kCellsX), 0, 0};
        map.Header->Corners[2] = {double(kCellsX), double(kCellsY), 0};
        map.Header->Corners[3] = {0, double(kCellsY), 0};
        map.Header->TexT = {1.0 / kCellsX, 1.0 / kCellsY, 1.0};
        map.Header->MatrixMode = 1;
        map.BuildTransform();
        map.Drape = std::make_unique<TCXTriangulation>();
        for (int j = 0; j <= kCellsY; ++j)
            for (int i = 0; i <= kCellsX; ++i)
                map.Drape->AddPointXYZ({double(i), double(j), 10.0 * std::sin(i / 50.0) * std::cos(j / 40.0)});
        // Point index for column i, row j. It must match the loops above, which add x fastest. A
        // row holds kCellsX + 1 = 1001 points, so at(0, 1) is 1001 and at(1000, 500) is 501500,
        // the last point.
        auto at = [](int i, int j) { return j * (kCellsX + 1) + i; };
        for (int j = 0; j < kCellsY; ++j)
            for (int i = 0; i < kCellsX; ++i) {
                // Each cell is split along its diagonal from (i, j) to (i + 1, j + 1), with both
                // halves wound counter-clockwise seen from +z. The first cell gives 0, 1, 1002 and
                // 0, 1002, 1001.
                map.Drape->AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
                map.Drape->AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
            }
        map.Drape->CalculateNormals();
        map.SetTransparency(0.75f);

        const double centre[3] = {kCellsX / 2.0, kCellsY / 2.0, 0.0};
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // 1040 units across 512 pixels is about 2 units a pixel, while a cell is 1 unit wide, so
        // the triangles are very small on screen.
        glOrtho(-520, 520, -520, 520, -2000, 2000);
        test::ObliqueLitView(centre, GL_FLAT);
        glDisable(GL_LIGHTING);

        // The arrays are copied, so the bare draw reads its own data whatever the map later does
        // with its geometry.
        const TSurfaceMapGeometry& g = map.Geometry();
        bareVertices = g.Vertices;
        bareNormals = g.Normals;
        bareTexCoords = g.TexCoords;
    }
    test::OsMesaContext gl;
    TCXSurfaceMap map;
    std::vector<float> bareVertices, bareNormals, bareTexCoords;
};

// Built on the first call and then shared, so the cost of the bitmap and the million triangles
// falls outside the timed loops, which fetch the scene beforehand.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Binds the map's own texture, so the map must have been drawn or uploaded once before this runs.
void BareTextured(Scene& s) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, s.map.Texture);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, s.bareVertices.data());
    glNormalPointer(GL_FLOAT, 0, s.bareNormals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, s.bareTexCoords.data());
    // The count is in vertices, three floats each, so nine floats of bareVertices make one
    // triangle.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.bareVertices.size() / 3));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Culling, texturing and blending are put back so that the next map frame, which alternates
    // with this one in the turns benchmark, does not inherit them.
    glEnable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void BM_DrawSurfaceMap(benchmark::State& state) {
    Scene& s = TheScene();
    test::DrawFrame([&] { s.map.Draw(); });  // texture made, first frame discarded
    TimeFrames(state, [&] { s.map.Draw(); });
    state.counters["triangles"] = double(s.map.Drape->GetNumTriangles());
}
BENCHMARK(BM_DrawSurfaceMap)->Unit(benchmark::kMillisecond);

void BM_BareTexturedDrawArrays(benchmark::State& state) {
    Scene& s = TheScene();
    // This untimed map frame makes the texture that BareTextured binds, which matters when this
    // benchmark is run alone.
    test::DrawFrame([&] { s.map.Draw(); });
    TimeFrames(state, [&] { BareTextured(s); });
}
BENCHMARK(BM_BareTexturedDrawArrays)->Unit(benchmark::kMillisecond);

// Both frames in turns, so that the machine's load falls on both alike.
void BM_MapAgainstBareInTurns(benchmark::State& state) {
    Scene& s = TheScene();
    test::DrawFrame([&] { s.map.Draw(); });
    using Clock = std::chrono::steady_clock;
    double mapTime = 0, bareTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        test::DrawFrame([&] { s.map.Draw(); });
        // t1 ends the map's share and starts the bare draw's, so nothing between the two goes
        // uncounted.
        const auto t1 = Clock::now();
        test::DrawFrame([&] { BareTextured(s); });
        const auto t2 = Clock::now();
        mapTime += std::chrono::duration<double>(t1 - t0).count();
        bareTime += std::chrono::duration<double>(t2 - t1).count();
    }
    // A ratio of summed times, not a mean of ratios: 30 ms against 20 ms gives 1.5. It stays 0 if
    // no bare time was gathered.
    state.counters["map_over_bare"] = bareTime > 0 ? mapTime / bareTime : 0;
}
BENCHMARK(BM_MapAgainstBareInTurns)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LoadBitmapPixels(benchmark::State& state) {
    // Called only for its side effect of writing the bitmap file before the timing starts.
    TheScene();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    for (auto _ : state) benchmark::DoNotOptimize(LoadBitmapPixels(BitmapPath(), px, w, h));
}
BENCHMARK(BM_LoadBitmapPixels)->Unit(benchmark::kMillisecond);

void BM_QImageLoad(benchmark::State& state) {
    TheScene();
    for (auto _ : state) {
        // A new image each pass, so its allocation and release are part of the time, whereas
        // BM_LoadBitmapPixels hands the same vector in again.
        QImage image;
        benchmark::DoNotOptimize(image.load(QString::fromStdString(BitmapPath())));
    }
}
BENCHMARK(BM_QImageLoad)->Unit(benchmark::kMillisecond);

void BM_UploadTexture(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.map.UploadTexture();
        // Waits until GL has completed the upload; otherwise the time might cover only the queuing
        // of the work.
        glFinish();
    }
}
BENCHMARK(BM_UploadTexture)->Unit(benchmark::kMillisecond);

// --- Outlines ---

TOutlineStack MakeStack() {
    TOutlineStack stack;
    for (int k = 0; k < kOutlines; ++k) {
        TPolygon p(kOutlineVertices);
        // The radius swings between 40 and 60 from level to level, so neighbouring outlines differ
        // slightly in size.
        const double r = 50 + 10 * std::sin(k * 0.05);
        for (int i = 0; i < kOutlineVertices; ++i) {
            // The last vertex stops one step short of the full circle (i = 999 of 1000), so the
            // first vertex is not repeated.
            const double a = 2 * M_PI * i / kOutlineVertices;
            p.Push(r * std::cos(a) + 0.1 * k, r * std::sin(a), 2.0 * k);
        }
        stack.Polygons.push_back(std::move(p));
    }
    // Ties vertex 0 of each outline to vertex 0 of the next, the point at angle 0 on both. The
    // bound k + 1 keeps the upper index in range: 1000 outlines get 999 ties.
    for (int k = 0; k + 1 < kOutlines; ++k)
        stack.TieLines.push_back({stack.Polygons[k].Vertices[0], stack.Polygons[k + 1].Vertices[0]});
    return stack;
}

const TOutlineStack& Outlines() {
    static const TOutlineStack stack = MakeStack();
    return stack;
}

void BM_TriangulateOutlines(benchmark::State& state) {
    const TOutlineStack& source = Outlines();
    size_t triangles = 0;
    for (auto _ : state) {
        // The copy is made with the clock stopped, and each pass works on its own stack, so the
        // shared source stays the same for every pass and for BM_OneVertexPass. Freeing the
        // surface below is left out of the time as well.
        state.PauseTiming();
        TOutlineStack stack = source;
        state.ResumeTiming();
        auto surface = TriangulateOutlines(stack, 0xFFFF00);
        triangles = static_cast<size_t>(surface->GetNumTriangles());
        state.PauseTiming();
        surface.reset();
        state.ResumeTiming();
    }
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_TriangulateOutlines)->Unit(benchmark::kMillisecond);

void BM_OneVertexPass(benchmark::State& state) {
    const TOutlineStack& stack = Outlines();
    for (auto _ : state) {
        double sum = 0;
        for (const TPolygon& p : stack.Polygons)
            for (int i = 0; i < p.Count; ++i) sum += p.Vertices[i].x + p.Vertices[i].y + p.Vertices[i].z;
        // Keeps the sum in use, so the compiler cannot drop the loop that reads the vertices.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_OneVertexPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Names must match the registered functions. The first is divided by the second.
    reporter.PrintRatio("BM_DrawSurfaceMap", "BM_BareTexturedDrawArrays");
    reporter.PrintRatio("BM_LoadBitmapPixels", "BM_QImageLoad");
    reporter.PrintRatio("BM_UploadTexture", "BM_QImageLoad");
    reporter.PrintRatio("BM_TriangulateOutlines", "BM_OneVertexPass");
    // Must come after the run, since the load benchmarks read the file again in every iteration.
    DeleteFileAt(BitmapPath());
    benchmark::Shutdown();
    return 0;
}
