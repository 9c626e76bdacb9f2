// TCXTriangulation: the ".ztr" file.
#include <algorithm>
#include <cstring>
#include <string>

#include "datafile/CXFileFormat.h"
#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/ReplacingFile.h"
#include "surfaces/CXTriangulation.h"

namespace zt {

namespace {

constexpr const char* kMagic = "Calderixon File";
constexpr size_t kMagicSize = 16;
constexpr size_t kPointSize = 32;
constexpr size_t kTriangleSize = 28;
constexpr size_t kRecordsPerBlock = 4096;

constexpr const char* kNotTriangulation = "File Is Not A Zentara Triangulation File";
constexpr const char* kInvalidLength = "File Is Invalid Length";
constexpr const char* kTextureRead = "Error Reading Texture Data From File";
constexpr const char* kWriteError = "Error Writing File";
constexpr const char* kTextureWrite = "Error Writing Texture Data To File";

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

void DecodePoint(const uint8_t* in, TCXTriangulationPoint& p) {
    p.Flags = in[0];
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
    t.Flags = in[0];
    std::memcpy(t.Fill, in + 1, 3);
    t.P1 = GetLE<int32_t>(in, 4);
    t.P2 = GetLE<int32_t>(in, 8);
    t.P3 = GetLE<int32_t>(in, 12);
    t.NX = GetLE<float>(in, 16);
    t.NY = GetLE<float>(in, 20);
    t.NZ = GetLE<float>(in, 24);
}

// Reads up to `count` records of `size` bytes, never more than the file
// holds; the complete records that arrived are appended even when some are
// missing. True when all of them arrived.
template <typename T, typename Decode>
bool ReadRecords(FileHandle& h, int64_t left, int32_t count, size_t size, std::vector<T>& out,
                 Decode decode) {
    if (count <= 0) return count == 0;
    const int64_t fit = std::min<int64_t>(count, left / static_cast<int64_t>(size));
    out.reserve(static_cast<size_t>(fit));
    std::vector<uint8_t> block(std::min<size_t>(static_cast<size_t>(count), kRecordsPerBlock) * size);
    for (int64_t done = 0; done < count;) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(count - done, kRecordsPerBlock));
        const size_t got = h.Read(block.data(), want * size);
        const size_t whole = got / size;
        for (size_t i = 0; i < whole; ++i) {
            T rec;
            decode(block.data() + i * size, rec);
            rec.Flags = 0;
            out.push_back(rec);
        }
        done += static_cast<int64_t>(whole);
        if (whole < want) return false;
    }
    return true;
}

}  // namespace

void TCXTriangulationHeader::Encode(uint8_t out[kSize]) const {
    std::memset(out, 0, kSize);
    ForEachHeaderField(
        *this, [out](size_t at, auto value) { PutLE(out, at, value); },
        [out](size_t at, const auto* bytes, size_t n) { std::memcpy(out + at, bytes, n); });
}

TCXTriangulationHeader TCXTriangulationHeader::Decode(const uint8_t in[kSize]) {
    TCXTriangulationHeader h;
    ForEachHeaderField(
        h, [in](size_t at, auto& value) { GetLE(in, at, value); },
        [in](size_t at, auto* bytes, size_t n) { std::memcpy(bytes, in + at, n); });
    return h;
}

bool TCXTriangulation::LoadFromFile(const std::string& fileName) {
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
    return true;
}

