#include "tables/TableEditCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <climits>
#include <numeric>
#include <vector>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "platform/Cursor.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "tables/TableRebuild_p.h"

namespace zt {

namespace {

std::string Trimmed(std::string_view text) { return std::string(cxformat::TrimControl(text)); }

bool ValidField(const TCXFile& file, int field) {
    return file.IsOpen && field >= 0 && static_cast<size_t>(field) < file.Fields.size();
}

// Whole number of a sum, kept inside the range a long long can print.
long long TruncatedSum(double value) {
    const double t = std::trunc(value);
    if (!(t == t)) return 0;
    if (t >= 9.2e18) return LLONG_MAX;
    if (t <= -9.2e18) return LLONG_MIN;
    return static_cast<long long>(t);
}

}  // namespace

bool NumberTooWide(const TCXFieldDesc& field, std::string_view text) {
    const std::string_view t = cxformat::TrimControl(text);
    if (t.size() <= static_cast<size_t>(std::max(field.Width, 0))) return false;
    double value = 0;
    return ParseDouble(t, value);
}

std::string NumberTooWideMessage(const TCXFieldDesc& field, std::string_view text) {
    return "Number Too Wide For Field - " + Trimmed(text) + " Does Not Fit In " + field.NameText() + " (Width " +
           FormatInt(field.Width) + ")";
}

bool CheckNumberFits(const TCXFieldDesc& field, std::string_view text) {
    if (!NumberTooWide(field, text)) return true;
    ErrorDlg(NumberTooWideMessage(field, text));
    return false;
}

bool EditableField(const TCXFile& file, int field, const char* message) {
    if (!ValidField(file, field)) return false;
    if (file.Fields[static_cast<size_t>(field)].Protected != 0) {
        InfoDlg(message);
        return false;
    }
    return true;
}

int FillColumnDown(TCXFile& file, int field, int start, const std::string& text, bool overwrite) {
    if (!EditableField(file, field)) return -1;
    if (!CheckNumberFits(file.Fields[static_cast<size_t>(field)], text)) return -1;
    WaitCursor wait;
    const int count = file.RecordCount();
    int written = 0;
    for (int i = std::max(start, 0); i < count; ++i) {
        if (!file.ReadRecord(i)) break;
        if (!overwrite && !file.GetFieldText(field).empty()) continue;
        file.SetFieldText(text, field);
        if (file.WriteRecord(i)) ++written;
    }
    return written;
}

int AddColumnDown(TCXFile& file, int field, int start, const std::string& startText,
                  const std::string& incrementText, bool overwrite, double& increment) {
    if (!EditableField(file, field)) return -1;
    double value = 0, step = 0;
    if (!ParseDouble(startText, value) || !ParseDouble(incrementText, step)) {
        InfoDlg(kInvalidNumericMessage);
        return -1;
    }
    increment = step;
    const TCXFieldDesc& desc = file.Fields[static_cast<size_t>(field)];
    const int count = file.RecordCount();
    start = std::max(start, 0);
    // The values are checked against the field before any record changes.
    std::vector<int> targets;
    for (int i = start; i < count; ++i) {
        if (!file.ReadRecord(i)) break;
        if (overwrite || file.GetFieldText(field).empty()) targets.push_back(i);
    }
    double check = value;
    for (size_t n = 0; n < targets.size(); ++n, check += step) {
        if (!CheckNumberFits(desc, FormatGeneral(check, 15))) return -1;
    }
    WaitCursor wait;
    int written = 0;
    for (int i : targets) {
        if (!file.ReadRecord(i)) break;
        file.SetFieldText(FormatGeneral(value, 15), field);
        if (file.WriteRecord(i)) ++written;
        value += step;
    }
    return written;
}

std::string AddIncrementText(std::string_view text, double increment) {
    const std::string t = Trimmed(text);
    const bool hasLetter =
        std::any_of(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    if (!hasLetter) return FormatGeneral(NumberOr(t, 0.0) + increment, 15);
    size_t end = t.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(t[end - 1]))) --end;
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(t[begin - 1]))) --begin;
    const std::string prefix = begin == end ? t : t.substr(0, begin);
    const std::string suffix = begin == end ? std::string() : t.substr(end);
    const double run = begin == end ? 0.0 : NumberOr(t.substr(begin, end - begin), 0.0);
    return FormatC("%s%lld%s", prefix.c_str(), TruncatedSum(run + increment), suffix.c_str());
}

double NumberOr(std::string_view text, double fallback) {
    double value = 0;
    return ParseDouble(text, value) ? value : fallback;
}

int FindFieldText(TCXFile& file, int field, int current, const std::string& text, bool down) {
    if (!ValidField(file, field)) return -1;
    const std::string wanted = Trimmed(text);
    const int count = file.RecordCount();
    if (down) {
        for (int i = std::max(current + 1, 0); i < count; ++i)
            if (file.ReadRecord(i) && file.GetFieldText(field) == wanted) return i;
    } else {
        for (int i = std::min(current - 1, count - 1); i >= 0; --i)
            if (file.ReadRecord(i) && file.GetFieldText(field) == wanted) return i;
    }
    return -1;
}

TReplaceResult ReplaceFieldText(TCXFile& file, int field, int current, const std::string& findText,
                                const std::string& replaceText, bool down, bool all) {
    TReplaceResult result;
    if (!ValidField(file, field)) return result;
    if (!EditableField(file, field) || !CheckNumberFits(file.Fields[static_cast<size_t>(field)], replaceText)) {
        result.Refused = true;
        return result;
    }
    const std::string wanted = Trimmed(findText);
    const std::string replacement = Trimmed(replaceText);
    const int count = file.RecordCount();
    auto test = [&](int i) {
        if (!file.ReadRecord(i) || file.GetFieldText(field) != wanted) return;
        file.SetFieldText(replacement, field);
        if (!file.WriteRecord(i)) return;
        result.LastRecord = i;
        ++result.Count;
    };
    if (!all) {
        if (current >= 0 && current < count) test(current);
    } else if (down) {
        for (int i = std::max(current, 0); i < count; ++i) test(i);
    } else {
        for (int i = std::min(current, count - 1); i >= 0; --i) test(i);
    }
    return result;
}

int LineToRecord(long long line, int recordCount) {
    if (recordCount < 1) return 0;
    return static_cast<int>(std::clamp<long long>(line - 1, 0, recordCount - 1));
}

bool MoveTableField(TCXFile& file, int from, int to) {
    const int n = static_cast<int>(file.Fields.size());
    if (!file.IsOpen || from < 0 || to < 0 || from >= n || to >= n) return false;
    if (from == to) return true;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    const int moved = order[static_cast<size_t>(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);
    std::vector<TCXFieldDesc> fields;
    for (int k : order) fields.push_back(file.Fields[static_cast<size_t>(k)]);
    return tables_detail::RebuildTable(file, fields, order, file.Header->DescriptionText(), false);
}

}  // namespace zt
