#include "tables/NumConv.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "platform/Cursor.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "tables/FieldUpdate.h"
#include "tables/NumConv_p.h"

namespace zt {

std::string ResultTooWideMessage(long long record, const std::string& field) {
    return "Result Of Record " + FormatInt(record) + " Too Wide For Field " + field + " - Nothing Converted";
}

std::string ResultFieldNoWidthMessage(const std::string& field) {
    return "Result Field " + field + " Has No Width - Nothing Converted";
}

namespace convrun {

bool FindFields(TCXFile* file, const std::string& inputText, const std::string& resultText, int& input,
                int& result) {
    if (!file || !file->IsOpen) {
        InfoDlg(kMsgInvalidTable);
        return false;
    }
    if (file->Fields.empty()) {
        ErrorDlg(kMsgNoValidFields);
        return false;
    }
    input = FindFieldByBoxText(*file, inputText);
    result = FindFieldByBoxText(*file, resultText);
    if (input < 0) {
        ErrorDlg(kMsgUnknownInputField);
        return false;
    }
    if (result < 0) {
        ErrorDlg(kMsgUnknownResultField);
        return false;
    }
    return true;
}

bool CheckResultWidth(const TCXFile& file, int result) {
    const TCXFieldDesc& f = file.Fields[size_t(result)];
    if (f.Width > 0) return true;
    ErrorDlg(ResultFieldNoWidthMessage(f.NameText()));
    return false;
}

bool Finish(TCXFile& file, int resultField, const TResults& results, long long tooWide, bool read) {
    if (tooWide >= 0) {
        ErrorDlg(ResultTooWideMessage(tooWide + 1, file.Fields[size_t(resultField)].NameText()));
        return false;
    }
    if (!read) {
        FileErrorBox("Cannot Read File - " + (file.TempName.empty() ? file.FileName : file.TempName));
        return false;
    }
    const int width = file.Fields[size_t(resultField)].Width;
    const int offset = file.Fields[size_t(resultField)].Offset;
    if (!PatchRecords(file, results.records, {resultField}, [&](size_t k, char* record) {
            std::memcpy(record + offset, results.texts.data() + k * size_t(width), size_t(width));
        }))
        return false;
    file.NoteFieldChanged(resultField);
    return true;
}

}  // namespace convrun

namespace {

enum class Op { Add, Subtract, Multiply, Divide, None };

Op OperatorOf(const std::string& text) {
    if (text == "+") return Op::Add;
    if (text == "-") return Op::Subtract;
    if (text == "*") return Op::Multiply;
    if (text == "/") return Op::Divide;
    return Op::None;
}

}  // namespace

bool NumericalConversion(TCXFile* file, const TNumConvParams& p) {
    int input = -1, result = -1;
    if (!convrun::FindFields(file, p.InputField, p.ResultField, input, result)) return false;
    const int operand = FindFieldByBoxText(*file, p.Operand);
    double constant = 0.0;
    if (operand < 0 && !ParseDouble(p.Operand, constant)) {
        ErrorDlg(kMsgOperandNotNumber);
        return false;
    }

    const Op op = OperatorOf(p.Operator);
    if (op == Op::None) {
        // An operator the tool does not know leaves every record alone.
        file->NoteFieldChanged(result);
        return true;
    }
    if (!convrun::CheckResultWidth(*file, result)) return false;
    WaitCursor wait;
    const TCXFieldDesc& out = file->Fields[size_t(result)];
    const int width = out.Width;
    // The result's text is made one character wider than the field, enough to see
    // whether the cut at the field's width would change its value.
    std::vector<char> wide(size_t(width) + 1);
    convrun::TResults results(width, file->RecordCount());
    long long tooWide = -1;
    const bool read = ForEachRecord(*file, [&](int index, const char* record) {
        const std::string_view in = FieldTextAt(*file, input, record);
        if (in.empty()) return true;
        if (!p.Overwrite && !FieldTextAt(*file, result, record).empty()) return true;
        double x = 0.0, y = constant;
        if (!ParseDouble(in, x)) return true;
        if (operand >= 0 && !ParseDouble(FieldTextAt(*file, operand, record), y)) return true;
        double value = 0.0;
        bool blank = false;
        switch (op) {
        case Op::Add: value = x + y; break;
        case Op::Subtract: value = x - y; break;
        case Op::Multiply: value = x * y; break;
        case Op::Divide:
            blank = y == 0.0;
            if (!blank) value = x / y;
            break;
        case Op::None: break;
        }
        char* slot = results.Add(index);
        if (blank || !std::isfinite(value)) {
            std::memset(slot, ' ', size_t(width));
            return true;
        }
        cxformat::FormatNumberField(wide.data(), width + 1, out.Decimals, value);
        if (!CutKeepsValue(cxformat::TrimControl(std::string_view(wide.data(), wide.size())), width)) {
            tooWide = index;
            return false;
        }
        std::memcpy(slot, wide.data(), size_t(width));
        return true;
    });
    return convrun::Finish(*file, result, results, tooWide, read);
}

}  // namespace zt
