// TCXVector3D and TCXPoint.
#include <gtest/gtest.h>

#include <cstring>

#include "datafile/CXPoint.h"
#include "datafile/CXVector3D.h"

using namespace zt;

TEST(CXVector3D, ExactComparisonAndArithmetic) {
    const TCXVector3D a(1, 2, 3), b(0.5, -1, 4);
    EXPECT_EQ(a + b, TCXVector3D(1.5, 1, 7));
    EXPECT_EQ(a - b, TCXVector3D(0.5, 3, -1));
    EXPECT_EQ(TCXVector3D(), TCXVector3D(0, 0, 0));
    EXPECT_FALSE(TCXVector3D(1, 2, 3) == TCXVector3D(1, 2, 3 + 1e-12));
}

TEST(CXPoint, FlagsAndAssignment) {
    TCXPoint hidden;
    hidden.Flags = TCXPoint::kHidden;
    hidden = TCXVector3D(1, 2, 3);  // a vector makes the point visible
    EXPECT_EQ(hidden.Flags, 0);
    EXPECT_TRUE(hidden == TCXVector3D(1, 2, 3));

    TCXPoint src;
    src.Flags = TCXPoint::kHidden;
    src.x = 7;
    TCXPoint dst;
    dst = src;  // a point carries its hidden bit
    EXPECT_TRUE(dst.Hidden());
    EXPECT_EQ(dst.x, 7);
    TCXPoint copy(src);
    EXPECT_TRUE(copy.Hidden());

    TCXPoint visible(TCXVector3D(7, 0, 0));
    EXPECT_FALSE(visible != src);  // flags are ignored
    visible.z = 1e-300;
    EXPECT_TRUE(visible != src);
}

TEST(CXPoint, StoredBytes) {
    TCXPoint p;
    p.Flags = TCXPoint::kHidden;
    p.x = 1.0;
    p.y = -2.5;
    p.z = 1e10;
    uint8_t b[TCXPoint::kSize];
    p.Encode(b);
    EXPECT_EQ(b[0], 0x20);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(b[i], 0) << i;
    // 1.0 is 0x3FF0000000000000, stored low byte first.
    const uint8_t one[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_EQ(std::memcmp(b + 8, one, 8), 0);
    // The record as held in memory is the record on disk.
    EXPECT_EQ(std::memcmp(b, &p, TCXPoint::kSize), 0);
    TCXPoint q = TCXPoint::Decode(b);
    EXPECT_TRUE(q == TCXVector3D(1.0, -2.5, 1e10));
    EXPECT_TRUE(q.Hidden());
}
