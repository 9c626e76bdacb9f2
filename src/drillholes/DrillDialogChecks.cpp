#include "drillholes/DrillDialogChecks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <tuple>

#include "datafile/CXFileFormat.h"
#include "drillholes/FixedText.h"
#include "platform/FileHandle.h"
#include "platform/NumberText.h"

namespace zt {

namespace {

bool HasField(const std::vector<std::string>& fields, const char* name) {
    const std::string wanted(name, strnlen(name, 20));
    if (wanted.empty()) return false;
    return std::find(fields.begin(), fields.end(), wanted) != fields.end();
}

template <size_t N>
bool HasField(const std::vector<std::string>& fields, const char (&name)[N]) {
    return HasField(fields, FieldText(name).c_str());
}

TImportCheck Info(const char* message) { return {message, true}; }
TImportCheck Error(const char* message) { return {message, false}; }

TImportCheck CheckDownHoleFields(const TDownHoleImportParams& d, bool withTableName) {
    std::vector<std::string> fields;
    if (!ReadTableFieldNames(FieldText(d.File), fields)) return Info("Unable to open Calderixon Assay File");
    if (!HasField(fields, d.HoleField)) return Error("You Must Have an Assay Hole Field Name");
    if (!HasField(fields, d.ToField)) return Error("You Must Have Assay Depth or To Assay Fields");
    if (d.FromTo != 0 && !HasField(fields, d.FromField))
        return Error("You Must Have Assay From Field For From/To Import");
    (void)withTableName;
    return {};
}

bool BlankName(const char (&name)[16]) { return TrimBlanks(FieldText(name)).empty(); }

// The colour file of the mode exists and is one the colouring can use whole.
bool ColourFileUsable(const TTraceColourParams& p) {
    const std::string file = FieldText(p.ColourFile);
    return FileExists(file) && ColourFileIsWhole(file, p.StringMode != 0);
}

}  // namespace

bool ReadTableFieldNames(const std::string& path, std::vector<std::string>& names) {
    const HeaderForm form = cxformat::FormOf(path);
    if (form == HeaderForm::Unknown || !FileExists(path)) return false;
    FileHandle file;
    if (!file.Open(path, false)) return false;
    TCXFileHeader header;
    std::vector<TCXFieldDesc> fields;
    const bool ok = form == HeaderForm::Binary ? cxformat::ReadBinaryHeader(file, header, fields)
                                               : cxformat::ReadTextHeader(file, header, fields);
    file.Close();
    if (!ok || fields.empty()) return false;
    names.clear();
    names.reserve(fields.size());
    for (const TCXFieldDesc& f : fields) names.push_back(f.NameText());
    return true;
}

std::string CheckNumber(const std::string& text, const TNumberRule& rule, double& value) {
    double v = 0;
    if (!ParseDouble(text, v)) return std::string(rule.Name) + " Must Be a Number";
    if (!std::isfinite(v) || v < rule.Low || v > rule.High)
        return std::string(rule.Name) + " Must Be Between " + FormatGeneral(rule.Low) + " and " +
               FormatGeneral(rule.High);
    value = v;
    return {};
}

std::string StoreImportNumbers(const TDrillImportNumbers& n, TDrillImportParams& p) {
    double azimuth = 0, dip = 0, width = 0, interval = 0;
    for (const auto& [text, rule, out] :
         {std::tuple{&n.DefaultAzimuth, &kAzimuthRule, &azimuth}, std::tuple{&n.DefaultDip, &kDipRule, &dip},
          std::tuple{&n.TraceWidth, &kTraceWidthRule, &width},
          std::tuple{&n.TraceInterval, &kTraceIntervalRule, &interval}}) {
        std::string message = CheckNumber(*text, *rule, *out);
        if (!message.empty()) return message;
    }
    p.Survey.DefaultAzimuth = p.Collar.DefaultAzimuth = static_cast<float>(azimuth);
    p.Survey.DefaultDip = p.Collar.DefaultDip = static_cast<float>(dip);
    p.Survey.TraceWidth = static_cast<float>(width);
    p.Survey.TraceInterval = static_cast<float>(interval);
    return {};
}

TImportCheck CheckDrillImport(const TDrillImportParams& p) {
    std::vector<std::string> fields;
    if (!ReadTableFieldNames(FieldText(p.Collar.File), fields))
        return Info("Unable to open Calderixon Collar File");
    if (!HasField(fields, p.Collar.HoleField)) return Error("You Must Have a Collar Hole Field Name");
    if (!HasField(fields, p.Collar.EastField) || !HasField(fields, p.Collar.NorthField))
        return Error("You Must Have Both Collar Easting and Northing Fields");
    if (!HasField(fields, p.Collar.RLField) || !HasField(fields, p.Collar.TotalDepthField))
        return Error("You Must Have Both Collar RL and TDepth Fields");

    if (!ReadTableFieldNames(FieldText(p.Survey.File), fields))
        return Info("Unable to open Calderixon Survey File");
    if (!HasField(fields, p.Survey.HoleField) || !HasField(fields, p.Survey.DepthField) ||
        !HasField(fields, p.Survey.AzimuthField) || !HasField(fields, p.Survey.DipField))
        return Error("You Must Have All Hole, Depth, Azim and Dip Survey Fields");

    TImportCheck check = CheckDownHoleFields(p.DownHole, true);
    if (!check.Message.empty()) return check;
    ReadTableFieldNames(FieldText(p.DownHole.File), fields);
    if (!HasField(fields, p.Colour.ColourField)) return Error("You Must Have an Assay Colour Field Name");
    if (BlankName(p.DownHole.TableName)) return Error("You Must Give The Table A Name");

    if (!ColourFileUsable(p.Colour)) return Error("You Must Have A Valid Colour File");
    return {};
}

TImportCheck CheckDownHoleImport(const TDownHoleImportParams& d) {
    TImportCheck check = CheckDownHoleFields(d, true);
    if (!check.Message.empty()) return check;
    if (BlankName(d.TableName)) return Error("You Must Give The Table A Name");
    return {};
}

std::string CheckTraceColour(const TTraceColourParams& p) {
    if (FieldText(p.TableName).empty()) return "You Must Select a Valid Table Name";
    if (FieldText(p.ColourField).empty()) return "You Must Select a Valid Table Field for Colouring Trace";
    if (!ColourFileUsable(p)) return "You Must Have a Valid Colour File";
    return {};
}

std::string StoreGraphParams(const TDownHoleGraphInput& in, TDownHoleGraphParams& block) {
    double scale = 0, offset = 0;
    std::string message = CheckNumber(in.ScaleText, kGraphScaleRule, scale);
    if (message.empty()) message = CheckNumber(in.OffsetText, kGraphOffsetRule, offset);
    if (!message.empty()) return message;
    block.Show = in.Show ? 1 : 0;
    SetFieldText(block.Table, in.Table);
    SetFieldText(block.Field, in.Field);
    block.Colour = static_cast<int32_t>(in.Colour & 0xFFFFFF);
    block.ShowAxes = in.ShowAxes ? 1 : 0;
    block.Scale = static_cast<float>(scale);
    block.Offset = static_cast<float>(offset);
    if (FieldText(block.Table).empty()) return "You Must Select a Valid Table Name";
    if (FieldText(block.Field).empty()) return "You Must Select a Valid Table Field for Down Hole Graph";
    return {};
}

TDownHoleGraphInput GraphInputOf(const TDownHoleGraphParams& b) {
    TDownHoleGraphInput in;
    in.Show = b.Show != 0;
    in.Table = FieldText(b.Table);
    in.Field = FieldText(b.Field);
    in.ScaleText = FormatGeneral(b.Scale);
    in.OffsetText = FormatGeneral(b.Offset);
    in.Colour = static_cast<uint32_t>(b.Colour) & 0xFFFFFF;
    in.ShowAxes = b.ShowAxes != 0;
    return in;
}

std::string PreselectField(const std::vector<std::string>& fields, const std::vector<const char*>& prefixes) {
    for (const std::string& f : fields) {
        std::string lower(f);
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (const char* prefix : prefixes)
            if (lower.compare(0, std::strlen(prefix), prefix) == 0) return f;
    }
    return {};
}

bool RangeRowsToRecord(std::vector<TColourRangeRow>& rows, bool useDefault, uint32_t defaultColour,
                       TColourRangeData& out) {
    TColourRangeData d;
    for (TColourRangeItem& item : d.Items) item.Minimum = item.Maximum = TColourRangeData::kUnused;
    int count = 0;
    for (TColourRangeRow& row : rows) {
        const std::string minText(TrimBlanks(row.Minimum)), maxText(TrimBlanks(row.Maximum));
        double lo = 0, hi = 0;
        const bool good = count < kMaxColourItems && ParseDouble(minText, lo) && ParseDouble(maxText, hi) &&
                          std::isfinite(static_cast<float>(lo)) && std::isfinite(static_cast<float>(hi));
        if (!good) {
            row.Colour = 0;
            continue;
        }
        TColourRangeItem& item = d.Items[count++];
        item.Colour = row.Colour;
        item.Minimum = static_cast<float>(lo);
        item.Maximum = static_cast<float>(hi);
        SetFieldText(item.MinimumText, minText);
        SetFieldText(item.MaximumText, maxText);
    }
    d.SetCount(count);
    d.UseDefault = useDefault ? 1 : 0;
    d.DefaultColour = defaultColour;
    out = d;
    return count > 0;
}

bool TextRowsToRecord(std::vector<TColourTextRow>& rows, bool useDefault, uint32_t defaultColour,
                      TColourTextData& out) {
    TColourTextData d;
    int count = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        TColourTextRow& row = rows[r];
        const std::string text(TrimBlanks(row.Text));
        if ((r > 0 && text.empty()) || count >= kMaxColourItems) {
            row.Colour = 0;
            continue;
        }
        TColourTextItem& item = d.Items[count++];
        item.Colour = row.Colour;
        SetFieldText(item.Text, text);
    }
    d.SetCount(count);
    d.UseDefault = useDefault ? 1 : 0;
    d.DefaultColour = defaultColour;
    out = d;
    return count > 0;
}

