// TCXBlockMem: reading and writing the .zbm file.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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

// Whether any of n values is infinite or NaN (every exponent bit set).
bool AnyNotFinite(const float* v, int64_t n) {
    typedef uint32_t U4 __attribute__((vector_size(16)));
    typedef int32_t I4 __attribute__((vector_size(16)));
    const U4 exp = {0x7F800000u, 0x7F800000u, 0x7F800000u, 0x7F800000u};
    I4 any = {};
    int64_t i = 0;
    for (; i + 4 <= n; i += 4) {
        U4 x;
        std::memcpy(&x, v + i, sizeof x);
        any |= (x & exp) == exp;
    }
    bool found = (any[0] | any[1] | any[2] | any[3]) != 0;
    for (; i < n; ++i) found |= !std::isfinite(v[i]);
    return found;
}

// The statistics of runs of values: the count of valid (non-null) values, of
// those inside the clip range, and their range (lo from 1e32 and hi from -1e32,
// so values beyond those are left out, as CalcStatistics does).
struct TSpanStatistics {
    int64_t valid = 0, inClip = 0;
    float lo = 1.0e32f, hi = -1.0e32f;
};

void SpanStatistics(const float* v, int64_t n, float null, float cmin, float cmax, TSpanStatistics& s) {
    // Eight values a step in two vectors of four, without branches.
    typedef float F4 __attribute__((vector_size(16)));
    typedef int32_t I4 __attribute__((vector_size(16)));
    const F4 nul = {null, null, null, null}, lo4 = {cmin, cmin, cmin, cmin}, hi4 = {cmax, cmax, cmax, cmax};
    const F4 big = {1.0e32f, 1.0e32f, 1.0e32f, 1.0e32f}, small = -big;
    F4 l0 = big, l1 = big, u0 = small, u1 = small;
    I4 c0 = {}, c1 = {}, k0 = {}, k1 = {};
    int64_t i = 0;
    // Lane counts stay far below 2^31: a run is at most one chunk long.
    for (; i + 8 <= n; i += 8) {
        F4 x0, x1;
        std::memcpy(&x0, v + i, sizeof x0);
        std::memcpy(&x1, v + i + 4, sizeof x1);
        const I4 ok0 = x0 != nul, ok1 = x1 != nul;
        const F4 m0 = ok0 ? x0 : big, m1 = ok1 ? x1 : big;
        const F4 n0 = ok0 ? x0 : small, n1 = ok1 ? x1 : small;
        l0 = m0 < l0 ? m0 : l0;
        l1 = m1 < l1 ? m1 : l1;
        u0 = n0 > u0 ? n0 : u0;
        u1 = n1 > u1 ? n1 : u1;
        c0 -= ok0;
        c1 -= ok1;
        k0 -= ok0 & (x0 >= lo4) & (x0 <= hi4);
        k1 -= ok1 & (x1 >= lo4) & (x1 <= hi4);
    }
    float l = s.lo, u = s.hi;
    int64_t c = 0, k = 0;
    for (int j = 0; j < 4; ++j) {
        l = std::min({l, l0[j], l1[j]});
        u = std::max({u, u0[j], u1[j]});
        c += int64_t{c0[j]} + c1[j];
        k += int64_t{k0[j]} + k1[j];
    }
    for (; i < n; ++i) {
        const float x = v[i];
        const bool ok = x != null;
        const float forLo = ok ? x : 1.0e32f, forHi = ok ? x : -1.0e32f;
        l = forLo < l ? forLo : l;
        u = forHi > u ? forHi : u;
        c += ok;
        k += ok & (x >= cmin) & (x <= cmax);
    }
    s.lo = l;
    s.hi = u;
    s.valid += c;
    s.inClip += k;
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

    if (!CopyValueBytes(f)) return fail(kMsgReadValues);

    // Statistics that cannot be those of the values (not finite, or a range that holds
    // none of them, as in a file written without them) are computed again.
    ScanOpenedValues();
    ApplyColourScheme();
    KnownClipCount = -1;
    FileName = path;
    Modified = false;
    NewModel = false;
    f.Close();
    return true;
}

void TCXBlockMem::ScanOpenedValues() {
    const TCXBlockFileHeader& h = Header;
    const float null = NullValue, cmin = h.ClipMin, cmax = h.ClipMax;
    TSpanStatistics stats;
    const int64_t nx = h.NumBlocksX, ny = h.NumBlocksY;
    const bool read = ScanValueChunks([&](float* v, int64_t first, int64_t n) {
        const bool notFinite = AnyNotFinite(v, n);
        if (notFinite)
            for (int64_t i = 0; i < n; ++i)
                if (!std::isfinite(v[i])) v[i] = null;
        VisibleSpans(h.VisibleRange, nx, ny, first, n, [&](int64_t a, int64_t b) {
            SpanStatistics(v + a, b - a, null, cmin, cmax, stats);
        });
        return notFinite;
    });
    // Unreadable values: the colouring reports them.
    if (!read) return;
    const int64_t valid = stats.valid, inClip = stats.inClip;
    const float lo = stats.lo, hi = stats.hi;
    const bool finite = std::isfinite(h.DataMin) && std::isfinite(h.DataMax) && std::isfinite(cmin) &&
                        std::isfinite(cmax) && h.DataMin <= h.DataMax;
    if (valid == 0 || (finite && inClip > 0)) {
        KnownClipCount = inClip;
    } else {
        // Every valid value lies inside the new range.
        if (SetStatistics(valid, lo, hi)) KnownClipCount = valid;
    }
    KnownClipMin = Header.ClipMin;
    KnownClipMax = Header.ClipMax;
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