bool TCXTriangulation::ReadFromHandle(FileHandle& handle) {
    GeometryChanged();
    const int64_t size = handle.Size();
    auto left = [&handle, size]() { return size > handle.Tell() ? size - handle.Tell() : int64_t(0); };

    char magic[kMagicSize] = {};
    const bool magicRead = handle.ReadAll(magic, kMagicSize);
    magic[kMagicSize - 1] = '\0';
    if (!magicRead || cxformat::TrimControl(magic) != kMagic) {
        ErrorDlg(kNotTriangulation);
        return false;
    }

    // A header cut short is refused: its counts would be partly old bytes.
    uint8_t raw[TCXTriangulationHeader::kSize];
    if (!handle.ReadAll(raw, sizeof raw)) {
        ErrorDlg(kInvalidLength);
        return false;
    }
    *Header = TCXTriangulationHeader::Decode(raw);

    points_.clear();
    if (!ReadRecords(handle, left(), Header->NumPoints, kPointSize, points_, DecodePoint)) {
        ErrorDlg(kInvalidLength);
        return false;
    }
    triangles_.clear();
    if (!ReadRecords(handle, left(), Header->NumTriangles, kTriangleSize, triangles_, DecodeTriangle)) {
        ErrorDlg(kInvalidLength);
        return false;
    }
    // Every later operation indexes the points with these: one bad corner
    // refuses the file, with one message.
    const int64_t count = static_cast<int64_t>(points_.size());
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const TCXTriangulationIndices& t = triangles_[i];
        if (t.P1 < 0 || t.P1 >= count || t.P2 < 0 || t.P2 >= count || t.P3 < 0 || t.P3 >= count) {
            ErrorDlg("Triangle " + std::to_string(i + 1) + " References Invalid Point");
            return false;
        }
    }

    Pixels.clear();
    const int32_t w = Header->TextureWidth, hgt = Header->TextureHeight;
    // Width x height fits in 64 bits; times 4 it may not, so it is bounded by
    // the bytes left before it is multiplied.
    const int64_t area = int64_t(w) * int64_t(hgt);
    if (area > 0) {
        // Negative sides, or more bytes than the file holds, are damage.
        if (w <= 0 || hgt <= 0 || area > left() / 4) {
            ErrorDlg(kTextureRead);
            return false;
        }
        Pixels.resize(static_cast<size_t>(area) * 4);
        if (!handle.ReadAll(Pixels.data(), Pixels.size())) {
            Pixels.clear();
            ErrorDlg(kTextureRead);
            return false;
        }
        textureStale_ = true;
    }
    IsNew = false;
    Modified = false;
    return true;
}

bool TCXTriangulation::SaveToFile(const std::string& fileName) {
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

bool TCXTriangulation::WriteToHandle(FileHandle& handle) {
    char magic[kMagicSize] = {};
    std::memcpy(magic, kMagic, std::strlen(kMagic));
    Header->NumPoints = static_cast<int32_t>(points_.size());
    Header->NumTriangles = static_cast<int32_t>(triangles_.size());
    uint8_t raw[TCXTriangulationHeader::kSize];
    Header->Encode(raw);
    if (!handle.WriteAll(magic, kMagicSize) || !handle.WriteAll(raw, sizeof raw)) {
        ErrorDlg(kWriteError);
        return false;
    }

    std::vector<uint8_t> block(kRecordsPerBlock * kPointSize);
    for (size_t done = 0; done < points_.size();) {
        const size_t n = std::min(points_.size() - done, kRecordsPerBlock);
        for (size_t i = 0; i < n; ++i) {
            points_[done + i].Flags = 0;
            EncodePoint(points_[done + i], block.data() + i * kPointSize);
        }
        if (!handle.WriteAll(block.data(), n * kPointSize)) {
            ErrorDlg(kWriteError);
            return false;
        }
        done += n;
    }
    for (size_t done = 0; done < triangles_.size();) {
        const size_t n = std::min(triangles_.size() - done, kRecordsPerBlock);
        for (size_t i = 0; i < n; ++i) {
            triangles_[done + i].Flags &= kTriangleHidden;
            EncodeTriangle(triangles_[done + i], block.data() + i * kTriangleSize);
        }
        if (!handle.WriteAll(block.data(), n * kTriangleSize)) {
            ErrorDlg(kWriteError);
            return false;
        }
        done += n;
    }

    const int64_t area = int64_t(Header->TextureWidth) * int64_t(Header->TextureHeight);
    if (area > 0) {
        // Only pixels read with this header exist; a header without them
        // cannot be written as the file it claims to be.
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
    IsNew = false;
    Modified = false;
    return true;
}

}  // namespace zt
