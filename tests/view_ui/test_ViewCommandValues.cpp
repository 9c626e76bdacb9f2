// The numbers typed into the view's small dialogs: a text that does not parse
// changes nothing in silence; a number the view cannot draw changes nothing and
// is named with its range.
#include <gtest/gtest.h>

#include <string>

#include "view/ViewCommandValues.h"

namespace zt {
namespace {

struct DirectionCase {
    const char* bearing;
    const char* dip;
    const char* tilt;
    bool stored;
    const char* refusal;
    double bearingAfter, dipAfter, tiltAfter;  // when stored
};

TEST(ViewCommandValues, DirectionsTheViewCannotDrawAreRefused) {
    const DirectionCase cases[] = {
        {"45", "-30", "10", true, "", 45, -30, 10},
        {"-360", "180", "360", true, "", -360, 180, 360},  // the edges, as typed
        {"370", "0", "0", true, "", 10, 0, 0},             // a bearing beyond a turn, modulo 360
        {"-400", "0", "725", true, "", 320, 0, 5},
        {"3600", "-180", "-3600", true, "", 0, -180, 0},
        {"1e308", "0", "0", false, "View Bearing Must Be Between -3600 and 3600", 0, 0, 0},
        {"inf", "0", "0", false, "View Bearing Must Be Between -3600 and 3600", 0, 0, 0},
        {"nan", "0", "0", false, "View Bearing Must Be Between -3600 and 3600", 0, 0, 0},
        {"0", "180.5", "0", false, "View Dip Must Be Between -180 and 180", 0, 0, 0},
        {"0", "-1e300", "0", false, "View Dip Must Be Between -180 and 180", 0, 0, 0},
        {"0", "0", "-inf", false, "View Tilt Must Be Between -3600 and 3600", 0, 0, 0},
        {"1e308", "x", "0", false, "", 0, 0, 0},  // one does not parse: silent, whatever the others
        {"1e999", "0", "0", false, "", 0, 0, 0},  // beyond the doubles: does not parse
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bearing << " / " << c.dip << " / " << c.tilt);
        TViewParams p;
        p.Bearing = 90;
        p.Dip = -20;
        p.Tilt = 5;
        std::string refusal;
        EXPECT_EQ(ApplyDirectionTexts({c.bearing, c.dip, c.tilt}, p, &refusal), c.stored);
        EXPECT_EQ(refusal, c.refusal);
        if (c.stored) {
            EXPECT_DOUBLE_EQ(p.Bearing, c.bearingAfter);
            EXPECT_DOUBLE_EQ(p.Dip, c.dipAfter);
            EXPECT_DOUBLE_EQ(p.Tilt, c.tiltAfter);
        } else {  // all three as they were
            EXPECT_EQ(p.Bearing, 90);
            EXPECT_EQ(p.Dip, -20);
            EXPECT_EQ(p.Tilt, 5);
        }
    }
}

struct TripleCase {
    const char* x;
    const char* y;
    const char* z;
    bool stored;
    const char* refusal;
};

TEST(ViewCommandValues, AxisScalesAndCentresTheViewCannotDrawAreRefused) {
    const TripleCase scales[] = {
        {"1", "1", "5", true, ""},
        {"0.001", "1000", "2.5", true, ""},
        {"1", "1", "0", false, "Z Scale Must Be Between 0.001 and 1000"},
        {"1", "1", "1e300", false, "Z Scale Must Be Between 0.001 and 1000"},
        {"-1", "1", "1", false, "X Scale Must Be Between 0.001 and 1000"},
        {"1", "nan", "1", false, "Y Scale Must Be Between 0.001 and 1000"},
        {"1", "1", "abc", false, ""},
    };
    for (const TripleCase& c : scales) {
        SCOPED_TRACE(::testing::Message() << c.x << " / " << c.y << " / " << c.z);
        TCentrePointParams t;
        t.XText = c.x;
        t.YText = c.y;
        t.ZText = c.z;
        double x = 2, y = 3, z = 4;
        std::string refusal;
        EXPECT_EQ(ApplyAxisScaleTexts(t, x, y, z, &refusal), c.stored);
        EXPECT_EQ(refusal, c.refusal);
        if (!c.stored) {
            EXPECT_EQ(x, 2);
            EXPECT_EQ(y, 3);
            EXPECT_EQ(z, 4);
        }
    }
    const TripleCase centres[] = {
        {"650000", "7200000", "-1500", true, ""},
        {"-1e9", "1e9", "0", true, ""},
        {"1e300", "0", "0", false, "Centre X Must Be Between -1000000000 and 1000000000"},
        {"0", "0", "-inf", false, "Centre Z Must Be Between -1000000000 and 1000000000"},
    };
    for (const TripleCase& c : centres) {
        SCOPED_TRACE(::testing::Message() << c.x << " / " << c.y << " / " << c.z);
        TCentrePointParams t;
        t.XText = c.x;
        t.YText = c.y;
        t.ZText = c.z;
        TViewParams p;
        p.CentreX = 1;
        p.CentreY = 2;
        p.CentreZ = 3;
        std::string refusal;
        EXPECT_EQ(ApplyCentreTexts(t, p, &refusal), c.stored);
        EXPECT_EQ(refusal, c.refusal);
        if (!c.stored) {
            EXPECT_EQ(p.CentreX + p.CentreY + p.CentreZ, 6);
        }
    }
}

TEST(ViewCommandValues, WidthsAndStepsKeepTheirRulesAndARange) {
    struct Case {
        const char* text;
        bool stored;
        const char* refusal;
    };
    // Not above 0 or not a number: kept in silence; above the limit or not finite: refused.
    const Case cases[] = {
        {"40", true, ""},   {"1e9", true, ""},         {"0", false, ""},      {"-5", false, ""},
        {"abc", false, ""}, {"1e300", false, "1e300"}, {"inf", false, "inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double width = 100, nearOffset = 50, farOffset = 50;
        std::string refusal;
        EXPECT_EQ(ApplySliceWidthText(c.text, width, nearOffset, farOffset, &refusal), c.stored);
        EXPECT_EQ(refusal, *c.refusal ? "Slice Width Must Be Between 0 and 1000000000" : "");
        if (c.stored) {
            EXPECT_EQ(nearOffset, width / 2);
            EXPECT_EQ(farOffset, width / 2);
        } else {
            EXPECT_EQ(width, 100);
            EXPECT_EQ(nearOffset + farOffset, 100);
        }

        double step = 100;
        refusal.clear();
        EXPECT_EQ(ApplyPositiveText(c.text, step, &kSectionMoveRange, &refusal), c.stored);
        EXPECT_EQ(refusal, *c.refusal ? "Section Move Distance Must Be Between 0 and 1000000000" : "");
        if (!c.stored) {
            EXPECT_EQ(step, 100);
        }
    }
}

}  // namespace
}  // namespace zt
