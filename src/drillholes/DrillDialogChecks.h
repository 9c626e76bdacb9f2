#pragma once
// What the drill hole dialogs check before they store or act: plain functions
// over the parameter blocks, so that every rule and message is testable without
// a widget. Each answers the message to show, or an empty text when all is well.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "drillholes/ColourRangeFile.h"
#include "drillholes/ColourTextFile.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImportParams.h"

namespace zt {

// The field names of a column data file (".zda", ".dat", ...) from its header
// alone; false when it cannot be opened or its header is damaged.
bool ReadTableFieldNames(const std::string& path, std::vector<std::string>& names);

// A typed number: blanks around allowed, finite, within [low, high]. The
// message names the field and the range.
struct TNumberRule {
    const char* Name;
    double Low, High;
};
std::string CheckNumber(const std::string& text, const TNumberRule& rule, double& value);

// The numbers of the drill import dialog, as typed.
struct TDrillImportNumbers {
    std::string DefaultAzimuth, DefaultDip, TraceWidth, TraceInterval;
};
inline constexpr TNumberRule kAzimuthRule{"Default Azimuth", -360.0, 360.0};
inline constexpr TNumberRule kDipRule{"Default Dip", -90.0, 90.0};
inline constexpr TNumberRule kTraceWidthRule{"Trace Width", 0.001, 1000.0};
inline constexpr TNumberRule kTraceIntervalRule{"Trace Interval", 0.001, 100000.0};
// Checks the four numbers and, only when all are good, stores them in the
// blocks (the defaults in both the collar and the survey block).
std::string StoreImportNumbers(const TDrillImportNumbers& numbers, TDrillImportParams& params);

// The drill import dialog's checks on the stored blocks, in the order the user
// meets them; each table file is opened only for its checks.
struct TImportCheck {
    std::string Message;
    bool Information = false;  // an information box rather than an error box
};
TImportCheck CheckDrillImport(const TDrillImportParams& params);
// The down-hole table import's checks (the same messages for its one table).
TImportCheck CheckDownHoleImport(const TDownHoleImportParams& params);
// The trace colour dialog's checks on the stored block. A colour file must be
// one whole record of the mode's kind with 0 .. 32 items, as the editors read it.
std::string CheckTraceColour(const TTraceColourParams& params);

// The down-hole graph dialog as typed.
struct TDownHoleGraphInput {
    bool Show = false;
    std::string Table, Field;
    std::string ScaleText = "100", OffsetText = "0";
    uint32_t Colour = 0;
    bool ShowAxes = false;
};
inline constexpr TNumberRule kGraphScaleRule{"Scale", -1e9, 1e9};
inline constexpr TNumberRule kGraphOffsetRule{"Offset", -1e6, 1e6};
// A scale or offset that is not a good number is refused before anything is
// stored. Otherwise the block takes every value (table cut to 15 characters,
// field to 20); then an empty table or field name gives its message.
std::string StoreGraphParams(const TDownHoleGraphInput& input, TDownHoleGraphParams& block);
TDownHoleGraphInput GraphInputOf(const TDownHoleGraphParams& block);

// First field (in file order) whose lower-cased leading characters are one of
// the prefixes; empty when none.
std::string PreselectField(const std::vector<std::string>& fields, const std::vector<const char*>& prefixes);

// The editors' grids to records. A colour range row counts when both trimmed
// texts are finite numbers (in single precision too); the counted rows are
// stored in order, the others lose their colour. No counted row: false.
struct TColourRangeRow {
    std::string Minimum, Maximum;
    int32_t Colour = 0;
};
bool RangeRowsToRecord(std::vector<TColourRangeRow>& rows, bool useDefault, uint32_t defaultColour,
                       TColourRangeData& out);
// Row 1 is always item 0; a later row with a blank text is dropped and loses
// its colour. Texts are kept to 99 characters.
struct TColourTextRow {
    std::string Text;
    int32_t Colour = 0;
};
bool TextRowsToRecord(std::vector<TColourTextRow>& rows, bool useDefault, uint32_t defaultColour,
                      TColourTextData& out);

// Reads a colour file for an editor: missing "... Not Found"; not openable,
// not exactly one record long (1,904 bytes for ranges, 3,440 for texts: the
// other kind of colour file is refused either way) or with an item count
// outside 0 .. 32 "Invalid ..."; the record is untouched on failure.
std::string ReadColourRangeForEdit(const std::string& fileName, TColourRangeData& out);
// The file reads as above as a colour text file (string mode) or a colour
// range file: one the trace colouring can take.
bool ColourFileIsWhole(const std::string& fileName, bool stringMode);
std::string ReadColourTextForEdit(const std::string& fileName, TColourTextData& out);

}  // namespace zt
