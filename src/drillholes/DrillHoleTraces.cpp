// Trace building: desurvey every hole and place its coloured trace points.
#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "datafile/CXFile.h"
#include "drillholes/Desurvey.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImportParams.h"
#include "drillholes/DrillNumbers_p.h"
#include "drillholes/FixedText.h"
#include "drillholes/TraceSteps.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"

namespace zt {

namespace {

constexpr const char* kSurveyNotIndexed = "Survey Table Not Indexed! - Index Survey Table";
constexpr const char* kSurveyNotNumeric = "Non Numeric Values in Survey Table";
constexpr const char* kTableNotIndexed = "Down Hole Table Not Indexed! - Please Index Table";
constexpr const char* kDepthNotNumeric = "Non Numeric Values in Depth Fields in Table";
constexpr const char* kCannotWriteTrace = "Could Not Write Trace File";

constexpr const char* kNoTraceFileName = "Could Not Get a Temporary Trace File Name";
constexpr const char* kCannotOpenTrace = "Could Not Open Temporary Trace File";
constexpr const char* kInvalidTrace = "Invalid Temporary Trace File";

// Ends the build with its message.
struct Abort {
    const char* message;
};

// The trace points of one build, streamed through a temporary file as 40-byte
// records and read back into one array at the end, so that the build never
// holds more than one block besides the finished array. The file is deleted
// whatever happens.
class TraceSpool {
public:
    static constexpr size_t kBlock = 4096;  // records per write

