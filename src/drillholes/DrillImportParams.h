#pragma once
// The parameters of a drill hole import: four fixed-size blocks (collar, survey,
// down-hole table, trace colouring). A drill import parameter file (".zdi") and
// "LASTDRILL.ZAR" (the last import's, in the user's settings folder) hold the
// four blocks raw, in this order: 1,396 bytes, little-endian, no magic.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zt {

// Field names hold at most 20 characters, table names 15, paths 259.
struct TCollarImportParams {
    static constexpr size_t kSize = 388;
    char File[260] = {};
    char HoleField[21] = {};
    char EastField[21] = {};
    char NorthField[21] = {};
    char RLField[21] = {};
    char TotalDepthField[21] = {};
    uint8_t Reserved1[3] = {};
    uint32_t CollarColour = 0;
    int16_t SymbolKind = 0;
    uint8_t Reserved2[2] = {};
    float SymbolSize = 0;
    float DefaultAzimuth = 0;  // copied from the survey block
    float DefaultDip = 0;

    void Encode(uint8_t* out) const;
    void Decode(const uint8_t* in);
};

struct TSurveyImportParams {
    static constexpr size_t kSize = 364;
    char File[260] = {};
    char HoleField[21] = {};
    char DepthField[21] = {};
    char AzimuthField[21] = {};
    char DipField[21] = {};
    float DefaultAzimuth = 0;
    float DefaultDip = 0;
    uint32_t TraceColour = 0;
    float TraceWidth = 0;
    float TraceInterval = 0;

    void Encode(uint8_t* out) const;
    void Decode(const uint8_t* in);
};

struct TDownHoleImportParams {
    static constexpr size_t kSize = 340;
    char File[260] = {};
    char HoleField[21] = {};
    char FromField[21] = {};
    char ToField[21] = {};  // the depth field in depth mode
    uint8_t FromTo = 0;     // 1 from and to, 0 depth only
    char TableName[16] = {};

    void Encode(uint8_t* out) const;
    void Decode(const uint8_t* in);
};

struct TTraceColourParams {
    static constexpr size_t kSize = 304;
    char ColourFile[260] = {};
    char TableName[16] = {};
    char ColourField[21] = {};
    uint8_t StringMode = 0;  // 1 string colour file (".zct"), 0 colour range file (".zcr")
    uint8_t Reserved[2] = {};
    uint32_t DefaultColour = 0;

    void Encode(uint8_t* out) const;
    void Decode(const uint8_t* in);
};

struct TDrillImportParams {
    static constexpr size_t kSize = 1396;
    static constexpr size_t kSurveyAt = 388, kDownHoleAt = 752, kColourAt = 1092;
    static constexpr const char* kLastParamsName = "LASTDRILL.ZAR";

    TCollarImportParams Collar;
    TSurveyImportParams Survey;
    TDownHoleImportParams DownHole;
    TTraceColourParams Colour;

    // The set the 3D view starts with: zero bytes but symbol kind 1, symbol
    // size 1.5, default azimuth 0, default dip -90, trace width 1, trace
    // interval 10 and from/to mode.
    static TDrillImportParams ViewDefaults();

    void Encode(uint8_t (&out)[kSize]) const;
    void Decode(const uint8_t (&in)[kSize]);
};

// Reads the four blocks from the file; a short file loads what it holds and
// leaves the rest as it was. False, with nothing changed and nothing reported,
// when the file is missing or cannot be opened.
bool LoadDrillImportParams(const std::string& fileName, TDrillImportParams& params);
// Writes the 1,396 bytes in place of the file (an empty name writes nothing),
// whole or not at all. Failures are not reported.
bool SaveDrillImportParams(const std::string& fileName, const TDrillImportParams& params);
// "LASTDRILL.ZAR" in the given folder (the dialog keeps it in the user's
// settings folder).
std::string LastDrillParamsPath(const std::string& folder);

}  // namespace zt
