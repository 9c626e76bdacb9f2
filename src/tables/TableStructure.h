#pragma once
// The field structure editor's rules without its window: the rows it starts
// with, the checks behind OK, and the rebuild of the table into the new layout
// that keeps every value whose field survives.
#include <string>
#include <vector>

#include "datafile/CXFieldDesc.h"

namespace zt {

class TCXFile;

inline constexpr const char* kDuplicateFieldNamesMessage = "Duplicate Field Names";
inline constexpr const char* kNoValidFieldNamesMessage = "No Valid Field Names";
inline constexpr const char* kNoValidFieldsMessage = "No Valid Fields in File";

// One row of the editor: the old field number (from 1, or empty for an added row)
// and the texts of the new field's columns.
struct TStructRow {
    std::string Number;
    std::string Name;
    std::string Type;
    std::string Width;
    std::string Decimals;
    std::string Units;
};

// Rows the editor opens with: old field i in row i, at least minRows rows, the
// rows beyond the old fields numbered on but empty.
std::vector<TStructRow> InitialStructRows(const std::vector<TCXFieldDesc>& oldFields, int minRows = 99);

// The old field (from 0) that a row stands for, or -1.
int RowStandsFor(const TStructRow& row, int oldFieldCount);

struct TNewStructure {
    std::vector<TCXFieldDesc> Fields;
    std::vector<std::string> FieldMap;  // per new field: the row's old number text, or empty
    std::string Description;            // at most 95 characters
};

// OK of the editor: "" and out filled when the rows make a table, else the
// message to show (duplicate names, no names, a width or decimals outside what a
// column data file holds, a record too long).
std::string BuildNewStructure(const std::vector<TStructRow>& rows, const std::vector<TCXFieldDesc>& oldFields,
                              const std::string& description, TNewStructure& out);

// The rebuild after OK: every record into the new layout, each new field that
// stands for an old one taking its trimmed text (cut at the new width), then the
// table's working copy takes the result. False with the message shown leaves the
// table unchanged.
bool RestructureTable(TCXFile& table, const TNewStructure& structure);

}  // namespace zt
