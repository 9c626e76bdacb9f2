// The point triangulation dialog's whole OK path as a user meets it: reading a
// table of 1,000,000 points (a 1000 x 1000 elevation grid at survey
// coordinates, and the same number of random points), dropping repeats,
// triangulating in plan, normals and writing the .ztr file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "datafile/CXFile.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/ui/Triangledialog.h"

using namespace zt;

namespace {

std::string Folder() {
    static std::string dir = [] {
        char tmpl[] = "/tmp/bench_triangledialog.XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp");
    }();
    return dir;
}

// A table of EAST, NORTH, RL; grid: 1000 x 1000 at 10 m in row order, else random.
const std::string& Table(bool grid) {
    static std::string paths[2];
    std::string& path = paths[grid ? 1 : 0];
    if (!path.empty()) return path;
    path = Folder() + (grid ? "/grid.zda" : "/random.zda");
    TCXFile t;
    t.SetFields({TCXFieldDesc::Make("EAST", 'N', 12, 2), TCXFieldDesc::Make("NORTH", 'N', 12, 2),
                 TCXFieldDesc::Make("RL", 'N', 10, 2)});
    if (!t.CreateNamedFile(path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> d(0, 10000);
    for (int r = 0; r < 1000000; ++r) {
        t.ClearRecord();
        const double e = grid ? 500000 + 10.0 * (r % 1000) : 500000 + d(rng);
        const double n = grid ? 7000000 + 10.0 * (r / 1000) : 7000000 + d(rng);
        t.SetFieldNumber(e, 0);
        t.SetFieldNumber(n, 1);
        t.SetFieldNumber(100 + 0.01 * (r % 977), 2);
        t.WriteRecord(r);
    }
    return path;
}

void RunDialog(benchmark::State& state, bool grid) {
    const std::string& in = Table(grid);
    const std::string out = Folder() + (grid ? "/grid.ztr" : "/random.ztr");
    int triangles = 0;
    for (auto _ : state) {
        TTriangleDlg dlg;
        dlg.InputFileName = in;
        dlg.FillFieldCombos();
        dlg.OutputFileName = out;
        dlg.OKButtonClick();
        state.PauseTiming();
        TCXTriangulation s(out);
        triangles = s.Loaded() ? s.GetNumTriangles() : -1;
        std::filesystem::remove(out);
        state.ResumeTiming();
    }
    state.counters["triangles"] = triangles;
}

void BM_TriangleDialogGrid1000(benchmark::State& state) { RunDialog(state, true); }
void BM_TriangleDialogRandom1M(benchmark::State& state) { RunDialog(state, false); }

BENCHMARK(BM_TriangleDialogGrid1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TriangleDialogRandom1M)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The dialog needs a widget application, never a screen.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Table(true), Table(false);  // made before any timing
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(Folder());
    benchmark::Shutdown();
    return 0;
}
