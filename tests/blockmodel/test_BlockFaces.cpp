// Block faces: the exposed and cutoff block walks, the centre-line quads of
// the interpolated faces, and the arrays the model draws from (no display).
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockFaces.h"
#include "blockmodel/BlockMem.h"
#include "platform/Messages.h"
#include "support/TempDir.h"

using namespace zt;
using namespace zt::test;

namespace {
constexpr float N = kBlockNullValue;

std::vector<float> Sequence(int n) {
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) v[i] = static_cast<float>(i + 1);
    return v;
}

// A model with its classes and colours applied, as after loading.
std::unique_ptr<TCXBlockMem> Coloured(int nx, int ny, int nz, const std::vector<float>& values,
                                      std::vector<float> wx = {}, std::vector<float> wy = {},
                                      std::vector<float> wz = {}, double x0 = 0, double y0 = 0,
                                      double z0 = 0) {
    auto m = MakeModel(nx, ny, nz, values, wx, wy, wz, x0, y0, z0);
    m->CalcStatistics();
    m->ApplyColourScheme();
    return m;
}

// A model whose classes are set by hand (255 null) with nc classes: bound k
// is k + 0.5 and class k has colour 0x010000 * k + 0x20.
std::unique_ptr<TCXBlockMem> Classed(int nx, int ny, int nz, const std::vector<int>& classes, int nc = 10) {
    auto m = MakeModel(nx, ny, nz, std::vector<float>(classes.size(), 1.0f));
    for (size_t i = 0; i < classes.size(); ++i) m->ClassIndex[i] = static_cast<uint8_t>(classes[i]);
    m->Header.NumClasses = nc;
    m->ColourArray.clear();
    for (int k = 0; k < nc; ++k) {
        m->Header.ClassBounds[k] = k + 0.5f;
        m->ColourArray.push_back(0x010000 * k + 0x20);
    }
    m->Header.DataMin = 0.0f;
    return m;
}

size_t Quads(TCXBlockMem& m) { return m.BlockDrawCache().Arrays.PrimitiveCount(); }

// Blocks and faces met by one full walk of NextExposedBlock.
std::pair<int, int> ExposedWalk(TCXBlockMem& m) {
    m.ResetIterator();
    TCXVector3D c[8];
    int32_t colour = 0;
    uint8_t faces = 0;
    int blocks = 0, n = 0;
    while (m.NextExposedBlock(c, &colour, &faces)) {
        ++blocks;
        n += std::popcount(faces);
    }
    return {blocks, n};
}
}  // namespace

struct FaceCountCase {
    const char* name;
    std::vector<int> nullBlocks;  // indexes in a 3 x 3 x 3 model
    std::vector<int> range;       // visible range, empty for the whole model
    size_t quads;
    friend void PrintTo(const FaceCountCase& c, std::ostream* os) { *os << c.name; }
};

class ExposedFaceCount : public ::testing::TestWithParam<FaceCountCase> {};

TEST_P(ExposedFaceCount, QuadsOfA3x3x3Model) {
    const FaceCountCase& c = GetParam();
    std::vector<float> v = Sequence(27);
    for (int i : c.nullBlocks) v[i] = N;
    auto m = Coloured(3, 3, 3, v);
    if (!c.range.empty())
        m->SetVisibleRange(c.range[0], c.range[1], c.range[2], c.range[3], c.range[4], c.range[5]);
    EXPECT_EQ(Quads(*m), c.quads);
    EXPECT_EQ(static_cast<size_t>(ExposedWalk(*m).second), c.quads);
    // The walk leaves the iterator reset.
    EXPECT_EQ(m->IteratorX, std::max(0, c.range.empty() ? 0 : c.range[0]));
}