    ~TraceSpool() {
        if (name_.empty()) return;
        file_.Close();
        DeleteFileAt(name_);
    }
    const char* Open() {
        name_ = MakeTempFileName();
        if (name_.empty()) return kNoTraceFileName;
        if (!file_.Open(name_, true)) return kCannotOpenTrace;
        block_.resize(kBlock * TDrillTracePoint::kSize);
        return nullptr;
    }
    size_t Count() const { return written_ + pending_; }
    void Add(const TDrillTracePoint& p) {
        // Counts and first points are 32-bit in the layer and its file.
        if (Count() >= static_cast<size_t>(INT32_MAX)) throw Abort{kCannotWriteTrace};
        p.Encode(block_.data() + pending_ * TDrillTracePoint::kSize);
        if (++pending_ == kBlock) WriteBlock();
    }
    // Every point, as written.
    std::vector<TDrillTracePoint> ReadBack() {
        WriteBlock();
        if (!file_.Flush() || !file_.Seek(0)) throw Abort{kInvalidTrace};
        std::vector<TDrillTracePoint> points;
        points.reserve(written_);
        while (points.size() < written_) {
            const size_t n = std::min(kBlock, written_ - points.size());
            if (!file_.ReadAll(block_.data(), n * TDrillTracePoint::kSize)) throw Abort{kInvalidTrace};
            for (size_t i = 0; i < n; ++i) points.push_back(TDrillTracePoint::Decode(block_.data() + i * TDrillTracePoint::kSize));
        }
        return points;
    }

private:
    void WriteBlock() {
        if (pending_ == 0) return;
        if (!file_.WriteAll(block_.data(), pending_ * TDrillTracePoint::kSize)) throw Abort{kCannotWriteTrace};
        written_ += pending_;
        pending_ = 0;
    }
    std::string name_;
    FileHandle file_;
    std::vector<uint8_t> block_;
    size_t written_ = 0, pending_ = 0;
};

}  // namespace

bool TCXDrillHoleLayer::ColourTraces(const TTraceColourParams* params) {
    if (Tables.size() < 3) {
        ErrorDlg("No Down Hole Tables are Attached");
        return false;
    }
    const std::string name = FieldText(params->TableName);
    const std::string_view wanted = TrimBlanks(name);
    size_t position = 2;
    while (position < Tables.size() && TrimBlanks(Tables[position]->NameText()) != wanted) ++position;
    if (position == Tables.size()) {
        ErrorDlg("Table " + name + " Is Not Attached");
        return false;
    }
    TCXFile* table = Tables[position]->File;
    if (!table) {
        ErrorDlg("Table " + name + " Is Not Attached - Attach a Valid Table");
        return false;
    }
    if (!table->IsOpen) {
        ErrorDlg("Table " + name + " is Invalid");
        return false;
    }
    if (table->Fields.empty()) {
        ErrorDlg("No Fields In Table " + name);
        return false;
    }
    const int field = table->FieldIndex(FieldText(params->ColourField));
    if (field < 0) {
        ErrorDlg("Invalid Fields Index In Table " + name);
        return false;
    }
    // A field that already designates the hole or a depth keeps that role: it
    // still colours the trace, and the table stays valid.
    TCXFieldDesc& desc = table->Fields[static_cast<size_t>(field)];
    if (desc.Role == roleNone) {
        desc.Role = roleColour;
        table->WriteHeader();
    }
    return BuildTraces(static_cast<int>(position), field, params->StringMode != 0, FieldText(params->ColourFile));
}

bool TCXDrillHoleLayer::BuildTraces(int position, int colourField, bool stringMode, const std::string& colourFile) {
    if (Tables.empty()) {
        ErrorDlg("Invalid Table List - Drill Hole File is Corrupt");
        return false;
    }
    if (position < 2 || position >= static_cast<int>(Tables.size())) {
        ErrorDlg("No Down Hole Tables are Attached");
        return false;
    }
    if (!ValidateSurveyTable()) return false;
    const int t = position - 2;
    if (!ValidateDownHoleTable(t)) {
        ErrorDlg("Survey Table Not Loaded");
        return false;
    }
    TCXFile* table = Tables[static_cast<size_t>(position)]->File;
    if (Collars.empty()) {
        ErrorDlg("No Valid Collars Loaded");
        return false;
    }
    const bool colourCounts = colourField >= 0 && static_cast<size_t>(colourField) < table->Fields.size();

    // Everything new is built aside and takes the old one's place only at the end.
    std::unique_ptr<TColourTextFile> textFile;
    std::unique_ptr<TColourRangeFile> rangeFile;
    uint32_t defaultColour;
    if (stringMode) {
        textFile = std::make_unique<TColourTextFile>(colourFile);
        defaultColour = textFile->Data.DefaultColour;
    } else {
        rangeFile = std::make_unique<TColourRangeFile>(colourFile);
        defaultColour = rangeFile->Data.DefaultColour;
    }
    const int32_t fallback = static_cast<int32_t>(defaultColour);

    const size_t collars = Collars.size();
    FitRowIndexes(t);
    const THoleRowIndex& rows = DownHoleIndex[t];

    const TDownHoleFields& f = DownHoleFields[t];
    const bool fromTo = FromTo[t] != 0;
    TraceSpool points;
    if (const char* failure = points.Open()) {
        ErrorDlg(failure);
        return false;
    }
    std::vector<TDrillRowRange> ranges(collars);
    std::vector<TSurveyStation> stations;
    TDesurveyedHole hole;
    std::vector<TDrillTracePoint> built;

    auto intervalColour = [&]() -> int32_t {
        if (!colourCounts) return fallback;
        const std::string_view text = drill::FieldView(*table, colourField);
        int colour = 0;
        if (stringMode) return textFile->GetColour(text, &colour) ? colour : fallback;
        if (text.empty()) return kNoDataColour;
        double value = 0;
        if (!ParseDouble(text, value)) return fallback;
        return rangeFile->GetColour(static_cast<float>(value), &colour) ? colour : fallback;
    };

    try {
        for (size_t c = 0; c < collars; ++c) {
            const TCXDrillHoleCollar& collar = Collars[c];
            const std::string holeText = collar.HoleText();
            const std::string_view id = TrimBlanks(holeText);
            const TCXVector3D top{collar.East, collar.North, collar.RL};
            const size_t first = points.Count();
            auto emit = [&](double depth, int32_t colour, uint8_t flags) {
                TDrillTracePoint p;
                const TCXVector3D at = hole.PointAt(depth);
                p.East = at.x, p.North = at.y, p.Z = at.z;
                p.Depth = static_cast<float>(depth);
                p.Colour = colour;
                p.Flags = flags;
                points.Add(p);
                return true;
            };
            TDrillTracePoint head;
            head.East = top.x, head.North = top.y, head.Z = top.z;
            head.Colour = collar.Colour;
            points.Add(head);

            if (const char* failure = ReadStations(c, stations)) throw Abort{failure};
            hole.Set(top, stations.data(), static_cast<int>(stations.size()));

            // Points along the hole.
            const int32_t* dr = rows.Rows.data() + rows.Start[c];
            const int32_t dn = rows.Start[c + 1] - rows.Start[c];
            const double totalDepth = collar.TotalDepth;
            // Points that the trace may still take (its counts are 32-bit).
            double room = static_cast<double>(INT32_MAX) - static_cast<double>(points.Count());
            if (dn == 0) {
                if (!drill::StepToTotalDepth(totalDepth, room, emit)) throw Abort{kCannotWriteTrace};
            } else {
                double current = 0;
                for (int32_t i = 0; i < dn; ++i) {
                    if (!table->ReadRecord(dr[i]) || drill::FieldView(*table, f.Hole) != id)
                        throw Abort{kTableNotIndexed};
                    float from = 0, to = 0;
                    const bool numbers = fromTo ? drill::ParseFloat(drill::FieldView(*table, f.From), from) &&
                                                      drill::ParseFloat(drill::FieldView(*table, f.To), to)
                                                : drill::ParseFloat(drill::FieldView(*table, f.Depth), to);
                    if (!numbers) throw Abort{kDepthNotNumeric};
                    if (!drill::StepInterval(current, fromTo, from, to, i == dn - 1, totalDepth, intervalColour(), room,
                                             emit))
                        throw Abort{kCannotWriteTrace};
                }
            }
            ranges[c] = {static_cast<int32_t>(first), static_cast<int32_t>(points.Count() - first)};
        }
        built = points.ReadBack();
    } catch (const Abort& abort) {
        ErrorDlg(abort.message);
        return false;
    } catch (const std::bad_alloc&) {
        ErrorDlg(kCannotWriteTrace);
        return false;
    }

    TracePoints = std::move(built);
    for (size_t c = 0; c < collars; ++c) {
        Collars[c].FirstTracePoint = ranges[c].First;
        Collars[c].TracePointCount = ranges[c].Count;
    }
    ColourMode = stringMode ? 1 : 0;
    if (stringMode)
        TextFile = std::move(textFile);
    else
        RangeFile = std::move(rangeFile);
    Modified = true;
    return true;
}

}  // namespace zt

