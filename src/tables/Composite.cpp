#include "tables/Composite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Messages.h"
#include "tables/DHPointer.h"
#include "tables/DownHoleIntervals.h"
#include "tables/OutputRoom.h"

namespace zt {

namespace {

std::string At(const char* message, long long record) { return message + std::to_string(record); }

struct Fields {
    int hole = -1, from = -1, to = -1;
    std::vector<int> others;  // every field but the three, in field order
};

bool Check(TCXFile* input, const TCompositeParams& p, double& interval, Fields& f) {
    if (!ParseIntervalNumber(p.IntervalText, interval) || !(interval > 0.0)) {
        ErrorDlg(kMsgInvalidCompositeInterval);
        return false;
    }
    if (IsEmptyOutputName(p.OutputFileName)) {
        ErrorDlg(kMsgInvalidCompositeFileName);
        return false;
    }
    if (!CheckInputTable(input, kMsgAssayFileInvalid, kMsgNoAssayFields)) return false;
    bool ok = true;
    f.hole = RequiredField(*input, p.HoleField, kMsgHoleFieldMissing, ok);
    f.from = RequiredField(*input, p.FromField, kMsgFromFieldMissing, ok);
    f.to = RequiredField(*input, p.ToField, kMsgToFieldMissing, ok);
    if (!ok || !CheckOutputForm(p.OutputFileName)) return false;
    for (int k = 0; k < static_cast<int>(input->Fields.size()); ++k)
        if (k != f.hole && k != f.from && k != f.to) f.others.push_back(k);
    return true;
}

// Composites that cover a run ending at depth `end`: the count of steps of `interval`
// from 0 that reach it, worked out rather than walked (a double, as a plan may be
// absurd), or -1 when the steps cannot advance there (a length so small that depth +
// length is the depth itself).
double CompositesToReach(double end, double interval) {
    if (!(end > 0.0)) return 0;
    if (end + interval == end) return -1;
    return std::ceil(end / interval);
}

std::string CountText(double count) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", count);
    return text;
}

// The records of one run of a hole, read once: depths and the other fields' values.
struct HoleRecords {
    std::vector<double> from, to;
    std::vector<float> value;    // record-major, one per other field
    std::vector<uint8_t> given;  // 1: the field was not blank
    void Clear() { from.clear(), to.clear(), value.clear(), given.clear(); }
};

}  // namespace

std::string TooManyCompositesMessage(double composites) {
    return "Too Many Composites - " + CountText(composites) + " Planned, At Most " + CountText(kMaxComposites);
}

std::string NoRoomForCompositesMessage(double composites, const std::string& folder) {
    return "Not Enough Disk Space For " + CountText(composites) + " Composites In " + folder;
}

