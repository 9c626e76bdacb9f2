#pragma once
// The block model file header (.zbm): a 2,248-byte record at the start of the
// file, little-endian, followed by the block widths and the values. In memory
// the header also owns the six per-axis arrays (widths and low edges).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/CXVector3D.h"

namespace zt {

// Display modes of a block model (one byte in the header).
enum TBlockDisplayMode : uint8_t {
    dmBlock = 0,
    dmCutoff = 1,
    dmContour = 2,
    dmSection = 4,
    dmSliceClip = 8,
    dmInterpolatedFaces = 16,
};

// Face of the model shown by the slice commands.
enum TBlockFace : uint8_t {
    bfSouth = 0,
    bfWest = 1,
    bfEast = 2,
    bfNorth = 8,
    bfBottom = 16,
    bfTop = 32,
};

enum TStretchMode : uint8_t { smLinear = 0, smEqualArea = 1, smLogLinear = 2 };
enum TColourSource : uint8_t { csInternalArray = 0, csExternalArray = 1 };
enum TColourScheme : uint8_t { scRainbow = 0, scRainbowReversed = 1, scBlueToMagenta = 2, scGreyScale = 3 };

inline constexpr int kHeaderSize = 2248;
inline constexpr int kMaxClassBounds = 53;

// Byte offsets of the header fields in the file.
namespace zbm {
inline constexpr size_t kFormatNumber = 0;
inline constexpr size_t kVersion = 4;
inline constexpr size_t kVersionSize = 20;
inline constexpr size_t kOriginX = 24;
inline constexpr size_t kOriginY = 32;
inline constexpr size_t kOriginZ = 40;
inline constexpr size_t kNumBlocksX = 48;
inline constexpr size_t kNumBlocksY = 52;
inline constexpr size_t kNumBlocksZ = 56;
inline constexpr size_t kFirstWidths = 88;
inline constexpr size_t kArraySlots = 200;
inline constexpr size_t kArraySlotsSize = 24;
inline constexpr size_t kScales = 272;
inline constexpr size_t kUnitsText = 1032;
inline constexpr size_t kUnitsTextSize = 64;
inline constexpr size_t kProjectionText = 1096;
inline constexpr size_t kProjectionTextSize = 257;
inline constexpr size_t kLocalFlag = 1353;
inline constexpr size_t kColourSource = 1355;
inline constexpr size_t kStretchMode = 1357;
inline constexpr size_t kDataMin = 1360;
inline constexpr size_t kDataMax = 1364;
inline constexpr size_t kClipMin = 1368;
inline constexpr size_t kClipMax = 1372;
inline constexpr size_t kCutoffValue = 1376;
inline constexpr size_t kSliceWidth = 1380;
inline constexpr size_t kContourValue = 1384;
inline constexpr size_t kContourColour = 1388;
inline constexpr size_t kColourScheme = 1393;
inline constexpr size_t kColourFileName = 1395;
inline constexpr size_t kColourFileNameSize = 260;
inline constexpr size_t kSliceFace = 1655;
inline constexpr size_t kDisplayMode = 1656;
inline constexpr size_t kClassBounds = 1660;
inline constexpr size_t kNumClasses = 1872;
inline constexpr size_t kTrims = 1876;
inline constexpr size_t kVisibleRange = 1900;
inline constexpr size_t kBoxCorners = 1928;
inline constexpr size_t kEnd = 2120 + 128;

static_assert(kVersion + kVersionSize == kOriginX);
static_assert(kNumBlocksZ + 4 + 4 + 24 == kFirstWidths);
static_assert(kFirstWidths + 12 + 4 + 4 * 24 == kArraySlots);
static_assert(kArraySlots + kArraySlotsSize + 48 == kScales);
static_assert(kScales + 10 * 4 + 720 == kUnitsText);
static_assert(kUnitsText + kUnitsTextSize == kProjectionText);
static_assert(kProjectionText + kProjectionTextSize == kLocalFlag);
static_assert(kContourColour + 4 + 1 == kColourScheme);
static_assert(kColourFileName + kColourFileNameSize == kSliceFace);
static_assert(kDisplayMode + 1 + 3 == kClassBounds);
static_assert(kClassBounds + kMaxClassBounds * 4 == kNumClasses);
static_assert(kNumClasses + 4 == kTrims && kTrims + 24 == kVisibleRange);
static_assert(kVisibleRange + 24 + 4 == kBoxCorners);
static_assert(kBoxCorners + 8 * 24 + 128 == kEnd);
static_assert(kEnd == kHeaderSize);
}  // namespace zbm

struct TCXBlockFileHeader {
    int32_t FormatNumber = 4;
    char Version[20] = {};
    double OriginX = 0.0;
    double OriginY = 0.0;
    double OriginZ = 0.0;
    int32_t NumBlocksX = 0;
    int32_t NumBlocksY = 0;
    int32_t NumBlocksZ = 0;
    float FirstBlockWidth[3] = {};  // widths of the first block along X, Y, Z
    uint8_t ColourSource = csInternalArray;
    uint8_t StretchMode = smLinear;
    float DataMin = 0.0f;
    float DataMax = 0.0f;
    float ClipMin = 0.0f;
    float ClipMax = 0.0f;
    float CutoffValue = 0.0f;
    float SliceWidth = 0.0f;
    float ContourValue = 0.0f;
    int32_t ContourColour = 0;
    uint8_t ColourScheme = scRainbow;
    char ColourFileName[260] = {};
    uint8_t SliceFace = bfSouth;
    uint8_t DisplayMode = dmBlock;
    float ClassBounds[kMaxClassBounds] = {};
    int32_t NumClasses = 53;
    int32_t TrimWest = 0, TrimEast = 0, TrimSouth = 0, TrimNorth = 0, TrimTop = 0, TrimBottom = 0;
    int32_t VisibleRange[6] = {};  // xlo, xhi, ylo, yhi, zlo, zhi, inclusive
    TCXVector3D BoxCorners[8];

    // Every byte of the record not held by a field above (reserved areas and
    // values that are kept but not interpreted), so that a header read from a
    // file is written back as it came.
    std::array<uint8_t, kHeaderSize> Other{};

    // Per-axis arrays, in memory only: widths (one per block) and low edges.
    std::vector<float> BlockWidthX, BlockWidthY, BlockWidthZ;
    std::vector<double> BlockEdgeX, BlockEdgeY, BlockEdgeZ;

    // A fresh header: all bytes zero, then the defaults (format 4, version
    // "1.0", the reserved texts "Local", scales 1.0, flag 1, 53 classes).
    // The per-axis arrays are emptied.
    void Reset();

    // The record as its 2,248 file bytes (array slots written as zeros), and back.
    void Encode(uint8_t (&bytes)[kHeaderSize]) const;
    void Decode(const uint8_t (&bytes)[kHeaderSize]);

    std::string ColourFile() const;
    // Stores path, cut to 259 characters, NUL-terminated.
    void SetColourFile(const std::string& path);
};

}  // namespace zt
