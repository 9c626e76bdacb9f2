/*
 * Converts between numbers and text without regard to the process locale, so the decimal separator
 * is a point. Formatting uses to_chars or FormatC, which switches the thread to the "C" locale for
 * its printf calls. The Parse functions trim blanks, need the whole remaining text to be a number
 * and leave value untouched on failure; the Leading functions take the number at the front and
 * give 0 when there is none.
 */
#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace zt {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

// The "C" locale, made once; used with uselocale so that printf-family calls
// never see the process locale that Qt sets from the environment.
locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

struct CLocaleScope {
    locale_t prev;
    // uselocale affects only the calling thread and returns the locale it replaces, so scopes can
    // nest and each restores its predecessor.
    CLocaleScope() : prev(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(prev); }
};
}  // namespace

std::string FormatFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 340);
    if (!std::isfinite(value)) return FormatC("%.*f", decimals, value);
    // The largest double has 309 digits before the point; with a sign, the point and 340 decimals
    // that makes 651 characters, which fit.
    char buf[400 + 340];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return FormatC("%.*f", decimals, value);
    return std::string(buf, r.ptr);
}

std::string FormatFixedLeft(double value, int width, int decimals) {
    std::string s = FormatFixed(value, decimals);
    if (width > 0 && s.size() < static_cast<size_t>(width)) s.append(static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

std::string FormatGeneral(double value, int precision) {
    precision = std::clamp(precision, 1, 17);
    return FormatC("%.*g", precision, value);
}

std::string FormatInt(long long value) { return std::to_string(value); }

namespace {
// The plain decimals that fill tables ("-12.345", "7", ".5"): at most 15 digits make an
// exact integer and one division by an exact power of ten rounds once, so the value is
// the one the general conversion gives. Anything else is left to it.
bool PlainDecimal(std::string_view t, double& value) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (negative) ++i;
    uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            // Leading zeros count towards the 15 as well. The limit keeps the mantissa below 2^53,
            // where a double holds integers exactly.
            if (++digits > 15) return false;
            mantissa = mantissa * 10 + uint64_t(c - '0');
            // Adds 1 for each digit after the point: "-12.345" gives mantissa 12345 and decimals
            // 3, so 12345 / 1000 is then negated.
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    const double v = static_cast<double>(mantissa) / kPow10[decimals];
    value = negative ? -v : v;
    return true;
}
}  // namespace

bool ParseDouble(std::string_view text, double& value) {
    std::string_view t = Trim(text);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    if (PlainDecimal(t, value)) return true;
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // Text left over after the number is a failure: "12abc" is rejected, not read as 12.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    value = v;
    return true;
}

bool ParseInt(std::string_view text, long long& value) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    long long v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    value = v;
    return true;
}

bool ParseInt(std::string_view text, int& value) {
    long long v = 0;
    // The range is checked before narrowing, so 3000000000 is refused instead of wrapping.
    if (!ParseInt(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

long long LeadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (v > (INT64_MAX - 9) / 10) break;  // saturate instead of overflowing
        v = v * 10 + (text[i] - '0');
    }
    return neg ? -v : v;
}

double LeadingDouble(std::string_view text) {
    // strtod needs a terminated string, which a view does not promise, so at most 512 characters
    // are copied. "3.5 mm" gives 3.5.
    std::string s(text.substr(0, 512));
    CLocaleScope c;
    return std::strtod(s.c_str(), nullptr);
}

std::string FormatC(const char* format, ...) {
    CLocaleScope c;
    va_list ap;
    va_start(ap, format);
    va_list ap2;
    // The first vsnprintf, which only measures, uses up ap; the second pass needs its own copy of
    // the arguments.
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    std::string out;
    if (n > 0) {
        // The extra byte takes the terminator that vsnprintf writes and is cut off again
        // afterwards.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, ap2);
        out.resize(static_cast<size_t>(n));
    }
    va_end(ap2);
    return out;
}

}  // namespace zt
