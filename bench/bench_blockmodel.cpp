// Opening a 10,000,000-block model (200 x 250 x 200) as the program opens a
// layer (paging copy, statistics, classes once), against a plain read of the
// same file from the page cache; beside it, the least the paging design must
// do (read it, write its values to a temporary file, one pass over them).
// Prints the time ratios and, from a child process, the peak memory the open
// costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ExampleModel.h"
#include "platform/FileHandle.h"
#include "platform/TempFile.h"

using namespace zt;

namespace {

constexpr int kNx = 200, kNy = 250, kNz = 200;
constexpr int64_t kBlocks = static_cast<int64_t>(kNx) * kNy * kNz;

std::string& ModelPath() {
    static std::string path;
    return path;
}

// What opening a block model layer does: the model read from its file, with
// its statistics and classes.
void OpenAsLayer() {
    TCXBlockMem m(ModelPath().c_str());
    if (!m.IsLoaded()) std::abort();
    benchmark::DoNotOptimize(m.ClassIndex.data());
}

// The whole file read into one buffer a MiB at a time.
void PlainRead() {
    const int fd = ::open(ModelPath().c_str(), O_RDONLY);
    if (fd < 0) std::abort();
    static std::vector<char> buf(size_t(1) << 20);
    int64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0) std::abort();
        if (n == 0) break;
        total += n;
    }
    ::close(fd);
    benchmark::DoNotOptimize(total);
}

// Read the file, write its values to a temporary file, one pass over them.
void MinimumPaging() {
    FileHandle in;
    if (!in.Open(ModelPath(), false)) std::abort();
    const std::string tempName = MakeTempFileName();
    FileHandle temp;
    if (!temp.Create(tempName)) std::abort();
    std::vector<char> head(kHeaderSize + 4 * (kNx + kNy + kNz));
    in.ReadAll(head.data(), head.size());
    std::vector<float> buf(16384);
    int64_t left = kBlocks;
    while (left > 0) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(left, buf.size()));
        if (!in.ReadAll(buf.data(), n * 4) || !temp.WriteAll(buf.data(), n * 4)) std::abort();
        left -= static_cast<int64_t>(n);
    }
    temp.Seek(0);
    float lo = 1e32f, hi = -1e32f;
    left = kBlocks;
    while (left > 0) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(left, buf.size()));
        if (!temp.ReadAll(buf.data(), n * 4)) std::abort();
        for (size_t i = 0; i < n; ++i) {
            const float v = buf[i];
            if (v == kBlockNullValue) continue;
            lo = v < lo ? v : lo;
            hi = v > hi ? v : hi;
        }
        left -= static_cast<int64_t>(n);
    }
    benchmark::DoNotOptimize(lo);
    benchmark::DoNotOptimize(hi);
    temp.Close();
    DeleteFileAt(tempName);
}

void BM_OpenLayer(benchmark::State& state) {
    for (auto _ : state) OpenAsLayer();
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_OpenLayer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainRead(benchmark::State& state) {
    for (auto _ : state) PlainRead();
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MinimumPaging(benchmark::State& state) {
    for (auto _ : state) MinimumPaging();
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_MinimumPaging)->Unit(benchmark::kMillisecond)->MinTime(2.0);

long StatusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string k = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.compare(0, k.size(), k) == 0) return std::strtol(line.c_str() + k.size(), nullptr, 10);
    return -1;
}

// Peak resident memory added by one open, measured in a fresh process (a
// forked child would inherit this process's high-water mark), in KiB.
long PeakOpenKiB() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl("/proc/self/exe", "bench_blockmodel", "--peak-child", ModelPath().c_str(), fd.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    long delta = -1;
    if (read(fds[0], &delta, sizeof delta) != sizeof delta) delta = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return delta;
}

// The child: one open, then the rise of the high-water mark over the start.
int PeakChild(const char* path, int fd) {
    ModelPath() = path;
    const long before = StatusKiB("VmRSS");
    OpenAsLayer();
    const long delta = StatusKiB("VmHWM") - before;
    return write(fd, &delta, sizeof delta) == sizeof delta ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--peak-child") return PeakChild(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    const std::string dir = TempFolder();
    ModelPath() = dir + "/bench_blockmodel_" + std::to_string(getpid()) + ".zbm";
    if (!WriteExampleBlockModel(ModelPath(), kNx, kNy, kNz)) {
        std::fprintf(stderr, "could not write %s\n", ModelPath().c_str());
        return 1;
    }
    const long peak = PeakOpenKiB();
    PlainRead();  // the file in the page cache
    std::printf("reference: a plain read of the whole file from the page cache (BM_PlainRead)\n");
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const auto ratio = reporter.Ratio("BM_OpenLayer", "BM_PlainRead"))
        std::printf("time ratio open as a layer / plain read of the file: %.2f (target within 3)\n", *ratio);
    if (const auto ratio = reporter.Ratio("BM_OpenLayer", "BM_MinimumPaging"))
        std::printf("time ratio open as a layer / minimum paging: %.2f\n", *ratio);

    const double limit = (1.5 * kBlocks + 64.0 * 1024 * 1024) / 1024.0;
    std::printf(
        "peak memory of one open: %ld KiB = %.2f bytes per block (limit %.0f KiB = 1.5 B/block + 64 MiB)\n",
        peak, peak * 1024.0 / kBlocks, limit);
    DeleteFileAt(ModelPath());
    benchmark::Shutdown();
    return 0;
}
