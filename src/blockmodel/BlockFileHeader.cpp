/*
 * Converts the model header between struct fields and its 2,248 file bytes. Encode and Decode run
 * through the same two offset lists, ForEachNumber and ForEachText, so both directions agree on
 * where a field lies. Decode copies the whole record into Other before picking out the fields, and
 * Encode lays Other down before writing the fields on top, which carries reserved bytes through,
 * apart from the array slots.
 */
#include "blockmodel/BlockFileHeader.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteOrder.h"

namespace zt {

namespace {

// Every number of the record with its offset, in file order. Header is
// const when writing the record and not when reading it.
template <typename Header, typename Field>
void ForEachNumber(Header& h, Field&& field) {
    using namespace zbm;
    // The member's type reaches PutLE or GetLE through the generic callback, so it must match the
    // record: OriginX, a double, fills bytes 24 to 31, right up to OriginY at 32.
    field(kFormatNumber, h.FormatNumber);
    field(kOriginX, h.OriginX);
    field(kOriginY, h.OriginY);
    field(kOriginZ, h.OriginZ);
    field(kNumBlocksX, h.NumBlocksX);
    field(kNumBlocksY, h.NumBlocksY);
    field(kNumBlocksZ, h.NumBlocksZ);
    for (int i = 0; i < 3; ++i) field(kFirstWidths + 4 * i, h.FirstBlockWidth[i]);
    field(kColourSource, h.ColourSource);
    field(kStretchMode, h.StretchMode);
    field(kDataMin, h.DataMin);
    field(kDataMax, h.DataMax);
    field(kClipMin, h.ClipMin);
    field(kClipMax, h.ClipMax);
    field(kCutoffValue, h.CutoffValue);
    field(kSliceWidth, h.SliceWidth);
    field(kContourValue, h.ContourValue);
    field(kContourColour, h.ContourColour);
    field(kColourScheme, h.ColourScheme);
    field(kSliceFace, h.SliceFace);
    field(kDisplayMode, h.DisplayMode);
    for (int i = 0; i < kMaxClassBounds; ++i) field(kClassBounds + 4 * i, h.ClassBounds[i]);
    field(kNumClasses, h.NumClasses);
    // The file puts top before bottom, whereas SetTrim takes bottom first.
    field(kTrims, h.TrimWest);
    field(kTrims + 4, h.TrimEast);
    field(kTrims + 8, h.TrimSouth);
    field(kTrims + 12, h.TrimNorth);
    field(kTrims + 16, h.TrimTop);
    field(kTrims + 20, h.TrimBottom);
    for (int i = 0; i < 6; ++i) field(kVisibleRange + 4 * i, h.VisibleRange[i]);
    // Corner 7 ends at 1928 + 7 * 24 + 24 = 2120; the 128 bytes after it are held only in Other.
    for (int i = 0; i < 8; ++i) {
        field(kBoxCorners + 24 * i, h.BoxCorners[i].x);
        field(kBoxCorners + 24 * i + 8, h.BoxCorners[i].y);
        field(kBoxCorners + 24 * i + 16, h.BoxCorners[i].z);
    }
}

// The fixed-size texts of the record, kept byte for byte.
template <typename Header, typename Text>
void ForEachText(Header& h, Text&& text) {
    using namespace zbm;
    text(kVersion, h.Version, kVersionSize);
    text(kColourFileName, h.ColourFileName, kColourFileNameSize);
}

// Pads with zeros; a text of size bytes or more is cut and gets no terminator.
void PutText(uint8_t* bytes, size_t offset, size_t size, const char* text) {
    std::memset(bytes + offset, 0, size);
    std::memcpy(bytes + offset, text, std::min(std::strlen(text), size));
}

}  // namespace

void TCXBlockFileHeader::Reset() {
    *this = TCXBlockFileHeader{};
    std::memset(Version, 0, sizeof(Version));
    std::memcpy(Version, "1.0", 3);
    // Reserved values that are written but never interpreted.
    PutText(Other.data(), zbm::kUnitsText, zbm::kUnitsTextSize, "Local");
    PutText(Other.data(), zbm::kProjectionText, zbm::kProjectionTextSize, "Local");
    for (int i = 0; i < 10; ++i) PutLE(Other.data(), zbm::kScales + 4 * i, 1.0f);
    Other[zbm::kLocalFlag] = 1;
}

void TCXBlockFileHeader::Encode(uint8_t (&bytes)[kHeaderSize]) const {
    uint8_t* b = bytes;
    std::memcpy(b, Other.data(), kHeaderSize);
    // Must follow the copy of Other, which still has the slot bytes of a decoded file.
    std::memset(b + zbm::kArraySlots, 0, zbm::kArraySlotsSize);
    ForEachNumber(*this, [b](size_t at, auto value) { PutLE(b, at, value); });
    ForEachText(*this, [b](size_t at, const char* text, size_t size) { std::memcpy(b + at, text, size); });
}

void TCXBlockFileHeader::Decode(const uint8_t (&bytes)[kHeaderSize]) {
    const uint8_t* b = bytes;
    std::memcpy(Other.data(), b, kHeaderSize);
    ForEachNumber(*this, [b](size_t at, auto& value) { GetLE(b, at, value); });
    ForEachText(*this, [b](size_t at, char* text, size_t size) { std::memcpy(text, b + at, size); });
}

std::string TCXBlockFileHeader::ColourFile() const {
    // A name read from a file may fill all 260 bytes without a NUL, so the search is bounded.
    return std::string(ColourFileName, strnlen(ColourFileName, sizeof(ColourFileName)));
}

void TCXBlockFileHeader::SetColourFile(const std::string& path) {
    // Clearing first removes the tail of a longer earlier name and leaves byte 259 as the
    // terminator.
    std::memset(ColourFileName, 0, sizeof(ColourFileName));
    std::memcpy(ColourFileName, path.data(), std::min(path.size(), sizeof(ColourFileName) - 1));
}

}  // namespace zt
