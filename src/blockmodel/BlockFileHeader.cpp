#include "blockmodel/BlockFileHeader.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteOrder.h"

namespace zt {

namespace {

void PutVectors(uint8_t* bytes, size_t offset, const TCXVector3D* v, int n) {
    for (int i = 0; i < n; ++i) {
        PutLE(bytes, offset + 24 * i, v[i].x);
        PutLE(bytes, offset + 24 * i + 8, v[i].y);
        PutLE(bytes, offset + 24 * i + 16, v[i].z);
    }
}

void GetVectors(const uint8_t* bytes, size_t offset, TCXVector3D* v, int n) {
    for (int i = 0; i < n; ++i) {
        GetLE(bytes, offset + 24 * i, v[i].x);
        GetLE(bytes, offset + 24 * i + 8, v[i].y);
        GetLE(bytes, offset + 24 * i + 16, v[i].z);
    }
}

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
    using namespace zbm;
    uint8_t* b = bytes;
    std::memcpy(b, Other.data(), kHeaderSize);
    PutLE(b, kFormatNumber, FormatNumber);
    std::memcpy(b + kVersion, Version, kVersionSize);
    PutLE(b, kOriginX, OriginX);
    PutLE(b, kOriginY, OriginY);
    PutLE(b, kOriginZ, OriginZ);
    PutLE(b, kNumBlocksX, NumBlocksX);
    PutLE(b, kNumBlocksY, NumBlocksY);
    PutLE(b, kNumBlocksZ, NumBlocksZ);
    for (int i = 0; i < 3; ++i) PutLE(b, kFirstWidths + 4 * i, FirstBlockWidth[i]);
    std::memset(b + kArraySlots, 0, kArraySlotsSize);
    b[kColourSource] = ColourSource;
    b[kStretchMode] = StretchMode;
    PutLE(b, kDataMin, DataMin);
    PutLE(b, kDataMax, DataMax);
    PutLE(b, kClipMin, ClipMin);
    PutLE(b, kClipMax, ClipMax);
    PutLE(b, kCutoffValue, CutoffValue);
    PutLE(b, kSliceWidth, SliceWidth);
    PutLE(b, kContourValue, ContourValue);
    PutLE(b, kContourColour, ContourColour);
    b[kColourScheme] = ColourScheme;
    std::memcpy(b + kColourFileName, ColourFileName, kColourFileNameSize);
    b[kSliceFace] = SliceFace;
    b[kDisplayMode] = DisplayMode;
    for (int i = 0; i < kMaxClassBounds; ++i) PutLE(b, kClassBounds + 4 * i, ClassBounds[i]);
    PutLE(b, kNumClasses, NumClasses);
    const int32_t trims[6] = {TrimWest, TrimEast, TrimSouth, TrimNorth, TrimTop, TrimBottom};
    for (int i = 0; i < 6; ++i) PutLE(b, kTrims + 4 * i, trims[i]);
    for (int i = 0; i < 6; ++i) PutLE(b, kVisibleRange + 4 * i, VisibleRange[i]);
    PutVectors(b, kBoxCorners, BoxCorners, 8);
}

void TCXBlockFileHeader::Decode(const uint8_t (&bytes)[kHeaderSize]) {
    using namespace zbm;
    const uint8_t* b = bytes;
    std::memcpy(Other.data(), b, kHeaderSize);
    GetLE(b, kFormatNumber, FormatNumber);
    std::memcpy(Version, b + kVersion, kVersionSize);
    GetLE(b, kOriginX, OriginX);
    GetLE(b, kOriginY, OriginY);
    GetLE(b, kOriginZ, OriginZ);
    GetLE(b, kNumBlocksX, NumBlocksX);
    GetLE(b, kNumBlocksY, NumBlocksY);
    GetLE(b, kNumBlocksZ, NumBlocksZ);
    for (int i = 0; i < 3; ++i) GetLE(b, kFirstWidths + 4 * i, FirstBlockWidth[i]);
    ColourSource = b[kColourSource];
    StretchMode = b[kStretchMode];
    GetLE(b, kDataMin, DataMin);
    GetLE(b, kDataMax, DataMax);
    GetLE(b, kClipMin, ClipMin);
    GetLE(b, kClipMax, ClipMax);
    GetLE(b, kCutoffValue, CutoffValue);
    GetLE(b, kSliceWidth, SliceWidth);
    GetLE(b, kContourValue, ContourValue);
    GetLE(b, kContourColour, ContourColour);
    ColourScheme = b[kColourScheme];
    std::memcpy(ColourFileName, b + kColourFileName, kColourFileNameSize);
    SliceFace = b[kSliceFace];
    DisplayMode = b[kDisplayMode];
    for (int i = 0; i < kMaxClassBounds; ++i) GetLE(b, kClassBounds + 4 * i, ClassBounds[i]);
    GetLE(b, kNumClasses, NumClasses);
    int32_t trims[6];
    for (int i = 0; i < 6; ++i) GetLE(b, kTrims + 4 * i, trims[i]);
    TrimWest = trims[0];
    TrimEast = trims[1];
    TrimSouth = trims[2];
    TrimNorth = trims[3];
    TrimTop = trims[4];
    TrimBottom = trims[5];
    for (int i = 0; i < 6; ++i) GetLE(b, kVisibleRange + 4 * i, VisibleRange[i]);
    GetVectors(b, kBoxCorners, BoxCorners, 8);
}

std::string TCXBlockFileHeader::ColourFile() const {
    return std::string(ColourFileName, strnlen(ColourFileName, sizeof(ColourFileName)));
}

void TCXBlockFileHeader::SetColourFile(const std::string& path) {
    std::memset(ColourFileName, 0, sizeof(ColourFileName));
    std::memcpy(ColourFileName, path.data(), std::min(path.size(), sizeof(ColourFileName) - 1));
}

}  // namespace zt
