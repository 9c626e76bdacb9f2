/*
 * Tests which blocks of a model are visible and the operations that rewrite or copy its values.
 * Trims count the layers taken off each side, while a visible range names the first and last index
 * on each axis; both move the iterator to the low corner of what remains. The extent, the box
 * corners and the iterator walk are checked against that range. Inversion and sub-block copies
 * work on the stored values instead, and are compared through PagedValues with results worked out
 * in the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"
#include "platform/Messages.h"

using namespace zt;
using namespace zt::test;

namespace {
constexpr float N = kBlockNullValue;

// Gives the range as low and high index of x, y and z in turn, both ends included, so that a whole
// range compares in one line.
std::vector<int> Visible(const TCXBlockMem& m) {
    int r[6];
    m.GetVisibleRange(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
    return std::vector<int>(r, r + 6);
}

std::vector<int> Trims(const TCXBlockMem& m) {
    int t[6];
    m.GetTrim(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]);
    return std::vector<int>(t, t + 6);
}

// Value i + 1 sits in block i, so a value tells which block it came from, and none is zero or
// null.
std::vector<float> Sequence(int n) {
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) v[i] = static_cast<float>(i + 1);
    return v;
}
}  // namespace

TEST(BlockMemTrim, TrimsSetTheVisibleRangeAndResetClearsThem) {
    auto m = MakeModel(5, 4, 3, Sequence(60));
    // On 5 x 4 x 3 blocks this leaves x from 1 to 4 - 2 = 2, y from 0 to 3 - 1 = 2 and z from 1 to
    // 2.
    m->SetTrim(1, 2, 0, 1, 1, 0);  // west, east, south, north, bottom, top
    EXPECT_EQ(Visible(*m), (std::vector<int>{1, 2, 0, 2, 1, 2}));
    EXPECT_EQ(Trims(*m), (std::vector<int>{1, 2, 0, 1, 1, 0}));
    EXPECT_EQ(m->Header.TrimTop, 0);
    EXPECT_EQ(m->Header.TrimBottom, 1);
    EXPECT_EQ(m->IteratorX, 1);
    EXPECT_EQ(m->IteratorZ, 1);
    m->SetTrim(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Visible(*m), (std::vector<int>{0, 4, 0, 3, 0, 2}));

    m->SetTrim(1, 1, 1, 1, 1, 1);
    // The range is set on top of the trims, so the reset has to clear both to bring back all 60
    // blocks.
    m->SetVisibleRange(2, 2, 2, 2, 2, 2);
    m->ResetTrim();
    EXPECT_EQ(Trims(*m), std::vector<int>(6, 0));
    EXPECT_EQ(Visible(*m), (std::vector<int>{0, 4, 0, 3, 0, 2}));
    EXPECT_EQ(m->IteratorX, 0);
}

TEST(BlockMemTrim, VisibleRangeRefusesALowIndexOutsideTheModel) {
    auto m = MakeModel(5, 4, 3, Sequence(60));
    m->SetTrim(1, 0, 0, 0, 0, 0);
    // Low index 0 is accepted although one west layer is trimmed: an explicit range replaces the
    // visible one without being limited by the trims or changing them.
    EXPECT_TRUE(m->SetVisibleRange(0, 4, 1, 2, 2, 2));
    EXPECT_EQ(Trims(*m), (std::vector<int>{1, 0, 0, 0, 0, 0}));  // trims untouched
    EXPECT_EQ(m->IteratorY, 1);
    // Five columns have indexes 0 to 4, so a low index of 5 is refused. The refusals also send the
    // iterator back to block (0, 0, 0), from the y = 1 it held after the accepted range.
    EXPECT_FALSE(m->SetVisibleRange(5, 5, 0, 3, 0, 2));
    EXPECT_FALSE(m->SetVisibleRange(0, 4, 0, 3, 3, 3));
    EXPECT_EQ(m->IteratorX, 0);
    EXPECT_EQ(m->IteratorY, 0);
    EXPECT_EQ(m->IteratorZ, 0);
}

TEST(BlockMemTrim, IteratorWalksTheVisibleRangeInBlockOrder) {
    auto m = MakeModel(4, 3, 2, Sequence(24));
    m->SetVisibleRange(1, 2, 1, 2, 0, 1);
    ASSERT_TRUE(m->ResetIterator());
    std::vector<int> seen;
    // ResetIterator already stands on the first visible block, so the body runs before the first
    // step. X moves fastest, then y, then z: block (1, 1, 0) is 4 * 1 + 1 = 5 and (2, 2, 1) is 4 *
    // (2 + 3) + 2 = 22.
    do {
        seen.push_back(4 * (m->IteratorY + m->IteratorZ * 3) + m->IteratorX);
    } while (m->StepIterator());
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 9, 10, 17, 18, 21, 22}));
}

TEST(BlockMemTrim, ExtentAndBoxFollowTheVariableWidths) {
    auto m = MakeModel(3, 2, 2, Sequence(12), {1, 2, 4}, {10, 20}, {0.5f, 1.5f}, 100, 200, 5);
    m->SetVisibleRange(1, 2, 0, 0, 1, 1);
    double e[6];
    m->GetVisibleExtent(e);
    // The x edges are 100, 101, 103 and 107, so columns 1 and 2 span 101 to 107. The upper layer
    // starts at 5 + 0.5. These widths are exact in binary, which allows comparing without a
    // tolerance.
    EXPECT_EQ(std::vector<double>(e, e + 6), (std::vector<double>{101, 200, 5.5, 107, 210, 7}));
    TCXVector3D c[8];
    m->GetVisibleBox(c);
    // Corners 0 to 3 go round the south face from its low west corner, and 4 to 7 repeat that
    // order on the north face.
    EXPECT_EQ(c[0], TCXVector3D(101, 200, 5.5));
    EXPECT_EQ(c[1], TCXVector3D(107, 200, 5.5));
    EXPECT_EQ(c[2], TCXVector3D(107, 200, 7));
    EXPECT_EQ(c[3], TCXVector3D(101, 200, 7));
    EXPECT_EQ(c[4], TCXVector3D(101, 210, 5.5));
    EXPECT_EQ(c[6], TCXVector3D(107, 210, 7));
    EXPECT_EQ(c[7], TCXVector3D(101, 210, 7));
}

TEST(BlockMemInvert, InvertsEveryValueAndRecomputesStatistics) {
    const std::vector<float> v = {2, 4, N, 0, -8, 0.5f};
    auto m = MakeModel(3, 2, 1, v);
    m->SetVisibleRange(0, 0, 0, 0, 0, 0);  // inversion ignores the visible range
    m->ResetTrim();
    m->CalcStatistics();
    m->SetColourScheme(scRainbow);
    ASSERT_TRUE(m->InvertValues());
    // Each value becomes its reciprocal, nulls stay null, and zero, which has no reciprocal, turns
    // null. The minimum and maximum below leave the nulls out.
    EXPECT_EQ(PagedValues(*m), (std::vector<float>{0.5f, 0.25f, N, N, -0.125f, 2}));
    EXPECT_EQ(m->GetDataMin(), -0.125f);
    EXPECT_EQ(m->GetDataMax(), 2.0f);
    EXPECT_EQ(m->ClassIndex[3], 255);  // the zero is null now
    EXPECT_EQ(m->ClassIndex[5], 52);
    ASSERT_TRUE(m->InvertValues());
    // A second inversion brings back every value except the zero, which was lost to null the first
    // time.
    EXPECT_EQ(PagedValues(*m), (std::vector<float>{2, 4, N, N, -8, 0.5f}));
}

TEST(BlockMemInvert, InvertsModelsLargerThanOneChunk) {
    const int n = 2500;
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i) v[i] = static_cast<float>(i + 1);
    auto m = MakeModel(50, 50, 1, v);
    ASSERT_TRUE(m->InvertValues());
    const std::vector<float> out = PagedValues(*m);
    ASSERT_EQ(out.size(), static_cast<size_t>(n));
    // Exact equality holds because the expected value is the same single-precision division. The
    // largest result is 1 / 1, from block 0.
    for (int i = 0; i < n; ++i) ASSERT_EQ(out[i], 1.0f / v[i]) << i;
    EXPECT_EQ(m->GetDataMax(), 1.0f);
}

TEST(BlockMemCopyTrimmed, CopiesSubBlocksInBlockOrder) {
    // 20 x 15 x 3: rows of the sub-block lie more than one window apart.
    const int nx = 20, ny = 15, nz = 3;
    auto m = MakeModel(nx, ny, nz, Sequence(nx * ny * nz));
    struct Case {
        int x0, cx, y0, cy, z0, cz;
    };
    // Each pair is a first index and a count. The cases are the whole model, an inner part, the
    // single last block, and the west column, whose 45 values lie 20 blocks apart.
    const Case cases[] = {
        {0, nx, 0, ny, 0, nz}, {3, 5, 2, 11, 1, 2}, {19, 1, 14, 1, 2, 1}, {0, 1, 0, 15, 0, 3}};
    for (const Case& c : cases) {
        // One array of unit widths, as long as the largest count, serves all three axes of the
        // target.
        std::vector<float> w(std::max({c.cx, c.cy, c.cz}), 1.0f);
        TCXBlockMem target(0, 0, 0, c.cx, w.data(), c.cy, w.data(), c.cz, w.data());
        ASSERT_TRUE(m->CopyTrimmedValues(&target, c.x0, c.cx, c.y0, c.cy, c.z0, c.cz));
        std::vector<float> expected;
        // The second case starts at block (3, 2, 1), whose value is 20 * (2 + 1 * 15) + 3 + 1 =
        // 344.
        for (int z = c.z0; z < c.z0 + c.cz; ++z)
            for (int y = c.y0; y < c.y0 + c.cy; ++y)
                for (int x = c.x0; x < c.x0 + c.cx; ++x) expected.push_back(nx * (y + z * ny) + x + 1.0f);
        EXPECT_EQ(PagedValues(target), expected) << c.x0 << " " << c.y0 << " " << c.z0;
    }
}

TEST(BlockMemCopyTrimmed, EmptyModelIsRefusedWithItsMessage) {
    TCXBlockMem empty("");
    const float w[] = {1.0f};
    TCXBlockMem target(0, 0, 0, 1, w, 1, w, 1, w);
    // The sink has to be in place before the copy, so that the refusal's message is recorded and
    // can be compared.
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    EXPECT_FALSE(empty.CopyTrimmedValues(&target, 0, 1, 0, 1, 0, 1));
    ASSERT_EQ(sink.Texts(), std::vector<std::string>{kMsgNoDataValues});
    EXPECT_EQ(sink.messages[0].caption, "Block Model File Error");
}
