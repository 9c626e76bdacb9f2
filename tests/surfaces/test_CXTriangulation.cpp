// The surface object: points, triangles, look-up, normals, settings, extents.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/Messages.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/TriangulationFixture.h"

namespace zt {
namespace {

// Builds small surfaces by hand and checks the answers and side effects of the surface object.
// Points and triangles are lists addressed by index, each with a cursor for walking it, and edits
// set Modified, which the tests clear by hand to see what sets it again. Point look-ups are held
// against a plain search of the list, also after points were added or moved through a writable
// pointer, since a stale look-up would then answer wrongly.
TEST(CXTriangulation, NewSurfaceIsEmptyWithDefaultHeader) {
    TCXTriangulation t;
    EXPECT_TRUE(t.IsNew);
    EXPECT_FALSE(t.Modified);
    EXPECT_EQ(t.GetNumPoints(), 0);
    EXPECT_EQ(t.GetColour(), 0xFFFFFF);
    EXPECT_EQ(t.Header->Size, 536);
    EXPECT_STREQ(t.Header->Version, "Version 1.0");
    EXPECT_EQ(t.Header->FormatTag, 4);
    // The sevens show that a failed call leaves the caller's array unwritten.
    double ext[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(t.GetExtents(ext));
    EXPECT_EQ(ext[0], 7);
    TCXTriangulation two(10, 20);
    EXPECT_TRUE(two.IsNew);
}

TEST(CXTriangulation, AddingMarksModifiedAndReturnsIndices) {
    TCXTriangulation t;
    EXPECT_EQ(t.AddPointXYZ({1, 2, 3}), 0);
    EXPECT_TRUE(t.Modified);
    TCXTriangulationPoint p;
    p.Flags = 9;
    p.X = 4;
    EXPECT_EQ(t.AddPoint(p), 1);
    EXPECT_EQ(t.PointAt(1)->Flags, 9);
    EXPECT_EQ(t.AddTriangle(0, 1, 0), 0);
    TCXTriangulationIndices r;
    r.Flags = 0xFF;
    r.NX = 0.5f;
    EXPECT_EQ(t.AddTriangle(r), 1);
    EXPECT_EQ(t.TriangleAt(1)->Flags, 0xFF);
    EXPECT_EQ(t.TriangleAt(1)->NX, 0.5f);
}

TEST(CXTriangulation, ClearTrianglesTouchesModifiedOnlyWhenThereWereAny) {
    TCXTriangulation t;
    t.ClearTriangles();
    EXPECT_FALSE(t.Modified);
    // No points exist here: a triangle's corners are not checked when it is added, and
    // CalculateNormals is where bad ones are reported.
    t.AddTriangle(0, 0, 0);
    t.Modified = false;
    t.ClearTriangles();
    EXPECT_TRUE(t.Modified);
    EXPECT_EQ(t.GetNumTriangles(), 0);
}

TEST(CXTriangulation, GetPointOutsideLeavesTheCursor) {
    TCXTriangulation t;
    for (int i = 0; i < 3; ++i) t.AddPointXYZ({double(i), 0, 0});
    // GetPoint also places the cursor, and NextPoint hands out the point under the cursor before
    // stepping on, so the next call returns point 1 again.
    ASSERT_NE(t.GetPoint(1), nullptr);
    EXPECT_EQ(t.GetPoint(-1), nullptr);
    EXPECT_EQ(t.GetPoint(3), nullptr);
    // The cursor still stands at point 1.
    TCXTriangulationPoint* p = t.NextPoint();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->X, 1.0);
    EXPECT_EQ(t.NextPoint()->X, 2.0);
    EXPECT_EQ(t.NextPoint(), nullptr);
}

TEST(CXTriangulation, CursorEndMarkIsTakenAtReset) {
    TCXTriangulation t;
    t.AddTriangle(0, 0, 0);
    // The end is fixed at one triangle here; the one added next is not visited until another
    // reset.
    t.ResetTriangleCursor();
    t.AddTriangle(1, 1, 1);
    EXPECT_NE(t.NextTriangle(), nullptr);
    EXPECT_EQ(t.NextTriangle(), nullptr);
}

// The first point in list order exactly equal, as a search from index 0 gives.
int LinearFind(const TCXTriangulation& t, const TCXVector3D& v) {
    // Comparison is by value: 0.0 equals -0.0, and a NaN equals nothing, not even itself.
    for (int i = 0; i < t.GetNumPoints(); ++i)
        if (t.Points()[size_t(i)] == v) return i;
    return -1;
}

TEST(CXTriangulation, FindPointAnswersAsTheLinearSearch) {
    TCXTriangulation t;
    t.AddPointXYZ({1, 2, 3});
    t.AddPointXYZ({0.0, 5, 5});
    t.AddPointXYZ({1, 2, 3});  // a repeat: the lower index is found
    t.AddPointXYZ({NAN, 0, 0});
    // The list covers a repeat, a zero of the other sign, a wrong z, a NaN and a near miss, for
    // which there is no tolerance.
    const TCXVector3D cases[] = {{1, 2, 3}, {-0.0, 5, 5}, {0.0, 5, -5}, {NAN, 0, 0}, {1, 2, 3.0000001}};
    for (const TCXVector3D& v : cases) EXPECT_EQ(t.FindPoint(v), LinearFind(t, v)) << v.x << " " << v.z;
    EXPECT_EQ(t.FindPoint({1, 2, 3}), 0);
    EXPECT_EQ(t.FindPoint({-0.0, 5, 5}), 1);

    // Points added after a look-up are found; an earlier equal one still wins.
    t.AddPointXYZ({-0.0, -0.0, 7});
    t.AddPointXYZ({0.0, 0.0, 7});
    // Four points came before, so 4 is the one stored with negative zeros. A look-up keyed on the
    // raw bits would miss it and answer 5.
    EXPECT_EQ(t.FindPoint({0.0, 0.0, 7}), 4);

    // A point moved through a writable pointer is found where it now is.
    t.PointAt(0)->X = 9;
    // Point 0 has moved away, so the repeat at index 2 is now the first match; once that moves
    // too, none is left.
    EXPECT_EQ(t.FindPoint({1, 2, 3}), 2);
    EXPECT_EQ(t.FindPoint({9, 2, 3}), 0);
    t.GetPoint(2)->Z = 8;
    EXPECT_EQ(t.FindPoint({1, 2, 3}), -1);
}

TEST(CXTriangulation, FindPointOnRandomPointsWithRepeats) {
    TCXTriangulation t;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> d(-3, 3);
    // There are 7 values for x and 7 for z, with y a zero of either sign, so 500 points share at
    // most 49 positions and nearly all are repeats.
    for (int i = 0; i < 500; ++i) t.AddPointXYZ({d(rng) * 0.5, d(rng) * 0.0, double(d(rng))});
    for (int i = 0; i < 200; ++i) {
        const TCXVector3D v(d(rng) * 0.5, d(rng) * -0.0, double(d(rng)));
        ASSERT_EQ(t.FindPoint(v), LinearFind(t, v));
    }
}

TEST(CXTriangulation, CalculateNormals) {
    RecordingMessageSink sink;
    ScopedMessageSink scope(&sink);
    TCXTriangulation t;
    t.AddPointXYZ({0, 0, 0});
    t.AddPointXYZ({2, 0, 0});
    t.AddPointXYZ({0, 2, 0});
    t.AddTriangle(0, 1, 2);
    // The same corners in reverse order, so the normal points down.
    t.AddTriangle(0, 2, 1);
    ASSERT_TRUE(t.CalculateNormals());
    EXPECT_EQ(t.TriangleAt(0)->NZ, 1.0f);
    EXPECT_EQ(t.TriangleAt(1)->NZ, -1.0f);
    EXPECT_TRUE(sink.messages.empty());

    // Two equal corners: false, and the normal stays what it was.
    TCXTriangulationIndices flat;
    flat.P1 = 0;
    flat.P2 = 0;
    flat.P3 = 1;
    flat.NX = 0.25f;
    t.AddTriangle(flat);
    // A corner outside the points: one Ignore box naming the triangle; not a failure by itself.
    t.AddTriangle(0, 1, 3);
    t.Modified = false;
    // The false comes from the flat triangle; the bad reference adds just the message.
    EXPECT_FALSE(t.CalculateNormals());
    EXPECT_TRUE(t.Modified);
    EXPECT_EQ(t.TriangleAt(2)->NX, 0.25f);
    ASSERT_EQ(sink.messages.size(), 1u);
    // The message counts from one: the triangle at index 3 is named 4.
    EXPECT_EQ(sink.messages[0].text, "Triangle 4 References Invalid Point");
    EXPECT_EQ(sink.messages[0].type, MsgType::Error);

    TCXTriangulation bad;
    bad.AddPointXYZ({0, 0, 0});
    // Two corners are equal here as well, but the corner outside the list is noticed first, so the
    // triangle is skipped and the answer stays true.
    bad.AddTriangle(0, 0, -1);
    sink.Clear();
    EXPECT_TRUE(bad.CalculateNormals());
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST(CXTriangulation, ColourAndSectionLineMode) {
    TCXTriangulation t;
    t.SetSectionLineMode(true);
    EXPECT_TRUE(t.GetSectionLineMode());
    // The section line mode is not treated as a change to the surface, while the colour below is.
    EXPECT_FALSE(t.Modified);
    t.SetColour(0x0000FF);
    EXPECT_EQ(t.GetColour(), 0x0000FF);
    EXPECT_TRUE(t.Modified);
}

TEST(CXTriangulation, ExtentsOverAllPoints) {
    TCXTriangulation t;
    t.AddPointXYZ({1, -2, 3});
    t.AddPointXYZ({-1, 5, 3});
    t.AddPointXYZ({0, 0, -7});
    // The display offset must not enter the extents, or these values would all be 100 higher.
    t.Header->OffsetOn = 1;
    t.Header->DisplayOffset = {100, 100, 100};
    double e[6];
    ASSERT_TRUE(t.GetExtents(e));
    // The three minima come first, then the three maxima.
    const double want[6] = {-1, -2, -7, 1, 5, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(e[i], want[i]) << i;
}

}  // namespace
}  // namespace zt
