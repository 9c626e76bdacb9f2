#pragma once
// Numerical conversions of the table editor: result field = input field, operator,
// operand, where the operand is a field or a constant, for every record of a table.
#include <string>

namespace zt {

class TCXFile;

inline constexpr const char* kMsgInvalidTable = "Calderixon File is Invalid";
inline constexpr const char* kMsgNoValidFields = "There are no Valid Fields in File";
inline constexpr const char* kMsgUnknownInputField = "Unknown Input Field";
inline constexpr const char* kMsgUnknownResultField = "Unknown Result Field";
inline constexpr const char* kMsgOperandNotNumber = "Unable to Convert Operand to Number";

// The choices of the dialog, as the user left its boxes.
struct TNumConvParams {
    std::string InputField;   // box text naming the input field
    std::string Operator;     // "+", "-", "*" or "/"; any other text changes nothing
    std::string Operand;      // a field name, or else a number
    std::string ResultField;  // box text naming the result field (protected ones too)
    bool Overwrite = true;    // false: a result field that holds text is left alone
};

// Runs the conversion over every record. A refused input shows its message and
// returns false with the table unchanged (a result field of width 0 among them), and
// so does a result whose text would not
// fit the result field without changing its value: its message names the record and
// the field. A division by zero, and a result beyond the range of a double, leave the
// result field blank. Sets the table's change flags by the result field's role.
bool NumericalConversion(TCXFile* file, const TNumConvParams& params);

// The message of a result that does not fit its field (record counted from 1).
std::string ResultTooWideMessage(long long record, const std::string& field);
// The message of a result field of width 0, which can hold no result: the run is
// refused before any record is read.
std::string ResultFieldNoWidthMessage(const std::string& field);

}  // namespace zt
