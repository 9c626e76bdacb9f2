#include <algorithm>
#include <vector>

#include "datafile/RecordCopy_p.h"
#include "platform/FileHandle.h"

namespace zt {

namespace {
constexpr size_t kChunkBytes = 1 << 20;
}

int64_t CopyRecords(FileHandle& src, FileHandle& dst, uint32_t recordLength, int64_t maxRecords) {
    const size_t span = size_t{recordLength} + 2;
    const size_t perChunk = std::max<size_t>(1, kChunkBytes / span);
    std::vector<char> chunk(perChunk * span);
    int64_t copied = 0;
    while (maxRecords < 0 || copied < maxRecords) {
        size_t want = perChunk;
        if (maxRecords >= 0)
            want = static_cast<size_t>(std::min<int64_t>(int64_t(want), maxRecords - copied));
        const int64_t start = src.Tell();
        const size_t got = src.Read(chunk.data(), want * span);
        size_t whole = got / span;
        // A last record whose line end is short or missing still counts.
        if (whole < want && got - whole * span >= recordLength) ++whole;
        for (size_t i = 0; i < whole; ++i) {
            chunk[i * span + recordLength] = '\r';
            chunk[i * span + recordLength + 1] = '\n';
        }
        if (whole && !dst.WriteAll(chunk.data(), whole * span)) return -1;
        copied += static_cast<int64_t>(whole);
        src.Seek(start + static_cast<int64_t>(whole * span));
        if (whole < want) break;
    }
    return copied;
}

}  // namespace zt
