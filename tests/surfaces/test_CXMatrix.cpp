// The 4x4 transforms: signs of the rotations, product order, aliasing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "surfaces/CXMatrix.h"

namespace zt {
namespace {

// Sends points with known images through the transforms and compares the results to within 1e-12.
// Single rotations fix the signs, and scale with translation fixes the order of a product.
// Products written back into an operand are compared exactly with fresh ones.
constexpr double kHalfPi = std::numbers::pi / 2;

void ExpectNear(const TCXVector3D& got, const TCXVector3D& want) {
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
    EXPECT_NEAR(got.z, want.z, 1e-12);
}

TEST(CXMatrix, RotationSigns) {
    // A positive angle turns +x to -y, clockwise when seen from +z.
    ExpectNear(TransformPoint(MatrixRotateZ(kHalfPi), {1, 0, 0}), {0, -1, 0});
    ExpectNear(TransformPoint(MatrixRotateX(kHalfPi), {0, 1, 0}), {0, 0, -1});
    ExpectNear(TransformPoint(MatrixRotateY(kHalfPi), {1, 0, 0}), {0, 0, 1});
    // A direction turned into the XZ plane, then onto +x.
    const TCXVector3D d(3, 4, 12);
    TCXMatrix r = MatrixRotateZ(std::atan2(d.y, d.x));
    // The first turn takes (3, 4, 12) to (5, 0, 12); this one, the left operand and so applied
    // second, takes that to (13, 0, 0).
    r = MatrixMultiply(MatrixRotateY(-std::atan2(d.z, std::hypot(d.x, d.y))), r);
    ExpectNear(TransformPoint(r, d), {13, 0, 0});
}

TEST(CXMatrix, ProductAppliesTheRightOperandFirst) {
    const TCXMatrix s = MatrixScale(2, 3, 4);
    const TCXMatrix t = MatrixTranslate(10, 20, 30);
    // Here (2, 3, 4) is translated; in the other order (11, 21, 31) is scaled.
    ExpectNear(TransformPoint(MatrixMultiply(t, s), {1, 1, 1}), {12, 23, 34});
    ExpectNear(TransformPoint(MatrixMultiply(s, t), {1, 1, 1}), {22, 63, 124});
    ExpectNear(TransformPoint(MatrixIdentity(), {5, 6, 7}), {5, 6, 7});
}

TEST(CXMatrix, ProductIntoAnOperandIsTheSame) {
    TCXMatrix a = MatrixMultiply(MatrixRotateX(0.3), MatrixTranslate(1, 2, 3));
    TCXMatrix b = MatrixMultiply(MatrixScale(2, 5, 7), MatrixRotateZ(1.1));
    const TCXMatrix fresh = MatrixMultiply(a, b);
    TCXMatrix left = a, right = b;
    // The target is also an operand, so overwriting elements still to be read would show as a
    // difference from fresh.
    left = MatrixMultiply(left, b);
    right = MatrixMultiply(a, right);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(MatrixElement(left, i, j), MatrixElement(fresh, i, j));
            EXPECT_EQ(MatrixElement(right, i, j), MatrixElement(fresh, i, j));
        }
    TCXMatrix self = a;
    self = MatrixMultiply(self, self);
    const TCXMatrix sq = MatrixMultiply(a, a);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(MatrixRow(self, i)[2], MatrixRow(sq, i)[2]);
}

TEST(CXMatrix, TransformIgnoresRowThree) {
    TCXMatrix m = MatrixTranslate(1, 2, 3);
    // With a homogeneous divide these two elements would give w = 5 + 9 = 14 and shrink the
    // result.
    MatrixElement(m, 3, 0) = 5;
    MatrixElement(m, 3, 3) = 9;
    ExpectNear(TransformPoint(m, {1, 1, 1}), {2, 3, 4});
}

}  // namespace
}  // namespace zt
