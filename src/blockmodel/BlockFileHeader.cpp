#include "blockmodel/BlockFileHeader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zt {

static_assert(std::endian::native == std::endian::little, "the header is stored little-endian");
static_assert(sizeof(float) == 4 && sizeof(double) == 8);

namespace {

template <typename T>
void Put(uint8_t* bytes, size_t offset, const T& value) {
    std::memcpy(bytes + offset, &value, sizeof(T));
}

template <typename T>
void Get(const uint8_t* bytes, size_t offset, T& value) {
    std::memcpy(&value, bytes + offset, sizeof(T));
}

void PutVectors(uint8_t* bytes, size_t offset, const TCXVector3D* v, int n) {
    for (int i = 0; i < n; ++i) {
        Put(bytes, offset + 24 * i, v[i].x);
        Put(bytes, offset + 24 * i + 8, v[i].y);
        Put(bytes, offset + 24 * i + 16, v[i].z);
    }
}

void GetVectors(const uint8_t* bytes, size_t offset, TCXVector3D* v, int n) {
    for (int i = 0; i < n; ++i) {
        Get(bytes, offset + 24 * i, v[i].x);
        Get(bytes, offset + 24 * i + 8, v[i].y);
        Get(bytes, offset + 24 * i + 16, v[i].z);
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
    for (int i = 0; i < 10; ++i) Put(Other.data(), zbm::kScales + 4 * i, 1.0f);
    Other[zbm::kLocalFlag] = 1;
}

void TCXBlockFileHeader::Encode(uint8_t (&bytes)[kHeaderSize]) const {
    using namespace zbm;
    uint8_t* b = bytes;
    std::memcpy(b, Other.data(), kHeaderSize);
    Put(b, kFormatNumber, FormatNumber);
    std::memcpy(b + kVersion, Version, kVersionSize);
    Put(b, kOriginX, OriginX);
    Put(b, kOriginY, OriginY);
    Put(b, kOriginZ, OriginZ);
    Put(b, kNumBlocksX, NumBlocksX);
    Put(b, kNumBlocksY, NumBlocksY);
    Put(b, kNumBlocksZ, NumBlocksZ);
    for (int i = 0; i < 3; ++i) Put(b, kFirstWidths + 4 * i, FirstBlockWidth[i]);
    std::memset(b + kArraySlots, 0, kArraySlotsSize);
    b[kColourSource] = ColourSource;
    b[kStretchMode] = StretchMode;
    Put(b, kDataMin, DataMin);
    Put(b, kDataMax, DataMax);
    Put(b, kClipMin, ClipMin);
    Put(b, kClipMax, ClipMax);
    Put(b, kCutoffValue, CutoffValue);
    Put(b, kSliceWidth, SliceWidth);
    Put(b, kContourValue, ContourValue);
    Put(b, kContourColour, ContourColour);
    b[kColourScheme] = ColourScheme;
    std::memcpy(b + kColourFileName, ColourFileName, kColourFileNameSize);
    b[kSliceFace] = SliceFace;
    b[kDisplayMode] = DisplayMode;
    for (int i = 0; i < kMaxClassBounds; ++i) Put(b, kClassBounds + 4 * i, ClassBounds[i]);
    Put(b, kNumClasses, NumClasses);
    const int32_t trims[6] = {TrimWest, TrimEast, TrimSouth, TrimNorth, TrimTop, TrimBottom};
    for (int i = 0; i < 6; ++i) Put(b, kTrims + 4 * i, trims[i]);
    for (int i = 0; i < 6; ++i) Put(b, kVisibleRange + 4 * i, VisibleRange[i]);
    PutVectors(b, kBoxCorners, BoxCorners, 8);
}

void TCXBlockFileHeader::Decode(const uint8_t (&bytes)[kHeaderSize]) {
    using namespace zbm;
    const uint8_t* b = bytes;
    std::memcpy(Other.data(), b, kHeaderSize);
    Get(b, kFormatNumber, FormatNumber);
    std::memcpy(Version, b + kVersion, kVersionSize);
    Get(b, kOriginX, OriginX);
    Get(b, kOriginY, OriginY);
    Get(b, kOriginZ, OriginZ);
    Get(b, kNumBlocksX, NumBlocksX);
    Get(b, kNumBlocksY, NumBlocksY);
    Get(b, kNumBlocksZ, NumBlocksZ);
    for (int i = 0; i < 3; ++i) Get(b, kFirstWidths + 4 * i, FirstBlockWidth[i]);
    ColourSource = b[kColourSource];
    StretchMode = b[kStretchMode];
    Get(b, kDataMin, DataMin);
    Get(b, kDataMax, DataMax);
    Get(b, kClipMin, ClipMin);
    Get(b, kClipMax, ClipMax);
    Get(b, kCutoffValue, CutoffValue);
    Get(b, kSliceWidth, SliceWidth);
    Get(b, kContourValue, ContourValue);
    Get(b, kContourColour, ContourColour);
    ColourScheme = b[kColourScheme];
    std::memcpy(ColourFileName, b + kColourFileName, kColourFileNameSize);
    SliceFace = b[kSliceFace];
    DisplayMode = b[kDisplayMode];
    for (int i = 0; i < kMaxClassBounds; ++i) Get(b, kClassBounds + 4 * i, ClassBounds[i]);
    Get(b, kNumClasses, NumClasses);
    int32_t trims[6];
    for (int i = 0; i < 6; ++i) Get(b, kTrims + 4 * i, trims[i]);
    TrimWest = trims[0];
    TrimEast = trims[1];
    TrimSouth = trims[2];
    TrimNorth = trims[3];
    TrimTop = trims[4];
    TrimBottom = trims[5];
    for (int i = 0; i < 6; ++i) Get(b, kVisibleRange + 4 * i, VisibleRange[i]);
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
