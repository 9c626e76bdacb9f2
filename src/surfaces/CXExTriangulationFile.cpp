// TCXExTriangulation: the ".ztx" file and the import of a ".ztr" stream.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ByteOrder.h"
#include "platform/Messages.h"
#include "platform/WholeFile.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/SurfaceFile_p.h"

namespace zt {

using namespace surfacefile;

namespace {

constexpr size_t kPointSize = 48;
constexpr size_t kTriangleSize = 32;
constexpr size_t kPlainPointSize = 32;
constexpr size_t kPlainTriangleSize = 28;
constexpr size_t kPlainHeaderSize = 536;

constexpr const char* kNotTriangulation = "File Is Not A Zentara Triangulation File";

template <typename Header, typename Field, typename Raw>
void ForEachHeaderField(Header& h, Field&& field, Raw&& raw) {
    field(0, h.Size);
    raw(4, h.Version, sizeof h.Version);
    field(20, h.FormatTag);
    field(24, h.NumPoints);
    field(28, h.NumTriangles);
    field(32, h.Reserved32);
    field(36, h.ColourMode);
    field(40, h.Colour);
    field(44, h.ShadingMode);
    raw(48, h.Reserved48, sizeof h.Reserved48);
    field(56, h.TextureOn);
    raw(57, h.Reserved57, sizeof h.Reserved57);
    field(64, h.TextureWidth);
    field(68, h.TextureHeight);
    raw(72, h.Reserved72, sizeof h.Reserved72);
    raw(216, h.ReservedBlock, sizeof h.ReservedBlock);
    field(280, h.Reserved280);
    field(284, h.Reserved284);
    field(285, h.OffsetOn);
    raw(286, h.Reserved286, sizeof h.Reserved286);
    field(288, h.DisplayOffset.x);
    field(296, h.DisplayOffset.y);
    field(304, h.DisplayOffset.z);
    field(312, h.Reserved312);
    raw(313, h.Reserved313, sizeof h.Reserved313);
    field(316, h.Reserved316);
    field(320, h.SectionLineMode);
    raw(321, h.Reserved321, sizeof h.Reserved321);
    field(324, h.Reserved324);
    field(328, h.Reserved328);
    field(332, h.Reserved332);
    raw(336, h.Reserved336, sizeof h.Reserved336);
}

void EncodePoint(const TCXPExTriangulationPoint& p, uint8_t* out) {
    PutLE(out, 0, p.X);
    PutLE(out, 8, p.Y);
    PutLE(out, 16, p.Z);
    PutLE(out, 24, p.NX);
    PutLE(out, 28, p.NY);
    PutLE(out, 32, p.NZ);
    PutLE(out, 36, p.Colour);
    PutLE(out, 40, int16_t(0));
    PutLE(out, 42, p.Spare);
    std::memcpy(out + 44, p.Fill, 4);
}

void DecodePoint(const uint8_t* in, TCXPExTriangulationPoint& p) {
    p.X = GetLE<double>(in, 0);
    p.Y = GetLE<double>(in, 8);
    p.Z = GetLE<double>(in, 16);
    p.NX = GetLE<float>(in, 24);
    p.NY = GetLE<float>(in, 28);
    p.NZ = GetLE<float>(in, 32);
    p.Colour = GetLE<uint32_t>(in, 36);
    p.Flags = GetLE<int16_t>(in, 40);
    p.Spare = GetLE<int16_t>(in, 42);
    std::memcpy(p.Fill, in + 44, 4);
}

void EncodeTriangle(const TCXTExTriangulationTriangle& t, uint8_t* out) {
    PutLE(out, 0, t.P1);
    PutLE(out, 4, t.P2);
    PutLE(out, 8, t.P3);
    PutLE(out, 12, t.NX);
    PutLE(out, 16, t.NY);
    PutLE(out, 20, t.NZ);
    PutLE(out, 24, t.Colour);
    PutLE(out, 28, static_cast<int16_t>(t.Flags & kTriangleHidden));
    PutLE(out, 30, t.Spare);
}

void DecodeTriangle(const uint8_t* in, TCXTExTriangulationTriangle& t) {
    t.P1 = GetLE<int32_t>(in, 0);
    t.P2 = GetLE<int32_t>(in, 4);
    t.P3 = GetLE<int32_t>(in, 8);
    t.NX = GetLE<float>(in, 12);
    t.NY = GetLE<float>(in, 16);
    t.NZ = GetLE<float>(in, 20);
    t.Colour = GetLE<uint32_t>(in, 24);
    t.Flags = GetLE<int16_t>(in, 28);
    t.Spare = GetLE<int16_t>(in, 30);
}

// A plain surface's point and triangle records, as the extended surface keeps them.
void DecodePlainPoint(const uint8_t* in, TCXPExTriangulationPoint& p) {
    p = TCXPExTriangulationPoint();
    p.X = GetLE<double>(in, 8);
    p.Y = GetLE<double>(in, 16);
    p.Z = GetLE<double>(in, 24);
}

void DecodePlainTriangle(const uint8_t* in, TCXTExTriangulationTriangle& t) {
    t = TCXTExTriangulationTriangle();
    t.P1 = GetLE<int32_t>(in, 4);
    t.P2 = GetLE<int32_t>(in, 8);
    t.P3 = GetLE<int32_t>(in, 12);
    t.NX = GetLE<float>(in, 16);
    t.NY = GetLE<float>(in, 20);
    t.NZ = GetLE<float>(in, 24);
}

}  // namespace

void TCXExTriangulationHeader::Encode(uint8_t out[kSize]) const {
    std::memset(out, 0, kSize);
    ForEachHeaderField(*this, HeaderWriter{out}, HeaderWriter{out});
}

TCXExTriangulationHeader TCXExTriangulationHeader::Decode(const uint8_t in[kSize]) {
    TCXExTriangulationHeader h;
    ForEachHeaderField(h, HeaderReader{in}, HeaderReader{in});
    return h;
}

bool TCXExTriangulation::LoadFromFile(const std::string& fileName) {
    if (!ReadExistingFile(fileName, [this](FileHandle& h) { return ReadFromHandle(h); })) return false;
    FileName = fileName;
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXExTriangulation::ReadFromHandle(FileHandle& handle) {
    ++revision_;
    const int64_t size = handle.Size();
    uint8_t raw[TCXExTriangulationHeader::kSize];
    if (!ReadMarkAndHeader(handle, raw, sizeof raw, kNotTriangulation)) return false;
    *Header = TCXExTriangulationHeader::Decode(raw);
    if (!ReadSurfaceBody(handle, size, RecordPolicy::AllOrNone, Header->NumPoints, kPointSize, points_, DecodePoint,
                         Header->NumTriangles, kTriangleSize, triangles_, DecodeTriangle, Header->TextureWidth,
                         Header->TextureHeight, Pixels))
        return false;
    textureStale_ = true;
    return true;
}

bool TCXExTriangulation::SaveToFile(const std::string& fileName) {
    if (!SaveReplacing(fileName, [this](FileHandle& h) { return WriteToHandle(h); })) return false;
    FileName = fileName;
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXExTriangulation::WriteToHandle(FileHandle& handle) {
    Header->NumPoints = static_cast<int32_t>(points_.size());
    Header->NumTriangles = static_cast<int32_t>(triangles_.size());
    uint8_t raw[TCXExTriangulationHeader::kSize];
    Header->Encode(raw);
    if (!WriteMarkAndHeader(handle, raw, sizeof raw) || !WriteRecords(handle, points_, kPointSize, EncodePoint) ||
        !WriteRecords(handle, triangles_, kTriangleSize, EncodeTriangle) ||
        !WritePixels(handle, Pixels, int64_t(Header->TextureWidth) * int64_t(Header->TextureHeight)))
        return false;
    if (!handle.Flush()) {
        ErrorDlg(kWriteError);
        return false;
    }
    return true;
}

bool TCXExTriangulation::ImportTriangulationFile(const std::string& fileName) {
    if (!ReadExistingFile(fileName, [this](FileHandle& h) { return ImportTriangulationFromHandle(h); })) return false;
    FileName = fileName;
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXExTriangulation::ImportTriangulationFromHandle(FileHandle& handle) {
    ++revision_;
    const int64_t size = handle.Size();
    uint8_t z[kPlainHeaderSize];
    if (!ReadMarkAndHeader(handle, z, sizeof z, kNotTriangulation)) return false;
    uint8_t x[TCXExTriangulationHeader::kSize];
    TCXExTriangulationHeader().Encode(x);
    std::memcpy(x + 20, z + 28, 4);   // format tag
    std::memcpy(x + 24, z + 20, 4);   // points
    std::memcpy(x + 28, z + 24, 4);   // triangles
    std::memset(x + 32, 0, 8);        // reserved, colour mode
    std::memcpy(x + 40, z + 32, 4);   // colour
    x[56] = z[112];                   // texture on
    std::memset(x + 60, 0, 4);
    std::memcpy(x + 64, z + 36, 8);   // texture width and height
    std::memset(x + 72, 0, 144);
    std::memcpy(x + 216, z + 48, 96);
    std::memcpy(x + 280, z + 116, 4);
    x[284] = 0;
    x[285] = z[144];                  // offset on
    std::memcpy(x + 288, z + 120, 24);  // display offset
    x[312] = z[152];
    std::memcpy(x + 316, z + 148, 4);
    x[320] = z[153];                  // section-line mode
    std::memcpy(x + 324, z + 156, 4);
    std::memcpy(x + 328, z + 160, 4);
    PutLE(x, 332, static_cast<int32_t>(static_cast<int8_t>(z[164])));
    *Header = TCXExTriangulationHeader::Decode(x);

    const uint32_t colour = Header->Colour;
    if (!ReadSurfaceBody(handle, size, RecordPolicy::AllOrNone, Header->NumPoints, kPlainPointSize, points_,
                         DecodePlainPoint, Header->NumTriangles, kPlainTriangleSize, triangles_,
                         DecodePlainTriangle, Header->TextureWidth, Header->TextureHeight, Pixels))
        return false;
    for (TCXPExTriangulationPoint& p : points_) p.Colour = colour;
    for (TCXTExTriangulationTriangle& t : triangles_) t.Colour = colour;
    textureStale_ = true;
    IsNew = false;
    return true;
}

}  // namespace zt
