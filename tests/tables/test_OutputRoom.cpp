#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafile/CXFileFormat.h"
#include "support/TempDir.h"
#include "tables/OutputRoom.h"

using namespace zt;
using zt::test::TempDir;

// The needs on one file system count together, in order: a file cut before the next
// is written gives its bytes back, and only the largest running total must fit.
TEST(OutputRoom, NeedsOnOneDiskAddUpInOrder) {
    TempDir dir;
    const std::string a = dir.Path(), b = dir.File("sub");
    std::error_code ec;
    ASSERT_TRUE(std::filesystem::create_directory(b, ec)) << ec.message();
    const double free = FreeBytesIn(a);
    ASSERT_GT(free, 0.0);
    const double most = 0.6 * free;
    struct Case {
        const char* name;
        std::vector<TDiskNeed> needs;
        std::string lacking;
    };
    const Case cases[] = {
        {"OneNeedThatFits", {{a, most}}, ""},
        {"OneNeedPastTheFreeSpace", {{a, 2 * free}}, a},
        {"TwoFoldersOfOneDisk", {{a, most}, {b, most}}, a},
        {"BytesGivenBackBeforeTheNextNeed", {{a, most}, {b, -most}, {b, most}}, ""},
        {"BytesGivenBackOnlyAfterTheNeed", {{a, most}, {b, most}, {b, -most}}, a},
        {"AFolderThatDoesNotExistIsLeftToTheWrite", {{dir.File("none"), 2 * free}}, ""},
        {"TheOtherFoldersAreStillChecked", {{dir.File("none"), 1}, {a, 2 * free}}, a},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderWithoutRoom(c.needs), c.lacking) << c.name;
}

TEST(OutputRoom, TableBytesAndFolders) {
    // Header of two fields, then records of 10 characters and CR LF.
    EXPECT_EQ(TableBytes(2, 10, 3), double(cxformat::BinaryDataStart(2) + 3 * 12));
    // A plan of billions of records of the longest kind is measured, not overflowed.
    EXPECT_GT(TableBytes(1, cxformat::kMaxRecordLength, 4e9), 4e15);
    EXPECT_EQ(OutputFolderOf("/data/holes/comp.zda"), "/data/holes");
    EXPECT_EQ(OutputFolderOf("/comp.zda"), "/");
    EXPECT_EQ(OutputFolderOf("comp.zda"), ".");
    EXPECT_LT(FreeBytesIn("/nonexistent/folder"), 0.0);
}
