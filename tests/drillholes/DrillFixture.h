#pragma once
// Small collar, survey and down-hole tables written by the tests themselves,
// and a test base with a recording message sink and a private temporary folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "datafile/CXFile.h"
#include "drillholes/DrillImportParams.h"
#include "drillholes/FixedText.h"
#include "platform/Messages.h"
#include "support/DrillImportFields.h"
#include "support/TempDir.h"

namespace zt::test {

using Rows = std::vector<std::vector<std::string>>;

// A ".zda" table of the given fields and rows (texts in field order).
inline bool WriteTable(const std::string& path, std::vector<TCXFieldDesc> fields, const Rows& rows) {
    TCXFile t;
    t.SetFields(std::move(fields));
    if (!t.CreateNamedFile(path)) return false;
    for (size_t r = 0; r < rows.size(); ++r) {
        t.ClearRecord();
        for (size_t f = 0; f < rows[r].size(); ++f) t.SetFieldText(rows[r][f], static_cast<int>(f));
        if (!t.WriteRecord(static_cast<int>(r))) return false;
    }
    return t.Handle.Flush();
}

inline std::vector<TCXFieldDesc> CollarFieldsOf() {
    return {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("EAST", 'N', 12, 2),
            TCXFieldDesc::Make("NORTH", 'N', 12, 2), TCXFieldDesc::Make("RL", 'N', 10, 2),
            TCXFieldDesc::Make("DEPTH", 'N', 10, 2)};
}
inline std::vector<TCXFieldDesc> SurveyFieldsOf() {
    return {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("AT", 'N', 10, 2),
            TCXFieldDesc::Make("AZI", 'N', 10, 2), TCXFieldDesc::Make("DIP", 'N', 10, 2)};
}
inline std::vector<TCXFieldDesc> IntervalFieldsOf() {
    return {TCXFieldDesc::Make("HOLE", 'C', 10), TCXFieldDesc::Make("FROM", 'N', 10, 2),
            TCXFieldDesc::Make("TO", 'N', 10, 2), TCXFieldDesc::Make("AU", 'N', 10, 3),
            TCXFieldDesc::Make("ROCK", 'C', 12)};
}

// Import blocks naming the fixture tables' fields.
inline TDrillImportParams ParamsFor(const std::string& collar, const std::string& survey,
                                    const std::string& downHole = std::string(), const std::string& table = "Assays") {
    TDrillImportParams p = NamedFieldImport(collar, survey, downHole, table);
    p.Collar.DefaultAzimuth = 0;
    p.Collar.DefaultDip = -90;
    p.DownHole.FromTo = 1;
    return p;
}

// The temporary folder of the code under test is the test's own folder, so a
// test can tell that no working copy was left behind.
class DrillTest : public ::testing::Test {
protected:
    DrillTest() {
        const char* old = std::getenv("TMPDIR");
        if (old) oldTmp_ = old, hadTmp_ = true;
        tmp = dir.File("tmp");
        ::mkdir(tmp.c_str(), 0700);
        ::setenv("TMPDIR", tmp.c_str(), 1);
    }
    ~DrillTest() override {
        if (hadTmp_)
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    int TempFilesLeft() const { return CountFilesWithPrefix(tmp, "AAA"); }

    TempDir dir;
    std::string tmp;
    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};

private:
    std::string oldTmp_;
    bool hadTmp_ = false;
};

}  // namespace zt::test
