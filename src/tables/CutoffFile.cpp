#include "tables/CutoffFile.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "tables/DownHoleIntervals.h"

namespace zt {

namespace {

struct Settings {
    float cutoff = 0, topCut = kNoTopCut, maxWaste = 0;
};

// The runs of the hole in hand and the composites they make.
class HoleRuns {
public:
    HoleRuns(const Settings& s, TIntervalOutput& out) : s_(s), out_(out) { runs_.reserve(8000); }

    void StartHole(std::string_view hole) {
        hole_.assign(hole);
        runs_.clear();
        inHand_ = true;
    }
    bool HoleInHand() const { return inHand_; }
    const std::string& Hole() const { return hole_; }

    void OpenRun(double from, double to, float grade, float cut, bool above) {
        start_ = static_cast<float>(from);
        end_ = static_cast<float>(to);
        gradeSum_ = (to - from) * grade;
        cutSum_ = (to - from) * cut;
        above_ = above;
    }
    bool RunIsAbove() const { return above_; }
    void ExtendRun(double from, double to, float grade, float cut) {
        end_ = static_cast<float>(to);
        gradeSum_ += (to - from) * grade;
        cutSum_ += (to - from) * cut;
    }
    void CloseRun() {
        TCutoffInterval r;
        r.From = start_;
        r.To = end_;
        r.Length = end_ - start_;
        // A run of no length has no mean; it is taken as 0.
        r.MeanGrade = r.Length != 0 ? static_cast<float>(gradeSum_ / r.Length) : 0.0f;
        r.MeanCutGrade = r.Length != 0 ? static_cast<float>(cutSum_ / r.Length) : 0.0f;
        runs_.push_back(r);
    }

    // Closes the open run and writes the hole's composites; false after a failed write.
    bool FinishHole() {
        inHand_ = false;
        CloseRun();
        const int n = static_cast<int>(runs_.size());
        int first = -1, last = -1;
        for (int j = 0; j < n; ++j)
            if (IsAbove(runs_[size_t(j)])) {
                if (first < 0) first = j;
                last = j;
            }
        if (first < 0) return true;
        Empty();
        for (int j = first; j <= last; ++j) {
            const TCutoffInterval& r = runs_[size_t(j)];
            if (IsAbove(r)) {
                Add(r);
                if (j == last && !Write()) return false;
            } else if (!inComposite_) {
                continue;
            } else if (r.Length > s_.maxWaste) {
                if (!Write()) return false;
            } else if (WindowReaches(j, first, -1) || WindowReaches(j, n - 1, +1)) {
                Add(r);
            } else if (!Write()) {
                return false;
            }
        }
        return true;
    }

private:
    bool IsAbove(const TCutoffInterval& r) const { return r.MeanCutGrade >= s_.cutoff; }

    // The waste window from run j towards run `bound`: at most the maximum waste long;
    // true once its mean cut grade reaches the cutoff.
    bool WindowReaches(int j, int bound, int step) const {
        float sum = 0.0f, length = 0.0f;
        for (int i = j; step < 0 ? i >= bound : i <= bound; i += step) {
            const TCutoffInterval& r = runs_[size_t(i)];
            const float piece = std::min(r.Length, s_.maxWaste - length);
            sum += piece * r.MeanCutGrade;
            length += piece;
            if (length > 0.0f && sum / length >= s_.cutoff) return true;
            if (length >= s_.maxWaste) return false;  // full: the rest adds nothing
        }
        return false;
    }

    void Empty() {
        compGrade_ = compCut_ = 0.0;
        inComposite_ = false;
    }
    void Add(const TCutoffInterval& r) {
        if (!inComposite_) compStart_ = r.From;
        compEnd_ = r.To;
        compGrade_ += double(r.Length) * r.MeanGrade;
        compCut_ += double(r.Length) * r.MeanCutGrade;
        inComposite_ = true;
    }
    bool Write() {
        TCXFile& t = out_.Table();
        const float length = compEnd_ - compStart_;
        t.ClearRecord();
        t.SetFieldText(hole_, 0);
        t.SetFieldNumber(compStart_, 1);
        t.SetFieldNumber(compEnd_, 2);
        t.SetFieldNumber(length != 0 ? compGrade_ / length : 0.0, 3);
        t.SetFieldNumber(length != 0 ? compCut_ / length : 0.0, 4);
        Empty();
        return out_.Append();
    }

