#pragma once
// The colour stretch file (.zcs): a count and up to 100 colours 0x00BBGGRR,
// 404 bytes, little-endian, no magic.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

struct TColourStretchData {
    int32_t count = 0;
    uint32_t colour[100] = {};
};
static_assert(sizeof(TColourStretchData) == 404, "colour stretch file is 404 bytes");

inline constexpr int kColourStretchFileSize = 404;
inline constexpr int kColourStretchSlots = 100;
// The largest count a model takes from a file (counts 1 .. 99).
inline constexpr int kMaxStretchColours = 99;

inline constexpr const char* kStretchFileNotFound = "CX Colour Stretch File Not Found";
inline constexpr const char* kStretchFileInvalid = "Invalid Colour Stretch File";

// 404 bytes <-> record, field by field, little-endian.
void EncodeColourStretchData(const TColourStretchData& data, unsigned char (&bytes)[kColourStretchFileSize]);
TColourStretchData DecodeColourStretchData(const unsigned char (&bytes)[kColourStretchFileSize]);

enum class StretchFileResult {
    Ok,          // the whole record was read
    NotFound,    // no such file
    CannotOpen,  // it exists but cannot be opened (locked, no access)
    Invalid,     // read failure or fewer than 404 bytes
};

// Reads the whole record from path. With `report`, NotFound and Invalid show
// their error dialogs ("CX Colour Stretch File Not Found", "Invalid Colour
// Stretch File"); CannotOpen never shows anything. `out` is left untouched
// unless the result is Ok. The count is not checked here: see the two
// checks below.
StretchFileResult ReadColourStretchFile(const std::string& path, TColourStretchData& out, bool report = true);

// Writes the 404 bytes to path (created when missing, replaced otherwise).
// The new contents go to a file beside the target first and replace it only
// when written whole, so a failed save leaves the old file as it was. No
// message; false on any failure.
bool WriteColourStretchFile(const std::string& path, const TColourStretchData& data);

// A count a model can take as its number of colour classes when it holds
// `boundCapacity` class bounds: 1 .. min(99, boundCapacity). A count beyond
// the bounds would make the stretches write past them, so it is refused.
bool StretchCountUsable(int32_t count, int boundCapacity);

// A count whose colours fit the editor's grid of 99 rows: 0 .. 99.
bool StretchCountEditable(int32_t count);

// The editor's grid: each row holds red, green and blue as typed.
using TColourRowText = std::array<std::string, 3>;

// A colour number for the swatch: 0 when empty or not a number, clamped to
// 0 .. 255. `clamped` tells whether the text held a number outside that range
// (the editor then writes the clamped number back).
int SwatchComponent(std::string_view text, bool& clamped);

// The record the editor saves: each row whose three texts are all numbers 0 ..
// 255 (blanks around allowed) becomes red | green << 8 | blue << 16, in row
// order, so empty rows between filled ones close up; count = rows taken (at
// most 100). Every slot from count on is zero.
TColourStretchData RowsToStretchData(const std::vector<TColourRowText>& rows);

// One colour as the editor shows it: its red, green and blue bytes.
TColourRowText ColourToRowText(uint32_t colour);

}  // namespace zt
