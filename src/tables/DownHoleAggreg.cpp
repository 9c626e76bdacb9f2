#include "tables/DownHoleAggreg.h"

#include <algorithm>

#include "platform/Messages.h"
#include "tables/CutoffFile.h"
#include "tables/DownHoleIntervals.h"

namespace zt {

bool AggregateDownHoleFile(TCXFile* input, const TAggregParams& p, const TToolProgress& progress) {
    if (IsEmptyOutputName(p.OutputFileName)) {
        ErrorDlg(kMsgInvalidAggregateFileName);
        return false;
    }
    if (!input || !input->IsOpen) {
        InfoDlg(kMsgDownHoleFileInvalid);
        return false;
    }
    if (input->Fields.empty()) {
        ErrorDlg(kMsgNoDownHoleFields);
        return false;
    }
    const int chosen[4] = {LastFieldNamed(*input, p.HoleField), LastFieldNamed(*input, p.FromField),
                           LastFieldNamed(*input, p.ToField), LastFieldNamed(*input, p.AggregField)};
    const char* missing[4] = {kMsgHoleFieldMissing, kMsgFromFieldMissing, kMsgToFieldMissing,
                              kMsgAggregFieldMissing};
    bool ok = true;
    for (int k = 0; k < 4; ++k)
        if (chosen[k] < 0) ErrorDlg(missing[k]), ok = false;
    if (!ok || !CheckOutputForm(p.OutputFileName)) return false;
    const int hf = chosen[0], ff = chosen[1], tf = chosen[2], vf = chosen[3];

    std::vector<TCXFieldDesc> fields;
    for (int k : chosen) {
        const TCXFieldDesc& f = input->Fields[size_t(k)];
        fields.push_back(TCXFieldDesc::Make(f.NameText(), f.Type, f.Width, f.Decimals, f.UnitsText()));
    }
    TIntervalOutput output(*input, std::move(fields));
    output.Table().Title = kAggregTitle;
    if (!output.Create()) return false;
    TToolProgressRun run(progress);
    TCXFile& out = output.Table();

    // The pending run: its hole, start, end and value text as the field holds it.
    bool pending = false;
    std::string hole, value;
    double start = 0, end = 0;
    auto writeRun = [&] {
        out.ClearRecord();
        out.SetFieldText(hole, 0);
        out.SetFieldNumber(start, 1);
        out.SetFieldNumber(end, 2);
        out.SetFieldText(value, 3);
        return output.Append();
    };

    const int n = std::max(0, input->RecordCount());
    run.Phase(kAggregCaption, n);
    if (!input->Rewind()) return InfoDlg(kMsgDownHoleFileInvalid), false;
    for (int i = 0; i < n; ++i) {
        run.Item(i);
        if (!input->ReadNextRecord()) return InfoDlg(kMsgDownHoleFileInvalid), false;
        const std::string_view h = FieldView(*input, hf);
        const std::string_view ft = FieldView(*input, ff), tt = FieldView(*input, tf);
        if (h.empty() || ft.empty() || tt.empty()) continue;
        double from = 0, to = 0;
        if (!ParseIntervalNumber(ft, from) || !ParseIntervalNumber(tt, to)) continue;
        const std::string_view v = FieldRawView(*input, vf);
        if (pending && h == hole) {
            if (from == end && v == value) {
                end = to;
                continue;
            }
        }
        if (pending && !writeRun()) return ReportWriteFailure(p.OutputFileName), false;
        if (!pending || h != hole) hole.assign(h);
        value.assign(v);
        start = from;
        end = to;
        pending = true;
    }
    if (pending && !writeRun()) return ReportWriteFailure(p.OutputFileName), false;
    return output.SaveAs(p.OutputFileName);
}

}  // namespace zt
