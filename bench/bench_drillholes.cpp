// Drill hole import and layer files: 10,000 holes with 200 survey stations each
// and 2,000,000 down-hole intervals.
//   BM_Import         the headless import (collar, survey and assay tables
//                     attached, indexed, every hole desurveyed and coloured)
//   BM_ImportDialog   the import dialog's OK on the same tables: the dialog made
//                     on the blocks (field lists from the three headers), its
//                     checks, the blocks kept, then the same import; against
//                     BM_Import it shows what the dialog adds
//   BM_ReadTables     its limit: the three tables opened through the column data
//                     file class and every record read once, one field of each
//   BM_ZdlSave/Open   the layer saved as .zdl and opened again
//   BM_PlainWrite/Read  their limit: the same bytes written (with the same
//                     fsync as the save) and read by plain write() and read()
// Ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DrillScene.h"
#include "RatioReporter.h"
#include "datafile/CXFile.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImport.h"
#include "drillholes/FixedText.h"
#include "drillholes/ui/Cxdrillimportdlg.h"
#include "platform/Messages.h"

using namespace zt;
using namespace zt::bench;

namespace {

constexpr int kHoles = 10'000;
constexpr int kSurveysPerHole = 200;
constexpr int kIntervalsPerHole = 200;  // 2,000,000 in all
constexpr double kIntervalLength = 5.0;  // holes 1,000 m deep

struct Fixture {
    ScratchDir scratch;
    std::string dir = scratch.path;
    std::string collar, survey, assay, colours, zdl, plain;
    TDrillImportParams params;
    int64_t tableBytes = 0, zdlBytes = 0;
    size_t tracePoints = 0;

