// Down-hole interval tools on a 2,000,000-interval table of 10,000 holes: 2 m
// composites, a cutoff file and an aggregation, each beside its floor measured in the
// same run: reading the table once through the table object and writing a table of the
// tool's output layout and record count once through it (working copy, then save).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "datafile/CXFile.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/TempFile.h"
#include "tables/Composite.h"
#include "tables/CutoffFile.h"
#include "tables/DownHoleAggreg.h"

using namespace zt;

namespace {

constexpr int kHoles = 10'000;
constexpr int kPerHole = 200;
constexpr int kRecords = kHoles * kPerHole;

struct Fixture {
    std::string dir, table;
    int64_t bytes = 0;
    std::unique_ptr<TCXFile> input;
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ztbenchXXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        ::setenv("TMPDIR", dir.c_str(), 1);  // working copies on the same disk
        table = dir + "/assays.zda";
        TCXFile t;
        t.SetFields({TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("FROM", 'N', 9, 2),
                     TCXFieldDesc::Make("TO", 'N', 9, 2), TCXFieldDesc::Make("AU", 'N', 8, 3),
                     TCXFieldDesc::Make("CU", 'N', 8, 3), TCXFieldDesc::Make("LITH", 'C', 4)});
        t.CreateWorkingFile(dir + "/build.tmp");
        static const char* kLith[] = {"OX", "FR", "TR", "QZ"};
        unsigned seed = 12345;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
        for (int h = 0, i = 0; h < kHoles; ++h) {
            double depth = 0.0;
            const std::string hole = FormatC("DH%05d", h);
            for (int j = 0; j < kPerHole; ++j, ++i) {
                const double length = 0.5 + (next() % 100) / 100.0;  // 0.5 to 1.49 m
                const double gap = next() % 10 == 0 ? 0.3 : 0.0;
                t.ClearRecord();
                t.SetFieldText(hole, 0);
                t.SetFieldNumber(depth + gap, 1);
                t.SetFieldNumber(depth + gap + length, 2);
                t.SetFieldNumber((next() % 400) / 100.0, 3);  // 0 to 4 g/t around a cutoff of 1
                t.SetFieldNumber((next() % 300) / 1000.0, 4);
                t.SetFieldText(kLith[(j / 5 + next() % 2) % 4], 5);
                t.WriteRecord(i);
                depth += gap + length;
            }
        }
        t.SaveAs(table);
        bytes = std::filesystem::file_size(table);
        input = std::make_unique<TCXFile>(table);
    }
    ~Fixture() {
        input.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

// The floor: every record read once with the texts of the fields the tool reads, and
// `count` records of the tool's output layout written once, each field set as the
// tool sets it (numbers with their width and decimals, texts as they are).
void ReadOnceWriteOnce(TCXFile& in, const std::vector<int>& read, const std::vector<TCXFieldDesc>& fields,
                       int count, const std::string& out) {
    size_t sum = 0;
    const int n = in.RecordCount();
    in.Rewind();
    for (int i = 0; i < n; ++i) {
        in.ReadNextRecord();
        for (int k : read) sum += in.GetFieldText(k).size();
    }
    benchmark::DoNotOptimize(sum);
    TCXFile t;
    t.SetFields(fields);
    t.CreateWorkingFile(MakeTempFileName());
    const std::string hole = "DH01234";
    for (int i = 0; i < count; ++i) {
        t.ClearRecord();
        for (int k = 0; k < static_cast<int>(fields.size()); ++k) {
            if (fields[size_t(k)].Type == 'N')
                t.SetFieldNumber(i * 0.37 + k, k);
            else
                t.SetFieldText(hole, k);
        }
        t.WriteRecord(i);
    }
    t.SaveAs(out);
}

// Output layout and record count of a tool's result, from the file it wrote.
struct Shape {
    std::vector<TCXFieldDesc> fields;
    int count = 0;
};
Shape ShapeOf(const std::string& path) {
    TCXFile t(path);
    return {t.Fields, t.RecordCount()};
}

std::string Out(const char* name) { return Data().dir + "/" + name; }

void BM_Composite(benchmark::State& state) {
    TCompositeParams p;
    p.HoleField = "HOLE", p.FromField = "FROM", p.ToField = "TO", p.IntervalText = "2";
    p.OutputFileName = Out("comp.zda");
    for (auto _ : state)
        if (!CompositeDownHoleFile(Data().input.get(), p)) state.SkipWithError("composite failed");
    state.counters["records"] = ShapeOf(p.OutputFileName).count;
}

// A composite length typed wrong: the plan is counted from the depths and refused
// before a composite is written. On the whole table (one pass over its records), and
// on one sample 1000 km deep at half a millimetre (2,000,000,000 composites).
void BM_CompositeRefusedPlan(benchmark::State& state) {
    std::unique_ptr<TCXFile> deep;
    TCXFile* input = Data().input.get();
    if (state.range(0) == 1) {
        deep = std::make_unique<TCXFile>();
        deep->SetFields({TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("FROM", 'N', 9, 2),
                         TCXFieldDesc::Make("TO", 'N', 10, 2)});
        deep->CreateWorkingFile(MakeTempFileName());
        deep->ClearRecord();
        deep->SetFieldText("DH1", 0);
        deep->SetFieldNumber(0, 1);
        deep->SetFieldNumber(1e6, 2);
        deep->WriteRecord(0);
        input = deep.get();
    }
    TCompositeParams p;
    p.HoleField = "HOLE", p.FromField = "FROM", p.ToField = "TO";
    p.IntervalText = state.range(0) == 1 ? "0.0005" : "0.00001";
    p.OutputFileName = Out("runaway.zda");
    for (auto _ : state)
        if (CompositeDownHoleFile(input, p)) state.SkipWithError("the plan was not refused");
    state.counters["records"] = input->RecordCount();
}

void BM_Cutoff(benchmark::State& state) {
    TCutoffParams p;
    p.HoleField = "HOLE", p.FromField = "FROM", p.ToField = "TO", p.AssayField = "AU";
    p.OutputFileName = Out("cut.zda");
    for (auto _ : state)
        if (!GenerateCutoffFile(Data().input.get(), p)) state.SkipWithError("cutoff failed");
    state.counters["records"] = ShapeOf(p.OutputFileName).count;
}

void BM_Aggregate(benchmark::State& state) {
    TAggregParams p;
    p.HoleField = "HOLE", p.FromField = "FROM", p.ToField = "TO", p.AggregField = "LITH";
    p.OutputFileName = Out("agg.zda");
    for (auto _ : state)
        if (!AggregateDownHoleFile(Data().input.get(), p)) state.SkipWithError("aggregate failed");
    state.counters["records"] = ShapeOf(p.OutputFileName).count;
}

// Fields of the input: HOLE 0, FROM 1, TO 2, AU 3, CU 4, LITH 5.
void Floor(benchmark::State& state, const char* toolOutput, const std::vector<int>& read) {
    const Shape s = ShapeOf(Out(toolOutput));
    if (s.count <= 0) return state.SkipWithError("the tool's benchmark must run first");
    for (auto _ : state) ReadOnceWriteOnce(*Data().input, read, s.fields, s.count, Out("floor.zda"));
    state.counters["records"] = s.count;
}
void BM_Composite_Floor(benchmark::State& state) { Floor(state, "comp.zda", {0, 1, 2, 3, 4, 5}); }
void BM_Cutoff_Floor(benchmark::State& state) { Floor(state, "cut.zda", {0, 1, 2, 3}); }
void BM_Aggregate_Floor(benchmark::State& state) { Floor(state, "agg.zda", {0, 1, 2, 5}); }

void Once(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); }
BENCHMARK(BM_Composite)->Apply(Once);
BENCHMARK(BM_Composite_Floor)->Apply(Once);
BENCHMARK(BM_CompositeRefusedPlan)->Apply(Once)->Arg(kRecords)->Arg(1);
BENCHMARK(BM_Cutoff)->Apply(Once);
BENCHMARK(BM_Cutoff_Floor)->Apply(Once);
BENCHMARK(BM_Aggregate)->Apply(Once);
BENCHMARK(BM_Aggregate_Floor)->Apply(Once);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingMessageSink sink;  // a failure shows in the run, not in a box
    ScopedMessageSink guard(&sink);
    Data();  // the table is made before any timing
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (%d records of %d holes, %.1f MB):\n", kRecords, kHoles, double(Data().bytes) / 1e6);
    reporter.PrintRatio("BM_Composite", "BM_Composite_Floor");
    reporter.PrintRatio("BM_Cutoff", "BM_Cutoff_Floor");
    reporter.PrintRatio("BM_Aggregate", "BM_Aggregate_Floor");
    for (const std::string& m : sink.Texts()) std::printf("message: %s\n", m.c_str());
    benchmark::Shutdown();
    return 0;
}
