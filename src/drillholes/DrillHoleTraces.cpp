// Trace building: desurvey every hole and place its coloured trace points.
//
// The holes are independent of one another: each is read (its survey and
// down-hole records, by position from the tables' working copies), desurveyed
// and stepped on its own, by several threads at once for a large layer. Every
// hole's points are counted first, from its depths alone, so that the build
// is refused before it starts when it would be too large, and then made
// straight into their place in the one array of the layer. The result, the
// messages and which failure is reported are those of building the holes in
// order.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <new>
#include <thread>

#include <unistd.h>

#include "datafile/CXFile.h"
#include "drillholes/Desurvey.h"
#include "drillholes/DrillDialogChecks.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImportParams.h"
#include "drillholes/DrillNumbers_p.h"
#include "drillholes/FixedText.h"
#include "drillholes/TraceSteps.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/ThreadCount.h"

namespace zt {

namespace {

constexpr const char* kSurveyNotIndexed = "Survey Table Not Indexed! - Index Survey Table";
constexpr const char* kSurveyNotNumeric = "Non Numeric Values in Survey Table";
constexpr const char* kTableNotIndexed = "Down Hole Table Not Indexed! - Please Index Table";
constexpr const char* kDepthNotNumeric = "Non Numeric Values in Depth Fields in Table";
constexpr const char* kCannotWriteTrace = "Could Not Write Trace File";
// Reported with the hole's name after it.
constexpr const char* kTooDeep = "Depth Greater Than 100000 In Hole ";

// No hole goes this deep, in metres or in feet. A trace places a point every
// 10 m, so a depth beyond this is a damaged table, and stepping to it would
// only fill memory before failing.
constexpr double kMaxTraceDepth = 100000.0;

// Layers with fewer holes are built on the calling thread alone.
constexpr size_t kHolesPerThread = 256;
constexpr unsigned kMaxThreads = 8;

// The records of one hole in one table, read by position from the working
// copy (runs of neighbouring records at once), so that several threads may
// read the same table. The table's pending writes must have been flushed.
class HoleRecords {
public:
    // False when a record cannot be read whole.
    bool Read(const TCXFile& table, const int32_t* rows, int32_t count) {
        table_ = &table;
        span_ = size_t{table.RecordLength} + 2;
        count_ = static_cast<size_t>(count);
        bytes_.resize(count_ * span_);
        for (size_t i = 0; i < count_;) {
            size_t run = 1;
            while (i + run < count_ && rows[i + run] == rows[i + run - 1] + 1) ++run;
            const int64_t at = int64_t{table.DataStart} + int64_t{rows[i]} * static_cast<int64_t>(span_);
            if (rows[i] < 0 || table.Handle.ReadAt(at, bytes_.data() + i * span_, run * span_) != run * span_)
                return false;
            i += run;
        }
        return true;
    }
    // Field f of record i, blanks removed at both ends (what GetFieldText gives).
    std::string_view Field(size_t i, int f) const { return drill::RecordField(*table_, bytes_.data() + i * span_, f); }

private:
    const TCXFile* table_ = nullptr;
    size_t span_ = 0, count_ = 0;
    std::vector<char> bytes_;
};

// A hole's stations from its survey records, in order, or the failure.
const char* ParseStations(const HoleRecords& rows, int32_t count, std::string_view hole, const TSurveyFields& f,
                          std::vector<TSurveyStation>& stations) {
    stations.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        if (rows.Field(i, f.Hole) != hole) return kSurveyNotIndexed;
        TSurveyStation s;
        if (!drill::ParseNumber(rows.Field(i, f.Depth), s.Depth) ||
            !drill::ParseNumber(rows.Field(i, f.Azimuth), s.Azimuth) ||
            !drill::ParseNumber(rows.Field(i, f.Dip), s.Dip))
            return kSurveyNotNumeric;
        stations.push_back(s);
    }
    return nullptr;
}

// Per hole, the message of its failure; and the first hole that failed.
struct HoleFailures {
    explicit HoleFailures(size_t n) : message(n, nullptr), first(n) {}
    std::vector<const char*> message;
    std::atomic<size_t> first;
    void Fail(size_t c, const char* text) {
        message[c] = text;
        size_t seen = first.load(std::memory_order_relaxed);
        while (c < seen && !first.compare_exchange_weak(seen, c, std::memory_order_relaxed)) {
        }
    }
};

// The refusal of a build of `points` points: beyond `limit`, or (limit < 0)
// beyond what the machine's memory holds.
std::string TooManyTracePoints(int64_t points, int64_t limit) {
    std::string text = "The Traces Would Have " + std::to_string(points) + " Points - More Than ";
    if (limit >= 0) return text + "The " + std::to_string(limit) + " A Drill Hole Layer Can Hold";
    return text + "The Memory Of This Computer Can Hold";
}

// The memory of the machine in bytes; 0 when it cannot be told.
uint64_t MachineMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : 0;
}

