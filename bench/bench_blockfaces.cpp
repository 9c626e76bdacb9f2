// Building the face arrays of the example ore body (under its ground surface)
// at 1, 10 and 50 million blocks, against one plain pass over the same class
// bytes (the count of the non-null blocks), with the old build by two walks of
// the block iterators beside it. Sizes the machine cannot hold are skipped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ExampleModel.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"

namespace {

using namespace zt;

struct Size {
    int nx, ny, nz;
    // Widening nx first makes the whole product 64-bit; 500 x 500 x 200 gives 50,000,000.
    int64_t Blocks() const { return int64_t{nx} * ny * nz; }
};
// The benchmarks' argument is an index into this table, and Register loops over exactly three
// entries, so a size added here must be counted there too.
const Size kSizes[] = {{125, 125, 64}, {250, 250, 160}, {500, 500, 200}};

// Bytes the system can still give (MemAvailable), 0 when unknown.
int64_t AvailableBytes() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    int64_t kb = 0;
    std::string unit;
    // Reads triples of key, number and unit, so it relies on every line up to MemAvailable having
    // a unit; a line without one would shift the triples after it.
    while (in >> key >> kb >> unit)
        if (key == "MemAvailable:") return kb * 1024;
    return 0;
}

// What a size needs at most: its class bytes, the planes of the pass and the
// arrays' budget, held twice by the reference build.
int64_t NeededBytes(const Size& s) { return s.Blocks() * 2 + int64_t(2) * 19 * int64_t(kMaxCachedVertices); }

std::unique_ptr<TCXBlockMem> g_model;
// Index in kSizes of the size g_model was made for; -1 matches no size, so the first ModelOf call
// builds.
int g_size = -1;

// Keeps one model at a time: the pointer returned stays valid only until a call with another size.
TCXBlockMem* ModelOf(int size) {
    if (g_size == size) return g_model.get();
    // Freed before the next model is made, so that two sizes are never in memory together.
    g_model.reset();
    g_size = size;
    const Size& s = kSizes[size];
    const std::vector<float> wx(size_t(s.nx), 10.0f), wy(size_t(s.ny), 10.0f), wz(size_t(s.nz), 5.0f);
    g_model = std::make_unique<TCXBlockMem>(1000.0, 2000.0, 100.0, s.nx, wx.data(), s.ny, wy.data(), s.nz,
                                            wz.data());
    const std::string path = MakeTempFileName();
    {
        // The block around out ends its life before the same path is opened for reading.
        FileHandle out;
        out.Create(path);
        std::vector<float> layer(size_t(s.nx) * size_t(s.ny));
        for (int iz = 0; iz < s.nz; ++iz) {
            // x runs fastest, then y, with one write per z layer: at 125 x 125, block ix = 3, iy =
            // 2 goes to 2 * 125 + 3 = 253.
            for (int iy = 0; iy < s.ny; ++iy)
                for (int ix = 0; ix < s.nx; ++ix)
                    layer[size_t(iy) * size_t(s.nx) + size_t(ix)] = ExampleBlockValue(ix, iy, iz, s.nx, s.ny, s.nz);
            out.Write(layer.data(), layer.size() * sizeof(float));
        }
    }
    FileHandle in;
    in.Open(path, false);
    g_model->LoadValues(in);
    in.Close();
    DeleteFileAt(path);
    return g_model.get();
}

// Must come before ModelOf, which allocates. A size already held passes unchecked, as its model is
// in memory, and so does an unknown amount (0). A held model of another size still counts as used
// here, though ModelOf would free it.
bool Skipped(benchmark::State& state, int size) {
    const int64_t avail = AvailableBytes();
    if (g_size != size && avail > 0 && avail < NeededBytes(kSizes[size])) {
        state.SkipWithError("not enough memory on this machine for this size");
        return true;
    }
    return false;
}

// ru_maxrss is in KiB on Linux and is the high-water mark of the whole process, so it never falls
// and includes whatever ran earlier.
double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void BM_BuildFaceArrays(benchmark::State& state) {
    const int size = int(state.range(0));
    if (Skipped(state, size)) return;
    TCXBlockMem* m = ModelOf(size);
    for (auto _ : state) {
        // Drops the kept arrays, so that each iteration times a full build and not a cache lookup.
        m->InvalidateDrawing();
        benchmark::DoNotOptimize(m->BlockDrawCache().Arrays.Positions.data());
    }
    const TBlockDrawArrays& a = m->BlockDrawCache().Arrays;
    state.counters["blocks"] = double(m->BlockCount);
    state.counters["quads"] = double(a.PrimitiveCount());
    // Capacity, not size: the memory allocated. Positions are 4-byte floats, the other two count
    // one byte an element.
    state.counters["arrays_MB"] = double(a.Positions.capacity() * 4 + a.Normals.capacity() + a.Colours.capacity()) / 1e6;
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_ClassBytesPass(benchmark::State& state) {
    const int size = int(state.range(0));
    if (Skipped(state, size)) return;
    TCXBlockMem* m = ModelOf(size);
    for (auto _ : state) {
        const uint8_t* c = m->ClassIndex.data();
        const size_t n = m->ClassIndex.size();
        size_t drawn = 0;
        // Class 255 marks a null block; the comparison is added as 0 or 1, without a branch.
        for (size_t i = 0; i < n; ++i) drawn += c[i] != 255;
        benchmark::DoNotOptimize(drawn);
    }
}

void BM_BuildFaceArraysByWalk(benchmark::State& state) {
    const int size = int(state.range(0));
    if (Skipped(state, size)) return;
    TCXBlockMem* m = ModelOf(size);
    // A cache apart from the model's own, which may still hold its arrays from BM_BuildFaceArrays.
    TBlockDrawCache c;
    for (auto _ : state) {
        m->BuildBlockDrawArraysByWalk(c);
        benchmark::DoNotOptimize(c.Arrays.Positions.data());
    }
}

// Grouped by size, so each model is made once.
void Register() {
    for (int size = 0; size < 3; ++size) {
        // Gives /1M, /10M and /50M. The tag is part of the function name under which RatioReporter
        // stores times, so main must build it the same way.
        const std::string tag = "/" + std::to_string(kSizes[size].Blocks() / 1000000) + "M";
        benchmark::RegisterBenchmark(("BM_ClassBytesPass" + tag).c_str(), BM_ClassBytesPass)
            ->Arg(size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BuildFaceArrays" + tag).c_str(), BM_BuildFaceArrays)
            ->Arg(size)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BuildFaceArraysByWalk" + tag).c_str(), BM_BuildFaceArraysByWalk)
            ->Arg(size)->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    zt::RecordingMessageSink quiet;
    zt::SetMessageSink(&quiet);
    Register();
    benchmark::Initialize(&argc, argv);
    std::printf("reference: one plain pass over the class bytes (count of the non-null blocks)\n");
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Destroys the model while quiet still exists; left to the global's own destructor, that would
    // happen after main had returned.
    g_model.reset();
    for (const Size& s : kSizes) {
        const std::string tag = "/" + std::to_string(s.Blocks() / 1000000) + "M";
        // A skipped size has no stored time, so its lines are not printed.
        reporter.PrintRatio("BM_BuildFaceArrays" + tag, "BM_ClassBytesPass" + tag);
        reporter.PrintRatio("BM_BuildFaceArraysByWalk" + tag, "BM_ClassBytesPass" + tag);
    }
    benchmark::Shutdown();
    return 0;
}
