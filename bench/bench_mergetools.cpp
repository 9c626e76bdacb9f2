// The merge tool and the numerical conversions on large tables, each beside its floor:
// - merge of a 1,000,000-record source into a 1,000,000-record target on two keys
//   (hole and depth, the source in another order), against a plain hash join of the
//   same key texts written here: both read the source file and the target, join, and
//   write the matched field into the target's records;
// - a numerical conversion (field * field) over 2,000,000 records, against reading
//   and writing the table once: through the table object (each record read and
//   written, the result field set as the conversion sets it), and, as the bare
//   bytes' bound, in large blocks with no field touched.
// Ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "RatioReporter.h"
#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "tables/MergeTool.h"
#include "tables/NumConv.h"

using namespace zt;

namespace {

constexpr int kMergeRecords = 1'000'000;
constexpr int kConvRecords = 2'000'000;
constexpr size_t kBlock = 1 << 20;

struct Fixture {
    std::string dir, source;
    std::unique_ptr<TCXFile> target, table;
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ztbenchXXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        ::setenv("TMPDIR", dir.c_str(), 1);  // working copies on the same disk

        // Target: 10,000 holes of 100 samples; the X field to be filled.
        target = std::make_unique<TCXFile>();
        target->SetFields({TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("DEPTH", 'N', 8, 2),
                           TCXFieldDesc::Make("AU", 'N', 8, 3), TCXFieldDesc::Make("X", 'N', 12, 2)});
        target->CreateWorkingFile(dir + "/target.tmp");
        for (int i = 0; i < kMergeRecords; ++i) {
            target->ClearRecord();
            target->SetFieldText(FormatC("DH%05d", i / 100), 0);
            target->SetFieldNumber((i % 100) * 1.5, 1);
            target->SetFieldNumber((i % 97) * 0.013, 2);
            target->WriteRecord(i);
        }
        // Source: the same keys shuffled, each with its X.
        std::vector<int> order(kMergeRecords);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        TCXFile s;
        s.SetFields({TCXFieldDesc::Make("HOLEID", 'C', 10), TCXFieldDesc::Make("DEPTH", 'N', 8, 2),
                     TCXFieldDesc::Make("X", 'N', 12, 2)});
        s.CreateWorkingFile(dir + "/source.tmp");
        for (int k = 0; k < kMergeRecords; ++k) {
            const int i = order[size_t(k)];
            s.ClearRecord();
            s.SetFieldText(FormatC("DH%05d", i / 100), 0);
            s.SetFieldNumber((i % 100) * 1.5, 1);
            s.SetFieldNumber(500000.0 + i * 0.25, 2);
            s.WriteRecord(k);
        }
        source = dir + "/source.zda";
        s.SaveAs(source);

