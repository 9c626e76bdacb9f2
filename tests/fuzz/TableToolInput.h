#pragma once
// The input of the table tools harness: a table described line by line, and the
// choices of the tools' dialogs.
//
//   F<type> <width> <decimals> <name>    one field (C or N, or any other type byte)
//   P<key>=<value>                       one choice of a dialog (see the harness)
//   R<text>|<text>|...                   one record, a text per field in field order
//
// The seeds program describes tables written by the table itself (EncodeTable); the
// harness builds the table again from the description (BuildTable).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/CXFile.h"

namespace zt::fuzz {

struct ToolInput {
    std::vector<TCXFieldDesc> fields;
    std::vector<std::vector<std::string>> rows;
    std::map<std::string, std::string> params;

    // The choice of key, or fallback when the input makes none.
    std::string Param(const std::string& key, const std::string& fallback = {}) const {
        const auto it = params.find(key);
        return it == params.end() ? fallback : it->second;
    }
    // The name of field k, or "" when there is none.
    std::string FieldName(size_t k) const { return k < fields.size() ? fields[k].NameText() : std::string(); }
};

// Bounds that keep one input small and quick: tables beyond them are not built.
inline constexpr size_t kMaxInputFields = 16;
inline constexpr size_t kMaxInputRecords = 256;
inline constexpr long kMaxInputWidth = (1L << 20) + 1;  // one past the widest field a table holds
inline constexpr long kMaxInputDecimals = 1000;

namespace detail {

// A whole number from the front of text, clamped to [low, high]; 0 when there is none.
inline long ClampedNumber(std::string_view& text, long low, long high) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long v = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        if (v < high + 1) v = v * 10 + (text.front() - '0');
        text.remove_prefix(1);
    }
    if (negative) v = -v;
    return v < low ? low : v > high ? high : v;
}

}  // namespace detail

// Reads the lines of bytes; false when the description holds no field or passes the bounds.
inline bool DecodeToolInput(std::string_view bytes, ToolInput& out) {
    out = {};
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.empty()) continue;
        const char kind = line.front();
        line.remove_prefix(1);
        if (kind == 'F') {
            if (line.empty() || out.fields.size() >= kMaxInputFields) return false;
            const char type = line.front();
            line.remove_prefix(1);
            const long width = detail::ClampedNumber(line, -1, kMaxInputWidth);
            const long decimals = detail::ClampedNumber(line, -1, kMaxInputDecimals);
            if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
            TCXFieldDesc f = TCXFieldDesc::Make(std::string(line), type, 0);
            f.Width = static_cast<int32_t>(width);
            f.Decimals = static_cast<int32_t>(decimals);
            out.fields.push_back(f);
        } else if (kind == 'P') {
            const size_t eq = line.find('=');
            if (eq == std::string_view::npos) continue;
            out.params[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
        } else if (kind == 'R') {
            if (out.rows.size() >= kMaxInputRecords) return false;
            std::vector<std::string> row;
            while (true) {
                const size_t bar = line.find('|');
                row.emplace_back(line.substr(0, bar));
                if (bar == std::string_view::npos) break;
                line.remove_prefix(bar + 1);
            }
            out.rows.push_back(std::move(row));
        }
    }
    return !out.fields.empty();
}

// The description of a table's fields and records (trimmed texts), with the choices.
inline std::string EncodeTable(TCXFile& table, const std::map<std::string, std::string>& params) {
    std::string text;
    for (const TCXFieldDesc& f : table.Fields)
        text += "F" + std::string(1, f.Type) + " " + std::to_string(f.Width) + " " + std::to_string(f.Decimals) +
                " " + f.NameText() + "\n";
    for (const auto& [key, value] : params) text += "P" + key + "=" + value + "\n";
    const int n = table.RecordCount();
    for (int i = 0; i < n; ++i) {
        if (!table.ReadRecord(i)) break;
        text += "R";
        for (size_t k = 0; k < table.Fields.size(); ++k) text += (k ? "|" : "") + table.GetFieldText(int(k));
        text += "\n";
    }
    return text;
}

// The described table in a new working copy at work, its records in the given order
// (forward or backward); null when the table cannot be made. A description without
// records makes a table without records.
inline std::unique_ptr<TCXFile> BuildTable(const ToolInput& in, const std::string& work, bool backward = false) {
    auto t = std::make_unique<TCXFile>();
    t->SetFields(in.fields);
    t->Header->SetDescription(in.Param("desc", "Fuzzed table"));
    if (!t->CreateWorkingFile(work)) return nullptr;
    // Big records times many records: not what this harness is after.
    if (int64_t{t->RecordLength} * int64_t(in.rows.size() + 1) > (int64_t{4} << 20)) return nullptr;
    const size_t n = in.rows.size();
    for (size_t r = 0; r < n; ++r) {
        const std::vector<std::string>& row = in.rows[backward ? n - 1 - r : r];
        t->ClearRecord();
        for (size_t k = 0; k < row.size() && k < in.fields.size(); ++k) t->SetFieldText(row[k], int(k));
        if (!t->WriteRecord(int(r))) return nullptr;
    }
    if (n == 0 && !t->DeleteRecords(0, 1)) return nullptr;
    return t;
}

}  // namespace zt::fuzz
