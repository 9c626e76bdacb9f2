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
    if (!CheckInputTable(input, kMsgDownHoleFileInvalid, kMsgNoDownHoleFields)) return false;
    bool ok = true;
    // A braced list is evaluated in order: the missing names are told in this order.
    const int chosen[4] = {RequiredField(*input, p.HoleField, kMsgHoleFieldMissing, ok),
                           RequiredField(*input, p.FromField, kMsgFromFieldMissing, ok),
                           RequiredField(*input, p.ToField, kMsgToFieldMissing, ok),
                           RequiredField(*input, p.AggregField, kMsgAggregFieldMissing, ok)};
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
