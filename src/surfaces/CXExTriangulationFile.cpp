// TCXExTriangulation: the ".ztx" file and the import of a ".ztr" stream.
#include <algorithm>
#include <cstring>
#include <string>

#include "datafile/CXFileFormat.h"
#include "platform/ByteOrder.h"
#include "platform/Messages.h"
#include "platform/ReplacingFile.h"
#include "surfaces/CXExTriangulation.h"

namespace zt {

namespace {

constexpr const char* kMagic = "Calderixon File";
constexpr size_t kMagicSize = 16;
constexpr size_t kPointSize = 48;
constexpr size_t kTriangleSize = 32;
constexpr size_t kPlainPointSize = 32;
constexpr size_t kPlainTriangleSize = 28;
constexpr size_t kPlainHeaderSize = 536;
constexpr size_t kRecordsPerBlock = 4096;

constexpr const char* kNotTriangulation = "File Is Not A Zentara Triangulation File";
constexpr const char* kInvalidLength = "File Is Invalid Length";
constexpr const char* kTextureRead = "Error Reading Texture Data From File";
constexpr const char* kWriteError = "Error Writing File";
constexpr const char* kTextureWrite = "Error Writing Texture Data To File";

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

// Reads `count` records of `size` bytes, never reserving more than the file
// holds. True when all of them arrived; a negative count is damage.
template <typename T, typename Decode>
bool ReadRecords(FileHandle& h, int64_t left, int32_t count, size_t size, std::vector<T>& out, Decode decode) {
    if (count <= 0) return count == 0;
    const int64_t fit = std::min<int64_t>(count, left / static_cast<int64_t>(size));
    if (fit < count) return false;
    out.reserve(static_cast<size_t>(count));
    std::vector<uint8_t> block(std::min<size_t>(static_cast<size_t>(count), kRecordsPerBlock) * size);
    for (int64_t done = 0; done < count;) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(count - done, kRecordsPerBlock));
        if (!h.ReadAll(block.data(), want * size)) return false;
        for (size_t i = 0; i < want; ++i) {
            T rec;
            decode(block.data() + i * size, rec);
            out.push_back(rec);
        }
        done += static_cast<int64_t>(want);
    }
    return true;
}

bool MagicMatches(FileHandle& handle) {
    char magic[kMagicSize] = {};
    const bool read = handle.ReadAll(magic, kMagicSize);
    magic[kMagicSize - 1] = '\0';
    return read && cxformat::TrimControl(magic) == kMagic;
}

int64_t BytesLeft(FileHandle& handle, int64_t size) {
    return size > handle.Tell() ? size - handle.Tell() : int64_t(0);
}

// The texture pixels after the records; false (told) when they are not whole.
bool ReadPixels(FileHandle& handle, int64_t left, int32_t w, int32_t h, std::vector<uint8_t>& pixels) {
    pixels.clear();
    const int64_t area = int64_t(w) * int64_t(h);
    if (area <= 0) return true;
    if (w <= 0 || h <= 0 || area > left / 4) {
        ErrorDlg(kTextureRead);
        return false;
    }
    pixels.resize(static_cast<size_t>(area) * 4);
    if (!handle.ReadAll(pixels.data(), pixels.size())) {
        pixels.clear();
        ErrorDlg(kTextureRead);
        return false;
    }
    return true;
}

template <typename Triangles>
bool CornersValid(const Triangles& triangles, size_t pointCount) {
    const int64_t count = static_cast<int64_t>(pointCount);
    for (size_t i = 0; i < triangles.size(); ++i) {
        const auto& t = triangles[i];
        if (t.P1 < 0 || t.P1 >= count || t.P2 < 0 || t.P2 >= count || t.P3 < 0 || t.P3 >= count) {
            ErrorDlg("Triangle " + std::to_string(i + 1) + " References Invalid Point");
            return false;
        }
    }
    return true;
}

}  // namespace

void TCXExTriangulationHeader::Encode(uint8_t out[kSize]) const {
    std::memset(out, 0, kSize);
    ForEachHeaderField(
        *this, [out](size_t at, auto value) { PutLE(out, at, value); },
        [out](size_t at, const auto* bytes, size_t n) { std::memcpy(out + at, bytes, n); });
}

TCXExTriangulationHeader TCXExTriangulationHeader::Decode(const uint8_t in[kSize]) {
    TCXExTriangulationHeader h;
    ForEachHeaderField(
        h, [in](size_t at, auto& value) { GetLE(in, at, value); },
        [in](size_t at, auto* bytes, size_t n) { std::memcpy(bytes, in + at, n); });
    return h;
}

