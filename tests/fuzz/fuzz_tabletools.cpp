// The table tools: the input describes a table (its fields' types, widths and decimals,
// and its records; TableToolInput.h) and the dialogs' choices. The table is built and
// composited, turned into a cutoff file and aggregated; a copy of it in the other
// record order is merged into it; both conversions run on it, and the field structure
// editor rebuilds it into a new layout. Every file written and every changed table is
// read back. A tool that changes what it must leave alone (its input, or a table whose
// change it refused) stops the run as a crash would.
//
// Choices (P lines), each with a fallback from the field order: hole, from, to, assay
// (the cutoff grade and aggregated field), interval, cutoff, topcut, waste, form (".zda"
// or ".dat" for every saved file), op, operand, in, result, overwrite ("0" or "1"),
// fn (a simple conversion), k1..k3 and n1..n3 (merge keys and their numeric match),
// mode (merge match mode 0..2), pairs (how many fields are merged, default all),
// w<k>, d<k> and added (the new structure's widths, decimals and added field).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <string_view>

#include "FuzzSupport.h"
#include "datafile/CXFileFormat.h"
#include "TableToolInput.h"
#include "platform/FileHandle.h"
#include "tables/Composite.h"
#include "tables/CutoffFile.h"
#include "tables/DownHoleAggreg.h"
#include "tables/DownHoleIntervals.h"
#include "tables/MergeTool.h"
#include "tables/NumConv.h"
#include "tables/SimpleConv.h"
#include "tables/TableStructure.h"

namespace {

using zt::fuzz::ToolInput;

volatile size_t g_sink = 0;

// Every record of the table, every field's text.
void ReadBack(zt::TCXFile& t) {
    const int n = t.RecordCount();
    for (int i = 0; i < n; ++i) {
        if (!t.ReadRecord(i)) return;
        for (size_t k = 0; k < t.Fields.size(); ++k) g_sink = g_sink + t.GetFieldText(int(k)).size();
    }
}

// The bytes of a table's working copy.
std::string WorkingBytes(zt::TCXFile& t) {
    std::string bytes;
    if (!t.Handle.Flush()) return bytes;
    if (FILE* f = std::fopen(t.TempName.c_str(), "rb")) {
        char block[4096];
        for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, n);
        std::fclose(f);
    }
    return bytes;
}

// A broken promise of a tool: stop as a crash does, so that the input is kept.
void Expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "table tools: %s\n", what);
    std::abort();
}

// The saved file opened again and read whole, then removed.
void ReadBackFile(const std::string& path) {
    if (zt::FileExists(path)) {
        zt::TCXFile t(path);
        if (t.IsOpen) ReadBack(t);
    }
    std::remove(path.c_str());
}

// The composites the tool plans for the table, worked out as it does from the runs of
// consecutive records of a hole: a plan too big to write quickly here is left out (a
// plan past the tool's own bound is refused quickly, so it runs).
bool CompositePlanIsQuick(zt::TCXFile& t, const zt::TCompositeParams& p) {
    double interval = 0;
    const int hole = zt::LastFieldNamed(t, p.HoleField), to = zt::LastFieldNamed(t, p.ToField);
    if (!zt::ParseIntervalNumber(p.IntervalText, interval) || !(interval > 0) || hole < 0 || to < 0) return true;
    double planned = 0, end = 0;
    std::string run;
    const int n = t.RecordCount();
    for (int i = 0; i < n; ++i) {
        if (!t.ReadRecord(i)) return true;
        const std::string h(zt::FieldView(t, hole));
        if (i > 0 && h != run && end > 0) planned += std::ceil(end / interval);
        run = h;
        if (!zt::ParseIntervalNumber(zt::FieldView(t, to), end)) end = 0;
    }
    if (end > 0) planned += std::ceil(end / interval);
    const double bytes = planned * (double(t.RecordLength) + 2);
    return planned > zt::kMaxComposites || bytes <= double(64 << 20);
}

std::string Choice(const ToolInput& in, const char* key, size_t field) { return in.Param(key, in.FieldName(field)); }

void RunIntervalTools(const ToolInput& in, const std::string& form) {
    auto t = zt::fuzz::BuildTable(in, zt::fuzz::ScratchPath("intervals.work"));
    if (!t) return;
    const std::string before = WorkingBytes(*t);
    const std::string hole = Choice(in, "hole", 0), from = Choice(in, "from", 1), to = Choice(in, "to", 2),
                      assay = Choice(in, "assay", 3);

    zt::TCompositeParams c;
    c.HoleField = hole, c.FromField = from, c.ToField = to;
    c.IntervalText = in.Param("interval", "2");
    c.OutputFileName = zt::fuzz::ScratchPath("composites" + form);
    if (CompositePlanIsQuick(*t, c)) zt::CompositeDownHoleFile(t.get(), c);
    ReadBackFile(c.OutputFileName);

    zt::TCutoffParams k;
    k.HoleField = hole, k.FromField = from, k.ToField = to, k.AssayField = assay;
    k.CutoffText = in.Param("cutoff", "1");
    k.TopCutText = in.Param("topcut", "10.0");
    k.MaxWasteText = in.Param("waste", "4.05");
    k.OutputFileName = zt::fuzz::ScratchPath("cutoff" + form);
    zt::GenerateCutoffFile(t.get(), k);
    ReadBackFile(k.OutputFileName);

    zt::TAggregParams a;
    a.HoleField = hole, a.FromField = from, a.ToField = to, a.AggregField = assay;
    a.OutputFileName = zt::fuzz::ScratchPath("aggregate" + form);
    zt::AggregateDownHoleFile(t.get(), a);
    ReadBackFile(a.OutputFileName);

    // The input is only read.
    Expect(WorkingBytes(*t) == before, "an interval tool changed its input");
    ReadBack(*t);
}

