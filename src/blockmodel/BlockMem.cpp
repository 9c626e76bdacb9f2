/*
 * Sets up and tears down a block model, changes its display settings and steps through its visible
 * blocks. Both constructors start from a reset header and make a paging file for the values; a
 * failure is recorded in LoadFailed rather than thrown. Widths must be in place before the edges
 * and the bounding box are derived from them. The setters write to Header and set Modified, and
 * those that affect colours also call ApplyColourStretch.
 */
#include "blockmodel/BlockMem.h"

#include <limits>
#include <new>

#include "platform/Messages.h"
#include "platform/TempFile.h"

namespace zt {

TCXBlockMem::TCXBlockMem(const char* fileName) {
    ResetHeader();
    FileName = fileName ? fileName : "";
    CreatePagingFile();
    if (!FileName.empty() && FileExists(FileName)) {
        LoadFailed = !LoadFromFile(FileName);
    } else {
        // Nothing to read: an empty model that must not be shown.
        LoadFailed = true;
    }
    ResetIterator();
}

TCXBlockMem::TCXBlockMem(double x0, double y0, double z0, int nx, const float* wx, int ny, const float* wy,
                         int nz, const float* wz) {
    ResetHeader();
    Header.OriginX = x0;
    Header.OriginY = y0;
    Header.OriginZ = z0;
    Header.NumBlocksX = nx;
    Header.NumBlocksY = ny;
    Header.NumBlocksZ = nz;
    // The counts and pointers are tested before anything is allocated. On failure the header is
    // reset, so the remaining steps work on zero counts and empty axis arrays.
    if (nx <= 0 || ny <= 0 || nz <= 0 || !wx || !wy || !wz || !AllocateArrays()) {
        ResetHeader();
        LoadFailed = true;
    } else {
        Header.BlockWidthX.assign(wx, wx + nx);
        Header.BlockWidthY.assign(wy, wy + ny);
        Header.BlockWidthZ.assign(wz, wz + nz);
        BuildEdges();
    }
    CalcBoundingBox();
    ResetTrim();
    FileName = "";
    CreatePagingFile();
    if (!PagingFile.IsValid()) LoadFailed = true;
    FillNull();
    NewModel = false;
}

TCXBlockMem::~TCXBlockMem() {
    // Closed before deletion, because some platforms refuse to delete an open file.
    if (PagingFile.IsValid()) PagingFile.Close();
    if (!PagingFileName.empty() && FileExists(PagingFileName)) DeleteFileAt(PagingFileName);
}

void TCXBlockMem::CreatePagingFile() {
    PagingFileName = MakeTempFileName(kTempFileNameMessage);
    if (PagingFileName.empty()) return;
    if (!PagingFile.Create(PagingFileName)) {
        FileErrorBox(kMsgCannotCreate + PagingFileName);
        // The name is cleared as well, so the destructor finds nothing to delete.
        DeleteFileAt(PagingFileName);
        PagingFileName.clear();
    }
}

bool TCXBlockMem::AllocateArrays() {
    // Widened to 64 bits before multiplying: 2000 x 2000 x 1000 blocks is 4,000,000,000, too many
    // for int32_t. The product of two 32-bit counts fits, and the third is checked by division so
    // that the test itself cannot overflow.
    const int64_t nx = Header.NumBlocksX, ny = Header.NumBlocksY, nz = Header.NumBlocksZ;
    if (nx <= 0 || ny <= 0 || nz <= 0 || nx * ny > std::numeric_limits<int64_t>::max() / nz) return false;
    try {
        Header.BlockWidthX.assign(nx, 0.0f);
        Header.BlockWidthY.assign(ny, 0.0f);
        Header.BlockWidthZ.assign(nz, 0.0f);
        Header.BlockEdgeX.assign(nx, 0.0);
        Header.BlockEdgeY.assign(ny, 0.0);
        Header.BlockEdgeZ.assign(nz, 0.0);
        BlockCount = nx * ny * nz;
        // Every block starts without a class until the colours are applied.
        ClassIndex.assign(static_cast<size_t>(BlockCount), 255);
    } catch (const std::bad_alloc&) {
        // Drops whatever was allocated before the failure. BlockCount may already be set by then;
        // the header's counts are left to the caller.
        Header.BlockWidthX.clear();
        Header.BlockWidthY.clear();
        Header.BlockWidthZ.clear();
        Header.BlockEdgeX.clear();
        Header.BlockEdgeY.clear();
        Header.BlockEdgeZ.clear();
        ClassIndex.clear();
        ClassIndex.shrink_to_fit();
        BlockCount = 0;
        return false;
    }
    return true;
}

namespace {
// Stores low edges only: origin 100 with widths 10, 20 and 5 gives 100, 110 and 130, and the far
// side, 135, is not kept. The running sum is a double, which limits rounding over many float
// widths.
void Edges(double origin, const std::vector<float>& widths, std::vector<double>& edges) {
    edges.resize(widths.size());
    double e = origin;
    for (size_t i = 0; i < widths.size(); ++i) {
        edges[i] = e;
        e += widths[i];
    }
}
}  // namespace

void TCXBlockMem::BuildEdges() {
    Edges(Header.OriginX, Header.BlockWidthX, Header.BlockEdgeX);
    Edges(Header.OriginY, Header.BlockWidthY, Header.BlockEdgeY);
    Edges(Header.OriginZ, Header.BlockWidthZ, Header.BlockEdgeZ);
}

// BlockCount and ClassIndex lie outside the header and keep their contents.
void TCXBlockMem::ResetHeader() { Header.Reset(); }

void TCXBlockMem::CalcBoundingBox() {
    auto sum = [](double origin, const std::vector<float>& w) {
        double s = origin;
        for (float v : w) s += v;
        return s;
    };
    const double x0 = Header.OriginX, y0 = Header.OriginY, z0 = Header.OriginZ;
    const double x1 = sum(x0, Header.BlockWidthX), y1 = sum(y0, Header.BlockWidthY),
                 z1 = sum(z0, Header.BlockWidthZ);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the far side in x, y and z: corner 5 (binary 101) is x1, y0,
        // z1.
        Header.BoxCorners[i] = {(i & 1) ? x1 : x0, (i & 2) ? y1 : y0, (i & 4) ? z1 : z0};
    }
    Modified = true;
}

