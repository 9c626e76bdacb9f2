// TTrianglePlane: plane coefficients, side tests and line intersection.
#include <gtest/gtest.h>

#include "datafile/TrianglePlane.h"

using namespace zt;

TEST(TrianglePlane, PlaneThroughThreeCorners) {
    TTrianglePlane t(0, 0, 0, 1, 0, 0, 0, 1, 0);
    EXPECT_EQ(t.Normal, TCXVector3D(0, 0, 1));
    EXPECT_EQ(t.A, 0);
    EXPECT_EQ(t.B, 0);
    EXPECT_EQ(t.C, 1);
    EXPECT_EQ(t.D, 0);
    EXPECT_TRUE(t.IsOnPositiveSide({5, 5, 2}));
    EXPECT_TRUE(t.IsOnPositiveSide({5, 5, 0}));
    EXPECT_FALSE(t.IsOnPositiveSide({0, 0, -1}));
    EXPECT_EQ(t.ClassifyPoint({5, 5, 2}), 1);
    EXPECT_EQ(t.ClassifyPoint({5, 5, 0}), 0);
    EXPECT_EQ(t.ClassifyPoint({0, 0, -1}), 2);

    TCXVector3D out(9, 9, 9);
    ASSERT_TRUE(t.IntersectLine({0, 0, 1}, {0, 0, 3}, out));  // outside the segment
    EXPECT_EQ(out, TCXVector3D(0, 0, 0));
    out = {9, 9, 9};
    EXPECT_FALSE(t.IntersectLine({0, 0, 1}, {1, 0, 1}, out));  // parallel
    EXPECT_EQ(out, TCXVector3D(9, 9, 9));

    TCXVector3D unit;
    ASSERT_TRUE(t.GetUnitNormal(unit));
    EXPECT_EQ(unit, TCXVector3D(0, 0, 1));
}

TEST(TrianglePlane, TiltedPlaneIsNotNormalised) {
    TTrianglePlane t;
    ASSERT_TRUE(t.SetPoints({0, 0, 0}, {2, 0, 0}, {0, 0, 2}));  // the plane y = 0, normal -y
    EXPECT_EQ(t.Normal, TCXVector3D(0, -4, 0));
    EXPECT_EQ(t.B, -4);
    EXPECT_EQ(t.ClassifyPoint({3, -1, 7}), 1);
    TCXVector3D out;
    ASSERT_TRUE(t.IntersectLine({1, 2, 3}, {1, 4, 3}, out));
    EXPECT_EQ(out, TCXVector3D(1, 0, 3));
    TCXVector3D unit;
    ASSERT_TRUE(t.GetUnitNormal(unit));
    EXPECT_EQ(unit, TCXVector3D(0, -1, 0));
    EXPECT_EQ(t.Normal, TCXVector3D(0, -4, 0));
}

TEST(TrianglePlane, DegenerateCorners) {
    for (TTrianglePlane t : {TTrianglePlane(0, 0, 0, 1, 1, 1, 2, 2, 2),
                             TTrianglePlane(1, 1, 1, 1, 1, 1, 1, 1, 1), TTrianglePlane()}) {
        EXPECT_EQ(t.Normal, TCXVector3D());
        EXPECT_FALSE(t.NormaliseNormal());
        TCXVector3D unit(4, 5, 6);
        EXPECT_FALSE(t.GetUnitNormal(unit));
        EXPECT_EQ(unit, TCXVector3D(4, 5, 6));
        EXPECT_EQ(t.ClassifyPoint({3, -7, 11}), 0);
        EXPECT_TRUE(t.IsOnPositiveSide({3, -7, 11}));
        TCXVector3D out(1, 2, 3);
        EXPECT_FALSE(t.IntersectLine({0, 0, 0}, {1, 2, 3}, out));
        EXPECT_EQ(out, TCXVector3D(1, 2, 3));
    }
}
