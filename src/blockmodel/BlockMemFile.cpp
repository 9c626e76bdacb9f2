// TCXBlockMem: reading and writing the .zbm file.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "blockmodel/BlockMem_p.h"
#include "platform/Messages.h"
#include "platform/ReplacingFile.h"

namespace zt {

namespace {

bool RangeInside(int32_t lo, int32_t hi, int32_t n) { return lo >= 0 && hi >= 0 && lo < n && hi < n; }

bool TrimsInside(int32_t low, int32_t high, int32_t n) {
    return low >= 0 && high >= 0 && static_cast<int64_t>(low) + high < n;
}

// The trims and the visible range stored in a header describe blocks of the model.
bool TrimsAndRangeValid(const TCXBlockFileHeader& h) {
    const int32_t* r = h.VisibleRange;
    return RangeInside(r[0], r[1], h.NumBlocksX) && RangeInside(r[2], r[3], h.NumBlocksY) &&
           RangeInside(r[4], r[5], h.NumBlocksZ) && TrimsInside(h.TrimWest, h.TrimEast, h.NumBlocksX) &&
           TrimsInside(h.TrimSouth, h.TrimNorth, h.NumBlocksY) &&
           TrimsInside(h.TrimBottom, h.TrimTop, h.NumBlocksZ);
}

// The block widths and values are read and written in bulk, as held in memory.
static_assert(std::endian::native == std::endian::little, "block widths and values are stored little-endian");

bool ReadFloats(FileHandle& h, std::vector<float>& v) {
    if (v.empty()) return true;
    return h.ReadAll(v.data(), v.size() * sizeof(float));
}

bool WriteFloats(FileHandle& h, const std::vector<float>& v) {
    if (v.empty()) return true;
    return h.WriteAll(v.data(), v.size() * sizeof(float));
}

}  // namespace

bool TCXBlockMem::ReadHeader(FileHandle& h) {
    uint8_t bytes[kHeaderSize];
    if (!h.ReadAll(bytes, kHeaderSize)) return false;
    Header.Decode(bytes);
    return true;
}

bool TCXBlockMem::WriteHeader(FileHandle& h) {
    uint8_t bytes[kHeaderSize];
    Header.Encode(bytes);
    return h.WriteAll(bytes, kHeaderSize);
}

bool TCXBlockMem::ReadMesh(FileHandle& h) {
    return ReadFloats(h, Header.BlockWidthX) && ReadFloats(h, Header.BlockWidthY) &&
           ReadFloats(h, Header.BlockWidthZ);
}

bool TCXBlockMem::WriteMesh(FileHandle& h) {
    return WriteFloats(h, Header.BlockWidthX) && WriteFloats(h, Header.BlockWidthY) &&
           WriteFloats(h, Header.BlockWidthZ);
}

bool TCXBlockMem::LoadFromFile(const std::string& path) {
    FileHandle f;
    if (!f.Open(path, false)) {
        FileErrorBox(kMsgCannotOpen + path);
        return false;
    }
    // On any failure the model is left empty, never half read.
    auto fail = [&](const char* message) {
        FileErrorBox(message + path);
        f.Close();
        ResetHeader();
        ClassIndex.clear();
        ClassIndex.shrink_to_fit();
        BlockCount = 0;
        return false;
    };
    if (!ReadHeader(f)) return fail(kMsgReadHeader);

    // The counts must fit in what the file holds before anything is allocated.
    const int64_t size = f.Size();
    const int64_t nx = Header.NumBlocksX, ny = Header.NumBlocksY, nz = Header.NumBlocksZ;
    if (nx <= 0 || ny <= 0 || nz <= 0 || size < 0) return fail(kMsgReadMesh);
    const int64_t meshEnd = kHeaderSize + 4 * (nx + ny + nz);
    if (meshEnd > size) return fail(kMsgReadMesh);
    const int64_t valueBytes = size - meshEnd;
    if (nx * ny > valueBytes / 4 / nz) return fail(kMsgReadValues);
    if (!TrimsAndRangeValid(Header)) return fail(kMsgReadHeader);
    if (!AllocateArrays()) return fail(kMsgModelTooLarge);

    if (!ReadMesh(f)) return fail(kMsgReadMesh);
    for (const std::vector<float>* axis : {&Header.BlockWidthX, &Header.BlockWidthY, &Header.BlockWidthZ})
        if (!std::all_of(axis->begin(), axis->end(), BlockWidthUsable)) return fail(kMsgReadMesh);
    BuildEdges();
    Header.FirstBlockWidth[0] = Header.BlockWidthX[0];
    Header.FirstBlockWidth[1] = Header.BlockWidthY[0];
    Header.FirstBlockWidth[2] = Header.BlockWidthZ[0];
    CalcBoundingBox();

    if (!CopyValuesFrom(f)) return fail(kMsgReadValues);

    // Statistics that cannot be those of the values (not finite, or a range that holds
    // none of them, as in a file written without them) are computed again.
    if (!StoredStatisticsUsable()) CalcStatistics();
    ApplyColourScheme();
    FileName = path;
    Modified = false;
    NewModel = false;
    f.Close();
    return true;
}

bool TCXBlockMem::StoredStatisticsUsable() {
    const TCXBlockFileHeader& h = Header;
    const float null = NullValue, cmin = h.ClipMin, cmax = h.ClipMax;
    int64_t valid = 0, inClip = 0;
    if (!ScanVisible([&](float v) {
            valid += v != null;
            inClip += (v != null) & (v >= cmin) & (v <= cmax);
        }))
        return true;  // unreadable values: the colouring reports them
    if (valid == 0) return true;
    const bool finite = std::isfinite(h.DataMin) && std::isfinite(h.DataMax) && std::isfinite(cmin) &&
                        std::isfinite(cmax) && h.DataMin <= h.DataMax;
    return finite && inClip > 0;
}

bool TCXBlockMem::SaveToFile(const std::string& path) {
    // The model is written beside the target and replaces it only when whole, so a
    // failed save never damages the file already there; the new file keeps the
    // permissions of the one it replaces.
    ReplacingFile out;
    if (!out.Begin(path)) {
        FileErrorBox(kMsgCannotWrite + path);
        return false;
    }
    FileHandle& f = out.File();
    auto fail = [&](const char* message) {
        out.Abandon();
        FileErrorBox(message + path);
        return false;
    };
    if (!WriteHeader(f)) return fail(kMsgWriteHeader);
    if (!WriteMesh(f)) return fail(kMsgWriteMesh);
    if (!WriteValues(f)) return fail(kMsgWriteValues);
    if (!f.Flush()) return fail(kMsgWriteValues);
    if (!out.Commit()) {
        FileErrorBox(kMsgCannotWrite + path);
        return false;
    }
    Modified = false;
    NewModel = false;
    return true;
}

}  // namespace zt