// --- Setters ---

bool TCXBlockMem::SetStretchMode(uint8_t m) {
    // An unknown mode, such as 3, becomes linear.
    Header.StretchMode = m > smLogLinear ? uint8_t{smLinear} : m;
    Modified = true;
    return ApplyColourStretch();
}

void TCXBlockMem::SetClipValues(float min, float max) {
    Header.ClipMin = min;
    Header.ClipMax = max;
    Modified = true;
    ApplyColourStretch();
}

void TCXBlockMem::SetCutoff(float v) {
    Header.CutoffValue = v;
    Modified = true;
    ApplyColourStretch();
}

void TCXBlockMem::SetSliceWidth(float w) {
    Header.SliceWidth = w;
    Modified = true;
}

void TCXBlockMem::SetSliceFace(uint8_t f) {
    Header.SliceFace = f;
    Modified = true;
}

uint8_t TCXBlockMem::SetDisplayMode(uint8_t m) {
    Header.DisplayMode = m;
    Modified = true;
    // The result depends on the mode: dmSection gives 1 or 0 for the success of the recolouring,
    // while other modes return themselves, so dmBlock gives 0 without any failure.
    if (m == dmSection) return ApplyColourStretch() ? 1 : 0;
    return m;
}

void TCXBlockMem::SetContourValue(float v) {
    Header.ContourValue = v;
    Modified = true;
}

void TCXBlockMem::SetContourColour(int32_t c) {
    Header.ContourColour = c;
    Modified = true;
}

// --- Block iterator ---

bool TCXBlockMem::ResetIterator() {
    const int32_t* r = Header.VisibleRange;
    // Only the low ends are tested. An empty model fails here because 0 is not below a count of 0.
    if (r[0] >= 0 && r[2] >= 0 && r[4] >= 0 && r[0] < Header.NumBlocksX && r[2] < Header.NumBlocksY &&
        r[4] < Header.NumBlocksZ) {
        IteratorX = r[0];
        IteratorY = r[2];
        IteratorZ = r[4];
        return true;
    }
    IteratorX = IteratorY = IteratorZ = 0;
    return false;
}

bool TCXBlockMem::StepIterator() {
    const int32_t* r = Header.VisibleRange;
    // Counts like an odometer, x fastest, matching block order. With x 2..3, y 0..1 and z 0..0 the
    // blocks after (2,0,0) are (3,0,0), (2,1,0) and (3,1,0); the next step makes z 1 and returns
    // false. The iterator then stays past the end until it is reset.
    if (++IteratorX > r[1]) {
        IteratorX = r[0];
        if (++IteratorY > r[3]) {
            IteratorY = r[2];
            ++IteratorZ;
        }
    }
    return IteratorZ <= r[5];
}

}  // namespace zt
