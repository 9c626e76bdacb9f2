#include "drillholes/DrillNumbers_p.h"

#include <cmath>
#include <cstdint>

namespace zt::drill {

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Plain decimals of at most 15 digits ("-12.50", "300"), the way table fields
// hold numbers: the digits and the power of ten are exact doubles, so their
// quotient is the correctly rounded value, the one the full conversion gives.
// False for anything else, which then takes the full conversion.
bool PlainDecimal(std::string_view t, double& value) {
    size_t i = 0;
    const size_t n = t.size();
    bool negative = false;
    if (i < n && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            if (++count > 15) return false;
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    const double v = static_cast<double>(digits) / kPowersOfTen[decimals];
    value = negative ? -v : v;
    return true;
}

}  // namespace

bool ParseNumber(std::string_view text, double& value) {
    double v = 0;
    if (!PlainDecimal(text, v) && (!ParseDouble(text, v) || !std::isfinite(v))) return false;
    value = v;
    return true;
}

bool ParseFloat(std::string_view text, float& value) {
    double v = 0;
    if (!ParseNumber(text, v)) return false;
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) return false;
    value = f;
    return true;
}

}  // namespace zt::drill
