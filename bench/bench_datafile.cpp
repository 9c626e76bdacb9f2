// Column data table throughput: open a 1,000,000-record table, read every record
// and one field of each, and write the table again; beside it the same work done by
// a minimal reader (one read() of the file, the field cut out with string_view), and
// the bare read() of the bytes. Ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "RatioReporter.h"
#include "datafile/CXFile.h"
#include "platform/NumberText.h"

using namespace zt;

namespace {

constexpr int kRecords = 1'000'000;
constexpr int kField = 2;  // NORTH

struct Fixture {
    std::string dir, table, out;
    int64_t bytes = 0;
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ztbenchXXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        ::setenv("TMPDIR", dir.c_str(), 1);  // working copies on the same disk
        table = dir + "/table.zda";
        out = dir + "/out.zda";
        TCXFile t;
        t.SetFields({TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("EAST", 'N', 12, 3),
                     TCXFieldDesc::Make("NORTH", 'N', 12, 3), TCXFieldDesc::Make("RL", 'N', 10, 2),
                     TCXFieldDesc::Make("AU", 'N', 8, 3)});
        t.CreateWorkingFile(dir + "/build.tmp");
        for (int i = 0; i < kRecords; ++i) {
            t.ClearRecord();
            t.SetFieldText(FormatC("DH%d", i / 100), 0);
            t.SetFieldNumber(500000.0 + i * 0.25, 1);
            t.SetFieldNumber(7000000.0 - i * 0.5, 2);
            t.SetFieldNumber(250.0 + (i % 300), 3);
            t.SetFieldNumber((i % 97) * 0.013, 4);
            t.WriteRecord(i);
        }
        t.SaveAs(table);
        bytes = std::filesystem::file_size(table);
    }
    ~Fixture() {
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

// The whole file in memory that was not touched before the read (no zero fill).
struct Bytes {
    std::unique_ptr<char[]> data;
    size_t size = 0;
};

Bytes ReadWhole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    Bytes buf{std::unique_ptr<char[]>(new char[static_cast<size_t>(st.st_size)]), 0};
    while (buf.size < static_cast<size_t>(st.st_size)) {
        ssize_t r = ::read(fd, buf.data.get() + buf.size, static_cast<size_t>(st.st_size) - buf.size);
        if (r <= 0) break;
        buf.size += size_t(r);
    }
    ::close(fd);
    return buf;
}

// Written as durably as a table's save is (its bytes are on disk before the call
// returns), so that the two writes compare like with like.
void WriteWhole(const std::string& path, const Bytes& buf) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t done = 0;
    while (done < buf.size) {
        ssize_t w = ::write(fd, buf.data.get() + done, buf.size - done);
        if (w <= 0) break;
        done += size_t(w);
    }
    ::fsync(fd);
    ::close(fd);
}

// The minimal reader: header fields straight from the bytes, then every record's field.
size_t MinimalFieldPass(const Bytes& bytes) {
    const std::string_view buf(bytes.data.get(), bytes.size);
    int32_t n = 0;
    std::memcpy(&n, buf.data() + 144, 4);
    int32_t length = 0, offset = 0, width = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t w = 0;
        std::memcpy(&w, buf.data() + 148 + 48 * i + 24, 4);
        if (i == kField) offset = length, width = w;
        length += w;
    }
    const size_t start = 148 + 48 * size_t(n) + 2, span = size_t(length) + 2;
    size_t sum = 0;
    for (size_t p = start; p + span <= buf.size(); p += span)
        sum += Trim(std::string_view(buf.data() + p + offset, size_t(width))).size();
    return sum;
}

// Every record read through the table object, and one field of each.
void ReadEveryField(TCXFile& t) {
    size_t sum = 0;
    const int n = t.RecordCount();
    for (int i = 0; i < n; ++i) {
        t.ReadRecord(i);
        sum += t.GetFieldText(kField).size();
    }
    benchmark::DoNotOptimize(sum);
}

void BM_TCXFile_OpenRead(benchmark::State& state) {
    Fixture& d = Data();
    for (auto _ : state) {
        TCXFile t(d.table);
        ReadEveryField(t);
        if (t.RecordCount() != kRecords) state.SkipWithError("wrong record count");
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

void BM_TCXFile_OpenReadWrite(benchmark::State& state) {
    Fixture& d = Data();
    for (auto _ : state) {
        TCXFile t(d.table);
        ReadEveryField(t);
        if (!t.SaveAs(d.out)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

void BM_Minimal_Read(benchmark::State& state) {
    Fixture& d = Data();
    for (auto _ : state) {
        Bytes buf = ReadWhole(d.table);
        benchmark::DoNotOptimize(MinimalFieldPass(buf));
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

void BM_Minimal_ReadWrite(benchmark::State& state) {
    Fixture& d = Data();
    for (auto _ : state) {
        Bytes buf = ReadWhole(d.table);
        benchmark::DoNotOptimize(MinimalFieldPass(buf));
        WriteWhole(d.out, buf);
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

void BM_PlainRead(benchmark::State& state) {
    Fixture& d = Data();
    for (auto _ : state) {
        Bytes buf = ReadWhole(d.table);
        benchmark::DoNotOptimize(buf.data.get());
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

// The median of five repetitions stands for each (the machine is shared;
// single runs are noisy).
void Repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_TCXFile_OpenRead)->Apply(Repeated);
BENCHMARK(BM_Minimal_Read)->Apply(Repeated);
BENCHMARK(BM_TCXFile_OpenReadWrite)->Apply(Repeated);
BENCHMARK(BM_Minimal_ReadWrite)->Apply(Repeated);
BENCHMARK(BM_PlainRead)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Data();  // the table is made before any timing
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (%d records, %.1f MB):\n", kRecords, double(Data().bytes) / 1e6);
    reporter.PrintRatio("BM_TCXFile_OpenRead", "BM_Minimal_Read");
    reporter.PrintRatio("BM_TCXFile_OpenReadWrite", "BM_Minimal_ReadWrite");
    reporter.PrintRatio("BM_Minimal_Read", "BM_PlainRead");
    reporter.PrintRatio("BM_TCXFile_OpenRead", "BM_PlainRead");
    benchmark::Shutdown();
    return 0;
}
