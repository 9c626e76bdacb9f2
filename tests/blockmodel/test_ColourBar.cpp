// The colour bar legend: its quads, label positions and label texts.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ColourBar.h"

using namespace zt;
using namespace zt::test;

namespace {

// A model with n classes: colour k is 0x000100 * k + 7 and bound k is 10 k + 0.5.
std::unique_ptr<TCXBlockMem> WithClasses(int n, float dataMin = 0.05f, float dataMax = 12.345f) {
    // The three block values only give MakeModel something to build from: the class count,
    // colours, bounds and data range are set directly afterwards, so the labels depend on the
    // arguments alone. The bounds are filled up to kMaxClassBounds whatever n is. The colour
    // differs for each class, which lets a quad drawn with its neighbour's colour show up.
    auto m = MakeModel(3, 1, 1, {1, 2, 3});
    m->Header.NumClasses = n;
    m->ColourArray.clear();
    for (int k = 0; k < n; ++k) m->ColourArray.push_back(0x000100 * k + 7);
    for (int k = 0; k < kMaxClassBounds; ++k) m->Header.ClassBounds[k] = 10.0f * k + 0.5f;
    m->Header.DataMin = dataMin;
    m->Header.DataMax = dataMax;
    return m;
}

// Recovers class numbers from the printed bounds. The first two labels are the minimum and
// maximum, so they are skipped. stoi stops at the decimal point, so "310.50" gives 310 and then
// class 31; this relies on the 10 k + 0.5 bounds of WithClasses.
std::vector<int> InnerClasses(const TColourBarLayout& l) {
    std::vector<int> ks;
    for (size_t i = 2; i < l.Labels.size(); ++i) ks.push_back((std::stoi(l.Labels[i].text) - 0) / 10);
    return ks;
}
}  // namespace

TEST(ColourBar, LayoutOf53ClassesIn800x600) {
    auto m = WithClasses(53);
    const TColourBarLayout l = ColourBarLayout(*m, 800, 600);
    // A 20-pixel bar 300 pixels high, centred, its right edge 80 pixels in.
    ASSERT_EQ(l.Quads.size(), 53u);
    EXPECT_FLOAT_EQ(l.Quads[0].x0, 700.0f);
    EXPECT_FLOAT_EQ(l.Quads[0].x1, 720.0f);
    EXPECT_FLOAT_EQ(l.Quads[0].y0, 150.0f);
    EXPECT_FLOAT_EQ(l.Quads[0].y1, 150.0f + 300.0f / 53);
    EXPECT_FLOAT_EQ(l.Quads[52].y1, 450.0f);
    for (int k = 0; k < 53; ++k) EXPECT_EQ(l.Quads[k].colour, 0x000100 * k + 7) << k;
    for (int k = 1; k < 53; ++k) EXPECT_FLOAT_EQ(l.Quads[k].y0, l.Quads[k - 1].y1) << k;

    // Minimum at the foot and maximum at the head, ending 10 pixels left of
    // the bar; class bounds 0, 10, 20, 31, 41, 51 beside the top edge of their
    // class, starting 10 pixels right of it.
    ASSERT_EQ(l.Labels.size(), 8u);
    EXPECT_EQ(l.Labels[0].x, 690);
    EXPECT_EQ(l.Labels[0].y, 150);
    EXPECT_EQ(l.Labels[0].align, -1);
    EXPECT_EQ(l.Labels[0].text, "0.0500");
    EXPECT_EQ(l.Labels[1].x, 690);
    EXPECT_EQ(l.Labels[1].y, 450);
    EXPECT_EQ(l.Labels[1].align, -1);
    EXPECT_EQ(l.Labels[1].text, "12.35");
    // These fit a step of (53 - 2) / 5 = 10.2 with a half added before truncating: 0.5, 10.7,
    // 20.9, 31.1, 41.3, 51.5. The last one is class 51, so the top class 52, whose upper edge is
    // level with the maximum, gets no bound label.
    const int ks[6] = {0, 10, 20, 31, 41, 51};
    const int ys[6] = {155, 212, 268, 331, 387, 444};  // 150 + (k + 1) * 300 / 53, truncated
    for (int i = 0; i < 6; ++i) {
        const TColourBarLabel& b = l.Labels[2 + i];
        EXPECT_EQ(b.x, 730) << i;
        EXPECT_EQ(b.y, ys[i]) << i;
        EXPECT_EQ(b.align, 1) << i;
        EXPECT_EQ(b.text, ColourBarValueText(10.0f * ks[i] + 0.5f)) << i;
    }
    // Literal texts at both ends, since the loop above takes its expected text from
    // ColourBarValueText itself.
    EXPECT_EQ(l.Labels[2].text, "0.50");
    EXPECT_EQ(l.Labels[7].text, "510.50");
}

struct StepCase {
    int classes;
    std::vector<int> labelled;  // classes whose bound is printed, in order
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.classes << " classes"; }
};

class ColourBarInnerLabels : public ::testing::TestWithParam<StepCase> {};

TEST_P(ColourBarInnerLabels, StepThroughTheClasses) {
    const StepCase& c = GetParam();
    auto m = WithClasses(c.classes);
    const TColourBarLayout l = ColourBarLayout(*m, 800, 600);
    ASSERT_GE(l.Labels.size(), 2u);
    EXPECT_EQ(InnerClasses(l), c.labelled);
    // Each beside the top edge of its class.
    const float h = 300.0f / c.classes;
    // 300 is the middle of the 600-pixel window and classes * (h / 2) is half the bar, so heights
    // count up from its foot at 150. With 3 classes h is 100, and the labels for 0, 0, 1, 1 sit at
    // 250, 250, 350, 350: repeated classes are kept.
    for (size_t i = 2; i < l.Labels.size(); ++i)
        EXPECT_EQ(l.Labels[i].y, static_cast<int>(300 - c.classes * (h / 2) + (c.labelled[i - 2] + 1) * h));
}

