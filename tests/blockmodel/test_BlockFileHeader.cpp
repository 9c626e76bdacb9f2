/*
 * Pins the byte layout of the 2248-byte block model header by encoding headers and looking at
 * fixed offsets. A header is filled by Reset, by setting fields or by Decode, and Bytes then turns
 * it into a string that the tests compare whole or pick values from. Two tests also decode raw
 * bytes and encode the result again, which holds Decode and Encode to the same layout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockFileHeader.h"

using namespace zt;
using namespace zt::test;

namespace {
std::string Bytes(const TCXBlockFileHeader& h) {
    // The length is passed explicitly because the header is full of zero bytes, at which a plain C
    // string would end.
    uint8_t b[kHeaderSize];
    h.Encode(b);
    return std::string(reinterpret_cast<char*>(b), kHeaderSize);
}
}  // namespace

TEST(BlockFileHeader, FreshHeaderHoldsTheDefaultsAndZerosElsewhere) {
    TCXBlockFileHeader h;
    h.Reset();
    const std::string b = Bytes(h);
    ASSERT_EQ(b.size(), 2248u);
    std::string expected(2248, '\0');
    expected.replace(0, 4, U32(4));
    expected.replace(4, 3, "1.0");
    for (int i = 0; i < 10; ++i) expected.replace(272 + 4 * i, 4, F32(1.0f));
    expected.replace(1032, 5, "Local");
    expected.replace(1096, 5, "Local");
    expected[1353] = 1;
    expected.replace(1872, 4, U32(53));
    // Comparing byte by byte makes a failure name the offset at which the layout moved.
    for (size_t i = 0; i < b.size(); ++i) ASSERT_EQ(b[i], expected[i]) << "byte " << i;
}

TEST(BlockFileHeader, FieldsLieAtTheirOffsets) {
    TCXBlockFileHeader h;
    h.Reset();
    h.OriginX = 1.5;
    h.OriginY = -2.25;
    h.OriginZ = 1000.0;
    h.NumBlocksX = 200;
    h.NumBlocksY = 250;
    h.NumBlocksZ = 7;
    h.FirstBlockWidth[2] = 2.5f;
    h.ColourSource = csExternalArray;
    h.StretchMode = smLogLinear;
    h.DataMin = -3.0f;
    h.DataMax = 9.0f;
    h.ClipMin = -1.0f;
    h.ClipMax = 8.0f;
    h.CutoffValue = 4.0f;
    h.SliceWidth = 12.0f;
    h.ContourValue = 6.5f;
    h.ContourColour = 0x00123456;
    h.ColourScheme = scGreyScale;
    h.SetColourFile("/data/ore.zcs");
    h.SliceFace = bfTop;
    h.DisplayMode = dmInterpolatedFaces;
    h.ClassBounds[0] = 0.5f;
    h.ClassBounds[52] = 52.5f;
    h.NumClasses = 17;
    h.TrimWest = 1;
    h.TrimEast = 2;
    h.TrimSouth = 3;
    h.TrimNorth = 4;
    h.TrimTop = 5;
    h.TrimBottom = 6;
    for (int i = 0; i < 6; ++i) h.VisibleRange[i] = 10 + i;
    h.BoxCorners[7] = {7.0, 8.0, 9.0};
    const std::string b = Bytes(h);

    EXPECT_EQ(F64At(b, 24), 1.5);
    EXPECT_EQ(F64At(b, 32), -2.25);
    EXPECT_EQ(F64At(b, 40), 1000.0);
    EXPECT_EQ(U32At(b, 48), 200u);
    EXPECT_EQ(U32At(b, 52), 250u);
    EXPECT_EQ(U32At(b, 56), 7u);
    // The three first widths start at 88, so index 2 lies at 88 + 2 * 4 = 96.
    EXPECT_EQ(F32At(b, 96), 2.5f);
    EXPECT_EQ(b[1355], 1);
    EXPECT_EQ(b[1357], 2);
    const float floats[] = {-3.0f, 9.0f, -1.0f, 8.0f, 4.0f, 12.0f, 6.5f};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(F32At(b, 1360 + 4 * i), floats[i]) << i;
    EXPECT_EQ(U32At(b, 1388), 0x00123456u);
    EXPECT_EQ(b[1393], 3);
    EXPECT_EQ(std::string(b.data() + 1395), "/data/ore.zcs");
    EXPECT_EQ(static_cast<uint8_t>(b[1655]), 32);
    EXPECT_EQ(static_cast<uint8_t>(b[1656]), 16);
    EXPECT_EQ(F32At(b, 1660), 0.5f);
    // Bound 52 lies at 1660 + 208 = 1868, directly before the class count at 1872.
    EXPECT_EQ(F32At(b, 1660 + 52 * 4), 52.5f);
    EXPECT_EQ(U32At(b, 1872), 17u);
    // The file order is west, east, south, north, top, bottom, which is why the trims were
    // numbered 1 to 6 that way.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(U32At(b, 1876 + 4 * i), static_cast<uint32_t>(i + 1)) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(U32At(b, 1900 + 4 * i), static_cast<uint32_t>(10 + i)) << i;
    // A corner takes three doubles, 24 bytes, so corner 7 starts at 2096 and its Z lies 16 bytes
    // further on.
    EXPECT_EQ(F64At(b, 1928 + 7 * 24), 7.0);
    EXPECT_EQ(F64At(b, 1928 + 7 * 24 + 16), 9.0);

    // And back: decoding gives the same fields.
    TCXBlockFileHeader d;
    uint8_t raw[kHeaderSize];
    std::memcpy(raw, b.data(), kHeaderSize);
    d.Decode(raw);
    EXPECT_EQ(Bytes(d), b);
    EXPECT_EQ(d.TrimTop, 5);
    EXPECT_EQ(d.TrimBottom, 6);
    EXPECT_EQ(d.ColourFile(), "/data/ore.zcs");
}

TEST(BlockFileHeader, KeepsUninterpretedBytesAndClearsTheArraySlots) {
    std::string b(2248, '\0');
    // Neighbouring bytes differ by 7, so a field copied from a shifted offset shows up. Byte 200,
    // for example, goes in as 123 and must come out as 0.
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 7 + 3);
    uint8_t raw[kHeaderSize];
    std::memcpy(raw, b.data(), kHeaderSize);
    TCXBlockFileHeader h;
    h.Decode(raw);
    const std::string out = Bytes(h);
    for (size_t i = 0; i < b.size(); ++i) {
        if (i >= 200 && i < 224)
            EXPECT_EQ(out[i], 0) << "array slot byte " << i;
        else
            ASSERT_EQ(out[i], b[i]) << "byte " << i;
    }
}
