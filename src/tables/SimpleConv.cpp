#include "tables/SimpleConv.h"

#include <cmath>
#include <cstring>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "platform/Cursor.h"
#include "platform/NumberText.h"
#include "tables/FieldUpdate.h"
#include "tables/NumConv_p.h"

namespace zt {

namespace {

enum class Fn { LogE, Log10, Reciprocal, ChangeSign, Transfer, None };

Fn FunctionOf(const std::string& text) {
    if (text == kOpLogE) return Fn::LogE;
    if (text == kOpLog10) return Fn::Log10;
    if (text == kOpReciprocal) return Fn::Reciprocal;
    if (text == kOpChangeSign) return Fn::ChangeSign;
    if (text == kOpTransfer) return Fn::Transfer;
    return Fn::None;
}

}  // namespace

bool SimpleConversion(TCXFile* file, const TSimpleConvParams& p) {
    int input = -1, result = -1;
    if (!convrun::FindFields(file, p.InputField, p.ResultField, input, result)) return false;
    const Fn fn = FunctionOf(p.Operator);
    if (fn == Fn::None) {
        // A function the tool does not know leaves every record alone.
        file->NoteFieldChanged(result);
        return true;
    }
    if (!convrun::CheckResultWidth(*file, result)) return false;

    WaitCursor wait;
    const TCXFieldDesc& out = file->Fields[size_t(result)];
    const int width = out.Width;
    convrun::TResults results(width, file->RecordCount());
    long long tooWide = -1;
    std::string number;
    const bool read = ForEachRecord(*file, [&](int index, const char* record) {
        const std::string_view in = FieldTextAt(*file, input, record);
        if (in.empty()) return true;
        if (!p.Overwrite && !FieldTextAt(*file, result, record).empty()) return true;
        std::string_view text;
        if (fn == Fn::Transfer) {
            text = in;
        } else {
            double x = 0.0;
            if (!ParseDouble(in, x)) return true;
            double value = 0.0;
            bool blank = false;
            switch (fn) {
            case Fn::LogE:
                blank = !(x > 0.0);
                if (!blank) value = std::log(x);
                break;
            case Fn::Log10:
                blank = !(x > 0.0);
                if (!blank) value = std::log10(x);
                break;
            case Fn::Reciprocal:
                blank = x == 0.0;
                if (!blank) value = 1.0 / x;
                break;
            case Fn::ChangeSign: value = -1.0 * x; break;
            default: break;
            }
            if (!blank && std::isfinite(value)) {
                number = FormatGeneral(value, 15);
                text = number;
            }
        }
        if (!CutKeepsValue(text, width)) {
            tooWide = index;
            return false;
        }
        cxformat::FormatTextField(results.Add(index), width, text.data(), text.size());
        return true;
    });
    return convrun::Finish(*file, result, results, tooWide, read);
}

}  // namespace zt
