// Replacing a file whole through a temporary file beside it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/FileHandle.h"
#include "platform/ReplacingFile.h"
#include "support/FileSizeLimit.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

using namespace zt;
using zt::test::CountFilesWithPrefix;
using zt::test::FileSizeLimit;
using zt::test::OrdinaryUser;
using zt::test::ReadBytes;
using zt::test::TempDir;
using zt::test::WriteBytes;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool Replace(const std::string& path, const std::string& bytes, bool hold = false) {
    ReplacingFile out;
    return out.Begin(path, hold) && out.File().WriteAll(bytes.data(), bytes.size()) && out.Commit();
}

// Files in the folder beyond the `expected` ones: temporary files left behind.
int OtherFiles(const std::string& folder, int expected) {
    return CountFilesWithPrefix(folder, "") - expected;
}

TEST(ReplacingFile, ReplacesOrCreatesTheTargetAndLeavesNothingElse) {
    TempDir dir;
    const std::string path = dir.File("model.zbm");
    ASSERT_TRUE(WriteBytes(path, "old contents"));

    ReplacingFile out;
    ASSERT_TRUE(out.Begin(path));
    EXPECT_TRUE(out.IsActive());
    EXPECT_EQ(out.Target(), path);
    EXPECT_EQ(ExtractFileDir(out.TempPath()), dir.Path());  // beside the target, so the rename is atomic
    ASSERT_TRUE(out.File().WriteAll("new", 3));
    EXPECT_EQ(ReadBytes(path), "old contents");  // untouched until the commit
    ASSERT_TRUE(out.Commit());
    EXPECT_FALSE(out.IsActive());
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_FALSE(out.Commit());  // nothing left to commit

    // A target that does not exist yet is created with the mode a plain create gives.
    const mode_t mask = ::umask(022);
    const std::string fresh = dir.File("fresh.zgr");
    EXPECT_TRUE(Replace(fresh, std::string(200000, 'x')));  // larger than one write buffer
    ::umask(mask);
    EXPECT_EQ(ReadBytes(fresh), std::string(200000, 'x'));
    EXPECT_EQ(ModeOf(fresh), 0644u);
    EXPECT_TRUE(Replace(dir.File("empty"), ""));
    EXPECT_EQ(ReadBytes(dir.File("empty")), "");
    EXPECT_EQ(OtherFiles(dir.Path(), 3), 0);
}

TEST(ReplacingFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.File("table.zda");
    ASSERT_TRUE(WriteBytes(path, "the only copy"));
    const std::string big(100000, 'b');
    bool wrote = true, committed = true, createdNew = true;
    {
        FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.Ok());
        // The caller sees the short write and walks away: the destructor cleans up.
        {
            ReplacingFile out;
            ASSERT_TRUE(out.Begin(path));
            wrote = out.File().WriteAll(big.data(), big.size());
        }
        // The caller ignores small buffered writes that fail only when pushed out: Commit sees it.
        {
            ReplacingFile out;
            ASSERT_TRUE(out.Begin(path));
            for (int i = 0; i < 100; ++i) out.File().WriteAll(big.data(), 1000);
            committed = out.Commit();
        }
        createdNew = Replace(dir.File("new.zda"), big);
    }
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(committed);
    EXPECT_FALSE(createdNew);
    EXPECT_EQ(ReadBytes(path), "the only copy");
    EXPECT_FALSE(FileExists(dir.File("new.zda")));
    EXPECT_EQ(OtherFiles(dir.Path(), 1), 0);
}

TEST(ReplacingFile, AbandonCloseOrSecondBeginRemoveTheTemporary) {
    TempDir dir;
    const std::string path = dir.File("layer.zgr");
    ASSERT_TRUE(WriteBytes(path, "old"));
    ReplacingFile out;
    ASSERT_TRUE(out.Begin(path));
    out.File().WriteAll("x", 1);
    out.Abandon();
    EXPECT_FALSE(out.IsActive());
    EXPECT_EQ(OtherFiles(dir.Path(), 1), 0);

    // A caller that closes the file itself cannot commit a file it may have cut short.
    ASSERT_TRUE(out.Begin(path));
    out.File().WriteAll("x", 1);
    out.File().Close();
    EXPECT_FALSE(out.Commit());
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(OtherFiles(dir.Path(), 1), 0);

    // Beginning again drops the first temporary file.
    ASSERT_TRUE(out.Begin(path));
    const std::string first = out.TempPath();
    ASSERT_TRUE(out.Begin(dir.File("other")));
    EXPECT_FALSE(FileExists(first));
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(OtherFiles(dir.Path(), 2), 0);
}

