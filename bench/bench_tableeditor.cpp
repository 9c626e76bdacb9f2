// The table editor on a 2,000,000-record table, under the offscreen platform.
//
// BM_OpenWorkingCopy: the limit: the table opened into its working copy (the
//   copy every layer makes of its tables) and closed again, nothing else.
// BM_OpenInEditor: the same open, then the editor made on the table, shown and
//   painted once, then closed; the grid reads only the records it shows.
// BM_JumpToLast / BM_PageDown: going to the last record, and one page down from
//   the middle of the table, each until the grid has painted (one frame is 16 ms).
// BM_BareViewPageDown: the limit of a page: a plain table view of the same size
//   over a model that makes up its texts without reading anything.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QScrollBar>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "datafile/CXFile.h"
#include "datafile/LayerKind.h"
#include "datafile/TableEntry.h"
#include "platform/NumberText.h"
#include "tables/ui/CXTableModel.h"
#include "tables/ui/Ztcxeditchildwin.h"

using namespace zt;

namespace {

constexpr int kRecords = 2'000'000;

struct Fixture {
    std::string dir, table;
    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ztbenchXXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        ::setenv("TMPDIR", dir.c_str(), 1);  // working copies on the same disk
        table = dir + "/assays.zda";
        TCXFile t;
        t.SetFields({TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("FROM", 'N', 10, 2),
                     TCXFieldDesc::Make("TO", 'N', 10, 2), TCXFieldDesc::Make("AU", 'N', 8, 3),
                     TCXFieldDesc::Make("ROCK", 'C', 6)});
        t.CreateWorkingFile(dir + "/build.tmp");
        for (int i = 0; i < kRecords; ++i) {
            t.ClearRecord();
            t.SetFieldText(FormatC("DH%05d", i / 200), 0);
            t.SetFieldNumber((i % 200) * 1.5, 1);
            t.SetFieldNumber((i % 200) * 1.5 + 1.5, 2);
            t.SetFieldNumber((i % 97) * 0.013, 3);
            t.SetFieldText(i % 3 ? "BIF" : "SHALE", 4);
            t.WriteRecord(i);
        }
        t.SaveAs(table);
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

// The editor painted as the user would see it now.
void Paint(TZTCXEditChild& editor) {
    QCoreApplication::processEvents();
    editor.StringGrid->viewport()->repaint();
}

std::unique_ptr<TZTCXEditChild> MakeEditor(TCXTableEntry& entry) {
    auto editor = std::make_unique<TZTCXEditChild>(nullptr, &entry);
    entry.AttachEditor(editor.get());
    editor->resize(900, 700);
    editor->show();
    Paint(*editor);
    return editor;
}

void BM_OpenWorkingCopy(benchmark::State& state) {
    Fixture& d = Data();
    for (auto _ : state) {
        TCXFile t(d.table);
        if (t.RecordCount() != kRecords) state.SkipWithError("wrong record count");
    }
}

void BM_OpenInEditor(benchmark::State& state) {
    Fixture& d = Data();
    for (auto _ : state) {
        TCXTableEntry entry(ttDownHole, lkDrillHoles, nullptr, 2, "ASSAYS");
        entry.SetFile(new TCXFile(d.table));
        auto editor = MakeEditor(entry);
        if (!editor->FileOpen || editor->Model()->rowCount() != kRecords) state.SkipWithError("not opened");
        editor.reset();
    }
}

// One editor kept open for the moves.
struct OpenEditor {
    TCXTableEntry entry{ttDownHole, lkDrillHoles, nullptr, 2, "ASSAYS"};
    std::unique_ptr<TZTCXEditChild> editor;
    OpenEditor() {
        entry.SetFile(new TCXFile(Data().table));
        editor = MakeEditor(entry);
    }
};

OpenEditor& Editor() {
    static OpenEditor e;
    return e;
}

// Each iteration starts from a painted grid at the place start leaves it; only
// move and the paint after it are timed.
template <class Start, class Move>
void TimedMoves(benchmark::State& state, Start start, Move move) {
    TZTCXEditChild& editor = *Editor().editor;
    for (auto _ : state) {
        start(editor);
        Paint(editor);
        const auto t0 = std::chrono::steady_clock::now();
        move(editor);
        Paint(editor);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

void BM_JumpToLast(benchmark::State& state) {
    TimedMoves(
        state, [](TZTCXEditChild& editor) { editor.SetCurrent(0, 0); },
        [](TZTCXEditChild& editor) {
            editor.GoToLine(FormatInt(kRecords));
            if (editor.CurrentRecord != kRecords - 1) std::abort();
        });
}

void BM_PageDown(benchmark::State& state) {
    // From the middle of the table, one page of the grid's scroll bar.
    TimedMoves(
        state, [](TZTCXEditChild& editor) { editor.StringGrid->verticalScrollBar()->setValue(kRecords / 2); },
        [](TZTCXEditChild& editor) {
            editor.StringGrid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        });
}

// Texts of the same length as the table's, made up from the row number.
class TBareModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = QModelIndex()) const override { return kRecords; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 7; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return QString::number(index.row() * 7 + index.column());
    }
};

void BM_BareViewPageDown(benchmark::State& state) {
    TBareModel model;
    QTableView view;
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(20);
    view.setModel(&model);
    view.resize(900, 700);
    view.show();
    for (auto _ : state) {
        view.verticalScrollBar()->setValue(kRecords / 2);
        QCoreApplication::processEvents();
        view.viewport()->repaint();
        const auto t0 = std::chrono::steady_clock::now();
        view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCoreApplication::processEvents();
        view.viewport()->repaint();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

void Repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_OpenWorkingCopy)->Apply(Repeated);
BENCHMARK(BM_OpenInEditor)->Apply(Repeated);
BENCHMARK(BM_JumpToLast)->UseManualTime()->Apply(Repeated);
BENCHMARK(BM_PageDown)->UseManualTime()->Apply(Repeated);
BENCHMARK(BM_BareViewPageDown)->UseManualTime()->Apply(Repeated);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Data();  // the table is made before any timing
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatio (%d records):\n", kRecords);
    reporter.PrintRatio("BM_OpenInEditor", "BM_OpenWorkingCopy");
    reporter.PrintRatio("BM_PageDown", "BM_BareViewPageDown");
    benchmark::Shutdown();
    Editor().editor.reset();
    return 0;
}