// A layer holds each trace point in its array (40 bytes) and, once drawn, in
// the arrays it draws from (a float position and a byte colour, 15 bytes).
constexpr uint64_t kBytesPerShownPoint = sizeof(TDrillTracePoint) + 15;

// Runs work(c, scratch) for every c below n, on up to `threads` threads, each
// with its own Scratch. After a failure at hole c, holes past c may be skipped.
template <typename Scratch, typename Work>
void ForEachHole(size_t n, unsigned threads, const std::atomic<size_t>& firstFailure, Work&& work) {
    std::atomic<size_t> next{0};
    auto run = [&] {
        Scratch scratch;
        for (size_t c; (c = next.fetch_add(1, std::memory_order_relaxed)) < n;)
            if (c < firstFailure.load(std::memory_order_relaxed)) work(c, scratch);
    };
    std::vector<std::thread> pool;
    try {
        for (unsigned i = 1; i < threads; ++i) pool.emplace_back(run);
    } catch (const std::exception&) {
        // Fewer threads: the work is the same.
    }
    run();
    for (std::thread& t : pool) t.join();
}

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

bool TCXDrillHoleLayer::BuildPlainTraces() { return BuildTraces(-1, -1, false, std::string()); }

bool TCXDrillHoleLayer::BuildTraces(int position, int colourField, bool stringMode, const std::string& colourFile) {
    if (Tables.empty()) {
        ErrorDlg("Invalid Table List - Drill Hole File is Corrupt");
        return false;
    }
    // A negative position builds plain traces: no down-hole table, and the
    // survey table only when one is attached.
    const bool plain = position < 0;
    if ((!plain && position < 2) || position >= static_cast<int>(Tables.size())) {
        ErrorDlg("No Down Hole Tables are Attached");
        return false;
    }
    TCXFile* survey = Tables.size() > 1 ? Tables[1]->File : nullptr;
    const bool surveyed = !plain || survey != nullptr;
    if (surveyed && !ValidateSurveyTable()) return false;
    const int t = plain ? -1 : position - 2;
    if (!plain && !ValidateDownHoleTable(t)) {
        ErrorDlg("Survey Table Not Loaded");
        return false;
    }
    TCXFile* table = plain ? nullptr : Tables[static_cast<size_t>(position)]->File;
    if (Collars.empty()) {
        ErrorDlg("No Valid Collars Loaded");
        return false;
    }
    const bool colourCounts =
        !plain && colourField >= 0 && static_cast<size_t>(colourField) < table->Fields.size();

    // A colour file that is there must be one whole record of its mode's kind
    // (the dialogs' own test): the other kind, a damaged count or a cut file
    // would colour from bytes that mean something else, and a count beyond
    // 0 .. 32 would be kept in the layer.
    if (!plain && FileExists(colourFile) && !ColourFileIsWhole(colourFile, stringMode)) {
        ErrorDlg("You Must Have a Valid Colour File");
        return false;
    }
    // Everything new is built aside and takes the old one's place only at the end.
    std::unique_ptr<TColourTextFile> textFile;
    std::unique_ptr<TColourRangeFile> rangeFile;
    uint32_t defaultColour;
    if (plain) {
        defaultColour = 0;
    } else if (stringMode) {
        textFile = std::make_unique<TColourTextFile>(colourFile);
        defaultColour = textFile->Data.DefaultColour;
    } else {
        rangeFile = std::make_unique<TColourRangeFile>(colourFile);
        defaultColour = rangeFile->Data.DefaultColour;
    }
    const int32_t fallback = static_cast<int32_t>(defaultColour);

    const size_t collars = Collars.size();
    FitRowIndexes(t);
    const THoleRowIndex noRows;
    const THoleRowIndex& rows = plain ? noRows : DownHoleIndex[t];
    if (surveyed && SurveyIndex.Start.size() != collars + 1) {
        ErrorDlg(kSurveyNotIndexed);
        return false;
    }
    if (!plain && rows.Start.size() != collars + 1) {
        ErrorDlg(kTableNotIndexed);
        return false;
    }
    // The records are read by position from here on.
    if (survey) survey->Handle.Flush();
    if (table) table->Handle.Flush();

    const TDownHoleFields f = plain ? TDownHoleFields() : DownHoleFields[t];
    const TSurveyFields sf = SurveyFields;
    const bool fromTo = !plain && FromTo[t] != 0;
    auto intervalColour = [&](const HoleRecords& records, size_t i) -> int32_t {
        if (!colourCounts) return fallback;
        const std::string_view text = records.Field(i, colourField);
        int colour = 0;
        if (stringMode) return textFile->GetColour(text, &colour) ? colour : fallback;
        if (text.empty()) return kNoDataColour;
        double value = 0;
        if (!drill::ParseNumber(text, value) && !ParseDouble(text, value)) return fallback;
        return rangeFile->GetColour(static_cast<float>(value), &colour) ? colour : fallback;
    };

    const unsigned threads =
        TraceThreads > 0
            ? TraceThreads
            : std::clamp<unsigned>(static_cast<unsigned>(std::min<size_t>(collars / kHolesPerThread, kMaxThreads)), 1,
                                   static_cast<unsigned>(UsableThreadCount()));
    auto report = [&](size_t c, const char* failure) {
        if (failure == kTooDeep) {
            const std::string hole = Collars[c].HoleText();
            ErrorDlg(std::string(kTooDeep) + std::string(TrimBlanks(hole)));
        } else {
            ErrorDlg(failure);
        }
    };
    // A hole's stations: its survey records, or the collar's own angles.
    struct StationScratch {
        HoleRecords surveyRows;
        std::vector<TSurveyStation> stations;
    };
    auto holeStations = [&](size_t c, StationScratch& s) -> const char* {
        const TCXDrillHoleCollar& collar = Collars[c];
        s.stations.clear();
        const int32_t sn = surveyed ? SurveyIndex.Start[c + 1] - SurveyIndex.Start[c] : 0;
        if (sn == 0) {
            s.stations.push_back({0.0, collar.Azimuth, collar.Dip});
            return nullptr;
        }
        if (!s.surveyRows.Read(*survey, SurveyIndex.Rows.data() + SurveyIndex.Start[c], sn)) return kSurveyNotIndexed;
        const std::string holeText = collar.HoleText();
        return ParseStations(s.surveyRows, sn, TrimBlanks(holeText), sf, s.stations);
    };
    // Walks a hole's interval records: each one's depths, checked, to
    // interval(i, from, to, last), which returns false to stop. Null, or the
    // failure of the hole.
    auto eachInterval = [&](size_t c, HoleRecords& records, auto&& interval) -> const char* {
        const TCXDrillHoleCollar& collar = Collars[c];
        const int32_t dn = rows.Start[c + 1] - rows.Start[c];
        if (!records.Read(*table, rows.Rows.data() + rows.Start[c], dn)) return kTableNotIndexed;
        const std::string holeText = collar.HoleText();
        const std::string_view id = TrimBlanks(holeText);
        for (size_t i = 0; i < static_cast<size_t>(dn); ++i) {
            if (records.Field(i, f.Hole) != id) return kTableNotIndexed;
            float from = 0, to = 0;
            const bool numbers = fromTo ? drill::ParseFloat(records.Field(i, f.From), from) &&
                                              drill::ParseFloat(records.Field(i, f.To), to)
                                        : drill::ParseFloat(records.Field(i, f.Depth), to);
            if (!numbers) return kDepthNotNumeric;
            if ((fromTo && from > kMaxTraceDepth) || to > kMaxTraceDepth) return kTooDeep;
            if (!interval(i, double{from}, double{to}, i + 1 == size_t(dn))) return kCannotWriteTrace;
        }
        return nullptr;
    };

    // The plan first: every hole's points counted from its depths alone, no
    // point made, so that a build too large for the layer or the machine is
    // refused before it takes any memory, and each hole's points go straight
    // to their place in the one array.
    std::vector<int64_t> counts(collars, 0);
    HoleFailures planFailures(collars);
    struct PlanScratch {
        HoleRecords intervalRows;
    };
    ForEachHole<PlanScratch>(collars, threads, planFailures.first, [&](size_t c, PlanScratch& s) {
        try {
            const double totalDepth = Collars[c].TotalDepth;
            if (std::isfinite(totalDepth) && totalDepth > kMaxTraceDepth) return planFailures.Fail(c, kTooDeep);
            int64_t n = 1;  // the collar's own point
            const int32_t dn = plain ? 0 : rows.Start[c + 1] - rows.Start[c];
            if (dn == 0) {
                if (!drill::CountToTotalDepth(totalDepth, n)) return planFailures.Fail(c, kCannotWriteTrace);
            } else {
                double current = 0;
                const char* failure = eachInterval(c, s.intervalRows, [&](size_t, double from, double to, bool last) {
                    return drill::CountInterval(current, fromTo, from, to, last, totalDepth, n);
                });
                if (failure) return planFailures.Fail(c, failure);
            }
            counts[c] = n;
        } catch (const std::exception&) {  // out of memory: nothing may leave a worker
            planFailures.Fail(c, kCannotWriteTrace);
        }
    });
    const size_t planFailed = planFailures.first.load();
    if (planFailed < collars) {
        // Built in order, a hole's survey is read before its depths: a survey
        // that fails at or before that hole is the failure met first.
        HoleFailures surveyFailures(planFailed + 1);
        ForEachHole<StationScratch>(planFailed + 1, threads, surveyFailures.first, [&](size_t c, StationScratch& s) {
            try {
                if (const char* failure = holeStations(c, s)) surveyFailures.Fail(c, failure);
            } catch (const std::exception&) {
                surveyFailures.Fail(c, kCannotWriteTrace);
            }
        });
        const size_t surveyFailed = surveyFailures.first.load();
        if (surveyFailed <= planFailed)
            report(surveyFailed, surveyFailures.message[surveyFailed]);
        else
            report(planFailed, planFailures.message[planFailed]);
        return false;
    }
    std::vector<size_t> firsts(collars);
    int64_t total = 0;
    for (size_t c = 0; c < collars; ++c) {
        firsts[c] = static_cast<size_t>(total);
        total += counts[c];
    }
    const uint64_t memory = MachineMemory();
    const int64_t limit = std::min<int64_t>(std::max(TracePointLimit, 0), kMaxTracePoints);
    const bool fitsMemory = memory == 0 || static_cast<uint64_t>(total) <= memory / kBytesPerShownPoint;
    if (total > limit || !fitsMemory) {
        ErrorDlg(TooManyTracePoints(total, total > limit ? limit : -1));
        return false;
    }
    std::vector<TDrillTracePoint> points;
    try {
        points.resize(static_cast<size_t>(total));
    } catch (const std::bad_alloc&) {
        ErrorDlg(TooManyTracePoints(total, -1));
        return false;
    }

    // Then every hole desurveyed, its points made in their place.
    HoleFailures failures(collars);
    struct Scratch : StationScratch {
        HoleRecords intervalRows;
        TDesurveyedHole hole;
    };
    ForEachHole<Scratch>(collars, threads, failures.first, [&](size_t c, Scratch& s) {
        try {
            const TCXDrillHoleCollar& collar = Collars[c];
            if (const char* failure = holeStations(c, s)) return failures.Fail(c, failure);
            const TCXVector3D top{collar.East, collar.North, collar.RL};
            s.hole.Set(top, s.stations.data(), static_cast<int>(s.stations.size()));
            TDrillTracePoint* out = points.data() + firsts[c];
            const int64_t planned = counts[c];
            TDrillTracePoint head;
            head.East = top.x, head.North = top.y, head.Z = top.z;
            head.Colour = collar.Colour;
            out[0] = head;
            int64_t placed = 1;
            drill::TTraceRoom room{static_cast<double>(planned - 1)};
            auto emit = [&](double depth, int32_t colour, uint8_t flags) {
                if (placed >= planned) return false;
                TDrillTracePoint p;
                const TCXVector3D at = s.hole.PointAt(depth);
                p.East = at.x, p.North = at.y, p.Z = at.z;
                p.Depth = static_cast<float>(depth);
                p.Colour = colour;
                p.Flags = flags;
                out[placed++] = p;
                return true;
            };
            const double totalDepth = collar.TotalDepth;
            const int32_t dn = plain ? 0 : rows.Start[c + 1] - rows.Start[c];
            if (dn == 0) {
                if (!drill::StepToTotalDepth(totalDepth, room, emit)) return failures.Fail(c, kCannotWriteTrace);
            } else {
                double current = 0;
                const char* failure = eachInterval(c, s.intervalRows, [&](size_t i, double from, double to, bool last) {
                    return drill::StepInterval(current, fromTo, from, to, last, totalDepth,
                                               intervalColour(s.intervalRows, i), room, emit);
                });
                if (failure) return failures.Fail(c, failure);
            }
            if (placed != planned) failures.Fail(c, kCannotWriteTrace);
        } catch (const std::exception&) {  // out of memory: nothing may leave a worker
            failures.Fail(c, kCannotWriteTrace);
        }
    });
    // The first hole that failed, as building them in order would have met it.
    const size_t failed = failures.first.load();
    if (failed < collars) {
        report(failed, failures.message[failed]);
        return false;
    }

    TracePoints = std::move(points);
    ++TraceRevision;
    for (size_t c = 0; c < collars; ++c) {
        Collars[c].FirstTracePoint = static_cast<int32_t>(firsts[c]);
        Collars[c].TracePointCount = static_cast<int32_t>(counts[c]);
    }
    if (!plain) {
        ColourMode = stringMode ? 1 : 0;
        if (stringMode)
            TextFile = std::move(textFile);
        else
            RangeFile = std::move(rangeFile);
    }
    Modified = true;
    return true;
}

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
    survey->Handle.Flush();
    HoleRecords records;
    if (!records.Read(*survey, SurveyIndex.Rows.data() + SurveyIndex.Start[c], n)) return kSurveyNotIndexed;
    const std::string holeText = collar.HoleText();
    return ParseStations(records, n, TrimBlanks(holeText), SurveyFields, stations);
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
