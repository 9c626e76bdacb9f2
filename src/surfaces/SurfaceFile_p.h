#pragma once
// What the surface files (".ztr", ".ztx", ".zsm") share: the 16-byte mark
// before the header, the header's fields, records written and read in
// blocks and the RGBA texture after them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "surfaces/SurfaceRecords_p.h"

namespace zt::surfacefile {

inline constexpr size_t kRecordsPerBlock = 4096;

inline constexpr const char* kInvalidLength = "File Is Invalid Length";
inline constexpr const char* kWriteError = "Error Writing File";

// A header's field walk calls one of these with (offset, field) for a number
// and (offset, bytes, count) for a run of bytes.
struct HeaderWriter {
    uint8_t* out;
    template <typename V>
    void operator()(size_t at, V value) const { PutLE(out, at, value); }
    void operator()(size_t at, const void* bytes, size_t n) const { std::memcpy(out + at, bytes, n); }
};
struct HeaderReader {
    const uint8_t* in;
    template <typename V>
    void operator()(size_t at, V& value) const { GetLE(in, at, value); }
    void operator()(size_t at, void* bytes, size_t n) const { std::memcpy(bytes, in + at, n); }
};

// The mark and the header's bytes; false (told: notThisFile when the mark is
// wrong, the length message when the header is cut short).
bool ReadMarkAndHeader(FileHandle& handle, uint8_t* header, size_t size, const char* notThisFile);
// False (told) on a short write.
bool WriteMarkAndHeader(FileHandle& handle, const uint8_t* header, size_t size);

// Bytes of a file of `size` after the handle's position.
int64_t BytesLeft(FileHandle& handle, int64_t size);

// The w x h RGBA pixels after the records, none when w * h is not positive;
// false (told) when the sides are damaged or the pixels are not whole, and
// then pixels is empty.
bool ReadPixels(FileHandle& handle, int64_t left, int32_t w, int32_t h, std::vector<uint8_t>& pixels);
// Writes the pixels of a texture of `area` pixels (none when it is not
// positive); false (told) when they are not that many or the write fails.
bool WritePixels(FileHandle& handle, const std::vector<uint8_t>& pixels, int64_t area);

// Reads up to `count` records of `size` bytes, never reserving more than the
// `left` bytes hold; the complete records that arrived are appended even when
// some are missing. True when all of them arrived; a negative count is damage.
template <typename T, typename Decode>
bool ReadRecords(FileHandle& h, int64_t left, int32_t count, size_t size, std::vector<T>& out, Decode decode) {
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
            out.push_back(rec);
        }
        done += static_cast<int64_t>(whole);
        if (whole < want) return false;
    }
    return true;
}

// Writes the records in blocks of `size` bytes each; encode(record, bytes)
// may update the record it stores. False (told) on a short write.
template <typename T, typename Encode>
bool WriteRecords(FileHandle& h, std::vector<T>& records, size_t size, Encode encode) {
    std::vector<uint8_t> block(std::min(records.size(), kRecordsPerBlock) * size);
    for (size_t done = 0; done < records.size();) {
        const size_t n = std::min(records.size() - done, kRecordsPerBlock);
        for (size_t i = 0; i < n; ++i) encode(records[done + i], block.data() + i * size);
        if (!h.WriteAll(block.data(), n * size)) {
            ErrorDlg(kWriteError);
            return false;
        }
        done += n;
    }
    return true;
}

// Every corner of every triangle a point; false (told, with the first
// triangle that is not) otherwise.
template <typename Triangles>
bool CornersValid(const Triangles& triangles, size_t pointCount) {
    const int64_t count = static_cast<int64_t>(pointCount);
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (!CornersIn(triangles[i], count)) {
            ErrorDlg(InvalidCornerMessage(i));
            return false;
        }
    }
    return true;
}

// How a surface file's records are taken: a plain surface keeps what arrived
// of a file cut short; an extended one takes every record or none (a count
// beyond the bytes left is refused before anything is read, and a failure
// leaves both lists empty).
enum class RecordPolicy { KeepWhatArrived, AllOrNone };

// What follows the header of every surface file: the points, then the
// triangles, every corner checked against the points, then the w x h RGBA
// texture. False (told) when the records or the pixels are not whole or a
// corner is not a point.
template <typename P, typename T, typename DecodeP, typename DecodeT>
bool ReadSurfaceBody(FileHandle& h, int64_t size, RecordPolicy policy, int32_t pointCount, size_t pointSize,
                     std::vector<P>& points, DecodeP decodePoint, int32_t triangleCount, size_t triangleSize,
                     std::vector<T>& triangles, DecodeT decodeTriangle, int32_t w, int32_t ht,
                     std::vector<uint8_t>& pixels) {
    const bool whole = policy == RecordPolicy::AllOrNone;
    auto read = [&](int32_t count, size_t recordSize, auto& out, auto decode) {
        const int64_t left = BytesLeft(h, size);
        if (whole && count > 0 && count > left / static_cast<int64_t>(recordSize)) return false;
        return ReadRecords(h, left, count, recordSize, out, decode);
    };
    auto fail = [&] {
        if (whole) {
            points.clear();
            triangles.clear();
        }
        return false;
    };
    points.clear();
    triangles.clear();
    if (!read(pointCount, pointSize, points, decodePoint) ||
        !read(triangleCount, triangleSize, triangles, decodeTriangle)) {
        ErrorDlg(kInvalidLength);
        return fail();
    }
    // Every later operation indexes the points with these: one bad corner
    // refuses the file, with one message.
    if (!CornersValid(triangles, points.size())) return fail();
    return ReadPixels(h, BytesLeft(h, size), w, ht, pixels);
}

}  // namespace zt::surfacefile