bool TCXExTriangulation::LoadFromFile(const std::string& fileName) {
    if (!FileExists(fileName)) {
        ErrorDlg("Cannot Find File - " + fileName);
        return false;
    }
    FileHandle handle;
    if (!handle.Open(fileName, false)) {
        ErrorDlg("Cannot Open File - " + fileName);
        return false;
    }
    const bool ok = ReadFromHandle(handle);
    handle.Close();
    if (!ok) return false;
    FileName = fileName;
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXExTriangulation::ReadFromHandle(FileHandle& handle) {
    ++revision_;
    const int64_t size = handle.Size();
    if (!MagicMatches(handle)) {
        ErrorDlg(kNotTriangulation);
        return false;
    }
    // A header cut short is refused: its counts would be partly old bytes.
    uint8_t raw[TCXExTriangulationHeader::kSize];
    if (!handle.ReadAll(raw, sizeof raw)) {
        ErrorDlg(kInvalidLength);
        return false;
    }
    *Header = TCXExTriangulationHeader::Decode(raw);
    points_.clear();
    triangles_.clear();
    if (!ReadRecords(handle, BytesLeft(handle, size), Header->NumPoints, kPointSize, points_, DecodePoint) ||
        !ReadRecords(handle, BytesLeft(handle, size), Header->NumTriangles, kTriangleSize, triangles_,
                     DecodeTriangle)) {
        points_.clear();
        triangles_.clear();
        ErrorDlg(kInvalidLength);
        return false;
    }
    // Every later operation indexes the points with these: one bad corner
    // refuses the file, with one message.
    if (!CornersValid(triangles_, points_.size())) {
        points_.clear();
        triangles_.clear();
        return false;
    }
    if (!ReadPixels(handle, BytesLeft(handle, size), Header->TextureWidth, Header->TextureHeight, Pixels))
        return false;
    textureStale_ = true;
    return true;
}

bool TCXExTriangulation::SaveToFile(const std::string& fileName) {
    ReplacingFile out;
    if (!out.Begin(fileName)) {
        ErrorDlg("Cannot Create File - " + fileName);
        return false;
    }
    if (!WriteToHandle(out.File()) || !out.Commit()) {
        out.Abandon();
        ErrorDlg("Cannot Write To File - " + fileName);
        return false;
    }
    FileName = fileName;
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXExTriangulation::WriteToHandle(FileHandle& handle) {
    char magic[kMagicSize] = {};
    std::memcpy(magic, kMagic, std::strlen(kMagic));
    Header->NumPoints = static_cast<int32_t>(points_.size());
    Header->NumTriangles = static_cast<int32_t>(triangles_.size());
    uint8_t raw[TCXExTriangulationHeader::kSize];
    Header->Encode(raw);
    if (!handle.WriteAll(magic, kMagicSize) || !handle.WriteAll(raw, sizeof raw)) {
        ErrorDlg(kWriteError);
        return false;
    }
    std::vector<uint8_t> block(kRecordsPerBlock * kPointSize);
    for (size_t done = 0; done < points_.size();) {
        const size_t n = std::min(points_.size() - done, kRecordsPerBlock);
        for (size_t i = 0; i < n; ++i) EncodePoint(points_[done + i], block.data() + i * kPointSize);
        if (!handle.WriteAll(block.data(), n * kPointSize)) {
            ErrorDlg(kWriteError);
            return false;
        }
        done += n;
    }
    for (size_t done = 0; done < triangles_.size();) {
        const size_t n = std::min(triangles_.size() - done, kRecordsPerBlock);
        for (size_t i = 0; i < n; ++i) EncodeTriangle(triangles_[done + i], block.data() + i * kTriangleSize);
        if (!handle.WriteAll(block.data(), n * kTriangleSize)) {
            ErrorDlg(kWriteError);
            return false;
        }
        done += n;
    }
    const int64_t area = int64_t(Header->TextureWidth) * int64_t(Header->TextureHeight);
    if (area > 0) {
        if (Pixels.size() % 4 != 0 || static_cast<int64_t>(Pixels.size() / 4) != area ||
            !handle.WriteAll(Pixels.data(), Pixels.size())) {
            ErrorDlg(kTextureWrite);
            return false;
        }
    }
    if (!handle.Flush()) {
        ErrorDlg(kWriteError);
        return false;
    }
    return true;
}

bool TCXExTriangulation::ImportTriangulationFile(const std::string& fileName) {
    if (!FileExists(fileName)) {
        ErrorDlg("Cannot Find File - " + fileName);
        return false;
    }
    FileHandle handle;
    if (!handle.Open(fileName, false)) {
        ErrorDlg("Cannot Open File - " + fileName);
        return false;
    }
    const bool ok = ImportTriangulationFromHandle(handle);
    handle.Close();
    if (!ok) return false;
    FileName = fileName;
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXExTriangulation::ImportTriangulationFromHandle(FileHandle& handle) {
    ++revision_;
    const int64_t size = handle.Size();
    if (!MagicMatches(handle)) {
        ErrorDlg(kNotTriangulation);
        return false;
    }
    uint8_t z[kPlainHeaderSize];
    if (!handle.ReadAll(z, sizeof z)) {
        ErrorDlg(kInvalidLength);
        return false;
    }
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
    points_.clear();
    triangles_.clear();
    if (!ReadRecords(handle, BytesLeft(handle, size), Header->NumPoints, kPlainPointSize, points_,
                     DecodePlainPoint) ||
        !ReadRecords(handle, BytesLeft(handle, size), Header->NumTriangles, kPlainTriangleSize, triangles_,
                     DecodePlainTriangle)) {
        points_.clear();
        triangles_.clear();
        ErrorDlg(kInvalidLength);
        return false;
    }
    for (TCXPExTriangulationPoint& p : points_) p.Colour = colour;
    for (TCXTExTriangulationTriangle& t : triangles_) t.Colour = colour;
    if (!CornersValid(triangles_, points_.size())) {
        points_.clear();
        triangles_.clear();
        return false;
    }
    if (!ReadPixels(handle, BytesLeft(handle, size), Header->TextureWidth, Header->TextureHeight, Pixels))
        return false;
    textureStale_ = true;
    IsNew = false;
    return true;
}

}  // namespace zt
