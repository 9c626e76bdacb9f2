// The drill hole layer: lifetime, records and small accessors.
#include "drillholes/DrillHoleLayer.h"

#include <cstring>

#include "datafile/CXFile.h"
#include "datafile/LayerKind.h"
#include "drillholes/FixedText.h"
#include "platform/ByteOrder.h"
#include "platform/Messages.h"

namespace zt {

// ---- collars ---------------------------------------------------------------

void TCXDrillHoleCollar::Assign(const TCXDrillHoleCollar& o) {
    Sequence = o.Sequence;
    East = o.East;
    North = o.North;
    RL = o.RL;
    TotalDepth = o.TotalDepth;
    Azimuth = o.Azimuth;
    Dip = o.Dip;
    std::memcpy(HoleId, o.HoleId, sizeof HoleId);
    Colour = o.Colour;
    SymbolKind = o.SymbolKind;
    SymbolSize = o.SymbolSize;
    CollarRow = o.CollarRow;
    CollarRowCount = o.CollarRowCount;
    FirstSurveyRow = o.FirstSurveyRow;
    SurveyRowCount = o.SurveyRowCount;
    FirstTracePoint = o.FirstTracePoint;
    TracePointCount = o.TracePointCount;
    std::memcpy(DownHoleRows, o.DownHoleRows, sizeof DownHoleRows);
}

std::string TCXDrillHoleCollar::HoleText() const { return FieldText(HoleId); }
void TCXDrillHoleCollar::SetHole(const std::string& hole) { SetFieldText(HoleId, hole); }

namespace {
// Every field of a collar record with its offset; Collar is const when writing.
template <typename Collar, typename Field, typename Raw>
void ForEachCollarField(Collar& c, Field&& field, Raw&& raw) {
    field(0, c.Sequence);
    field(4, c.Reserved1);
    raw(6, c.Reserved2, sizeof c.Reserved2);
    field(8, c.East);
    field(16, c.North);
    field(24, c.RL);
    field(32, c.TotalDepth);
    field(36, c.Azimuth);
    field(40, c.Dip);
    raw(44, c.HoleId, sizeof c.HoleId);
    field(60, c.Colour);
    field(64, c.SymbolKind);
    raw(66, c.Reserved3, sizeof c.Reserved3);
    field(68, c.SymbolSize);
    field(72, c.Reserved4);
    field(76, c.Reserved5);
    field(80, c.CollarRow);
    field(84, c.CollarRowCount);
    field(88, c.FirstSurveyRow);
    field(92, c.SurveyRowCount);
    field(96, c.FirstTracePoint);
    field(100, c.TracePointCount);
    for (int i = 0; i < kMaxDownHoleTables; ++i) {
        field(104 + 8 * i, c.DownHoleRows[i].First);
        field(108 + 8 * i, c.DownHoleRows[i].Count);
    }
    raw(184, c.Reserved6, sizeof c.Reserved6);
}
}  // namespace

void TCXDrillHoleCollar::Encode(uint8_t* out) const {
    ForEachCollarField(
        *this, [out](size_t at, auto v) { PutLE(out, at, v); },
        [out](size_t at, const auto* p, size_t n) { std::memcpy(out + at, p, n); });
}

TCXDrillHoleCollar TCXDrillHoleCollar::Decode(const uint8_t* in) {
    TCXDrillHoleCollar c;
    ForEachCollarField(
        c, [in](size_t at, auto& v) { GetLE(in, at, v); },
        [in](size_t at, auto* p, size_t n) { std::memcpy(p, in + at, n); });
    return c;
}

// ---- trace points ----------------------------------------------------------

void TDrillTracePoint::Assign(const TDrillTracePoint& o) {
    Flags = o.Flags;
    East = o.East;
    North = o.North;
    Z = o.Z;
    Colour = o.Colour;
}

void TDrillTracePoint::Encode(uint8_t* out) const {
    out[0] = Flags;
    std::memcpy(out + 1, Reserved1, 3);
    PutLE(out, 4, Depth);
    PutLE(out, 8, East);
    PutLE(out, 16, North);
    PutLE(out, 24, Z);
    PutLE(out, 32, Colour);
    std::memcpy(out + 36, Reserved2, 4);
}

TDrillTracePoint TDrillTracePoint::Decode(const uint8_t* in) {
    TDrillTracePoint p;
    p.Flags = in[0];
    std::memcpy(p.Reserved1, in + 1, 3);
    p.Depth = GetLE<float>(in, 4);
    p.East = GetLE<double>(in, 8);
    p.North = GetLE<double>(in, 16);
    p.Z = GetLE<double>(in, 24);
    p.Colour = GetLE<int32_t>(in, 32);
    std::memcpy(p.Reserved2, in + 36, 4);
    return p;
}

float TDrillLayerSettings::TraceWidth() const { return GetLE<float>(Bytes, 24); }
void TDrillLayerSettings::SetTraceWidth(float metres) { PutLE(Bytes, 24, metres); }

// ---- the layer ---------------------------------------------------------------

TCXDrillHoleLayer::TCXDrillHoleLayer() {
    Init();
    ClearCollars();
    IsNew = true;
}

TCXDrillHoleLayer::TCXDrillHoleLayer(const std::string& fileName) {
    Init();
    loaded_ = LoadFromFile(fileName);
    if (!loaded_) {
        FileName.clear();
        IsNew = true;
        Modified = false;
    }
}

TCXDrillHoleLayer::~TCXDrillHoleLayer() { ClearTableEntries(Tables); }

bool TCXDrillHoleLayer::Init() {
    Settings = TDrillLayerSettings();
    RightGraph = TDownHoleGraphParams();
    LeftGraph = TDownHoleGraphParams();
    Collars.clear();
    TracePoints.clear();
    ++TraceRevision;
    ClearTableEntries(Tables);
    AddTableEntry(Tables, ttCollar, lkDrillHoles, this, "Collar Table");
    AddTableEntry(Tables, ttSurvey, lkDrillHoles, this, "Survey Table");
    TableNames.clear();
    Version = kNewVersion;
    CollarFields = TCollarFields();
    SurveyFields = TSurveyFields();
    for (TDownHoleFields& f : DownHoleFields) f = TDownHoleFields();
    std::memset(FromTo, 0, sizeof FromTo);
    FileName.clear();
    Modified = false;
    IsNew = false;
    LegendRowHeight = 18.0f;
    ColourMode = 0;
    TextFile = std::make_unique<TColourTextFile>();
    RangeFile = std::make_unique<TColourRangeFile>();
    return true;
}

void TCXDrillHoleLayer::ClearCollars() {
    Collars.clear();
    Collars.reserve(10);
}

bool TCXDrillHoleLayer::AddCollar(const TCXDrillHoleCollar& collar) {
    Collars.emplace_back();
    Collars.back().Assign(collar);
    Modified = true;
    return true;
}

const std::vector<std::string>& TCXDrillHoleLayer::GetTableNames() {
    TableNames.clear();
    for (size_t i = 2; i < Tables.size(); ++i) TableNames.push_back(Tables[i]->NameText());
    return TableNames;
}

bool TCXDrillHoleLayer::GetFieldNames(int table, std::vector<std::string>* out) {
    if (!out) return false;
    out->clear();
    const int position = table + 2;
    if (table < 0 || position >= static_cast<int>(Tables.size())) {
        ErrorDlg("Invalid Tables Index " + std::to_string(table));
        return true;
    }
    const TCXTableEntry& entry = *Tables[static_cast<size_t>(position)];
    if (!entry.File || !entry.File->IsOpen) {
        ErrorDlg("Table " + entry.NameText() + " Is Invalid - Attach a Valid Table");
        return true;
    }
    if (entry.File->Fields.empty()) {
        ErrorDlg("No Fields In Table " + entry.NameText());
        return true;
    }
    for (const TCXFieldDesc& f : entry.File->Fields) out->push_back(f.NameText());
    return true;
}

void TCXDrillHoleLayer::SetTraceWidth(float metres) {
    Settings.SetTraceWidth(metres);
    Modified = true;
}

}  // namespace zt
