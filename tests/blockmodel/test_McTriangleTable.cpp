// The marching-cubes table: the rows the surfaces have always been drawn
// with, and over all 256 rows the counts, the edges used, the facing of the
// triangles and the meeting of neighbouring cubes.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "blockmodel/McTriangleTable.h"

using namespace zt;

namespace {

struct V {
    double x, y, z;
};
V Sub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V CornerAt(int n) { return {double(kMcCornerOffset[n][0]), double(kMcCornerOffset[n][1]), double(kMcCornerOffset[n][2])}; }
V EdgeMid(uint8_t e) {
    const V a = CornerAt(e >> 4), b = CornerAt(e & 15);
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}
bool Up(int c, int n) { return ((c >> n) & 1) != 0; }
// An unordered pair, smaller first.
template <typename T>
std::pair<T, T> Ordered(T a, T b) {
    return a < b ? std::pair<T, T>{a, b} : std::pair<T, T>{b, a};
}
// The edge as an unordered corner pair.
std::pair<int, int> Key(uint8_t e) { return Ordered(e >> 4, e & 15); }

// Gradient of the trilinear blend of the case's corner values (1 at or above,
// 0 below) at p: the direction in which the values rise.
V Gradient(int c, V p) {
    V g{0, 0, 0};
    for (int n = 0; n < 8; ++n) {
        if (!Up(c, n)) continue;
        const uint8_t* o = kMcCornerOffset[n];
        const double w[3] = {o[0] ? p.x : 1 - p.x, o[1] ? p.y : 1 - p.y, o[2] ? p.z : 1 - p.z};
        const double s[3] = {o[0] ? 1.0 : -1.0, o[1] ? 1.0 : -1.0, o[2] ? 1.0 : -1.0};
        g.x += s[0] * w[1] * w[2];
        g.y += w[0] * s[1] * w[2];
        g.z += w[0] * w[1] * s[2];
    }
    return g;
}

// The face of the cube (axis, side) that holds both edges, or -1.
int CommonFace(uint8_t e1, uint8_t e2) {
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            bool all = true;
            for (int n : {e1 >> 4, e1 & 15, e2 >> 4, e2 & 15}) all = all && kMcCornerOffset[n][axis] == side;
            if (all) return axis * 2 + side;
        }
    return -1;
}

TEST(McTriangleTable, RowsKeptAsTheSurfacesHaveAlwaysBeenDrawn) {
    const std::map<int, std::vector<uint8_t>> rows = {
        {0, {}},
        {1, {0x10, 0x40, 0x30}},
        {2, {0x01, 0x21, 0x51}},
        {3, {0x40, 0x21, 0x51, 0x40, 0x30, 0x21}},
        {4, {0x12, 0x32, 0x62}},
        {5, {0x10, 0x40, 0x30, 0x12, 0x32, 0x62}},
        {6, {0x01, 0x32, 0x62, 0x01, 0x62, 0x51}},
        {7, {0x51, 0x40, 0x30, 0x51, 0x30, 0x32, 0x51, 0x32, 0x62}},
        {8, {0x03, 0x73, 0x23}},
        {16, {0x04, 0x54, 0x74}},
        {23, {0x32, 0x62, 0x51, 0x32, 0x51, 0x54, 0x32, 0x54, 0x74, 0x32, 0x74, 0x30}},
        {71, {0x40, 0x30, 0x32, 0x40, 0x32, 0x76, 0x40, 0x76, 0x65, 0x40, 0x65, 0x51}},
        {250, {0x01, 0x21, 0x23, 0x01, 0x23, 0x03, 0x01, 0x03, 0x04, 0x21, 0x26, 0x23}},
        {254, {0x01, 0x03, 0x04}},
    };
    const TMcTriangleTable& t = McTriangleTable();
    for (const auto& [row, edges] : rows) {
        std::array<uint8_t, kMcRowBytes> want{};
        want[0] = static_cast<uint8_t>(edges.size() / 3);
        std::copy(edges.begin(), edges.end(), want.begin() + 1);
        for (int b = 0; b < kMcRowBytes; ++b) EXPECT_EQ(t[row][b], want[b]) << "row " << row << " byte " << b;
    }
}

TEST(McTriangleTable, CountsPerRow) {
    const TMcTriangleTable& t = McTriangleTable();
    std::map<int, int> rowsWith;
    for (int c = 0; c < kMcRows; ++c) {
        const int n = t[c][0];
        ASSERT_LE(n, kMcMaxTriangles) << c;
        ++rowsWith[n];
        for (int b = 1 + 3 * n; b < kMcRowBytes; ++b) EXPECT_EQ(t[c][b], 0) << "row " << c << " byte " << b;
    }
    EXPECT_EQ(t[0][0], 0);
    EXPECT_EQ(t[255][0], 0);
    EXPECT_EQ(rowsWith, (std::map<int, int>{{0, 2}, {1, 16}, {2, 50}, {3, 80}, {4, 76}, {5, 32}}));
}

