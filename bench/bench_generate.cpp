// A block model of 200 x 250 x 100 blocks generated from a table of 5,000,000
// X Y Z value samples (one on every block centre, in a shuffled block order),
// against the least any generation must do: reading every sample once through
// the column data file class (open, read each record, take and convert its
// four fields).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "blockmodel/ExampleModel.h"
#include "blockmodel/ModelGenerator.h"
#include "datafile/CXFile.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"
#include "platform/TempFile.h"

namespace {

using namespace zt;

constexpr int kNX = 200, kNY = 250, kNZ = 100;

struct Table {
    Table() {
        const std::string dir = TempFolder() + "/zt_bench_generate";
        std::filesystem::create_directories(dir);
        path = dir + "/samples.zda";
        output = dir + "/model.zbm";
        TCXFile t;
        t.SetFields({TCXFieldDesc::Make("EAST", 'N', 12, 2), TCXFieldDesc::Make("NORTH", 'N', 12, 2),
                     TCXFieldDesc::Make("RL", 'N', 10, 2), TCXFieldDesc::Make("GRADE", 'N', 10, 4)});
        if (!t.CreateNamedFile(path)) std::abort();
        // Blocks in a fixed scramble of their order (a multiplier prime to the count).
        const long long n = 1LL * kNX * kNY * kNZ;
        for (long long r = 0; r < n; ++r) {
            const long long b = (r * 2654435761LL) % n;
            const int ix = int(b % kNX), iy = int(b / kNX % kNY), iz = int(b / (kNX * kNY));
            t.ClearRecord();
            t.SetFieldNumber(1005.0 + 10 * ix, 0);
            t.SetFieldNumber(2005.0 + 10 * iy, 1);
            t.SetFieldNumber(102.5 + 5 * iz, 2);
            const float v = ExampleBlockValue(ix, iy, iz, kNX, kNY, kNZ);
            t.SetFieldNumber(v < -1e30f ? 0.0 : v, 3);
            if (!t.WriteRecord(int(r))) std::abort();
        }
        if (!t.Handle.Close()) std::abort();
    }
    ~Table() {
        DeleteFileAt(path);
        DeleteFileAt(output);
    }
    std::string path, output;
};

Table& TheTable() {
    static Table table;
    return table;
}

void BM_ReadSamples(benchmark::State& state) {
    Table& t = TheTable();
    double sum = 0;
    for (auto _ : state) {
        TCXFile file(t.path);
        const int n = file.RecordCount();
        for (int r = 0; r < n; ++r) {
            if (!file.ReadRecord(r)) continue;
            for (int f = 0; f < 4; ++f) {
                double v;
                if (ParseDouble(file.GetFieldText(f), v)) sum += v;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReadSamples)->Unit(benchmark::kMillisecond);

void BM_GenerateModel(benchmark::State& state) {
    Table& t = TheTable();
    TGenerateModelParams p;
    p.InputFileName = t.path;
    p.OutputFileName = t.output;
    p.XField = "EAST";
    p.YField = "NORTH";
    p.ZField = "RL";
    p.ValueField = "GRADE";
    RecordingProgress progress;
    for (auto _ : state)
        if (!GenerateBlockModelFile(p, &progress)) state.SkipWithError("generation failed");
}
BENCHMARK(BM_GenerateModel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    zt::RecordingMessageSink quiet;
    zt::SetMessageSink(&quiet);
    benchmark::Initialize(&argc, argv);
    TheTable();
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_GenerateModel", "BM_ReadSamples", 3);
    for (const auto& m : quiet.messages) std::printf("message: %s\n", m.text.c_str());
    benchmark::Shutdown();
    return 0;
}
