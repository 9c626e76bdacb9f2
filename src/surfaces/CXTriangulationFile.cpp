// TCXTriangulation: the ".ztr" file.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/WholeFile.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceFile_p.h"

namespace zt {

using namespace surfacefile;

namespace {

constexpr size_t kPointSize = 32;
constexpr size_t kTriangleSize = 28;

constexpr const char* kNotTriangulation = "File Is Not A Zentara Triangulation File";

// Every field of the header with its offset; Header is const when writing.
template <typename Header, typename Field, typename Raw>
void ForEachHeaderField(Header& h, Field&& field, Raw&& raw) {
    field(0, h.Size);
    raw(4, h.Version, sizeof h.Version);
    field(20, h.NumPoints);
    field(24, h.NumTriangles);
    field(28, h.FormatTag);
    field(32, h.Colour);
    field(36, h.TextureWidth);
    field(40, h.TextureHeight);
    field(44, h.Reserved44);
    raw(48, h.ReservedBlock, sizeof h.ReservedBlock);
    field(112, h.TextureOn);
    raw(113, h.Reserved113, sizeof h.Reserved113);
    field(116, h.Reserved116);
    field(120, h.DisplayOffset.x);
    field(128, h.DisplayOffset.y);
    field(136, h.DisplayOffset.z);
    field(144, h.OffsetOn);
    raw(145, h.Reserved145, sizeof h.Reserved145);
    field(148, h.Reserved148);
    field(152, h.Reserved152);
    field(153, h.SectionLineMode);
    raw(154, h.Reserved154, sizeof h.Reserved154);
    field(156, h.Reserved156);
    field(160, h.Reserved160);
    field(164, h.Reserved164);
    raw(165, h.Reserved165, sizeof h.Reserved165);
}

void EncodePoint(const TCXTriangulationPoint& p, uint8_t* out) {
    out[0] = p.Flags;
    std::memcpy(out + 1, p.Fill, 7);
    PutLE(out, 8, p.X);
    PutLE(out, 16, p.Y);
    PutLE(out, 24, p.Z);
}

// The flag bytes are a builder's marks: never read back.
void DecodePoint(const uint8_t* in, TCXTriangulationPoint& p) {
    p.Flags = 0;
    std::memcpy(p.Fill, in + 1, 7);
    p.X = GetLE<double>(in, 8);
    p.Y = GetLE<double>(in, 16);
    p.Z = GetLE<double>(in, 24);
}

void EncodeTriangle(const TCXTriangulationIndices& t, uint8_t* out) {
    out[0] = t.Flags;
    std::memcpy(out + 1, t.Fill, 3);
    PutLE(out, 4, t.P1);
    PutLE(out, 8, t.P2);
    PutLE(out, 12, t.P3);
    PutLE(out, 16, t.NX);
    PutLE(out, 20, t.NY);
    PutLE(out, 24, t.NZ);
}

void DecodeTriangle(const uint8_t* in, TCXTriangulationIndices& t) {
    t.Flags = 0;
    std::memcpy(t.Fill, in + 1, 3);
    t.P1 = GetLE<int32_t>(in, 4);
    t.P2 = GetLE<int32_t>(in, 8);
    t.P3 = GetLE<int32_t>(in, 12);
    t.NX = GetLE<float>(in, 16);
    t.NY = GetLE<float>(in, 20);
    t.NZ = GetLE<float>(in, 24);
}

}  // namespace

void TCXTriangulationHeader::Encode(uint8_t out[kSize]) const {
    std::memset(out, 0, kSize);
    ForEachHeaderField(*this, HeaderWriter{out}, HeaderWriter{out});
}

TCXTriangulationHeader TCXTriangulationHeader::Decode(const uint8_t in[kSize]) {
    TCXTriangulationHeader h;
    ForEachHeaderField(h, HeaderReader{in}, HeaderReader{in});
    return h;
}

bool TCXTriangulation::LoadFromFile(const std::string& fileName) {
    if (!ReadExistingFile(fileName, [this](FileHandle& h) { return ReadFromHandle(h); })) return false;
    FileName = fileName;
    return true;
}

bool TCXTriangulation::ReadFromHandle(FileHandle& handle) {
    GeometryChanged();
    const int64_t size = handle.Size();
    uint8_t raw[TCXTriangulationHeader::kSize];
    if (!ReadMarkAndHeader(handle, raw, sizeof raw, kNotTriangulation)) return false;
    *Header = TCXTriangulationHeader::Decode(raw);

    if (!ReadSurfaceBody(handle, size, RecordPolicy::KeepWhatArrived, Header->NumPoints, kPointSize, points_,
                         DecodePoint, Header->NumTriangles, kTriangleSize, triangles_, DecodeTriangle,
                         Header->TextureWidth, Header->TextureHeight, Pixels))
        return false;
    if (!Pixels.empty()) textureStale_ = true;
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXTriangulation::SaveToFile(const std::string& fileName) {
    if (!SaveReplacing(fileName, [this](FileHandle& h) { return WriteToHandle(h); })) return false;
    FileName = fileName;
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXTriangulation::WriteToHandle(FileHandle& handle) {
    Header->NumPoints = static_cast<int32_t>(points_.size());
    Header->NumTriangles = static_cast<int32_t>(triangles_.size());
    uint8_t raw[TCXTriangulationHeader::kSize];
    Header->Encode(raw);
    if (!WriteMarkAndHeader(handle, raw, sizeof raw)) return false;
    const bool recordsWritten =
        WriteRecords(handle, points_, kPointSize,
                     [](TCXTriangulationPoint& p, uint8_t* out) {
                         p.Flags = 0;
                         EncodePoint(p, out);
                     }) &&
        WriteRecords(handle, triangles_, kTriangleSize, [](TCXTriangulationIndices& t, uint8_t* out) {
            t.Flags &= kTriangleHidden;
            EncodeTriangle(t, out);
        });
    if (!recordsWritten) return false;
    if (!WritePixels(handle, Pixels, int64_t(Header->TextureWidth) * int64_t(Header->TextureHeight))) return false;
    if (!handle.Flush()) {
        ErrorDlg(kWriteError);
        return false;
    }
    IsNew = false;
    Modified = false;
    return true;
}

}  // namespace zt
