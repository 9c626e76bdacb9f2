// The parts the surface files share.
#include "datafile/CXFileFormat.h"
#include "surfaces/SurfaceFile_p.h"

namespace zt::surfacefile {

namespace {

constexpr const char* kMark = "Calderixon File";
constexpr size_t kMarkSize = 16;

constexpr const char* kTextureRead = "Error Reading Texture Data From File";
constexpr const char* kTextureWrite = "Error Writing Texture Data To File";

}  // namespace

bool ReadMarkAndHeader(FileHandle& handle, uint8_t* header, size_t size, const char* notThisFile) {
    char mark[kMarkSize] = {};
    const bool markRead = handle.ReadAll(mark, kMarkSize);
    mark[kMarkSize - 1] = '\0';
    if (!markRead || cxformat::TrimControl(mark) != kMark) {
        ErrorDlg(notThisFile);
        return false;
    }
    // A header cut short is refused: its counts would be partly old bytes.
    if (!handle.ReadAll(header, size)) {
        ErrorDlg(kInvalidLength);
        return false;
    }
    return true;
}

bool WriteMarkAndHeader(FileHandle& handle, const uint8_t* header, size_t size) {
    char mark[kMarkSize] = {};
    std::memcpy(mark, kMark, std::strlen(kMark));
    if (!handle.WriteAll(mark, kMarkSize) || !handle.WriteAll(header, size)) {
        ErrorDlg(kWriteError);
        return false;
    }
    return true;
}

int64_t BytesLeft(FileHandle& handle, int64_t size) {
    return size > handle.Tell() ? size - handle.Tell() : int64_t(0);
}

bool ReadPixels(FileHandle& handle, int64_t left, int32_t w, int32_t h, std::vector<uint8_t>& pixels) {
    pixels.clear();
    // Width x height fits in 64 bits; times 4 it may not, so it is bounded by
    // the bytes left before it is multiplied.
    const int64_t area = int64_t(w) * int64_t(h);
    if (area <= 0) return true;
    // Negative sides, or more bytes than the file still holds, are damage.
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

bool WritePixels(FileHandle& handle, const std::vector<uint8_t>& pixels, int64_t area) {
    if (area <= 0) return true;
    // Only pixels read with this header exist; a header without them cannot
    // be written as the file it claims to be.
    if (pixels.size() % 4 != 0 || static_cast<int64_t>(pixels.size() / 4) != area ||
        !handle.WriteAll(pixels.data(), pixels.size())) {
        ErrorDlg(kTextureWrite);
        return false;
    }
    return true;
}

}  // namespace zt::surfacefile
