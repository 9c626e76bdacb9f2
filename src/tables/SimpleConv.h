#pragma once
// Simple conversions of the table editor: a one-argument function of one field
// (logarithms, reciprocal, change of sign, copy) written as text into a result field
// of every record of a table.
#include <string>

namespace zt {

class TCXFile;

inline constexpr const char* kOpLogE = "Log Base E";
inline constexpr const char* kOpLog10 = "Log Base 10";
inline constexpr const char* kOpReciprocal = "Reciprocal 1/x";
inline constexpr const char* kOpChangeSign = "Change Sign";
inline constexpr const char* kOpTransfer = "Transfer";

struct TSimpleConvParams {
    std::string InputField;   // box text naming the input field
    std::string Operator;     // one of the five operator texts; any other changes nothing
    std::string ResultField;  // box text naming the result field (protected ones too)
    bool Overwrite = true;    // false: a result field that holds text is left alone
};

// Runs the conversion over every record: a numeric result is written in its general
// text form (at most 15 significant digits), "Transfer" copies the input text. Refusals
// as for the numerical conversions, the table unchanged: a bad table or field name, a
// result field of width 0, or a result whose text would change its value when cut at
// the result field's width.
// Logarithms of values at or below zero, the reciprocal of zero and a result beyond
// the range of a double leave the result field blank.
bool SimpleConversion(TCXFile* file, const TSimpleConvParams& params);

}  // namespace zt