namespace {

// The whole image of a colour file, or the message. The file is the image and
// nothing more (a colour text file, 3,440 bytes, is no colour range file of
// 1,904 bytes with more behind it), and the count at offset 108 must be one
// the editors can show.
std::string ReadColourImage(const std::string& fileName, uint8_t* image, size_t n, const char* notFound,
                            const char* invalid) {
    if (!FileExists(fileName)) return notFound;
    FileHandle file;
    if (!file.Open(fileName, false) || !file.ReadAll(image, n)) return invalid;
    if (file.Size() != static_cast<int64_t>(n)) return invalid;
    file.Close();
    const int32_t count = static_cast<int32_t>(uint32_t(image[108]) | uint32_t(image[109]) << 8 |
                                               uint32_t(image[110]) << 16 | uint32_t(image[111]) << 24);
    if (count < 0 || count > kMaxColourItems) return invalid;
    return {};
}

}  // namespace

bool ColourFileIsWhole(const std::string& fileName, bool stringMode) {
    if (stringMode) {
        auto data = std::make_unique<TColourTextData>();
        return ReadColourTextForEdit(fileName, *data).empty();
    }
    auto data = std::make_unique<TColourRangeData>();
    return ReadColourRangeForEdit(fileName, *data).empty();
}

std::string ReadColourRangeForEdit(const std::string& fileName, TColourRangeData& out) {
    uint8_t image[TColourRangeData::kSize];
    std::string message = ReadColourImage(fileName, image, sizeof image, "CX Colour Range File Not Found",
                                          "Invalid Colour Range File");
    if (message.empty()) out = TColourRangeData::Decode(image);
    return message;
}

std::string ReadColourTextForEdit(const std::string& fileName, TColourTextData& out) {
    uint8_t image[TColourTextData::kSize];
    std::string message = ReadColourImage(fileName, image, sizeof image, "CX Colour Text File Not Found",
                                          "Invalid Colour Text File");
    if (message.empty()) out = TColourTextData::Decode(image);
    return message;
}

}  // namespace zt