// The lists fit a step of (n - 2) / 3 for 3, 5 and 6 classes and (n - 2) / 5 for 7, 12 and 80. Six
// classes step by 4/3: 0.5, 1.83, 3.17, 4.5 give 0, 1, 3, 4. Eighty step by 15.6, and the next
// class after 47 would be 62. One or two classes leave only the minimum and maximum.
INSTANTIATE_TEST_SUITE_P(ColourBar, ColourBarInnerLabels,
                         ::testing::Values(StepCase{1, {}}, StepCase{2, {}},
                                           // Step 1/3: t runs 0, 1/3, 2/3, 1, each plus a half truncated.
                                           StepCase{3, {0, 0, 1, 1}}, StepCase{5, {0, 1, 2, 3}},
                                           StepCase{6, {0, 1, 3, 4}}, StepCase{7, {0, 1, 2, 3, 4, 5}},
                                           StepCase{12, {0, 2, 4, 6, 8, 10}},
                                           // More classes than bounds: bounds past the 53rd are not read.
                                           StepCase{80, {0, 16, 31, 47}}));

TEST(ColourBar, NothingWithoutClassesOrTheirColours) {
    auto m = WithClasses(0);
    EXPECT_TRUE(ColourBarLayout(*m, 800, 600).Quads.empty());
    EXPECT_TRUE(ColourBarLayout(*m, 800, 600).Labels.empty());
    m = WithClasses(53);
    // Too few colours drop the whole bar, not just the classes without one.
    m->ColourArray.resize(20);  // colours never applied in full
    EXPECT_TRUE(ColourBarLayout(*m, 800, 600).Quads.empty());
    m->ColourArray.clear();
    EXPECT_TRUE(ColourBarLayout(*m, 800, 600).Labels.empty());
    m = WithClasses(53);
    // The 53 colours stay in place, so the negative count alone must empty the layout.
    m->Header.NumClasses = -4;
    EXPECT_TRUE(ColourBarLayout(*m, 800, 600).Labels.empty());
    m = WithClasses(53);
    m->LoadFailed = true;
    EXPECT_TRUE(ColourBarLayout(*m, 800, 600).Quads.empty());
}

TEST(ColourBar, BarFollowsTheWindowSize) {
    auto m = WithClasses(10);
    // The bar keeps its 300 pixels and only moves: 200 - 150 = 50 at the foot, 200 + 150 = 350 at
    // the head, and 1001 - 100 = 901 at the left edge.
    const TColourBarLayout l = ColourBarLayout(*m, 1001, 401);  // height / 2 is 200
    EXPECT_FLOAT_EQ(l.Quads[0].x0, 901.0f);
    EXPECT_FLOAT_EQ(l.Quads[0].y0, 50.0f);
    EXPECT_FLOAT_EQ(l.Quads[9].y1, 350.0f);
    EXPECT_EQ(l.Labels[1].x, 891);
    EXPECT_EQ(l.Labels[1].y, 350);
}

struct TextCase {
    double value;
    int precision, digits;
    const char* text;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.value; }
};

class FixedText : public ::testing::TestWithParam<TextCase> {};

TEST_P(FixedText, RoundsToSignificantDigitsThenDecimals) {
    const TextCase& c = GetParam();
    EXPECT_EQ(FixedPrecisionText(c.value, c.precision, c.digits), c.text);
}

// 0.125 is an exact tie and goes away from zero. 1234567.8 loses its fraction at seven significant
// digits before the two decimals are added. A negative value that rounds to zero loses its sign,
// and 12345678, with more than seven digits before the point, switches to an exponent.
INSTANTIATE_TEST_SUITE_P(ColourBar, FixedText,
                         ::testing::Values(TextCase{0.05, 7, 4, "0.0500"}, TextCase{12.345, 7, 2, "12.35"},
                                           TextCase{0.125, 7, 2, "0.13"}, TextCase{-3, 7, 4, "-3.0000"},
                                           TextCase{99.999, 7, 2, "100.00"}, TextCase{0, 7, 2, "0.00"},
                                           TextCase{-0.00001, 7, 4, "0.0000"},
                                           TextCase{1234567.8, 7, 2, "1234568.00"},
                                           TextCase{0.000123456789, 7, 4, "0.0001"},
                                           TextCase{12345678.0, 7, 2, "1.234568E+07"}));

TEST(ColourBar, LabelValuesAboveATenthShowTwoDecimals) {
    EXPECT_EQ(ColourBarValueText(0.05f), "0.0500");
    // As a float, 0.1 is slightly more than the double 0.1, so comparing it with the double would
    // give two decimals here.
    EXPECT_EQ(ColourBarValueText(0.1f), "0.1000");
    EXPECT_EQ(ColourBarValueText(0.11f), "0.11");
    EXPECT_EQ(ColourBarValueText(12.345f), "12.35");
    // The sign counts in the comparison: a negative value is never above a tenth, however large,
    // and keeps four decimals.
    EXPECT_EQ(ColourBarValueText(-250.5f), "-250.5000");
}