        // The conversion table: an assay table of 2,000,000 records.
        table = std::make_unique<TCXFile>();
        table->SetFields({TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("FROM", 'N', 10, 2),
                          TCXFieldDesc::Make("TO", 'N', 10, 2), TCXFieldDesc::Make("AU", 'N', 10, 3),
                          TCXFieldDesc::Make("CU", 'N', 10, 3), TCXFieldDesc::Make("RESULT", 'N', 12, 4),
                          TCXFieldDesc::Make("DESC", 'C', 30)});
        table->CreateWorkingFile(dir + "/table.tmp");
        for (int i = 0; i < kConvRecords; ++i) {
            table->ClearRecord();
            table->SetFieldText(FormatC("DH%05d", i / 200), 0);
            table->SetFieldNumber((i % 200) * 1.0, 1);
            table->SetFieldNumber((i % 200) * 1.0 + 1.0, 2);
            table->SetFieldNumber((i % 977) * 0.011, 3);
            table->SetFieldNumber((i % 31) * 0.07, 4);
            table->SetFieldText("sandstone, weakly altered", 6);
            table->WriteRecord(i);
        }
        table->Handle.Flush();
    }
    ~Fixture() {
        target.reset();
        table.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

std::string_view Trim(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    return t;
}

// Calls fn(index, record) for every record of a file of records after dataStart.
template <class Fn>
void ReadRecords(FileHandle& f, int64_t dataStart, size_t span, int64_t count, std::vector<char>& block, Fn fn) {
    const int64_t per = int64_t(kBlock / span);
    block.resize(size_t(per) * span);
    for (int64_t first = 0; first < count; first += per) {
        const int64_t n = std::min(per, count - first);
        f.Seek(dataStart + first * int64_t(span));
        f.ReadAll(block.data(), size_t(n) * span);
        for (int64_t k = 0; k < n; ++k) fn(first + k, block.data() + size_t(k) * span);
    }
}

void BM_MergeTool_TwoKeys(benchmark::State& state) {
    Fixture& d = Data();
    TMergeParams p;
    p.SourceFileName = d.source;
    p.SourceKeys[0] = "HOLEID";
    p.TargetKeys[0] = "HOLE";
    p.SourceKeys[1] = p.TargetKeys[1] = "DEPTH";
    p.SourceFields[0] = p.TargetFields[0] = "X";
    RecordingMessageSink sink;
    ScopedMessageSink scoped(&sink);
    for (auto _ : state) {
        if (MergeTables(d.target.get(), p) != TMergeOutcome::Merged) state.SkipWithError("merge failed");
    }
    d.target->ReadRecord(kMergeRecords - 1);
    if (d.target->GetFieldText(3).empty()) state.SkipWithError("nothing merged");
}

// The hash join: target keys into a map, the source probes it, and the matched
// records are patched block by block.
void BM_PlainHashJoin_TwoKeys(benchmark::State& state) {
    Fixture& d = Data();
    TCXFile& t = *d.target;
    const TCXFile probe(d.source);  // for the source's layout only
    const size_t tspan = t.RecordLength + 2, sspan = probe.RecordLength + 2;
    const int64_t sStart = probe.DataStart;
    const auto& tf = t.Fields;
    const auto& sf = probe.Fields;
    std::vector<char> block;
    for (auto _ : state) {
        const int64_t T = t.RecordCount();
        std::unordered_map<std::string, int32_t> index;
        index.reserve(size_t(T));
        std::string key;
        ReadRecords(t.Handle, t.DataStart, tspan, T, block, [&](int64_t j, const char* r) {
            key.assign(Trim({r + tf[0].Offset, size_t(tf[0].Width)}));
            key.push_back('\x1f');
            key.append(Trim({r + tf[1].Offset, size_t(tf[1].Width)}));
            index.try_emplace(key, int32_t(j));
        });
        FileHandle src;
        src.Open(d.source, false);
        const int64_t S = (src.Size() - sStart) / int64_t(sspan);
        std::vector<int32_t> from(size_t(T), -1);
        std::string values;
        ReadRecords(src, sStart, sspan, S, block, [&](int64_t, const char* r) {
            key.assign(Trim({r + sf[0].Offset, size_t(sf[0].Width)}));
            key.push_back('\x1f');
            key.append(Trim({r + sf[1].Offset, size_t(sf[1].Width)}));
            const auto it = index.find(key);
            if (it == index.end()) return;
            const std::string_view x = Trim({r + sf[2].Offset, size_t(sf[2].Width)});
            from[size_t(it->second)] = int32_t(values.size());
            values.append(x);
            values.push_back('\0');
        });
        src.Close();
        const int64_t per = int64_t(kBlock / tspan);
        for (int64_t first = 0; first < T; first += per) {
            const int64_t n = std::min(per, T - first);
            t.Handle.Seek(t.DataStart + first * int64_t(tspan));
            t.Handle.ReadAll(block.data(), size_t(n) * tspan);
            for (int64_t k = 0; k < n; ++k)
                if (const int32_t v = from[size_t(first + k)]; v >= 0) {
                    const char* text = values.data() + v;
                    cxformat::FormatTextField(block.data() + size_t(k) * tspan + tf[3].Offset, tf[3].Width, text,
                                              std::strlen(text));
                }
            t.Handle.Seek(t.DataStart + first * int64_t(tspan));
            t.Handle.WriteAll(block.data(), size_t(n) * tspan);
        }
        t.Handle.Flush();
        benchmark::DoNotOptimize(index.size());
    }
}

void BM_NumConv_FieldTimesField(benchmark::State& state) {
    Fixture& d = Data();
    TNumConvParams p;
    p.InputField = "AU";
    p.Operator = "*";
    p.Operand = "CU";
    p.ResultField = "RESULT";
    RecordingMessageSink sink;
    ScopedMessageSink scoped(&sink);
    for (auto _ : state)
        if (!NumericalConversion(d.table.get(), p)) state.SkipWithError("conversion failed");
}

// Reads every block of the table and writes it back.
void BM_ReadWriteTableOnce(benchmark::State& state) {
    Fixture& d = Data();
    TCXFile& t = *d.table;
    const size_t span = t.RecordLength + 2;
    const int64_t per = int64_t(kBlock / span);
    std::vector<char> block(size_t(per) * span);
    for (auto _ : state) {
        const int64_t n = t.RecordCount();
        for (int64_t first = 0; first < n; first += per) {
            const int64_t k = std::min(per, n - first);
            t.Handle.Seek(t.DataStart + first * int64_t(span));
            t.Handle.ReadAll(block.data(), size_t(k) * span);
            benchmark::DoNotOptimize(block.data());
            t.Handle.Seek(t.DataStart + first * int64_t(span));
            t.Handle.WriteAll(block.data(), size_t(k) * span);
        }
        t.Handle.Flush();
    }
}

// The same reading and writing through the table object: every record read, the
// texts of the fields the conversion reads taken, the result field set as the
// conversion sets it (a number with the field's width and decimals) and the record
// written back.
void BM_ReadWriteTableThroughTCXFile(benchmark::State& state) {
    Fixture& d = Data();
    TCXFile& t = *d.table;
    for (auto _ : state) {
        const int n = t.RecordCount();
        size_t sum = 0;
        for (int i = 0; i < n; ++i) {
            t.ReadRecord(i);
            sum += t.GetFieldText(3).size() + t.GetFieldText(4).size() + t.GetFieldText(5).size();
            t.SetFieldNumber(i * 0.0037, 5);
            t.WriteRecord(i);
        }
        t.Handle.Flush();
        benchmark::DoNotOptimize(sum);
    }
}

void Repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_MergeTool_TwoKeys)->Apply(Repeated);
BENCHMARK(BM_PlainHashJoin_TwoKeys)->Apply(Repeated);
BENCHMARK(BM_NumConv_FieldTimesField)->Apply(Repeated);
BENCHMARK(BM_ReadWriteTableOnce)->Apply(Repeated);
BENCHMARK(BM_ReadWriteTableThroughTCXFile)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Data();  // the tables are made before any timing
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (merge %d x %d records, conversion %d records):\n", kMergeRecords, kMergeRecords,
                kConvRecords);
    reporter.PrintRatio("BM_MergeTool_TwoKeys", "BM_PlainHashJoin_TwoKeys");
    reporter.PrintRatio("BM_NumConv_FieldTimesField", "BM_ReadWriteTableThroughTCXFile");
    reporter.PrintRatio("BM_NumConv_FieldTimesField", "BM_ReadWriteTableOnce");
    benchmark::Shutdown();
    return 0;
}
