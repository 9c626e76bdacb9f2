// Grid lines across the view rectangle, their labels, and the grid snap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "view/core/ViewGrid.h"
#include "view_core/ViewTestMatrices.h"

namespace zt {
namespace {

// A plan view rectangle 1000 x 800 world units in a 500 x 400 window.
const TCXVector3D kPlan[4] = {{0, 0, 0}, {1000, 0, 0}, {1000, 800, 0}, {0, 800, 0}};

TEST(ViewGrid, CrossingsOfAPlanRectangle) {
    std::vector<double> v;
    std::vector<TGridLabel> labels;
    GridCrossings(kPlan, 500, 400, 250.0, v, labels);
    // x = 0, 250, 500, 750 (1000 only touches the right edge) and the same y
    // values (800 / 250 = 3.2); z = 0 is the rectangle itself and crosses nothing.
    ASSERT_EQ(v.size(), 16u * 3u);
    ASSERT_EQ(labels.size(), 16u);
    int perAxis[3] = {0, 0, 0};
    for (const TGridLabel& l : labels) ++perAxis[l.Axis];
    EXPECT_EQ(perAxis[0], 8);
    EXPECT_EQ(perAxis[1], 8);
    EXPECT_EQ(perAxis[2], 0);

    // The line x = 250: bottom edge at t = 0.25, top edge at t = 0.75.
    EXPECT_DOUBLE_EQ(v[6], 250.0);
    EXPECT_DOUBLE_EQ(v[7], 0.0);
    EXPECT_DOUBLE_EQ(v[9], 250.0);
    EXPECT_DOUBLE_EQ(v[10], 800.0);
    const TGridLabel& bottom = labels[2];
    EXPECT_EQ(bottom.Edge, 0);
    EXPECT_DOUBLE_EQ(bottom.X, 125.0);
    EXPECT_DOUBLE_EQ(bottom.Y, 8.0);
    EXPECT_DOUBLE_EQ(bottom.Value, 250.0);
    const TGridLabel& top = labels[3];
    EXPECT_EQ(top.Edge, 2);
    EXPECT_DOUBLE_EQ(top.X, 125.0);
    EXPECT_DOUBLE_EQ(top.Y, 390.0);

    // The line y = 250 meets the right edge and the left edge.
    const TGridLabel& right = labels[10];
    EXPECT_EQ(right.Axis, 1);
    EXPECT_EQ(right.Edge, 1);
    EXPECT_DOUBLE_EQ(right.X, 498.0);
    EXPECT_DOUBLE_EQ(right.Y, 125.0 + 8.0);
    const TGridLabel& left = labels[11];
    EXPECT_EQ(left.Edge, 3);
    EXPECT_DOUBLE_EQ(left.X, 2.0);
    EXPECT_DOUBLE_EQ(left.Y, 125.0 + 8.0);
}

TEST(ViewGrid, NoLinesForASpacingOfZeroOrLess) {
    std::vector<double> v = {1, 2, 3};
    std::vector<TGridLabel> labels(3);
    for (const double s : {0.0, -5.0}) {
        GridCrossings(kPlan, 500, 400, s, v, labels);
        EXPECT_TRUE(v.empty());
        EXPECT_TRUE(labels.empty());  // no label of an earlier grid is left over
    }
}

TEST(ViewGrid, SectionRectangleGivesZLines) {
    // A northing section: x and z vary, y is the flat axis at 55 (no y-lines).
    const TCXVector3D section[4] = {{0, 55, -100}, {400, 55, -100}, {400, 55, 100}, {0, 55, 100}};
    std::vector<double> v;
    std::vector<TGridLabel> labels;
    GridCrossings(section, 400, 200, 100.0, v, labels);
    int perAxis[3] = {0, 0, 0};
    for (const TGridLabel& l : labels) ++perAxis[l.Axis];
    EXPECT_EQ(perAxis[0], 8);  // x = 0, 100, 200, 300
    EXPECT_EQ(perAxis[1], 0);
    EXPECT_EQ(perAxis[2], 4);     // z = -100, 0
    EXPECT_EQ(v.size() % 6, 0u);  // whole lines only
}

TEST(ViewGrid, AbsurdlySmallSpacingLeavesTheAxisOut) {
    std::vector<double> v;
    std::vector<TGridLabel> labels;
    GridCrossings(kPlan, 500, 400, 1e-6, v, labels);  // would be 1e9 lines per axis
    EXPECT_TRUE(v.empty());
}

TEST(ViewGrid, LabelTextsAndAlignment) {
    TGridLabel l;
    l.Value = 1500;
    l.Axis = 0;
    EXPECT_EQ(GridLabelText(l), "1500.00E");
    l.Value = -20;
    l.Axis = 1;
    EXPECT_EQ(GridLabelText(l), "-20.00N");
    l.Value = 100.126;
    l.Axis = 2;
    EXPECT_EQ(GridLabelText(l), "100.13RL");
    EXPECT_EQ(GridLabelAlignment(0), 0);
    EXPECT_EQ(GridLabelAlignment(1), -1);
    EXPECT_EQ(GridLabelAlignment(2), 0);
    EXPECT_EQ(GridLabelAlignment(3), 1);
}

TEST(ViewGrid, AxisWithMoreLinesThanTheWindowCanShowIsLeftOut) {
    // 500 x 400 window over 1000 x 800 units: at most 250 lines an axis.
    ASSERT_EQ(MaxGridLines(500, 400), 250);
    EXPECT_EQ(MaxGridLines(0, 0), 1);
    struct Case {
        double spacing;
        int xLines, yLines;
    };
    const Case cases[] = {
        {4.0, 0, 200},  // 251 x-lines (x = 1000 counted) are one too many; y = 800 crosses nothing
        {4.1, 244, 196},
        {3.9, 0, 206},  // 257 x-lines would be too many; 206 y-lines are not
        {3.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        std::vector<double> v;
        std::vector<TGridLabel> labels;
        GridCrossings(kPlan, 500, 400, c.spacing, v, labels);
        int perAxis[3] = {0, 0, 0};
        for (const TGridLabel& l : labels) ++perAxis[l.Axis];
        EXPECT_EQ(perAxis[0], 2 * c.xLines);
        EXPECT_EQ(perAxis[1], 2 * c.yLines);
        EXPECT_EQ(v.size(), labels.size() * 3);
    }
}

TEST(ViewGrid, NegativeZeroIsLabelledWithoutASign) {
    const std::pair<double, const char*> cases[] = {
        {-0.0, "0.00E"}, {-0.004, "0.00E"},  {-0.005, "-0.01E"},
        {0.0, "0.00E"},  {-10.0, "-10.00E"}, {-1e-13, "0.00E"},
    };
    for (const auto& [value, text] : cases) {
        TGridLabel l;
        l.Value = value;
        EXPECT_EQ(GridLabelText(l), text) << value;
    }
    // The walk itself: ceil of a small negative fraction is -0, the line x = 0.
    const TCXVector3D around0[4] = {{-30, -30, 0}, {70, -30, 0}, {70, 70, 0}, {-30, 70, 0}};
    std::vector<double> v;
    std::vector<TGridLabel> labels;
    GridCrossings(around0, 100, 100, 50.0, v, labels);
    ASSERT_FALSE(labels.empty());
    for (const TGridLabel& l : labels) EXPECT_EQ(GridLabelText(l).find("-0.00"), std::string::npos);
}

// Every text 8 pixels a character, 10 high.
int EightPixelsAChar(const std::string& text) { return 8 * static_cast<int>(text.size()); }

TEST(ViewGrid, LabelsArePlacedOnlyClearOfEachOtherAndOfBlockedBoxes) {
    auto bottom = [](double x, double value) {
        TGridLabel l;
        l.Edge = 0;
        l.X = x;
        l.Y = 8;
        l.Value = value;
        return l;
    };
    // "100.00E" is 56 pixels wide: bottom labels 20 pixels apart overlap.
    std::vector<TGridLabel> dense;
    for (int i = 0; i < 20; ++i) dense.push_back(bottom(40 + 20 * i, 100));
    const std::vector<TGridLabel> placed = PlaceGridLabels(dense, 500, 400, EightPixelsAChar, 10, {});
    ASSERT_GE(placed.size(), 5u);
    EXPECT_DOUBLE_EQ(placed[0].X, 40.0);  // the first one always wins
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const TWindowBox a = TextBox(int(placed[i].X), int(placed[i].Y), 0, 56, 10);
            const TWindowBox b = TextBox(int(placed[j].X), int(placed[j].Y), 0, 56, 10);
            EXPECT_FALSE(a.Overlaps(b)) << placed[i].X << " and " << placed[j].X;
        }
    EXPECT_LE(placed.size(), 500u / 56u + 1);

    // Labels far enough apart all stay; one in a blocked box and one cut by
    // the window's edge go.
    const std::vector<TGridLabel> spread = {bottom(100, 1), bottom(200, 2), bottom(300, 3), bottom(495, 4)};
    const std::vector<TGridLabel> kept =
        PlaceGridLabels(spread, 500, 400, EightPixelsAChar, 10, {TWindowBox{280, 0, 320, 30}});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_DOUBLE_EQ(kept[0].Value, 1.0);
    EXPECT_DOUBLE_EQ(kept[1].Value, 2.0);
}

class GridSnap : public ::testing::Test {
protected:
    // World x, y are window pixels; the view centre at (50, 50, cz).
    bool Snap(double cz, double spacing, double wx, double wy) {
        TViewParams p;
        p.CentreX = 50;
        p.CentreY = 50;
        p.CentreZ = cz;
        TCXVector3D corners[4];
        double depth;
        EXPECT_TRUE(ViewRectangle(view, p, 100, 100, corners, depth));
        best = 1e36;
        return SnapToGridNode(view, corners, spacing, wx, wy, best, node);
    }
    TPickMatrices view = test::WindowPixelMatrices(100, 100);
    double best = 0;
    TCXVector3D node;
};

TEST_F(GridSnap, NodeWithinFivePixelsEachWay) {
    // (20, 30) is 5 pixels away in x and 3 in y: value 3. So is (30, 30); the
    // first visited (i before j before k) keeps the tie.
    ASSERT_TRUE(Snap(0.0, 10.0, 25.0, 33.0));
    EXPECT_DOUBLE_EQ(best, 3.0);
    EXPECT_EQ(node, TCXVector3D(20, 30, 0));

    // 6 pixels away in x: not accepted; nothing else near at spacing 20.
    EXPECT_FALSE(Snap(0.0, 20.0, 26.0, 40.0));
    EXPECT_FALSE(Snap(0.0, 20.0, 40.0, 46.0));
    ASSERT_TRUE(Snap(0.0, 20.0, 45.0, 45.0));
    EXPECT_EQ(node, TCXVector3D(40, 40, 0));
    EXPECT_DOUBLE_EQ(best, 5.0);
}

TEST_F(GridSnap, TiesAreDecidedTheSameWayEveryTime) {
    // Four nodes at the same value around (25, 25): the smallest i, then j wins.
    for (int run = 0; run < 3; ++run) {
        ASSERT_TRUE(Snap(0.0, 10.0, 25.0, 25.0));
        EXPECT_DOUBLE_EQ(best, 5.0);
        EXPECT_EQ(node, TCXVector3D(20, 20, 0));
    }
}

TEST_F(GridSnap, WorksWhateverTheViewCentreIs) {
    // The view plane lies at z = 3, between the node layers 0 and 10: the
    // nearer layer is taken.
    ASSERT_TRUE(Snap(3.0, 10.0, 21.0, 29.0));
    EXPECT_EQ(node, TCXVector3D(20, 30, 0));
    ASSERT_TRUE(Snap(7.0, 10.0, 21.0, 29.0));
    EXPECT_EQ(node, TCXVector3D(20, 30, 10));
}

TEST_F(GridSnap, NothingWithoutAPositiveSpacing) {
    EXPECT_FALSE(Snap(0.0, 0.0, 20.0, 20.0));
    EXPECT_FALSE(Snap(0.0, -10.0, 20.0, 20.0));
}

TEST(GridSnapPerspective, AgreesWithTestingEveryNodeOfTheBox) {
    // An oblique perspective view: the narrowed walk finds what the full walk
    // of the rectangle's box finds.
    TViewCamera cam;
    TViewParams p;
    cam.SetDefaultView(p);
    p.CentreX = 1000;
    p.CentreY = 2000;
    p.CentreZ = 300;
    p.PixelsPerUnitX = p.PixelsPerUnitY = 0.4;
    const TPickMatrices m = test::CameraMatrices(cam, p, 300, 200);
    TCXVector3D corners[4];
    double depth;
    ASSERT_TRUE(ViewRectangle(m, p, 300, 200, corners, depth));
    const double s = 100.0;
    double lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        auto axis = [a](const TCXVector3D& c) { return a == 0 ? c.x : a == 1 ? c.y : c.z; };
        lo[a] = hi[a] = axis(corners[0]);
        for (const TCXVector3D& c : corners) {
            lo[a] = std::min(lo[a], axis(c));
            hi[a] = std::max(hi[a], axis(c));
        }
    }
    int found = 0;
    for (int wx = 5; wx < 300; wx += 13)
        for (int wy = 5; wy < 200; wy += 11) {
            double bestAll = 1e36;
            TCXVector3D nodeAll;
            bool any = false;
            for (double i = std::ceil(lo[0] / s); i <= std::floor(hi[0] / s); ++i)
                for (double j = std::ceil(lo[1] / s); j <= std::floor(hi[1] / s); ++j)
                    for (double k = std::ceil(lo[2] / s); k <= std::floor(hi[2] / s); ++k) {
                        double px, py, pz;
                        if (!m.Project(i * s, j * s, k * s, px, py, pz) || pz < 0 || pz > 1) continue;
                        const double dx = std::fabs(px - wx), dy = std::fabs(py - wy);
                        if (dx > 5 || dy > 5) continue;
                        if (std::min(dx, dy) < bestAll) {
                            bestAll = std::min(dx, dy);
                            nodeAll = TCXVector3D(i * s, j * s, k * s);
                            any = true;
                        }
                    }
            double best = 1e36;
            TCXVector3D node;
            const bool got = SnapToGridNode(m, corners, s, wx, wy, best, node);
            ASSERT_EQ(got, any) << wx << "," << wy;
            if (any) {
                ++found;
                EXPECT_EQ(node, nodeAll);
                EXPECT_DOUBLE_EQ(best, bestAll);
            }
        }
    EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace zt
