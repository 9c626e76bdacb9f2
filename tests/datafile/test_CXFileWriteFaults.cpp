// Saving a column data table under write faults: the old file stays as it was and
// nothing is left beside it; the save reports the failure to its caller.
#include <gtest/gtest.h>

#include <string>

#include "datafile/CXFile.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

using namespace zt;
using namespace zt::test;

TEST(CXFileWriteFaults, SavingInEitherFormAndAsACopy) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TempDir work, dir;
    TCXFile t;
    t.SetFields({TCXFieldDesc::Make("HOLE", 'C', 8), TCXFieldDesc::Make("EAST", 'N', 12, 3),
                 TCXFieldDesc::Make("NOTE", 'C', 30)});
    ASSERT_TRUE(t.CreateWorkingFile(work.File("table.tmp")));
    // About 150 KB of records: several writes of the file layer's buffer.
    for (int r = 0; r < 3000; ++r) {
        t.ClearRecord();
        t.SetFieldText("H" + std::to_string(r), 0);
        t.SetFieldNumber(r * 1.5, 1);
        t.SetFieldText("note", 2);
        ASSERT_TRUE(t.WriteRecord(r));
    }
    for (const char* name : {"t.zda", "t.dat"}) {
        SCOPED_TRACE(name);
        const std::string target = dir.File(name);
        EXPECT_GT(ExpectEveryWriteFaultLeavesTheOldFiles({target}, [&] { return t.SaveCopyAs(target); }), 2);
        ExpectEveryWriteFaultLeavesTheOldFiles({target}, [&] { return t.SaveAs(target); });
    }
}
