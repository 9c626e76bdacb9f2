// TCXBlockMem: trims, visible range, extents, inversion and the trimmed copy.
#include <algorithm>

#include "blockmodel/BlockMem.h"
#include "platform/Messages.h"

namespace zt {

// Maintains the visible range, inclusive low and high block indexes for x, y and z in
// Header.VisibleRange, and turns it into coordinates. Each setter of the range ends by restarting
// the iterator, while the extent and box methods only read it. Inverting and copying ignore the
// range: they work on the stored values, one page or window at a time, through the shared
// PageBuffer. Whatever PageBuffer held before either of them runs is lost.
void TCXBlockMem::ResetTrim() {
    Header.TrimWest = Header.TrimEast = Header.TrimSouth = Header.TrimNorth = 0;
    Header.TrimTop = Header.TrimBottom = 0;
    int32_t* r = Header.VisibleRange;
    r[0] = 0;
    // An axis without blocks gets the range 0..0, not 0..-1.
    r[1] = std::max(Header.NumBlocksX - 1, 0);
    r[2] = 0;
    r[3] = std::max(Header.NumBlocksY - 1, 0);
    r[4] = 0;
    r[5] = std::max(Header.NumBlocksZ - 1, 0);
    ResetIterator();
}

void TCXBlockMem::GetDimensions(int* nx, int* ny, int* nz) const {
    *nx = Header.NumBlocksX;
    *ny = Header.NumBlocksY;
    *nz = Header.NumBlocksZ;
}

// Trims count the blocks hidden at each side. With 10 blocks along x, west 2 and east 3 give the
// range 2..6, five blocks. Nothing is clamped, so trims that add up to the block count or more
// leave the high index below the low one.
void TCXBlockMem::SetTrim(int west, int east, int south, int north, int bottom, int top) {
    Header.TrimWest = west;
    Header.TrimEast = east;
    Header.TrimSouth = south;
    Header.TrimNorth = north;
    Header.TrimBottom = bottom;
    Header.TrimTop = top;
    int32_t* r = Header.VisibleRange;
    r[0] = west;
    r[1] = Header.NumBlocksX - east - 1;
    r[2] = south;
    r[3] = Header.NumBlocksY - north - 1;
    r[4] = bottom;
    r[5] = Header.NumBlocksZ - top - 1;
    Modified = true;
    ResetIterator();
}

void TCXBlockMem::GetTrim(int* west, int* east, int* south, int* north, int* bottom, int* top) const {
    *west = Header.TrimWest;
    *east = Header.TrimEast;
    *south = Header.TrimSouth;
    *north = Header.TrimNorth;
    *bottom = Header.TrimBottom;
    *top = Header.TrimTop;
}

// Stores the limits as given and leaves the trim fields alone, so GetTrim still reports the trims
// set before.
bool TCXBlockMem::SetVisibleRange(int xlo, int xhi, int ylo, int yhi, int zlo, int zhi) {
    int32_t* r = Header.VisibleRange;
    r[0] = xlo;
    r[1] = xhi;
    r[2] = ylo;
    r[3] = yhi;
    r[4] = zlo;
    r[5] = zhi;
    Modified = true;
    return ResetIterator();
}

void TCXBlockMem::GetVisibleRange(int* xlo, int* xhi, int* ylo, int* yhi, int* zlo, int* zhi) const {
    const int32_t* r = Header.VisibleRange;
    *xlo = r[0];
    *xhi = r[1];
    *ylo = r[2];
    *yhi = r[3];
    *zlo = r[4];
    *zhi = r[5];
}

namespace {
// Low edge of block lo and high edge of block hi along one axis; indexes
// outside the axis are held to it.
void AxisExtent(const std::vector<double>& edges, const std::vector<float>& widths, int lo, int hi,
                double& low, double& high) {
    // The shorter array sets the limit, so both can be indexed with the same number.
    const int n = static_cast<int>(std::min(edges.size(), widths.size()));
    if (n == 0) {
        low = high = 0.0;
        return;
    }
    // With 10 blocks, lo -2 and hi 12 become 0 and 9.
    lo = std::clamp(lo, 0, n - 1);
    hi = std::clamp(hi, 0, n - 1);
    low = edges[lo];
    high = edges[hi] + widths[hi];
}
}  // namespace

// The three lows go to ext[0..2] and the three highs to ext[3..5], unlike VisibleRange, which
// keeps low and high side by side for each axis.
void TCXBlockMem::GetVisibleExtent(double ext[6]) const {
    const int32_t* r = Header.VisibleRange;
    AxisExtent(Header.BlockEdgeX, Header.BlockWidthX, r[0], r[1], ext[0], ext[3]);
    AxisExtent(Header.BlockEdgeY, Header.BlockWidthY, r[2], r[3], ext[1], ext[4]);
    AxisExtent(Header.BlockEdgeZ, Header.BlockWidthZ, r[4], r[5], ext[2], ext[5]);
}

// The corner order is the one SectionCase and kCubeEdges rely on: 0 to 3 run round the low y face,
// 4 to 7 repeat them at high y.
void TCXBlockMem::GetVisibleBox(TCXVector3D corners[8]) const {
    double e[6];
    GetVisibleExtent(e);
    const double X0 = e[0], Y0 = e[1], Z0 = e[2], X1 = e[3], Y1 = e[4], Z1 = e[5];
    corners[0] = {X0, Y0, Z0};
    corners[1] = {X1, Y0, Z0};
    corners[2] = {X1, Y0, Z1};
    corners[3] = {X0, Y0, Z1};
    corners[4] = {X0, Y1, Z0};
    corners[5] = {X1, Y1, Z0};
    corners[6] = {X1, Y1, Z1};
    corners[7] = {X0, Y1, Z1};
}

// Replaces values by their reciprocals in place, a page at a time: 4 becomes 0.25, zero becomes
// null and null stays null.
bool TCXBlockMem::InvertValues() {
    int64_t done = 0;
    const float null = NullValue;
    while (done < BlockCount) {
        const int m = static_cast<int>(std::min<int64_t>(BlockCount - done, kPageBufferSize));
        // Widened before multiplying, so that the byte offset of a large model does not overflow.
        const int64_t pos = done * static_cast<int64_t>(sizeof(float));
        const size_t bytes = static_cast<size_t>(m) * sizeof(float);
        if (PagingFile.Seek(pos) && ReadValues(m)) {
            for (int i = 0; i < m; ++i) {
                float& v = PageBuffer[i];
                // The inverse of a value too small for it is null.
                if (v != null) v = v == 0.0f ? null : BlockValueOf(1.0f / v, null);
            }
            // Reading moved the file position past the page, so it must go back before the write.
            if (!PagingFile.Seek(pos) || PagingFile.Write(PageBuffer, bytes) != bytes) return false;
        }
        done += m;
    }
    // The old limits no longer hold: 2 and 4 become 0.5 and 0.25, which swaps their order.
    CalcStatistics();
    ApplyColourScheme();
    Modified = true;
    return true;
}

// Each axis is given as a first index and a count, which the caller must keep inside this model.
// With x running fastest, the target receives its values in block order.
bool TCXBlockMem::CopyTrimmedValues(TCXBlockMem* target, int x0, int nx, int y0, int ny, int z0, int nz) {
    if (BlockCount <= 0) {
        MessageBoxPlain(kMsgNoDataValues, kBlockModelFileErrorCaption, MsgButtons::OKCancel);
        return false;
    }
    if (!target || !target->RewindPagingFile()) return false;
    // Fills the buffer from block 0, which is what start = 0 below stands for.
    if (LoadWindow(0, PageBuffer) == 0) return false;
    const int64_t NX = Header.NumBlocksX, NXY = NX * Header.NumBlocksY;
    int64_t start = 0;
    // The copy carries the statistics of the values it holds, so that it opens coloured.
    const float null = target->NullValue;
    float lo = 1.0e32f, hi = -1.0e32f;
    int64_t valid = 0;
    for (int64_t z = z0; z < static_cast<int64_t>(z0) + nz; ++z) {
        for (int64_t y = y0; y < static_cast<int64_t>(y0) + ny; ++y) {
            for (int64_t x = x0; x < static_cast<int64_t>(x0) + nx; ++x) {
                // In a model of 10 by 5 blocks a layer, x 3, y 2, z 1 is block 50 + 20 + 3 = 73.
                const int64_t b = NXY * z + NX * y + x;
                int64_t o = b - start;
                // The same reload rule as in ScanVisible: the last value of a window is not used,
                // and the new window starts at the block wanted.
                if (o < 0 || o > kWindowSize - 2) {
                    if (LoadWindow(b, PageBuffer) == 0) return false;
                    start = b;
                    o = 0;
                }
                const float v = BlockValueOf(PageBuffer[o], null);
                if (!target->WriteValue(v)) return false;
                if (v != null) {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                    ++valid;
                }
            }
        }
    }
    // Without a valid value the target keeps the limits and count it had.
    if (valid > 0) {
        target->Header.DataMin = target->Header.ClipMin = lo;
        target->Header.DataMax = target->Header.ClipMax = hi;
        target->ValidCount = valid;
    }
    return true;
}

}  // namespace zt