TEST(ReplacingFile, KeepsTheModeOfTheReplacedFile) {
    TempDir dir;
    for (mode_t mode : {0600u, 0640u, 0755u, 0444u}) {
        SCOPED_TRACE(mode);
        const std::string path = dir.File("m");
        ASSERT_TRUE(WriteBytes(path, "old"));
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ReplacingFile out;
        ASSERT_TRUE(out.Begin(path));
        EXPECT_EQ(ModeOf(out.TempPath()), mode);  // never wider than the target, even while written
        ASSERT_TRUE(out.File().WriteAll("new", 3));
        ASSERT_TRUE(out.Commit());
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(ReadBytes(path), "new");
        ::chmod(path.c_str(), 0600);
        ::unlink(path.c_str());
    }
}

TEST(ReplacingFile, FollowsASymbolicLinkSoTheLinkStays) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("data").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.File("links").c_str(), 0755), 0);
    const std::string real = dir.File("data/real.zcs");
    const std::string link = dir.File("links/link.zcs");
    ASSERT_TRUE(WriteBytes(real, "old"));
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("../data/real.zcs", link.c_str()), 0);  // relative to the link's folder
    // A link to a link is followed to the end.
    const std::string link2 = dir.File("link2.zcs");
    ASSERT_EQ(::symlink(link.c_str(), link2.c_str()), 0);

    for (const std::string& through : {link, link2}) {
        ReplacingFile out;
        ASSERT_TRUE(out.Begin(through));
        EXPECT_EQ(out.Target(), real);
        EXPECT_EQ(ExtractFileDir(out.TempPath()), dir.File("data"));
        ASSERT_TRUE(out.File().WriteAll(through.data(), through.size()));
        ASSERT_TRUE(out.Commit());
        struct stat st {};
        ASSERT_EQ(::lstat(through.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(ReadBytes(real), through);
        EXPECT_EQ(ModeOf(real), 0640u);
    }
    EXPECT_EQ(OtherFiles(dir.File("data"), 1), 0);
    EXPECT_EQ(OtherFiles(dir.File("links"), 1), 0);

    // A link to a file not there yet creates that file; the link stays.
    const std::string dangling = dir.File("dangling");
    ASSERT_EQ(::symlink("data/later.zcs", dangling.c_str()), 0);
    ASSERT_TRUE(Replace(dangling, "made"));
    EXPECT_EQ(ReadBytes(dir.File("data/later.zcs")), "made");
    struct stat st {};
    ASSERT_EQ(::lstat(dangling.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(ReplacingFile, RefusesWhatIsNotAPlainFileOrCannotBeWrittenBeside) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.File("folder.zda").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(dir.File("pipe.zda").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("loop2", dir.File("loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", dir.File("loop2").c_str()), 0);
    ASSERT_EQ(::symlink("folder.zda", dir.File("tofolder").c_str()), 0);
    const char* refused[] = {"folder.zda", "pipe.zda", "loop1", "tofolder", "no/such/folder.zda"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        ReplacingFile out;
        EXPECT_FALSE(out.Begin(dir.File(name)));
        EXPECT_FALSE(out.IsActive());
        EXPECT_FALSE(out.Commit());
    }
    ReplacingFile out;
    EXPECT_FALSE(out.Begin(""));
    // Nothing was made, and the folder and the pipe are still what they were.
    EXPECT_EQ(OtherFiles(dir.Path(), 5), 0);
    EXPECT_TRUE(DirectoryExists(dir.File("folder.zda")));
    struct stat st {};
    ASSERT_EQ(::lstat(dir.File("pipe.zda").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A folder that takes no new files: the file in it, writable as it is, is left alone
    // rather than cut and written in place.
    const std::string sub = dir.File("ro");
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    ASSERT_TRUE(WriteBytes(sub + "/x.zcs", "old"));
    ASSERT_EQ(::chmod((sub + "/x.zcs").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
    bool replaced = true;
    {
        OrdinaryUser user;
        ASSERT_TRUE(user.Ok());
        replaced = Replace(sub + "/x.zcs", "new");
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadBytes(sub + "/x.zcs"), "old");
    EXPECT_EQ(OtherFiles(sub, 1), 0);
}

TEST(ReplacingFile, HoldingTheTargetRefusesAHeldOrReadOnlyFileAndLocksItUntilTheEnd) {
    TempDir dir;
    const std::string path = dir.File("held.zda");
    ASSERT_TRUE(WriteBytes(path, "old"));
    {
        FileHandle holder;
        ASSERT_TRUE(holder.Open(path, false));
        EXPECT_FALSE(Replace(path, "new", true));
        EXPECT_TRUE(Replace(path, "new", false));  // without holding, another's handle is no bar
    }
    EXPECT_EQ(ReadBytes(path), "new");

    ReplacingFile out;
    ASSERT_TRUE(out.Begin(path, true));
    FileHandle other;
    EXPECT_FALSE(other.Open(path, false));  // locked while the new file is written
    ASSERT_TRUE(out.File().WriteAll("newer", 5));
    ASSERT_TRUE(out.Commit());
    EXPECT_TRUE(other.Open(path, false));  // and free again after
    other.Close();
    EXPECT_EQ(ReadBytes(path), "newer");
    ASSERT_TRUE(out.Begin(path, true));
    out.Abandon();
    EXPECT_TRUE(other.Open(path, false));
    other.Close();

    // A read-only file is not replaced when held, though its folder would allow it.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    bool replaced = true;
    {
        OrdinaryUser user;
        ASSERT_TRUE(user.Ok());
        replaced = Replace(path, "x", true);
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadBytes(path), "newer");
    EXPECT_EQ(OtherFiles(dir.Path(), 1), 0);
}

}  // namespace

TEST(ReplacingFile, PreparedFilesReplaceTheirTargetsOnlyWhenCommitted) {
    TempDir dir;
    const std::string a = dir.File("a"), b = dir.File("b");
    ASSERT_TRUE(WriteBytes(a, "old a"));
    ASSERT_TRUE(WriteBytes(b, "old b"));
    {
        ReplacingFile ra, rb;
        ASSERT_TRUE(ra.Begin(a));
        ASSERT_TRUE(rb.Begin(b));
        ASSERT_TRUE(ra.File().WriteAll("new a", 5));
        ASSERT_TRUE(rb.File().WriteAll("new b", 5));
        ASSERT_TRUE(ra.Prepare());
        ASSERT_TRUE(rb.Prepare());
        EXPECT_EQ(ReadBytes(a), "old a");
        EXPECT_EQ(ReadBytes(b), "old b");
        EXPECT_TRUE(ra.Commit());
        // b is abandoned when it goes out of scope.
    }
    EXPECT_EQ(ReadBytes(a), "new a");
    EXPECT_EQ(ReadBytes(b), "old b");
    EXPECT_EQ(CountFilesWithPrefix(dir.Path(), ""), 2);
}

TEST(ReplacingFileDeathTest, PastAFileSizeLimitTheSaveFailsInsteadOfTheProgram) {
    // Without the signal ignored the system stops the program at the first write past the limit.
    TempDir dir;
    const std::string target = dir.File("t");
    auto saveBig = [&] {
        struct rlimit small {};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) std::_Exit(3);
        bool ok = false;
        {
            ReplacingFile out;
            if (!out.Begin(target)) std::_Exit(4);
            const std::string big(1 << 20, 'x');
            ok = out.File().WriteAll(big.data(), big.size()) && out.Commit();
        }
        std::_Exit(!ok && CountFilesWithPrefix(dir.Path(), "") == 1 && ReadBytes(target) == "old" ? 0 : 5);
    };
    ASSERT_TRUE(WriteBytes(target, "old"));
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(saveBig(), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EXIT(
        {
            IgnoreFileSizeSignal();
            saveBig();
        },
        ::testing::ExitedWithCode(0), "");
}
