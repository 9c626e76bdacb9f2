#include "platform/RecordStream.h"

#include <cstring>

#include "platform/ByteOrder.h"

namespace zt {

namespace {

constexpr size_t kCopyChunk = 1024;

}  // namespace

void RecordReader::Refresh() {
    const int64_t size = h_.Size();
    left_ = size > h_.Tell() ? size - h_.Tell() : 0;
}

bool RecordReader::Bytes(void* p, size_t n) {
    if (static_cast<int64_t>(n) > left_ || !h_.ReadAll(p, n)) return Fail();
    left_ -= static_cast<int64_t>(n);
    return true;
}

bool RecordReader::Int32(int32_t& v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = GetLE<int32_t>(b, 0);
    return true;
}

bool RecordReader::Skip(size_t n) {
    if (static_cast<int64_t>(n) > left_ || !h_.Seek(h_.Tell() + static_cast<int64_t>(n))) return Fail();
    left_ -= static_cast<int64_t>(n);
    return true;
}

bool RecordReader::CopyTo(FileHandle& to, int64_t n, bool& stored) {
    bool read = true;
    stored = true;
    char chunk[kCopyChunk];
    for (int64_t left = n; read && stored && left > 0;) {
        const size_t part = static_cast<size_t>(std::min<int64_t>(left, kCopyChunk));
        read = Bytes(chunk, part);
        stored = read && to.WriteAll(chunk, part);
        left -= static_cast<int64_t>(part);
    }
    return read;
}

bool RecordReader::Strings(std::vector<std::string>& out) {
    int32_t count = 0;
    if (!Int32(count)) return false;
    // Each string takes at least its 4-byte length.
    if (count > 0 && static_cast<int64_t>(count) > left_ / 4) return Fail();
    for (int32_t i = 0; i < count; ++i) {
        int32_t len = 0;
        if (!Int32(len)) return false;
        if (len < 0 || len > left_) return Fail();
        std::string s(static_cast<size_t>(len), '\0');
        if (!Bytes(s.data(), s.size())) return false;
        out.push_back(std::move(s));
    }
    return true;
}

bool RecordReader::Fail() {
    left_ = 0;
    return false;
}

bool RecordWriter::Bytes(const void* p, size_t n) {
    if (ok_ && n > 0 && !h_.WriteAll(p, n)) ok_ = false;
    return ok_;
}

bool RecordWriter::Int32(int32_t v) {
    uint8_t b[4];
    PutLE(b, 0, v);
    return Bytes(b, 4);
}

bool RecordWriter::Text16(const std::string& text) {
    char b[kRecordLabelSize] = {};
    std::memcpy(b, text.data(), std::min(text.size(), kRecordLabelSize - 1));
    return Bytes(b, kRecordLabelSize);
}

bool RecordWriter::CopyFrom(FileHandle& from, int64_t n) {
    char chunk[kCopyChunk];
    for (int64_t left = n; ok_ && left > 0;) {
        const size_t part = static_cast<size_t>(std::min<int64_t>(left, kCopyChunk));
        if (!from.ReadAll(chunk, part)) return false;
        Bytes(chunk, part);
        left -= static_cast<int64_t>(part);
    }
    return ok_;
}

bool RecordWriter::Strings(const std::vector<std::string>& items) {
    if (!Int32(static_cast<int32_t>(items.size()))) return false;
    for (const std::string& s : items)
        if (!Int32(static_cast<int32_t>(s.size())) || !Bytes(s.data(), s.size())) return false;
    return true;
}

}  // namespace zt