namespace zt {

void TCXDrillHoleLayer::FitRowIndexes(int t) {
    const size_t collars = Collars.size();
    TCXFile* survey = Tables.size() > 1 ? Tables[1]->File : nullptr;
    if (survey && survey->IsOpen && SurveyFields.Hole >= 0 && !SurveyIndex.Fits(survey, survey->RecordCount(), collars))
        BuildRowIndex(survey, SurveyFields.Hole, SurveyIndex, false, -1);
    const size_t position = static_cast<size_t>(t) + 2;
    if (t < 0 || t >= kMaxDownHoleTables || position >= Tables.size()) return;
    TCXFile* table = Tables[position]->File;
    THoleRowIndex& rows = DownHoleIndex[t];
    if (table && table->IsOpen && DownHoleFields[t].Hole >= 0 && !rows.Fits(table, table->RecordCount(), collars))
        BuildRowIndex(table, DownHoleFields[t].Hole, rows, false, t);
}

const char* TCXDrillHoleLayer::ReadStations(size_t c, std::vector<TSurveyStation>& stations) {
    stations.clear();
    const TCXDrillHoleCollar& collar = Collars[c];
    TCXFile* survey = Tables.size() > 1 ? Tables[1]->File : nullptr;
    const bool indexed = survey && SurveyIndex.Fits(survey, survey->RecordCount(), Collars.size());
    const int32_t n = indexed ? SurveyIndex.Start[c + 1] - SurveyIndex.Start[c] : 0;
    if (n == 0) {
        stations.push_back({0.0, collar.Azimuth, collar.Dip});
        return nullptr;
    }
    const std::string holeText = collar.HoleText();
    const std::string_view id = TrimBlanks(holeText);
    const int32_t* rows = SurveyIndex.Rows.data() + SurveyIndex.Start[c];
    stations.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (!survey->ReadRecord(rows[i]) || drill::FieldView(*survey, SurveyFields.Hole) != id)
            return kSurveyNotIndexed;
        TSurveyStation s;
        if (!drill::ParseNumber(drill::FieldView(*survey, SurveyFields.Depth), s.Depth) ||
            !drill::ParseNumber(drill::FieldView(*survey, SurveyFields.Azimuth), s.Azimuth) ||
            !drill::ParseNumber(drill::FieldView(*survey, SurveyFields.Dip), s.Dip))
            return kSurveyNotNumeric;
        stations.push_back(s);
    }
    return nullptr;
}

bool TCXDrillHoleLayer::HoleTrace(size_t c, size_t& first, size_t& count) const {
    first = count = 0;
    if (c >= Collars.size()) return false;
    const int64_t f = Collars[c].FirstTracePoint, n = Collars[c].TracePointCount;
    if (f < 0 || n <= 0 || f + n > static_cast<int64_t>(TracePoints.size())) return false;
    first = static_cast<size_t>(f);
    count = static_cast<size_t>(n);
    return true;
}

}  // namespace zt
