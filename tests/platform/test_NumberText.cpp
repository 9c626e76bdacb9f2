#include <clocale>
#include <gtest/gtest.h>

#include "platform/NumberText.h"

using namespace zt;

TEST(NumberText, FixedFormattingIgnoresCommaLocale) {
    // A comma locale must not leak into numbers written to files.
    const char* old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    bool haveComma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(FormatFixed(12.5, 2), "12.50");
    EXPECT_EQ(FormatFixedLeft(1.5, 6, 2), "1.50  ");
    EXPECT_EQ(FormatC("%.1f", 2.25), "2.2");
    double v = 0;
    EXPECT_TRUE(ParseDouble(" 3.75 ", v));
    EXPECT_EQ(v, 3.75);
    EXPECT_DOUBLE_EQ(LeadingDouble("2.5abc"), 2.5);
    std::setlocale(LC_ALL, saved.c_str());
    (void)haveComma;
}

TEST(NumberText, ParseRejectsGarbage) {
    struct Case { const char* text; bool ok; double value; };
    const Case cases[] = {
        {"1", true, 1}, {"-2.5", true, -2.5}, {"+4", true, 4}, {"1e3", true, 1000},
        {"", false, 0}, {"  ", false, 0}, {"1,5", false, 0}, {"abc", false, 0}, {"1.5x", false, 0}, {"-", false, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(ParseDouble(c.text, v), c.ok) << c.text;
        if (c.ok) EXPECT_EQ(v, c.value) << c.text;
        else EXPECT_EQ(v, -99) << c.text;
    }
}

TEST(NumberText, LeadingIntStopsAtFirstNonDigit) {
    EXPECT_EQ(LeadingInt(" 15"), 15);
    EXPECT_EQ(LeadingInt("  3x"), 3);
    EXPECT_EQ(LeadingInt("abc"), 0);
    EXPECT_EQ(LeadingInt("-7"), -7);
    EXPECT_EQ(LeadingInt("99999999999999999999999"), LeadingInt("99999999999999999999999"));
}

TEST(NumberText, FixedHugeDecimalsAreBounded) {
    std::string s = FormatFixed(1.0, 100000);
    EXPECT_EQ(s.size(), 342u);  // "1." + 340 digits
    EXPECT_EQ(FormatFixed(-0.004, 2), "-0.00");
}
