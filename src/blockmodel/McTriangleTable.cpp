#include "blockmodel/McTriangleTable.h"

#include <array>
#include <cstring>
#include <vector>

namespace zt {

const uint8_t kMcCornerOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1},
                                       {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};

namespace {

// The six faces of the cube: their corners in order round the face, and the
// outward normal.
struct Face {
    int corners[4];
    int normal[3];
};
constexpr Face kFaces[6] = {
    {{0, 1, 2, 3}, {0, -1, 0}},  // low y
    {{4, 5, 6, 7}, {0, 1, 0}},   // high y
    {{0, 3, 7, 4}, {-1, 0, 0}},  // low x
    {{1, 2, 6, 5}, {1, 0, 0}},   // high x
    {{0, 1, 5, 4}, {0, 0, -1}},  // low z
    {{3, 2, 6, 7}, {0, 0, 1}},   // high z
};

// Rows whose triangles are fixed as the surface has always been drawn; the
// rest of the table is built by the rules below and agrees with these in
// edges, counts and facing.
struct FixedRow {
    int row;
    std::array<uint8_t, 15> edges;
    int count;
};
constexpr FixedRow kFixedRows[] = {
    {1, {0x10, 0x40, 0x30}, 1},
    {2, {0x01, 0x21, 0x51}, 1},
    {3, {0x40, 0x21, 0x51, 0x40, 0x30, 0x21}, 2},
    {4, {0x12, 0x32, 0x62}, 1},
    {5, {0x10, 0x40, 0x30, 0x12, 0x32, 0x62}, 2},
    {6, {0x01, 0x32, 0x62, 0x01, 0x62, 0x51}, 2},
    {7, {0x51, 0x40, 0x30, 0x51, 0x30, 0x32, 0x51, 0x32, 0x62}, 3},
    {8, {0x03, 0x73, 0x23}, 1},
    {16, {0x04, 0x54, 0x74}, 1},
    {23, {0x32, 0x62, 0x51, 0x32, 0x51, 0x54, 0x32, 0x54, 0x74, 0x32, 0x74, 0x30}, 4},
    {71, {0x40, 0x30, 0x32, 0x40, 0x32, 0x76, 0x40, 0x76, 0x65, 0x40, 0x65, 0x51}, 4},
    {250, {0x01, 0x21, 0x23, 0x01, 0x23, 0x03, 0x01, 0x03, 0x04, 0x21, 0x26, 0x23}, 4},
    {254, {0x01, 0x03, 0x04}, 1},
};

struct Vec {
    double x, y, z;
};
Vec Mid(int a, int b) {
    const uint8_t* p = kMcCornerOffset[a];
    const uint8_t* q = kMcCornerOffset[b];
    return {(p[0] + q[0]) * 0.5, (p[1] + q[1]) * 0.5, (p[2] + q[2]) * 0.5};
}
Vec Corner(int n) { return {double(kMcCornerOffset[n][0]), double(kMcCornerOffset[n][1]), double(kMcCornerOffset[n][2])}; }

// A cube edge as its edge byte: the corner below the value high, the one at or above low.
uint8_t EdgeByte(int a, int b, int c) {
    const bool aUp = (c >> a) & 1;
    return aUp ? uint8_t(b << 4 | a) : uint8_t(a << 4 | b);
}

// Builds one row. On each face the surface runs between the points of the
// face's cut edges: one segment for two cut edges; for four (the corners at or
// above the value sit on a diagonal) one segment round each of those corners,
// so that such corners are kept apart and the corners below are joined across
// the face. Neighbouring cubes see the same face alike, so their surfaces
// meet. Each segment runs so that, seen from outside the face, the corners at
// or above the value lie to its right; the segments then chain into closed
// loops, each of which is cut into a fan of triangles facing away from those
// corners.
void BuildRow(int c, uint8_t row[kMcRowBytes]) {
    std::memset(row, 0, kMcRowBytes);
    auto up = [c](int n) { return ((c >> n) & 1) != 0; };
    // next[e]: the edge byte following edge byte e round its loop (0 none).
    uint8_t next[256] = {};
    std::vector<uint8_t> order;  // edge bytes in the order they are first met
    auto segment = [&](int a0, int a1, int b0, int b1, int corner, const int F[3]) {
        uint8_t e1 = EdgeByte(a0, a1, c), e2 = EdgeByte(b0, b1, c);
        const Vec A = Mid(a0, a1), B = Mid(b0, b1), P = Corner(corner);
        const Vec d{B.x - A.x, B.y - A.y, B.z - A.z};
        // F x d points to the left of A -> B seen from outside.
        const Vec left{F[1] * d.z - F[2] * d.y, F[2] * d.x - F[0] * d.z, F[0] * d.y - F[1] * d.x};
        if (left.x * (P.x - A.x) + left.y * (P.y - A.y) + left.z * (P.z - A.z) > 0) std::swap(e1, e2);
        next[e1] = e2;
        order.push_back(e1);
    };
    for (const Face& f : kFaces) {
        int cut[4][2];
        int n = 0;
        for (int i = 0; i < 4; ++i) {
            const int a = f.corners[i], b = f.corners[(i + 1) % 4];
            if (up(a) != up(b)) {
                cut[n][0] = a;
                cut[n][1] = b;
                ++n;
            }
        }
        if (n == 2) {
            int corner = -1;
            for (int k : f.corners)
                if (up(k)) corner = k;
            segment(cut[0][0], cut[0][1], cut[1][0], cut[1][1], corner, f.normal);
        } else if (n == 4) {
            for (int i = 0; i < 4; ++i) {
                const int k = f.corners[i];
                if (!up(k)) continue;
                const int before = f.corners[(i + 3) % 4], after = f.corners[(i + 1) % 4];
                segment(before, k, k, after, k, f.normal);
            }
        }
    }
    bool done[256] = {};
    int triangles = 0;
    uint8_t* out = row + 1;
    for (uint8_t start : order) {
        if (done[start]) continue;
        std::vector<uint8_t> loop;
        for (uint8_t e = start; !done[e]; e = next[e]) {
            done[e] = true;
            loop.push_back(e);
        }
        for (size_t i = 1; i + 1 < loop.size() && triangles < kMcMaxTriangles; ++i) {
            *out++ = loop[0];
            *out++ = loop[i];
            *out++ = loop[i + 1];
            ++triangles;
        }
    }
    row[0] = static_cast<uint8_t>(triangles);
}

struct Table {
    TMcTriangleTable rows;
    Table() {
        for (int c = 0; c < kMcRows; ++c) BuildRow(c, rows[c]);
        for (const FixedRow& f : kFixedRows) {
            std::memset(rows[f.row], 0, kMcRowBytes);
            rows[f.row][0] = static_cast<uint8_t>(f.count);
            std::memcpy(rows[f.row] + 1, f.edges.data(), static_cast<size_t>(3 * f.count));
        }
    }
};

}  // namespace

const TMcTriangleTable& McTriangleTable() {
    static const Table table;
    return table.rows;
}

}  // namespace zt