INSTANTIATE_TEST_SUITE_P(BlockFaces, ExposedFaceCount,
                         ::testing::Values(FaceCountCase{"Solid", {}, {}, 54},
                                           FaceCountCase{"CentreNull", {13}, {}, 60},
                                           FaceCountCase{"OneColumnOfX", {}, {0, 0, 0, 2, 0, 2}, 30},
                                           // Trimming opens the model: the cut faces show.
                                           FaceCountCase{"TwoColumnsOfX", {}, {1, 2, 0, 2, 0, 2}, 42},
                                           FaceCountCase{"CornerNull", {0}, {}, 54},
                                           FaceCountCase{"SingleBlockInNulls",
                                                         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                          14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26},
                                                         {},
                                                         6},
                                           FaceCountCase{"AllNull",
                                                         [] {
                                                             std::vector<int> all(27);
                                                             for (int i = 0; i < 27; ++i) all[i] = i;
                                                             return all;
                                                         }(),
                                                         {},
                                                         0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlockFaces, InteriorBlocksShowNoFace) {
    auto m = Coloured(3, 3, 3, Sequence(27));
    auto [blocks, faces] = ExposedWalk(*m);
    EXPECT_EQ(blocks, 26);  // every block but the centre
    EXPECT_EQ(faces, 54);
}

// Visible ranges a view can leave in the header: none of them may make a walk
// read outside the class bytes (the sanitizer build watches the reads).
struct RangeCase {
    const char* name;
    std::vector<int> range;
    size_t quads;
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class VisibleRangeWalk : public ::testing::TestWithParam<RangeCase> {};

TEST_P(VisibleRangeWalk, StaysInsideTheModel) {
    const RangeCase& c = GetParam();
    auto m = Coloured(3, 3, 3, Sequence(27));
    m->SetVisibleRange(c.range[0], c.range[1], c.range[2], c.range[3], c.range[4], c.range[5]);
    EXPECT_EQ(Quads(*m), c.quads);
    for (uint8_t mode : {dmCutoff, dmSliceClip, dmInterpolatedFaces}) {
        m->Header.DisplayMode = mode;
        m->BlockDrawCache();
    }
}

INSTANTIATE_TEST_SUITE_P(
    BlockFaces, VisibleRangeWalk,
    ::testing::Values(RangeCase{"HighIndexesPastTheEnd", {0, 9, 0, 40, 0, 3}, 54},
                      RangeCase{"XFromTheLastColumnOn", {2, 100, 0, 2, 0, 2}, 30},
                      RangeCase{"LowIndexAtTheCount", {3, 5, 0, 2, 0, 2}, 0},
                      RangeCase{"NegativeLow", {-1, 2, 0, 2, 0, 2}, 0},
                      RangeCase{"LowAboveHigh", {2, 0, 0, 2, 0, 2}, 0},
                      RangeCase{"ZFromTheTopLayerWithHugeHigh", {0, 2, 0, 2, 2, 2147483647}, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockFaces, AnIteratorLeftOutsideTheRangeEndsTheWalk) {
    auto m = Coloured(3, 3, 3, Sequence(27));
    m->SetVisibleRange(0, 1, 0, 1, 0, 1);
    TCXVector3D c[8];
    int32_t colour;
    uint8_t faces;
    m->IteratorX = 7;  // as a walk of another range would leave it
    EXPECT_FALSE(m->NextExposedBlock(c, &colour, &faces));
    EXPECT_EQ(m->IteratorX, 0);
    m->IteratorY = -4;
    EXPECT_FALSE(m->NextCutoffBlock(0.0f, c, &colour, &faces));
    EXPECT_TRUE(m->NextExposedBlock(c, &colour, &faces));  // reset: the walk runs again
}

TEST(BlockFaces, CornersMaskAndQuadOrderOfOneBlock) {
    // One block spanning x 10..12, y 20..23, z 30..34.
    auto m = Coloured(1, 1, 3, {5.0f, N, N}, {2.0f}, {3.0f}, {4.0f, 1.0f, 1.0f}, 10, 20, 30);
    TCXVector3D c[8];
    int32_t colour = 0;
    uint8_t faces = 0;
    ASSERT_TRUE(m->NextExposedBlock(c, &colour, &faces));
    EXPECT_EQ(faces, 63);
    const TCXVector3D expected[8] = {{10, 23, 30}, {10, 20, 30}, {10, 20, 34}, {10, 23, 34},
                                     {12, 23, 30}, {12, 20, 30}, {12, 20, 34}, {12, 23, 34}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(c[i], expected[i]) << i;
    EXPECT_EQ(colour, m->GetBlockColour(0));
    EXPECT_FALSE(m->NextExposedBlock(c, &colour, &faces));

    // Faces go out west, south, bottom, east, north, top, each counter-clockwise
    // seen from outside with the face's normal on every vertex.
    const TBlockDrawArrays& a = m->BlockDrawCache().Arrays;
    ASSERT_EQ(a.PrimitiveCount(), 6u);
    const int rows[6] = {0, 1, 5, 2, 3, 4};
    const int8_t normals[6][3] = {{-128, 0, 0}, {0, -128, 0}, {0, 0, -128},
                                  {127, 0, 0},  {0, 127, 0},  {0, 0, 127}};
    for (int q = 0; q < 6; ++q) {
        for (int k = 0; k < 4; ++k) {
            const int v = q * 4 + k;
            const TCXVector3D& p = expected[BlockFaceCorners[rows[q]][k]];
            EXPECT_EQ(a.Positions[3 * v], p.x);
            EXPECT_EQ(a.Positions[3 * v + 1], p.y);
            EXPECT_EQ(a.Positions[3 * v + 2], p.z);
            for (int j = 0; j < 3; ++j) EXPECT_EQ(a.Normals[3 * v + j], normals[q][j]) << q;
        }
        // Counter-clockwise from outside: (p1 - p0) x (p2 - p0) along the normal.
        auto at = [&](int k) {
            const int v = q * 4 + k;
            return TCXVector3D{a.Positions[3 * v], a.Positions[3 * v + 1], a.Positions[3 * v + 2]};
        };
        const TCXVector3D u = at(1) - at(0), w = at(2) - at(0);
        const TCXVector3D n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
        EXPECT_GT(n.x * normals[q][0] + n.y * normals[q][1] + n.z * normals[q][2], 0.0) << q;
    }
}

TEST(BlockFaces, TopIsBit16AndBottomBit32) {
    auto m = Coloured(1, 1, 3, {1.0f, 2.0f, 3.0f});
    TCXVector3D c[8];
    int32_t colour;
    uint8_t faces;
    std::vector<int> masks;
    while (m->NextExposedBlock(c, &colour, &faces)) masks.push_back(faces);
    // Bottom block: no top face; middle: neither; top block: no bottom face.
    EXPECT_EQ(masks, (std::vector<int>{63 - 16, 63 - 16 - 32, 63 - 32}));
}

TEST(BlockFaces, VerticesTakeTheClassColourAndBlocksWithoutColourAreLeftOut) {
    // Classes 2, 7 and 9; ColourArray holds 8 colours, so class 9 has none.
    auto m = Classed(3, 1, 1, {2, 7, 9}, 10);
    m->ColourArray.resize(8);
    const TBlockDrawArrays& a = m->BlockDrawCache().Arrays;
    // Block 9 is still a drawn neighbour: blocks 0 and 1 share their faces with it.
    ASSERT_EQ(a.PrimitiveCount(), 5u + 4u);
    for (size_t v = 0; v < a.VertexCount(); ++v) {
        const uint8_t* rgba = &a.Colours[4 * v];
        const int k = v < 20 ? 2 : 7;
        EXPECT_EQ(rgba[0], 0x20);
        EXPECT_EQ(rgba[1], 0);
        EXPECT_EQ(rgba[2], k) << v;
        EXPECT_EQ(rgba[3], 255);
    }
}

TEST(BlockFaces, CutoffShowsOnlyBlocksAboveTheThresholdClass) {
    // Bound k is k + 0.5: threshold 3.0 has class 3, so classes 4 and up are drawn.
    auto m = Classed(4, 1, 1, {1, 4, 3, 6});
    m->Header.DisplayMode = dmCutoff;
    m->Header.CutoffValue = 3.0f;
    TCXVector3D c[8];
    int32_t colour;
    uint8_t faces;
    std::vector<std::pair<int32_t, int>> seen;
    m->ResetIterator();
    while (m->NextCutoffBlock(3.0f, c, &colour, &faces)) seen.emplace_back(colour, faces);
    // Both drawn blocks stand alone: the class-3 block between them exposes
    // their shared faces, as does the class-1 block.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<int32_t, int>{0x040020, 63}));
    EXPECT_EQ(seen[1], (std::pair<int32_t, int>{0x060020, 63}));
    EXPECT_EQ(Quads(*m), 12u);

    // A threshold on a bound belongs to that bound's class.
    m->Header.CutoffValue = 3.5f;
    EXPECT_EQ(Quads(*m), 12u);
    m->Header.CutoffValue = 3.6f;  // class 4: only the class-6 block
    EXPECT_EQ(Quads(*m), 6u);
    // Above every bound: the class is NumClasses and nothing qualifies.
    m->Header.CutoffValue = 100.0f;
    EXPECT_EQ(Quads(*m), 0u);
    m->Header.CutoffValue = -5.0f;  // class 0: no block here is of class 0
    EXPECT_EQ(Quads(*m), 18u);
}

TEST(BlockFaces, SliceClipLeavesOutClassZero) {
    auto m = Classed(3, 1, 1, {0, 1, 0});
    m->Header.DataMin = 0.2f;       // threshold 0.1999: class 0
    m->Header.CutoffValue = 50.0f;  // not used by the slice mode
    m->Header.DisplayMode = dmSliceClip;
    EXPECT_EQ(Quads(*m), 6u);
    m->Header.DisplayMode = dmBlock;
    EXPECT_EQ(Quads(*m), 14u);
}

TEST(BlockFaces, CutoffCountsFromTheModelsOwnStretch) {
    // Values 1..27 in block order; the cutoff snaps a bound to 14, so the
    // blocks above 14 are drawn: all of the top layer and four of the middle.
    auto m = Coloured(3, 3, 3, Sequence(27));
    m->SetDisplayMode(dmCutoff);
    m->SetCutoff(14.0f);
    // Top layer: 9 top, 12 sides, 5 bottom faces over undrawn blocks; middle
    // layer's L of four blocks: 10 sides and 4 bottoms.
    EXPECT_EQ(Quads(*m), 40u);
    m->SetCutoff(26.5f);
    EXPECT_EQ(Quads(*m), 6u);  // block 27 alone
    // At or below the minimum: class 0 (the block of value 1, a corner) is left out.
    m->SetCutoff(0.0f);
    const TBlockDrawArrays& a = m->BlockDrawCache().Arrays;
    EXPECT_EQ(a.PrimitiveCount(), 54u);
    for (size_t v = 0; v < a.VertexCount(); ++v)
        EXPECT_FALSE(a.Positions[3 * v] == 0 && a.Positions[3 * v + 1] == 0 && a.Positions[3 * v + 2] == 0);
}

TEST(BlockFaces, InterpolatedFacesJoinBlockCentres) {
    auto m = Coloured(3, 3, 3, Sequence(27), {2, 2, 2}, {2, 2, 2}, {2, 2, 2});
    m->Header.DisplayMode = dmInterpolatedFaces;
    const TBlockDrawArrays& a = m->BlockDrawCache().Arrays;
    ASSERT_EQ(a.PrimitiveCount(), 5u * 4u);  // West, East, South, North, Bottom; no top
    // The first West quad lies on x = centre of column 0, corners (y, z) as
    // (iy+1, iz), (iy, iz), (iy, iz+1), (iy+1, iz+1) from block centres 1, 3, 5.
    const float west[4][3] = {{1, 3, 1}, {1, 1, 1}, {1, 1, 3}, {1, 3, 3}};
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(a.Positions[3 * k + j], west[k][j]) << k;
    EXPECT_EQ(a.Normals[0], -128);
    // Each corner takes its own block's colour: corner 0 is block (0, 1, 0).
    const TRgb c0 = RgbOf(m->GetBlockColour(3)), c1 = RgbOf(m->GetBlockColour(0));
    EXPECT_EQ(a.Colours[0], c0.r);
    EXPECT_EQ(a.Colours[2], c0.b);
    EXPECT_EQ(a.Colours[4], c1.r);
    EXPECT_EQ(a.Colours[6], c1.b);
    // The Bottom side is the last: z = centre of layer 0, normal down.
    const size_t last = a.VertexCount() - 1;
    EXPECT_EQ(a.Positions[3 * last + 2], 1.0f);
    EXPECT_EQ(a.Normals[3 * last + 2], -128);
}

TEST(BlockFaces, InterpolatedFacesSkipQuadsWithANullCornerAndSingleColumns) {
    std::vector<float> v = Sequence(27);
    v[0] = N;  // block (0, 0, 0): one quad each on West, South and Bottom
    auto m = Coloured(3, 3, 3, v);
    m->Header.DisplayMode = dmInterpolatedFaces;
    EXPECT_EQ(Quads(*m), 20u - 3u);

    m->SetVisibleRange(1, 1, 0, 2, 0, 2);  // one column: West and East only
    m->Header.DisplayMode = dmInterpolatedFaces;
    EXPECT_EQ(Quads(*m), 8u);
    m->SetVisibleRange(0, 2, 0, 2, 1, 1);  // one layer: the Bottom side only
    EXPECT_EQ(Quads(*m), 4u);
}

TEST(BlockFaces, FaceQuadWalksEndAndLeaveTheIteratorReset) {
    auto m = Coloured(3, 2, 2, Sequence(12));
    TCXVector3D q[4];
    int32_t colours[4];
    uint8_t valid = 0;
    m->FaceStartSouth(q);
    int n = 0;
    while (m->NextFaceQuadSouth(q, colours, &valid)) {
        EXPECT_EQ(valid, 15);
        EXPECT_EQ(q[0].y, 0.5);
        ++n;
    }
    EXPECT_EQ(n, 2);  // x 0..1 by z 0..0
    EXPECT_EQ(m->IteratorX, 0);
    EXPECT_EQ(m->IteratorZ, 0);
    m->FaceStartBottom(q);
    n = 0;
    while (m->NextFaceQuadBottom(q, colours, &valid)) ++n;
    EXPECT_EQ(n, 2);  // x 0..1 by y 0..0
}

TEST(BlockFaces, ArraysAreKeptUntilTheModelChanges) {
    auto m = Coloured(3, 3, 3, Sequence(27));
    EXPECT_EQ(Quads(*m), 54u);
    // Classes changed in place are not seen until the model is told...
    m->ClassIndex[13] = 255;
    EXPECT_EQ(Quads(*m), 54u);
    m->InvalidateDrawing();
    EXPECT_EQ(Quads(*m), 60u);
    // ...while the range, the display mode and the colours are watched.
    m->SetVisibleRange(0, 0, 0, 2, 0, 2);
    EXPECT_EQ(Quads(*m), 30u);
    m->SetTrim(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Quads(*m), 60u);
    m->Header.DisplayMode = dmInterpolatedFaces;
    EXPECT_EQ(Quads(*m), 20u);
    m->Header.DisplayMode = dmBlock;
    m->ColourArray[m->ClassIndex[1]] = 0x00332211;
    const TBlockDrawArrays& a = m->BlockDrawCache().Arrays;
    bool found = false;
    for (size_t v = 0; v < a.VertexCount(); ++v)
        found |= a.Colours[4 * v] == 0x11 && a.Colours[4 * v + 1] == 0x22 && a.Colours[4 * v + 2] == 0x33;
    EXPECT_TRUE(found);
}

TEST(BlockFaces, AModelThatFailedToLoadHasNothingToDraw) {
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    const std::string path = dir.File("cut.zbm");
    {
        auto m = Coloured(3, 3, 3, Sequence(27));
        ASSERT_TRUE(m->SaveToFile(path));
    }
    // The values cut short: the file no longer holds the model.
    std::string bytes = ReadBytes(path);
    bytes.resize(bytes.size() - 40);
    ASSERT_TRUE(WriteBytes(path, bytes));
    TCXBlockMem m(path.c_str());
    ASSERT_FALSE(m.IsLoaded());
    // Whatever the load left in the arrays, nothing is drawn from it.
    std::fill(m.ClassIndex.begin(), m.ClassIndex.end(), 0);
    m.ColourArray.assign(53, 0x00FF00FF);
    EXPECT_EQ(Quads(m), 0u);
    EXPECT_FALSE(m.BlockDrawCache().Immediate);
}

// The arrays of one pass over the class bytes equal, vertex for vertex, those
// of the two walks of the block iterators, on random models with nulls, odd
// widths, hand-set classes (some without a colour), visible ranges and every
// display mode; the budget gives the same answer too.
TEST(BlockFaces, OnePassArraysEqualTheWalksOnRandomModels) {
    std::mt19937 rng(7031);
    std::uniform_int_distribution<int> count(1, 21);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f), width(0.25f, 4.0f), value(-5.0f, 50.0f);
    const uint8_t modes[] = {dmBlock, dmCutoff, dmSliceClip, dmInterpolatedFaces};
    size_t vertices = 0;
    for (int model = 0; model < 120; ++model) {
        const int nx = count(rng), ny = count(rng), nz = count(rng);
        std::vector<float> wx(nx), wy(ny), wz(nz), values(size_t(nx) * ny * nz);
        for (auto* w : {&wx, &wy, &wz})
            for (float& v : *w) v = width(rng);
        const float nulls = chance(rng) * 0.7f;
        for (float& v : values) v = chance(rng) < nulls ? N : value(rng);
        auto m = Coloured(nx, ny, nz, values, wx, wy, wz, 1234.5, -77.25, 9.0);
        if (chance(rng) < 0.2f) {
            // Classes past the colours, and a colour equal to the null colour.
            for (uint8_t& c : m->ClassIndex)
                if (c != 255 && chance(rng) < 0.1f) c = 200;
            if (!m->ColourArray.empty()) m->ColourArray[0] = NoColour;
        }
        if (chance(rng) < 0.5f) {
            int r[6];
            const int n[3] = {nx, ny, nz};
            for (int a = 0; a < 3; ++a) {
                std::uniform_int_distribution<int> at(0, n[a] - 1);
                r[2 * a] = at(rng);
                r[2 * a + 1] = at(rng);
                if (r[2 * a] > r[2 * a + 1]) std::swap(r[2 * a], r[2 * a + 1]);
            }
            m->SetVisibleRange(r[0], r[1], r[2], r[3], r[4], r[5]);
        }
        for (uint8_t mode : modes) {
            m->SetDisplayMode(mode);
            if (mode == dmCutoff) m->SetCutoff(value(rng));
            const bool tight = chance(rng) < 0.15f;
            TBlockDrawCache walk;
            if (tight) walk.MaxVertices = m->BlockCache.MaxVertices = size_t(count(rng)) * 4;
            m->BuildBlockDrawArraysByWalk(walk);
            const TBlockDrawCache& pass = m->BlockDrawCache();
            SCOPED_TRACE(testing::Message() << "model " << model << " mode " << int(mode) << " " << nx << "x"
                                            << ny << "x" << nz << (tight ? " tight budget" : ""));
            EXPECT_EQ(pass.Immediate, walk.Immediate);
            EXPECT_EQ(pass.Arrays.Primitive, walk.Arrays.Primitive);
            EXPECT_EQ(pass.Arrays.PerVertexNormals, walk.Arrays.PerVertexNormals);
            ASSERT_EQ(pass.Arrays.Positions, walk.Arrays.Positions);
            ASSERT_EQ(pass.Arrays.Normals, walk.Arrays.Normals);
            ASSERT_EQ(pass.Arrays.Colours, walk.Arrays.Colours);
            vertices += walk.Arrays.VertexCount();
            // The iterator is left reset, as the walks leave it.
            int xlo, xhi, ylo, yhi, zlo, zhi;
            m->GetVisibleRange(&xlo, &xhi, &ylo, &yhi, &zlo, &zhi);
            EXPECT_EQ(m->IteratorX, xlo);
            EXPECT_EQ(m->IteratorZ, zlo);
            m->BlockCache.MaxVertices = kMaxCachedVertices;
            m->InvalidateDrawing();
        }
    }
    EXPECT_GT(vertices, 100000u);
}
