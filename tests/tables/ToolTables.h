#pragma once
// Small tables for the table tool tests, built with the table's own writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datafile/CXFile.h"
#include "support/TempDir.h"

namespace zt::test {

using Rows = std::vector<std::vector<std::string>>;

// An open working copy with the fields and the rows (one text per field). A table
// without rows has none (the blank first record of a new table is removed).
inline std::unique_ptr<TCXFile> MakeTable(const TempDir& dir, const std::string& name,
                                          std::vector<TCXFieldDesc> fields, const Rows& rows) {
    auto t = std::make_unique<TCXFile>();
    t->SetFields(std::move(fields));
    t->Header->SetDescription("test table");
    if (!t->CreateWorkingFile(dir.File(name))) {
        ADD_FAILURE() << "cannot create " << name;
        return t;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        t->ClearRecord();
        for (size_t f = 0; f < rows[r].size(); ++f) t->SetFieldText(rows[r][f], int(f));
        t->WriteRecord(int(r));
    }
    if (rows.empty()) t->DeleteRecords(0, 1);
    return t;
}

// The same table saved as the file name (".zda" or ".dat") in dir; returns its path.
inline std::string SaveTable(const TempDir& dir, const std::string& name, std::vector<TCXFieldDesc> fields,
                             const Rows& rows) {
    const std::string path = dir.File(name);
    auto t = MakeTable(dir, name + ".work", std::move(fields), rows);
    EXPECT_TRUE(t->SaveAs(path));
    return path;
}

// Every record's fields as trimmed texts.
inline Rows ReadRows(TCXFile& t) {
    Rows rows;
    const int n = t.RecordCount();
    for (int r = 0; r < n; ++r) {
        t.ReadRecord(r);
        std::vector<std::string> row;
        for (size_t f = 0; f < t.Fields.size(); ++f) row.push_back(t.GetFieldText(int(f)));
        rows.push_back(row);
    }
    return rows;
}

// One field of every record, untrimmed.
inline std::vector<std::string> RawColumn(TCXFile& t, int field) {
    std::vector<std::string> out;
    const int n = t.RecordCount();
    for (int r = 0; r < n; ++r) {
        t.ReadRecord(r);
        out.push_back(t.GetFieldTextRaw(field));
    }
    return out;
}

// The working copy's bytes.
inline std::string WorkingBytes(TCXFile& t) {
    t.Handle.Flush();
    return ReadBytes(t.TempName);
}

}  // namespace zt::test
