#pragma once
// The binary layer files' streams: little-endian numbers, 16-byte labels, blocks of
// fixed-size records and length-prefixed strings.
//
// RecordReader reads from the handle's position and never past the end of the file:
// every count is checked against the bytes left before anything is allocated, and a
// failed read leaves nothing more to read. RecordWriter remembers its first failure
// and writes nothing after it.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileHandle.h"

namespace zt {

inline constexpr size_t kRecordLabelSize = 16;

class RecordReader {
public:
    explicit RecordReader(FileHandle& h) : h_(h) { Refresh(); }
    // Bytes left from the handle's position (after someone else read on).
    void Refresh();
    int64_t Left() const { return left_; }

    bool Bytes(void* p, size_t n);
    bool Int32(int32_t& v);
    // Skipped unread, but must be there.
    bool Skip(size_t n);
    bool Label() { return Skip(kRecordLabelSize); }
    // Copies n bytes on to `to`, stopping at the first failure. False when they are
    // not all there; `stored` false when `to` would not take them, and after a
    // failed read.
    bool CopyTo(FileHandle& to, int64_t n, bool& stored);

    // `count` records of `size` bytes, each made by decode(bytes); false (nothing read)
    // when the count is negative or the file cannot hold them.
    template <typename T, typename Decode>
    bool Records(int32_t count, size_t size, std::vector<T>& out, Decode decode) {
        if (count < 0 || static_cast<int64_t>(count) > left_ / static_cast<int64_t>(size)) return Fail();
        out.clear();
        out.reserve(static_cast<size_t>(count));
        std::vector<uint8_t> block(std::min<size_t>(static_cast<size_t>(count), kRecordsPerBlock) * size);
        for (size_t done = 0; done < static_cast<size_t>(count);) {
            const size_t n = std::min(static_cast<size_t>(count) - done, kRecordsPerBlock);
            if (!Bytes(block.data(), n * size)) return false;
            for (size_t i = 0; i < n; ++i) out.push_back(decode(block.data() + i * size));
            done += n;
        }
        return true;
    }
    // A count, then each string as its length and its bytes; appended to `out`.
    bool Strings(std::vector<std::string>& out);

    static constexpr size_t kRecordsPerBlock = 4096;

private:
    bool Fail();

    FileHandle& h_;
    int64_t left_ = 0;
};

class RecordWriter {
public:
    explicit RecordWriter(FileHandle& h) : h_(h) {}
    bool Ok() const { return ok_; }

    bool Bytes(const void* p, size_t n);
    bool Int32(int32_t v);
    // The text in a 16-byte label, cut to 15 bytes and padded with zeros.
    bool Text16(const std::string& text);
    // Copies n bytes from `from`'s position. False when they cannot be read from it
    // or written.
    bool CopyFrom(FileHandle& from, int64_t n);

    // The count, then the records of `size` bytes each, made by encode(record, bytes).
    // False (and failed) for more records than a count holds.
    template <typename T, typename Encode>
    bool Records(const std::vector<T>& items, size_t size, Encode encode) {
        if (items.size() > INT32_MAX) return ok_ = false;
        if (!Int32(static_cast<int32_t>(items.size()))) return false;
        std::vector<uint8_t> block(std::min(items.size(), RecordReader::kRecordsPerBlock) * size);
        for (size_t done = 0; done < items.size();) {
            const size_t n = std::min(items.size() - done, RecordReader::kRecordsPerBlock);
            for (size_t i = 0; i < n; ++i) encode(items[done + i], block.data() + i * size);
            if (!Bytes(block.data(), n * size)) return false;
            done += n;
        }
        return true;
    }
    bool Strings(const std::vector<std::string>& items);

private:
    FileHandle& h_;
    bool ok_ = true;
};

}  // namespace zt