    Fixture() {
        collar = dir + "/collar.zda";
        survey = dir + "/survey.zda";
        assay = dir + "/assay.zda";
        colours = dir + "/au.zcr";
        zdl = dir + "/layer.zdl";
        plain = dir + "/plain.bin";
        WriteCollars(collar, kHoles, kIntervalsPerHole * kIntervalLength,
                     [](int h) { return 300.0 + h % 7; });
        WriteSurveys(survey, kHoles, kSurveysPerHole, [](int h, int s) {
            return SurveyStation{s * 5.0, 45.0 + s * 0.2 + h % 10, -60.0 + s * 0.05};
        });
        WriteAssays(assay, kHoles, kIntervalsPerHole, kIntervalLength);
        TColourRangeFile range;
        range.Data.DefaultColour = 0x808080;
        range.Data.SetCount(4);
        const double bounds[] = {-1, 0.5, 1, 2, 10};
        for (int i = 0; i < 4; ++i) range.Data.Items[i] = {0x40 << i, {}, bounds[i], bounds[i + 1], "", ""};
        range.SaveToFile(colours);
        tableBytes = static_cast<int64_t>(std::filesystem::file_size(collar) + std::filesystem::file_size(survey) +
                                          std::filesystem::file_size(assay));

        params = DrillSceneImport(collar, survey, assay);
        params.Collar.DefaultDip = -90;
        SetFieldText(params.Colour.ColourFile, colours);

        auto layer = ImportDrillHoles(params);
        if (layer && layer->SaveToFile(zdl)) {
            zdlBytes = static_cast<int64_t>(std::filesystem::file_size(zdl));
            tracePoints = layer->TracePoints.size();
        }
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

// Messages would go to stderr; a benchmark that meets one fails.
struct Quiet {
    RecordingMessageSink sink;
    ScopedMessageSink scope{&sink};
};

void BM_Import(benchmark::State& state) {
    Fixture& d = Data();
    Quiet quiet;
    for (auto _ : state) {
        auto layer = ImportDrillHoles(d.params);
        if (!layer || layer->TracePoints.size() != d.tracePoints) state.SkipWithError("import failed");
    }
    if (!quiet.sink.messages.empty()) state.SkipWithError(quiet.sink.messages.front().text.c_str());
    state.SetBytesProcessed(state.iterations() * d.tableBytes);
}

void BM_ImportDialog(benchmark::State& state) {
    Fixture& d = Data();
    Quiet quiet;
    TCXDrillImportDlg::ApplicationDir = d.dir;
    for (auto _ : state) {
        TDrillImportParams blocks = d.params;
        TCXDrillImportDlg dialog(nullptr, &blocks.Collar, &blocks.Survey, &blocks.DownHole, &blocks.Colour);
        dialog.ImportButtonClick();
        if (!dialog.FormCloseQuery()) state.SkipWithError("the dialog refused its blocks");
        auto layer = ImportDrillHoles(blocks);
        if (!layer || layer->TracePoints.size() != d.tracePoints) state.SkipWithError("import failed");
    }
    if (!quiet.sink.messages.empty()) state.SkipWithError(quiet.sink.messages.front().text.c_str());
    state.SetBytesProcessed(state.iterations() * d.tableBytes);
}

void BM_ReadTables(benchmark::State& state) {
    Fixture& d = Data();
    for (auto _ : state) {
        size_t sum = 0;
        for (const std::string* path : {&d.collar, &d.survey, &d.assay}) {
            TCXFile t(*path);
            const int n = t.RecordCount();
            for (int i = 0; i < n; ++i) {
                t.ReadRecord(i);
                sum += t.GetFieldText(1).size();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * d.tableBytes);
}

void BM_ZdlSave(benchmark::State& state) {
    Fixture& d = Data();
    Quiet quiet;
    TCXDrillHoleLayer layer(d.zdl);
    const std::string out = d.dir + "/saved.zdl";
    for (auto _ : state)
        if (!layer.SaveToFile(out)) state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * d.zdlBytes);
}

void BM_ZdlOpen(benchmark::State& state) {
    Fixture& d = Data();
    Quiet quiet;
    for (auto _ : state) {
        TCXDrillHoleLayer layer(d.zdl);
        if (!layer.Loaded() || layer.TracePoints.size() != d.tracePoints) state.SkipWithError("open failed");
    }
    state.SetBytesProcessed(state.iterations() * d.zdlBytes);
}

std::vector<char> ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    std::unique_ptr<char[]> raw(new char[static_cast<size_t>(st.st_size)]);  // not zero-filled
    size_t got = 0;
    while (got < static_cast<size_t>(st.st_size)) {
        const ssize_t r = ::read(fd, raw.get() + got, static_cast<size_t>(st.st_size) - got);
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    ::close(fd);
    benchmark::DoNotOptimize(raw.get());
    return std::vector<char>(raw.get(), raw.get() + std::min<size_t>(got, 16));
}

void BM_PlainRead(benchmark::State& state) {
    Fixture& d = Data();
    for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(d.zdl));
    state.SetBytesProcessed(state.iterations() * d.zdlBytes);
}

void BM_PlainWrite(benchmark::State& state) {
    Fixture& d = Data();
    // The layer file's bytes, written whole and on disk, as the save leaves them.
    const int in = ::open(d.zdl.c_str(), O_RDONLY);
    std::vector<char> bytes(static_cast<size_t>(d.zdlBytes));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t r = ::read(in, bytes.data() + got, bytes.size() - got);
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    ::close(in);
    for (auto _ : state) {
        const int fd = ::open(d.plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w <= 0) break;
            done += static_cast<size_t>(w);
        }
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * d.zdlBytes);
}

void Repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_Import)->Apply(Repeated);
BENCHMARK(BM_ImportDialog)->Apply(Repeated);
BENCHMARK(BM_ReadTables)->Apply(Repeated);
BENCHMARK(BM_ZdlSave)->Apply(Repeated);
BENCHMARK(BM_PlainWrite)->Apply(Repeated);
BENCHMARK(BM_ZdlOpen)->Apply(Repeated);
BENCHMARK(BM_PlainRead)->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    // The dialog needs a widget application, never a screen.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture& d = Data();  // the tables and the layer file are made before any timing
    if (d.zdlBytes == 0) {
        std::fprintf(stderr, "bench_drillholes: the layer could not be imported and saved\n");
        return 1;
    }
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (%d holes, %.1f MB of tables, %zu trace points, %.1f MB .zdl):\n", kHoles,
                double(d.tableBytes) / 1e6, d.tracePoints, double(d.zdlBytes) / 1e6);
    reporter.PrintRatio("BM_Import", "BM_ReadTables");
    reporter.PrintRatio("BM_ImportDialog", "BM_Import");
    reporter.PrintRatio("BM_ZdlSave", "BM_PlainWrite");
    reporter.PrintRatio("BM_ZdlOpen", "BM_PlainRead");
    benchmark::Shutdown();
    return 0;
}
