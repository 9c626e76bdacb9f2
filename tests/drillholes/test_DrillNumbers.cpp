// Numbers of table fields: the quick path for plain decimals gives exactly what
// the full conversion gives, and everything else takes the full conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "drillholes/DrillNumbers_p.h"
#include "platform/NumberText.h"

namespace zt {
namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(DrillNumbers, AgreeWithTheFullConversion) {
    const char* texts[] = {"0",     "-0",     "12.5",    "-60.00",   "+7",          ".5",     "5.",
                           "0.1",   "0.3",    "123456789012345",     "1234567890123456", "0.000000000000001",
                           "1e3",   "-2.5E-2", "1.2.3",  "",        "-",           ".",      "12a",
                           "inf",   "nan",    "1e400",   "--1",     "+-1",         "999999999999999.9"};
    for (const char* t : texts) {
        double full = 0, quick = -1;
        const bool fullOk = ParseDouble(t, full) && std::isfinite(full);
        const bool quickOk = drill::ParseNumber(t, quick);
        EXPECT_EQ(quickOk, fullOk) << t;
        if (fullOk && quickOk) {
            EXPECT_TRUE(SameBits(quick, full)) << t << ": " << quick << " vs " << full;
        }
        if (!quickOk) {
            EXPECT_EQ(quick, -1) << t;  // untouched
        }
    }
    // Decimals of every length and scale, as fields hold them.
    std::mt19937_64 random(17);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + int(random() % 15), decimals = int(random() % (digits + 1));
        std::string t = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == digits - decimals && decimals > 0) t += d == 0 ? "0." : ".";
            t += char('0' + random() % 10);
        }
        double full = 0, quick = 0;
        ASSERT_TRUE(ParseDouble(t, full)) << t;
        ASSERT_TRUE(drill::ParseNumber(t, quick)) << t;
        ASSERT_TRUE(SameBits(quick, full)) << t;
    }
}

}  // namespace
}  // namespace zt