TEST(McTriangleTable, EveryRowUsesExactlyItsCutEdgesNamedBelowFirst) {
    const TMcTriangleTable& t = McTriangleTable();
    for (int c = 0; c < kMcRows; ++c) {
        std::set<std::pair<int, int>> cut, used;
        for (int a = 0; a < 8; ++a)
            for (int b = a + 1; b < 8; ++b) {
                int differ = 0;
                for (int d = 0; d < 3; ++d) differ += kMcCornerOffset[a][d] != kMcCornerOffset[b][d];
                if (differ == 1 && Up(c, a) != Up(c, b)) cut.insert({a, b});
            }
        int reversed = 0;
        for (int i = 0; i < 3 * t[c][0]; ++i) {
            const uint8_t e = t[c][1 + i];
            const int lo = e >> 4, hi = e & 15;
            ASSERT_LT(lo, 8);
            ASSERT_LT(hi, 8);
            ASSERT_NE(Up(c, lo), Up(c, hi)) << "row " << c << " names an edge that is not cut: " << int(e);
            if (Up(c, lo)) ++reversed;
            used.insert(Key(e));
        }
        EXPECT_EQ(used, cut) << "row " << c;
        EXPECT_EQ(reversed, c == 71 ? 2 : 0) << "row " << c;
    }
}

TEST(McTriangleTable, TrianglesFaceFromTheCornersAtOrAboveToThoseBelow) {
    const TMcTriangleTable& t = McTriangleTable();
    for (int c = 1; c < kMcRows - 1; ++c)
        for (int k = 0; k < t[c][0]; ++k) {
            const V p0 = EdgeMid(t[c][1 + 3 * k]), p1 = EdgeMid(t[c][2 + 3 * k]), p2 = EdgeMid(t[c][3 + 3 * k]);
            const V n = Cross(Sub(p1, p0), Sub(p2, p0));
            const V centre{(p0.x + p1.x + p2.x) / 3, (p0.y + p1.y + p2.y) / 3, (p0.z + p1.z + p2.z) / 3};
            // Against the rise of the values: towards the corners below.
            EXPECT_LT(Dot(n, Gradient(c, centre)), 0.0) << "row " << c << " triangle " << k;
        }
}

// Within a cube the triangles join edge to edge, at most two at an edge; the
// rest of their edges lie in the cube's faces, and what a face holds depends
// only on its own four corners: neighbouring cubes meet without a crack.
TEST(McTriangleTable, NeighbouringCubesMeetOnTheirCommonFace) {
    const TMcTriangleTable& t = McTriangleTable();
    std::map<std::pair<int, int>, std::set<std::pair<std::pair<int, int>, std::pair<int, int>>>> faceSegments;
    for (int c = 0; c < kMcRows; ++c) {
        std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, int> uses;
        std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, std::pair<uint8_t, uint8_t>> bytes;
        for (int k = 0; k < t[c][0]; ++k)
            for (int s = 0; s < 3; ++s) {
                const uint8_t a = t[c][1 + 3 * k + s], b = t[c][1 + 3 * k + (s + 1) % 3];
                const auto key = Ordered(Key(a), Key(b));
                ++uses[key];
                bytes[key] = {a, b};
            }
        std::map<int, std::set<std::pair<std::pair<int, int>, std::pair<int, int>>>> perFace;
        for (const auto& [key, n] : uses) {
            ASSERT_LE(n, 2) << "row " << c;
            if (n == 2) continue;
            const int face = CommonFace(bytes[key].first, bytes[key].second);
            ASSERT_GE(face, 0) << "row " << c << ": an open edge inside the cube";
            perFace[face].insert(key);
        }
        for (int face = 0; face < 6; ++face) {
            // The face's corners at or above the value, as offsets in the face.
            int bits = 0;
            const int axis = face / 2, side = face % 2;
            for (int n = 0; n < 8; ++n)
                if (kMcCornerOffset[n][axis] == side && Up(c, n)) {
                    int shift = 0, f = 0;
                    for (int d = 0; d < 3; ++d)
                        if (d != axis) f |= kMcCornerOffset[n][d] << shift++;
                    bits |= 1 << f;
                }
            // Corner numbers differ from face to face: compare by positions in the face.
            std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> local;
            for (const auto& seg : perFace[face]) {
                auto place = [axis](std::pair<int, int> e) {
                    auto code = [axis](int n) {
                        int shift = 0, f = 0;
                        for (int d = 0; d < 3; ++d)
                            if (d != axis) f |= kMcCornerOffset[n][d] << shift++;
                        return f;
                    };
                    return Ordered(code(e.first), code(e.second));
                };
                local.insert(Ordered(place(seg.first), place(seg.second)));
            }
            const auto key = std::make_pair(axis, bits);
            auto [it, fresh] = faceSegments.emplace(key, local);
            if (!fresh) {
                EXPECT_EQ(it->second, local) << "row " << c << " face " << face;
            }
        }
    }
}

}  // namespace
