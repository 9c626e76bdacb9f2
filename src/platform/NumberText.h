#pragma once
// Number <-> text, independent of the user's locale: a comma locale never
// turns 12.5 into "12,50" in a file or a label.
#include <string>
#include <string_view>

namespace zt {

// printf "%.*f": fixed notation with `decimals` digits after the point
// (decimals < 0 is taken as 0; capped at 340).
std::string FormatFixed(double value, int decimals);
// printf "%-*.*f": fixed, left-justified and blank-padded to width (never cut).
std::string FormatFixedLeft(double value, int width, int decimals);
// printf "%g"-like shortest general form with `precision` significant digits
// (FloatToStr-style: 15 digits gives "12.5", "1E20" style exponents as "1e+20").
std::string FormatGeneral(double value, int precision = 15);
// Integer text.
std::string FormatInt(long long value);

// Text to number: blanks around are allowed; the whole rest must be the number.
// A '.' is the only decimal separator. False (value untouched) when it does not parse.
bool ParseDouble(std::string_view text, double& value);
bool ParseInt(std::string_view text, long long& value);
bool ParseInt(std::string_view text, int& value);
// C atoi / atof semantics: leading blanks, then as many characters as make a
// number; 0 when none.
long long LeadingInt(std::string_view text);
double LeadingDouble(std::string_view text);

// printf-style formatting in the "C" locale regardless of the process locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zt
