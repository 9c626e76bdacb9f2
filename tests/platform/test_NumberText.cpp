#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <cstdio>

#include "platform/NumberText.h"
#include "support/CommaLocale.h"

using namespace zt;

TEST(NumberText, CommaLocaleNeverReachesNumberText) {
    zt::test::CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no comma locale could be made";
    char plain[32];
    std::snprintf(plain, sizeof plain, "%.2f", 12.5);
    ASSERT_STREQ(plain, "12,50");  // the process locale really writes commas
    EXPECT_EQ(FormatFixed(12.5, 2), "12.50");
    EXPECT_EQ(FormatFixedLeft(1.5, 6, 2), "1.50  ");
    EXPECT_EQ(FormatC("%.1f|%g|%5.2f", 2.25, 0.5, -1.0), "2.2|0.5|-1.00");
    EXPECT_EQ(FormatGeneral(1234.5), "1234.5");
    double v = 0;
    EXPECT_TRUE(ParseDouble(" 3.75 ", v));
    EXPECT_EQ(v, 3.75);
    EXPECT_FALSE(ParseDouble("3,75", v));
    EXPECT_EQ(LeadingDouble("2.5abc"), 2.5);
}

TEST(NumberText, ParseRejectsGarbage) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1", true, 1},    {"-2.5", true, -2.5}, {"+4", true, 4},  {"1e3", true, 1000},
        {" 7 ", true, 7},  {"", false, 0},       {"  ", false, 0}, {"1,5", false, 0},
        {"abc", false, 0}, {"1.5x", false, 0},   {"-", false, 0},  {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(ParseDouble(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
    }
}

// Plain decimals take a short way; it must give the general conversion's value, bit
// for bit, and refuse what the general one refuses.
TEST(NumberText, PlainDecimalsParseAsTheGeneralConversionDoes) {
    std::mt19937_64 random(42);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + int(random() % 17), decimals = int(random() % (digits + 2));
        std::string t = random() % 3 == 0 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == digits - decimals) t += '.';
            t += char('0' + random() % 10);
        }
        if (decimals == digits + 1) t += '.';
        double expected = 0, v = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), expected);
        const bool ok = r.ec == std::errc() && r.ptr == t.data() + t.size();
        ASSERT_EQ(ParseDouble(t, v), ok) << t;
        if (ok) {
            ASSERT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << t;
        }
    }
    double v = -99;
    for (const char* bad : {".", "-.", "--1", "++1", "1..2", "1.2.3", "- 1"}) {
        EXPECT_FALSE(ParseDouble(bad, v)) << bad;
        EXPECT_EQ(v, -99) << bad;
    }
    ASSERT_TRUE(ParseDouble("-0", v));
    EXPECT_TRUE(std::signbit(v));
    ASSERT_TRUE(ParseDouble(".5", v));
    EXPECT_EQ(v, 0.5);
    ASSERT_TRUE(ParseDouble("5.", v));
    EXPECT_EQ(v, 5.0);
}

TEST(NumberText, ParseIntRange) {
    int v = -1;
    EXPECT_TRUE(ParseInt("2147483647", v));
    EXPECT_EQ(v, INT_MAX);
    EXPECT_FALSE(ParseInt("2147483648", v));
    EXPECT_EQ(v, INT_MAX);
    EXPECT_FALSE(ParseInt("1.0", v));
    EXPECT_TRUE(ParseInt(" -12 ", v));
    EXPECT_EQ(v, -12);
}

TEST(NumberText, LeadingIntStopsAtFirstNonDigit) {
    EXPECT_EQ(LeadingInt(" 15"), 15);
    EXPECT_EQ(LeadingInt("  3x"), 3);
    EXPECT_EQ(LeadingInt("abc"), 0);
    EXPECT_EQ(LeadingInt("-7"), -7);
    EXPECT_EQ(LeadingInt(""), 0);
    // Too many digits saturate instead of overflowing.
    EXPECT_GT(LeadingInt("99999999999999999999999"), 0);
    EXPECT_LT(LeadingInt("-99999999999999999999999"), 0);
}

TEST(NumberText, FixedHugeDecimalsAreBounded) {
    std::string s = FormatFixed(1.0, 100000);
    EXPECT_EQ(s.size(), 342u);  // "1." + 340 digits
    EXPECT_EQ(FormatFixed(-0.004, 2), "-0.00");
    EXPECT_EQ(FormatFixed(2.5, -3), "2");  // negative decimals count as 0 (round half to even)
    EXPECT_EQ(FormatFixed(1e300, 0).size(), 301u);
}