    const Settings& s_;
    TIntervalOutput& out_;
    std::string hole_;
    bool inHand_ = false;
    std::vector<TCutoffInterval> runs_;
    float start_ = 0, end_ = 0;
    double gradeSum_ = 0, cutSum_ = 0;
    bool above_ = false;
    float compStart_ = 0, compEnd_ = 0;
    double compGrade_ = 0, compCut_ = 0;
    bool inComposite_ = false;
};

TCXFieldDesc CopyOf(const TCXFieldDesc& f, const std::string& name) {
    return TCXFieldDesc::Make(name, f.Type, f.Width, f.Decimals, f.UnitsText());
}

}  // namespace

bool GenerateCutoffFile(TCXFile* input, const TCutoffParams& p, const TToolProgress& progress) {
    Settings s;
    if (!ParseIntervalFloat(p.CutoffText, s.cutoff)) {
        ErrorDlg(kMsgInvalidCutoffValue);
        return false;
    }
    if (!ParseIntervalFloat(p.TopCutText, s.topCut)) s.topCut = kNoTopCut;
    if (!ParseIntervalFloat(p.MaxWasteText, s.maxWaste)) s.maxWaste = 0.0f;
    if (IsEmptyOutputName(p.OutputFileName)) {
        ErrorDlg(kMsgInvalidCutoffFileName);
        return false;
    }
    if (!CheckInputTable(input, kMsgDownHoleFileInvalid, kMsgNoDownHoleFields)) return false;
    bool ok = true;
    const int hf = RequiredField(*input, p.HoleField, kMsgHoleFieldMissing, ok);
    const int ff = RequiredField(*input, p.FromField, kMsgFromFieldMissing, ok);
    const int tf = RequiredField(*input, p.ToField, kMsgToFieldMissing, ok);
    const int af = RequiredField(*input, p.AssayField, kMsgAssayFieldMissing, ok);
    if (!ok || !CheckOutputForm(p.OutputFileName)) return false;

    const auto& in = input->Fields;
    const std::string assay = in[size_t(af)].NameText();
    TIntervalOutput output(*input, {CopyOf(in[size_t(hf)], in[size_t(hf)].NameText()),
                                    CopyOf(in[size_t(ff)], in[size_t(ff)].NameText()),
                                    CopyOf(in[size_t(tf)], in[size_t(tf)].NameText()), CopyOf(in[size_t(af)], assay),
                                    CopyOf(in[size_t(af)], assay.substr(0, 6) + "_Cut")});
    if (!output.Create()) return false;
    TToolProgressRun run(progress);

    const int n = std::max(0, input->RecordCount());
    run.Phase(kCutoffCaption, n);
    HoleRuns runs(s, output);
    double previousTo = 0.0;  // end of the last interval of the hole in hand
    if (!input->Rewind()) return InfoDlg(kMsgDownHoleFileInvalid), false;
    for (int i = 0; i < n; ++i) {
        run.Item(i);
        if (!input->ReadNextRecord()) return InfoDlg(kMsgDownHoleFileInvalid), false;
        const std::string_view hole = FieldView(*input, hf);
        const std::string_view fromText = FieldView(*input, ff), toText = FieldView(*input, tf);
        if (hole.empty() || fromText.empty() || toText.empty()) continue;
        double from = 0, to = 0;
        if (!ParseIntervalNumber(fromText, from) || !ParseIntervalNumber(toText, to)) continue;
        float grade = 0.0f;
        if (!ParseIntervalFloat(FieldView(*input, af), grade)) grade = 0.0f;
        const float cut = grade > s.topCut ? s.topCut : grade;
        const bool above = grade >= s.cutoff;
        // Runs add up lengths from the depths in file order: an interval that starts
        // above the end of the one before it in the hole, or ends above its own start,
        // would count depths twice or backwards.
        const bool sameHole = runs.HoleInHand() && hole == runs.Hole();
        if (to < from || (sameHole && from < previousTo))
            return ErrorDlg(kMsgOverlap + std::to_string(int64_t{i} + 1)), false;
        previousTo = to;
        if (!sameHole) {
            if (runs.HoleInHand() && !runs.FinishHole()) return ReportWriteFailure(p.OutputFileName), false;
            runs.StartHole(hole);
            runs.OpenRun(from, to, grade, cut, above);
        } else if (above == runs.RunIsAbove()) {
            runs.ExtendRun(from, to, grade, cut);
        } else {
            runs.CloseRun();
            runs.OpenRun(from, to, grade, cut, above);
        }
    }
    if (runs.HoleInHand() && !runs.FinishHole()) return ReportWriteFailure(p.OutputFileName), false;
    return output.SaveAs(p.OutputFileName);
}

}  // namespace zt