bool CompositeDownHoleFile(TCXFile* input, const TCompositeParams& p, const TToolProgress& progress) {
    double interval = 0.0;
    Fields f;
    if (!Check(input, p, interval, f)) return false;

    std::vector<TCXFieldDesc> fields = input->Fields;
    TIntervalOutput output(*input, std::move(fields));
    if (!output.Create()) return false;
    TToolProgressRun run(progress);
    TCXFile& out = output.Table();
    const int n = std::max(0, input->RecordCount());

    // Pass 1: every record checked, the runs of consecutive records of a hole indexed.
    run.Phase(kCompositeIndexCaption, n);
    std::vector<TDHPointer> index;
    std::vector<std::string> holes;  // the whole identifier of each entry
    double planned = 0;  // composites of every run, from the depths
    {
        TDHPointer entry;
        std::string hole;
        double previousTo = 0.0;
        int length = 0;  // records of the run in hand
        if (!input->Rewind()) {
            InfoDlg(kMsgAssayFileInvalid);
            return false;
        }
        for (int i = 0; i < n; ++i) {
            run.Item(i);
            if (!input->ReadNextRecord()) {
                InfoDlg(kMsgAssayFileInvalid);
                return false;
            }
            const std::string_view h = FieldView(*input, f.hole);
            const std::string_view ft = FieldView(*input, f.from);
            const std::string_view tt = FieldView(*input, f.to);
            if (h.empty() || ft.empty() || tt.empty()) return ErrorDlg(At(kMsgBlankInterval, i + 1)), false;
            double from = 0.0, to = 0.0;
            if (!ParseIntervalNumber(ft, from) || !ParseIntervalNumber(tt, to))
                return ErrorDlg(At(kMsgInvalidDepth, i + 1)), false;
            if (from < 0.0 || to < 0.0) return ErrorDlg(At(kMsgNegativeDepth, i + 1)), false;
            const bool sameHole = i > 0 && h == hole;
            if (sameHole && from < previousTo) return ErrorDlg(At(kMsgOverlap, i + 1)), false;
            if (!sameHole) {
                if (i > 0) {
                    entry.RecordCount = length;
                    entry.EndDepth = previousTo;
                    index.push_back(entry);
                    holes.push_back(hole);
                }
                hole.assign(h);
                entry.SetHoleName(hole);
                entry.FirstRecord = i;
                length = 1;
            } else {
                ++length;
            }
            if (i == n - 1) {
                entry.RecordCount = length;
                entry.EndDepth = to;
                index.push_back(entry);
                holes.push_back(hole);
            }
            previousTo = to;
        }
        for (const TDHPointer& e : index) {
            const double c = CompositesToReach(e.EndDepth, interval);
            if (c < 0) return ErrorDlg(kMsgInvalidCompositeInterval), false;
            planned += c;
        }
    }
    // The plan is judged before a composite is written: its count, then its bytes in
    // the working copy and in the saved file, which is written beside its target while
    // the working copy is still there.
    if (planned > kMaxComposites) return ErrorDlg(TooManyCompositesMessage(planned)), false;
    const double bytes = TableBytes(int64_t(out.Fields.size()), out.RecordLength, planned + 1);
    const std::string full =
        FolderWithoutRoom({{OutputFolderOf(out.TempName), bytes}, {OutputFolderOf(p.OutputFileName), bytes}});
    if (!full.empty()) return ErrorDlg(NoRoomForCompositesMessage(planned, full)), false;

    // Pass 2: each run's records read once, then its composites from depth 0.
    run.Phase(kCompositeCaption, static_cast<long long>(index.size()));
    const size_t m = f.others.size();
    std::vector<float> sum(m);
    std::vector<uint8_t> seen(m);
    HoleRecords rec;
    for (size_t e = 0; e < index.size(); ++e) {
        run.Item(static_cast<long long>(e));
        const TDHPointer& entry = index[e];
        const std::string& hole = holes[e];
        const int first = entry.FirstRecord, count = entry.RecordCount;
        if (count == 0 || int64_t{first} + count > n) continue;

        rec.Clear();
        if (!input->ReadRecord(first)) return InfoDlg(kMsgAssayFileInvalid), false;
        for (int j = 0; j < count; ++j) {
            if (j > 0 && !input->ReadNextRecord()) return InfoDlg(kMsgAssayFileInvalid), false;
            if (FieldView(*input, f.hole) != hole) return ErrorDlg(kMsgIncorrectlyIndexed), false;
            double from = 0.0, to = 0.0;
            if (!ParseIntervalNumber(FieldView(*input, f.from), from) ||
                !ParseIntervalNumber(FieldView(*input, f.to), to))
                return ErrorDlg(At(kMsgNonNumericDepths, int64_t{first} + j + 1)), false;
            rec.from.push_back(from);
            rec.to.push_back(to);
            for (int k : f.others) {
                const std::string_view text = FieldView(*input, k);
                float v = 0.0f;
                if (!text.empty() && !ParseIntervalFloat(text, v)) v = 0.0f;  // text counts as 0
                rec.value.push_back(v);
                rec.given.push_back(text.empty() ? 0 : 1);
            }
        }

        // A record takes part in a composite when it is not reversed and ends below the
        // depth reached (pos). Depths reached only grow, so the records before the one
        // that closed a composite never take part again: the next scan starts there.
        const double endDepth = entry.EndDepth;
        const long long most = static_cast<long long>(CompositesToReach(endDepth, interval)) + 2;
        double cur = 0.0, pos = 0.0;
        int start = 0;
        for (long long made = 0; endDepth > cur && made < most; ++made) {
            const double end = cur + interval;
            std::fill(sum.begin(), sum.end(), 0.0f);
            std::fill(seen.begin(), seen.end(), uint8_t{0});
            int closer = -1;
            for (int j = start; j < count; ++j) {
                const double from = rec.from[size_t(j)], to = rec.to[size_t(j)];
                if (!(to >= from && pos < to)) continue;
                const double w = std::max(0.0, std::min(end, to) - std::max(pos, from));
                const float* v = rec.value.data() + size_t(j) * m;
                const uint8_t* g = rec.given.data() + size_t(j) * m;
                for (size_t t = 0; t < m; ++t) {
                    if (!g[t]) continue;
                    sum[t] = static_cast<float>(sum[t] + double(v[t]) * w);
                    seen[t] = 1;
                }
                if (end <= to || j == count - 1) {
                    closer = j;
                    break;
                }
                pos = to;
            }
            // A scan that closes nothing (the hole's last record reversed) ends the hole.
            if (closer < 0) break;
            out.ClearRecord();
            for (size_t t = 0; t < m; ++t) {
                if (seen[t])
                    out.SetFieldNumber(static_cast<float>(sum[t] / (end - cur)), f.others[t]);
                else
                    out.SetFieldText("", f.others[t]);
            }
            out.SetFieldText(hole, f.hole);
            out.SetFieldNumber(cur, f.from);
            out.SetFieldNumber(end, f.to);
            if (!output.Append()) {
                ReportWriteFailure(p.OutputFileName);
                return false;
            }
            pos = cur = end;
            start = closer;
        }
    }
    return output.SaveAs(p.OutputFileName);
}

}  // namespace zt
