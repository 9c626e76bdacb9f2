#include "tables/TableStructure.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "datafile/CXFileHeader.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "tables/TableRebuild_p.h"

namespace zt {

namespace {
std::string Trimmed(const std::string& text) { return std::string(cxformat::TrimControl(text)); }
}  // namespace

std::vector<TStructRow> InitialStructRows(const std::vector<TCXFieldDesc>& oldFields, int minRows) {
    const size_t count = std::max(oldFields.size(), static_cast<size_t>(std::max(minRows, 0)));
    std::vector<TStructRow> rows(count);
    for (size_t i = 0; i < count; ++i) {
        TStructRow& row = rows[i];
        row.Number = FormatInt(static_cast<long long>(i) + 1);
        if (i >= oldFields.size()) continue;
        const TCXFieldDesc& f = oldFields[i];
        row.Name = f.NameText();
        row.Type = std::string(1, f.Type);
        row.Width = FormatInt(f.Width);
        row.Decimals = FormatInt(f.Decimals);
        row.Units = f.UnitsText();
    }
    return rows;
}

int RowStandsFor(const TStructRow& row, int oldFieldCount) {
    int number = 0;
    if (!ParseInt(Trimmed(row.Number), number)) return -1;
    return number >= 1 && number <= oldFieldCount ? number - 1 : -1;
}

std::string BuildNewStructure(const std::vector<TStructRow>& rows, const std::vector<TCXFieldDesc>& oldFields,
                              const std::string& description, TNewStructure& out) {
    std::set<std::string> names;
    for (const TStructRow& row : rows) {
        const std::string name = Trimmed(row.Name);
        if (!name.empty() && !names.insert(name).second) return kDuplicateFieldNamesMessage;
    }
    if (names.empty()) return kNoValidFieldNamesMessage;

    TNewStructure built;
    built.Description = description.substr(0, TCXFileHeader::kDescriptionMax);
    const int oldCount = static_cast<int>(oldFields.size());
    for (const TStructRow& row : rows) {
        const std::string name = Trimmed(row.Name);
        if (name.empty()) continue;
        std::string type = Trimmed(row.Type);
        for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        TCXFieldDesc f = TCXFieldDesc::Make(name.substr(0, TCXFieldDesc::kNameMax), type == "N" ? 'N' : 'C', 10);
        long long width = 10, decimals = 0;
        if (!ParseInt(Trimmed(row.Width), width)) width = 10;
        if (!ParseInt(Trimmed(row.Decimals), decimals)) decimals = 0;
        // Beyond these a column data file cannot be laid out or read back.
        if (width < 1 || width > cxformat::kMaxFieldWidth)
            return "Invalid Field Width - " + f.NameText() + " (1 to " + FormatInt(cxformat::kMaxFieldWidth) + ")";
        if (decimals < 0 || decimals > cxformat::kMaxDecimals)
            return "Invalid Number Of Decimals - " + f.NameText() + " (0 to " + FormatInt(cxformat::kMaxDecimals) +
                   ")";
        f.Width = static_cast<int32_t>(width);
        f.Decimals = static_cast<int32_t>(decimals);
        f.SetUnits(Trimmed(row.Units).substr(0, TCXFieldDesc::kUnitsMax));
        const int old = RowStandsFor(row, oldCount);
        if (old >= 0) {
            f.Protected = oldFields[static_cast<size_t>(old)].Protected;
            f.Role = oldFields[static_cast<size_t>(old)].Role;
        }
        built.Fields.push_back(f);
        built.FieldMap.push_back(Trimmed(row.Number));
    }
    std::vector<TCXFieldDesc> check = built.Fields;
    if (cxformat::ComputeLayout(check) < 0)
        return "Record Too Long - At Most " + FormatInt(cxformat::kMaxRecordLength) + " Characters";
    out = std::move(built);
    return {};
}

bool RestructureTable(TCXFile& table, const TNewStructure& structure) {
    if (structure.Fields.empty()) {
        ErrorDlg(kNoValidFieldsMessage);
        return false;
    }
    const int oldCount = static_cast<int>(table.Fields.size());
    std::vector<int> source;
    for (size_t j = 0; j < structure.Fields.size(); ++j) {
        int k = -1;
        if (j < structure.FieldMap.size()) {
            TStructRow row;
            row.Number = structure.FieldMap[j];
            k = RowStandsFor(row, oldCount);
        }
        source.push_back(k);
    }
    return tables_detail::RebuildTable(table, structure.Fields, source, structure.Description, true);
}

}  // namespace zt
