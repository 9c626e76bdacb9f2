// TCXBlockMem: the value paging file (block values in block order, 4 bytes each).
#include <algorithm>
#include <cmath>

#include "blockmodel/BlockMem_p.h"

namespace zt {

// Moves block values between the paging file and memory or other files, addressing them by block
// index times four bytes. Sequential calls share one file position, so each continues where the
// last stopped, while LoadWindow seeks for itself. FillNull and WriteValues pass through the
// shared PageBuffer in chunks, overwriting its contents. LoadValues drives a whole import: copy,
// clean, then statistics and colours.
bool TCXBlockMem::ReadValues(int count) {
    if (count <= 0 || count > kPageBufferSize) return false;
    const size_t bytes = static_cast<size_t>(count) * sizeof(float);
    return PagingFile.Read(PageBuffer, bytes) == bytes;
}

void TCXBlockMem::FillNull() {
    InvalidateDrawing();
    RewindPagingFile();
    std::fill(std::begin(PageBuffer), std::end(PageBuffer), NullValue);
    int64_t left = BlockCount;
    while (left > 0) {
        const int64_t n = std::min<int64_t>(left, kPageBufferSize);
        const size_t bytes = static_cast<size_t>(n) * sizeof(float);
        if (PagingFile.Write(PageBuffer, bytes) != bytes) break;
        left -= n;
    }
    RewindPagingFile();
}

// Returns the bytes read, or 0 on failure. The window is half-open and cut at the last block: with
// BlockCount 10 and first 8, at most blocks 8 and 9 are read, 8 bytes.
int TCXBlockMem::LoadWindow(int64_t first, void* buffer) {
    // A negative index compares as a huge one.
    if (static_cast<uint64_t>(first) >= static_cast<uint64_t>(BlockCount)) return 0;
    WindowFirst = first;
    WindowEnd = std::min<int64_t>(first + kWindowSize, BlockCount);
    const size_t bytes = static_cast<size_t>(WindowEnd - WindowFirst) * sizeof(float);
    if (!PagingFile.Seek(first * static_cast<int64_t>(sizeof(float)))) return 0;
    if (PagingFile.Read(buffer, bytes) != bytes) return 0;
    return static_cast<int>(bytes);
}

bool TCXBlockMem::RewindPagingFile() { return PagingFile.Seek(0) && PagingFile.Tell() == 0; }

// Writes at the current file position, so callers must rewind first and then supply values in
// block order.
bool TCXBlockMem::WriteValue(float v) {
    InvalidateDrawing();  // what is kept of the old values is stale
    v = BlockValueOf(v, NullValue);
    return PagingFile.Write(&v, sizeof v) == sizeof v;
}

bool TCXBlockMem::CopyValueBytes(FileHandle& src) {
    const int64_t bytes = BlockCount * static_cast<int64_t>(sizeof(float));
    // An empty model succeeds without touching either file.
    return bytes <= 0 || PagingFile.CopyFrom(src, bytes) == bytes;
}

bool TCXBlockMem::CopyValuesFrom(FileHandle& src) {
    InvalidateDrawing();
    if (!CopyValueBytes(src)) return false;
    // The scan below may move the file position, so the end of the copied values is kept and
    // restored afterwards.
    const int64_t end = PagingFile.Tell();
    const float null = NullValue;
    const bool ok = ScanValueChunks([null](float* v, int64_t, int64_t n) {
        bool changed = false;
        for (int64_t i = 0; i < n; ++i) {
            // NaN and infinities become the null value; the result tells the scan whether this
            // chunk was altered.
            if (std::isfinite(v[i])) continue;
            v[i] = null;
            changed = true;
        }
        return changed;
    });
    return ok && PagingFile.Seek(end);
}

bool TCXBlockMem::WriteValues(FileHandle& dst) {
    // A failed rewind matters only when there are values to read.
    if (!RewindPagingFile() && BlockCount > 0) return false;
    int64_t left = BlockCount;
    while (left > 0) {
        const int64_t n = std::min<int64_t>(left, kPageBufferSize);
        const size_t bytes = static_cast<size_t>(n) * sizeof(float);
        // A value block that cannot be read must not be written short.
        if (!ReadValues(static_cast<int>(n))) return false;
        if (dst.Write(PageBuffer, bytes) != bytes) return false;
        left -= n;
    }
    return true;
}

bool TCXBlockMem::LoadValues(FileHandle& src) {
    if (!CopyValuesFrom(src)) {
        LoadFailed = true;
        return false;
    }
    CalcStatistics();
    ApplyColourScheme();
    FileName = "";
    Modified = true;
    NewModel = true;
    return true;
}

}  // namespace zt
