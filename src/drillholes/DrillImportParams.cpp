#include "drillholes/DrillImportParams.h"

#include <cstring>

#include "drillholes/RecordImage_p.h"
#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"

namespace zt {

namespace {

// Copies a char array (or any byte run) to and from the image at its offset.
template <typename T>
void PutRaw(uint8_t* out, size_t at, const T& field) {
    std::memcpy(out + at, &field, sizeof field);
}
template <typename T>
void GetRaw(const uint8_t* in, size_t at, T& field) {
    std::memcpy(&field, in + at, sizeof field);
}

}  // namespace

void TCollarImportParams::Encode(uint8_t* out) const {
    PutRaw(out, 0, File);
    PutRaw(out, 260, HoleField);
    PutRaw(out, 281, EastField);
    PutRaw(out, 302, NorthField);
    PutRaw(out, 323, RLField);
    PutRaw(out, 344, TotalDepthField);
    PutRaw(out, 365, Reserved1);
    PutLE(out, 368, CollarColour);
    PutLE(out, 372, SymbolKind);
    PutRaw(out, 374, Reserved2);
    PutLE(out, 376, SymbolSize);
    PutLE(out, 380, DefaultAzimuth);
    PutLE(out, 384, DefaultDip);
}

void TCollarImportParams::Decode(const uint8_t* in) {
    GetRaw(in, 0, File);
    GetRaw(in, 260, HoleField);
    GetRaw(in, 281, EastField);
    GetRaw(in, 302, NorthField);
    GetRaw(in, 323, RLField);
    GetRaw(in, 344, TotalDepthField);
    GetRaw(in, 365, Reserved1);
    GetLE(in, 368, CollarColour);
    GetLE(in, 372, SymbolKind);
    GetRaw(in, 374, Reserved2);
    GetLE(in, 376, SymbolSize);
    GetLE(in, 380, DefaultAzimuth);
    GetLE(in, 384, DefaultDip);
}

void TSurveyImportParams::Encode(uint8_t* out) const {
    PutRaw(out, 0, File);
    PutRaw(out, 260, HoleField);
    PutRaw(out, 281, DepthField);
    PutRaw(out, 302, AzimuthField);
    PutRaw(out, 323, DipField);
    PutLE(out, 344, DefaultAzimuth);
    PutLE(out, 348, DefaultDip);
    PutLE(out, 352, TraceColour);
    PutLE(out, 356, TraceWidth);
    PutLE(out, 360, TraceInterval);
}

void TSurveyImportParams::Decode(const uint8_t* in) {
    GetRaw(in, 0, File);
    GetRaw(in, 260, HoleField);
    GetRaw(in, 281, DepthField);
    GetRaw(in, 302, AzimuthField);
    GetRaw(in, 323, DipField);
    GetLE(in, 344, DefaultAzimuth);
    GetLE(in, 348, DefaultDip);
    GetLE(in, 352, TraceColour);
    GetLE(in, 356, TraceWidth);
    GetLE(in, 360, TraceInterval);
}

void TDownHoleImportParams::Encode(uint8_t* out) const {
    PutRaw(out, 0, File);
    PutRaw(out, 260, HoleField);
    PutRaw(out, 281, FromField);
    PutRaw(out, 302, ToField);
    out[323] = FromTo;
    PutRaw(out, 324, TableName);
}

void TDownHoleImportParams::Decode(const uint8_t* in) {
    GetRaw(in, 0, File);
    GetRaw(in, 260, HoleField);
    GetRaw(in, 281, FromField);
    GetRaw(in, 302, ToField);
    FromTo = in[323];
    GetRaw(in, 324, TableName);
}

void TTraceColourParams::Encode(uint8_t* out) const {
    PutRaw(out, 0, ColourFile);
    PutRaw(out, 260, TableName);
    PutRaw(out, 276, ColourField);
    out[297] = StringMode;
    PutRaw(out, 298, Reserved);
    PutLE(out, 300, DefaultColour);
}

void TTraceColourParams::Decode(const uint8_t* in) {
    GetRaw(in, 0, ColourFile);
    GetRaw(in, 260, TableName);
    GetRaw(in, 276, ColourField);
    StringMode = in[297];
    GetRaw(in, 298, Reserved);
    GetLE(in, 300, DefaultColour);
}

TDrillImportParams TDrillImportParams::ViewDefaults() {
    TDrillImportParams p;
    p.Collar.SymbolKind = 1;
    p.Collar.SymbolSize = 1.5f;
    p.Survey.DefaultAzimuth = 0.0f;
    p.Survey.DefaultDip = -90.0f;
    p.Survey.TraceWidth = 1.0f;
    p.Survey.TraceInterval = 10.0f;
    p.DownHole.FromTo = 1;
    return p;
}

void TDrillImportParams::Encode(uint8_t (&out)[kSize]) const {
    Collar.Encode(out);
    Survey.Encode(out + kSurveyAt);
    DownHole.Encode(out + kDownHoleAt);
    Colour.Encode(out + kColourAt);
}

void TDrillImportParams::Decode(const uint8_t (&in)[kSize]) {
    Collar.Decode(in);
    Survey.Decode(in + kSurveyAt);
    DownHole.Decode(in + kDownHoleAt);
    Colour.Decode(in + kColourAt);
}

bool LoadDrillImportParams(const std::string& fileName, TDrillImportParams& params) {
    uint8_t image[TDrillImportParams::kSize];
    params.Encode(image);
    if (!FileExists(fileName) || !drill::ReadImageOver(fileName, image, sizeof image)) return false;
    params.Decode(image);
    return true;
}

bool SaveDrillImportParams(const std::string& fileName, const TDrillImportParams& params) {
    if (fileName.empty()) return false;
    uint8_t image[TDrillImportParams::kSize];
    params.Encode(image);
    return drill::WriteImage(fileName, image, sizeof image);
}

std::string LastDrillParamsPath(const std::string& folder) {
    if (folder.empty()) return TDrillImportParams::kLastParamsName;
    if (folder.back() == '/') return folder + TDrillImportParams::kLastParamsName;
    return folder + "/" + TDrillImportParams::kLastParamsName;
}

}  // namespace zt
