#include "tables/IntervalTables.h"

#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "support/FileSizeLimit.h"

namespace zt::test {

std::unique_ptr<TCXFile> MakeTable(const std::vector<TCXFieldDesc>& fields, const Rows& rows,
                                   const std::string& description) {
    auto t = std::make_unique<TCXFile>();
    t->SetFields(fields);
    t->Header->SetDescription(description);
    EXPECT_TRUE(t->CreateWorkingFile(MakeTempFileName()));
    if (rows.empty()) {
        // A table without records: the new working copy's blank record goes.
        EXPECT_TRUE(t->DeleteRecords(0, 1));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        t->ClearRecord();
        for (size_t k = 0; k < rows[i].size(); ++k) t->SetFieldText(rows[i][k], int(k));
        EXPECT_TRUE(t->WriteRecord(int(i)));
    }
    return t;
}

Rows ReadRows(const std::string& path) {
    TCXFile t(path);
    Rows rows;
    if (!t.IsOpen) return rows;
    const int n = t.RecordCount();
    for (int i = 0; i < n; ++i) {
        t.ReadRecord(i);
        std::vector<std::string> row;
        for (size_t k = 0; k < t.Fields.size(); ++k) row.push_back(t.GetFieldText(int(k)));
        rows.push_back(row);
    }
    return rows;
}

void ExpectAFailedWriteKeepsTheOldFile(const TempDir& dir, const std::string& target,
                                       const std::function<bool()>& run) {
    ASSERT_TRUE(WriteBytes(target, "old contents"));
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    bool ok = true;
    {
        FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.Ok());
        ok = run();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Write To File - " + target});
    EXPECT_EQ(ReadBytes(target), "old contents");
    EXPECT_EQ(CountFilesWithPrefix(dir.Path(), "."), 0);
}

}  // namespace zt::test