void RunMerge(const ToolInput& in, const std::string& form) {
    auto target = zt::fuzz::BuildTable(in, zt::fuzz::ScratchPath("target.work"));
    auto source = zt::fuzz::BuildTable(in, zt::fuzz::ScratchPath("source.work"), true);
    if (!target || !source) return;
    zt::TMergeParams p;
    p.SourceFileName = zt::fuzz::ScratchPath("source" + form);
    if (!source->SaveAs(p.SourceFileName)) return;
    source.reset();
    for (int i = 0; i < zt::kMergeKeys; ++i) {
        const std::string key = "k" + std::to_string(i + 1);
        p.SourceKeys[i] = p.TargetKeys[i] = in.Param(key, i == 0 ? in.FieldName(0) : std::string());
        p.NumericMatch[i] = in.Param("n" + std::to_string(i + 1)) == "1";
    }
    long pairs = long(in.fields.size());
    const std::string count = in.Param("pairs");
    std::string_view digits = count;
    if (!digits.empty()) pairs = zt::fuzz::detail::ClampedNumber(digits, 0, zt::kMergePairs);
    for (long i = 0; i < pairs && i < zt::kMergePairs; ++i) {
        // Each field takes the next one's values, so that widths and types differ.
        p.SourceFields[i] = in.FieldName(size_t(i + 1) % in.fields.size());
        p.TargetFields[i] = in.FieldName(size_t(i));
    }
    const std::string mode = in.Param("mode", "0");
    p.MatchMode = mode == "1" ? zt::mergeFirstMatchOnly : mode == "2" ? zt::mergeAllMatches : zt::mergeOneMatchOnly;
    p.Overwrite = in.Param("overwrite", "1") != "0";
    const std::string before = WorkingBytes(*target);
    if (zt::MergeTables(target.get(), p) != zt::TMergeOutcome::Merged)
        Expect(WorkingBytes(*target) == before, "a refused merge changed the target");
    ReadBack(*target);
    std::remove(p.SourceFileName.c_str());
}

void RunConversions(const ToolInput& in) {
    const size_t last = in.fields.size() - 1;
    const bool overwrite = in.Param("overwrite", "1") != "0";
    if (auto t = zt::fuzz::BuildTable(in, zt::fuzz::ScratchPath("numerical.work"))) {
        zt::TNumConvParams p;
        p.InputField = Choice(in, "in", in.fields.size() > 3 ? 3 : 0);
        p.Operator = in.Param("op", "/");
        p.Operand = in.Param("operand", in.FieldName(1));
        p.ResultField = Choice(in, "result", last);
        p.Overwrite = overwrite;
        const std::string before = WorkingBytes(*t);
        if (!zt::NumericalConversion(t.get(), p))
            Expect(WorkingBytes(*t) == before, "a refused numerical conversion changed the table");
        ReadBack(*t);
    }
    if (auto t = zt::fuzz::BuildTable(in, zt::fuzz::ScratchPath("simple.work"))) {
        zt::TSimpleConvParams p;
        p.InputField = Choice(in, "in", in.fields.size() > 3 ? 3 : 0);
        p.Operator = in.Param("fn", zt::kOpLogE);
        p.ResultField = Choice(in, "result", last);
        p.Overwrite = overwrite;
        const std::string before = WorkingBytes(*t);
        if (!zt::SimpleConversion(t.get(), p))
            Expect(WorkingBytes(*t) == before, "a refused simple conversion changed the table");
        ReadBack(*t);
    }
}

// The field structure editor: the fields in reverse order, each with the width and
// decimals chosen for it (w<k>, d<k> for old field k from 1), and a field added.
void RunRestructure(const ToolInput& in) {
    auto t = zt::fuzz::BuildTable(in, zt::fuzz::ScratchPath("structure.work"));
    if (!t) return;
    std::vector<zt::TStructRow> rows;
    for (size_t k = in.fields.size(); k-- > 0;) {
        const zt::TCXFieldDesc& f = in.fields[k];
        const std::string number = std::to_string(k + 1);
        rows.push_back({number, f.NameText(), std::string(1, f.Type), in.Param("w" + number, std::to_string(f.Width)),
                        in.Param("d" + number, std::to_string(f.Decimals)), ""});
    }
    rows.push_back({"", in.Param("added", "ADDED"), "N", in.Param("w0", "8"), in.Param("d0", "2"), ""});
    zt::TNewStructure s;
    if (!zt::BuildNewStructure(rows, t->Fields, in.Param("desc"), s).empty()) return;
    std::vector<zt::TCXFieldDesc> layout = s.Fields;
    if (zt::cxformat::ComputeLayout(layout) * int64_t(in.rows.size() + 1) > (int64_t{4} << 20)) return;
    const std::string before = WorkingBytes(*t);
    if (!zt::RestructureTable(*t, s)) Expect(WorkingBytes(*t) == before, "a refused rebuild changed the table");
    ReadBack(*t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    ToolInput in;
    if (!zt::fuzz::DecodeToolInput(std::string_view(reinterpret_cast<const char*>(data), size), in)) return 0;
    const std::string form = in.Param("form") == ".dat" ? ".dat" : ".zda";
    RunIntervalTools(in, form);
    RunMerge(in, form);
    RunConversions(in);
    RunRestructure(in);
    return 0;
}
