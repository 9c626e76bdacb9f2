#pragma once
// Small tables for the editor's tests, built through TCXFile itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datafile/CXFile.h"
#include "platform/TempFile.h"

namespace zt::test {

// A working-copy table of the fields, one record per row of texts.
inline std::unique_ptr<TCXFile> MakeTable(std::vector<TCXFieldDesc> fields,
                                          const std::vector<std::vector<std::string>>& rows) {
    auto table = std::make_unique<TCXFile>();
    table->SetFields(std::move(fields));
    table->Header->SetDescription("test table");
    EXPECT_TRUE(table->CreateWorkingFile(MakeTempFileName()));
    for (size_t i = 0; i < rows.size(); ++i) {
        table->ClearRecord();
        for (size_t k = 0; k < rows[i].size(); ++k) table->SetFieldText(rows[i][k], static_cast<int>(k));
        EXPECT_TRUE(table->WriteRecord(static_cast<int>(i)));
    }
    return table;
}

// The trimmed texts of one field, record by record.
inline std::vector<std::string> Column(TCXFile& table, int field) {
    std::vector<std::string> out;
    const int n = table.RecordCount();
    for (int i = 0; i < n; ++i) {
        table.ReadRecord(i);
        out.push_back(table.GetFieldText(field));
    }
    return out;
}

inline std::string RawRecord(TCXFile& table, int index) {
    table.ReadRecord(index);
    return std::string(table.RecordBuffer.data(), table.RecordLength);
}

}  // namespace zt::test
