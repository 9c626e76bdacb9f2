#include "tables/DownHoleIntervals.h"

#include <cctype>
#include <cmath>

#include "datafile/CXFileFormat.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/TempFile.h"

namespace zt {

namespace {

// The plain decimals that fill down-hole tables ("-12.345"): the digits make an exact
// integer and the division by an exact power of ten rounds once, so the value is the
// one the general conversion gives. Anything else is left to it.
bool PlainDecimal(std::string_view t, double& value) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) ++i;
    uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 18) return false;
            mantissa = mantissa * 10 + uint64_t(c - '0');
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || mantissa > (uint64_t{1} << 53)) return false;
    const double v = static_cast<double>(mantissa) / kPow10[decimals];
    value = negative ? -v : v;
    return true;
}

}  // namespace

bool ParseIntervalNumber(std::string_view text, double& value) {
    double v = 0.0;
    std::string_view t = text;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    if (PlainDecimal(t, v)) {
        value = v;
        return true;
    }
    if (!ParseDouble(text, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ParseIntervalFloat(std::string_view text, float& value) {
    double v = 0.0;
    if (!ParseIntervalNumber(text, v) || !std::isfinite(static_cast<float>(v))) return false;
    value = static_cast<float>(v);
    return true;
}

int LastFieldNamed(const TCXFile& file, const std::string& name) {
    int found = -1;
    for (size_t k = 0; k < file.Fields.size(); ++k)
        if (file.Fields[k].NameText() == name) found = static_cast<int>(k);
    return found;
}

int RequiredField(const TCXFile& file, const std::string& name, const char* missing, bool& ok) {
    const int found = LastFieldNamed(file, name);
    if (found < 0) {
        ErrorDlg(missing);
        ok = false;
    }
    return found;
}

bool CheckInputTable(const TCXFile* input, const char* notOpen, const char* noFields) {
    if (!input || !input->IsOpen) {
        InfoDlg(notOpen);
        return false;
    }
    if (input->Fields.empty()) {
        ErrorDlg(noFields);
        return false;
    }
    return true;
}

std::string_view FieldRawView(const TCXFile& file, int field) {
    if (field < 0 || size_t(field) >= file.Fields.size()) return {};
    const TCXFieldDesc& f = file.Fields[size_t(field)];
    if (f.Offset < 0 || f.Width < 0 || int64_t{f.Offset} + f.Width > int64_t{file.RecordLength} ||
        file.RecordBuffer.size() < size_t{file.RecordLength} + 2)
        return {};
    return std::string_view(file.RecordBuffer.data() + f.Offset, size_t(f.Width));
}

std::string_view FieldView(const TCXFile& file, int field) {
    return cxformat::TrimControl(FieldRawView(file, field));
}

std::string DefaultOutputName(const std::string& fileName, const char* suffix) {
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? fileName.substr(0, dot) : fileName) + suffix + ".zda";
}

bool IsEmptyOutputName(const std::string& fileName) {
    std::string lower = fileName;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.empty() || lower == ".zda" || lower == ".dat";
}

int FirstFieldStarting(const TCXFile& file, std::string_view prefix) {
    for (size_t k = 0; k < file.Fields.size(); ++k) {
        const std::string name = file.Fields[k].NameText();
        if (name.size() < prefix.size()) continue;
        bool same = true;
        for (size_t i = 0; i < prefix.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == prefix[i];
        if (same) return static_cast<int>(k);
    }
    return -1;
}

bool CheckOutputForm(const std::string& fileName) {
    if (cxformat::FormOf(fileName) != HeaderForm::Unknown) return true;
    ErrorDlg(TCXFile::kInvalidExtensionMessage);
    return false;
}

void ReportWriteFailure(const std::string& target) { ErrorDlg("Cannot Write To File - " + target); }

TIntervalOutput::TIntervalOutput(const TCXFile& input, std::vector<TCXFieldDesc> fields) {
    if (input.Header) *table_.Header = *input.Header;
    for (TCXFieldDesc& f : fields) f.Protected = 0, f.Role = roleNone;
    table_.SetFields(std::move(fields));
}

bool TIntervalOutput::Create() {
    const std::string temp = MakeTempFileName();
    if (temp.empty()) return false;  // already reported
    if (!table_.CreateWorkingFile(temp)) {
        DeleteFileAt(temp);
        ErrorDlg(kTempFileMessage);
        return false;
    }
    return true;
}

bool TIntervalOutput::Append() {
    if (failed_) return false;
    if (!table_.WriteRecord(count_)) {
        failed_ = true;
        return false;
    }
    ++count_;
    return true;
}

bool TIntervalOutput::SaveAs(const std::string& target) {
    if (failed_ || !table_.Handle.Flush() || !table_.SaveAs(target)) {
        ReportWriteFailure(target);
        return false;
    }
    return true;
}

}  // namespace zt
