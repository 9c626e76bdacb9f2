// The platform file handle: exclusive access, buffered whole-block I/O, short reads and writes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/FileHandle.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

using namespace zt;
using zt::test::FileSizeLimit;
using zt::test::ReadBytes;
using zt::test::TempDir;
using zt::test::WriteBytes;

TEST(FileHandle, ExclusiveAccess) {
    TempDir dir;
    const std::string p = dir.File("x.bin");
    ASSERT_TRUE(WriteBytes(p, "keep me"));
    FileHandle a;
    ASSERT_TRUE(a.Open(p, false));
    FileHandle b;
    EXPECT_FALSE(b.Open(p, false));
    EXPECT_FALSE(b.Open(p, true));
    EXPECT_FALSE(b.Create(p));  // and a held file is never cut
    EXPECT_EQ(ReadBytes(p), "keep me");
    ASSERT_TRUE(a.Close());
    ASSERT_TRUE(b.Create(p));
    EXPECT_EQ(b.Size(), 0);

    FileHandle c;
    EXPECT_FALSE(c.Open(dir.File("missing"), false));
    EXPECT_FALSE(c.Open(dir.Path(), false));  // a folder
    EXPECT_FALSE(c.Open("", false));
    EXPECT_FALSE(c.Create(""));
    EXPECT_FALSE(c.IsValid());
    char byte;
    EXPECT_EQ(c.Read(&byte, 1), 0u);
    EXPECT_EQ(c.Write("x", 1), 0u);
}

TEST(FileHandle, ShortReadIsReported) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("s"), "abcdef"));
    FileHandle f;
    ASSERT_TRUE(f.Open(dir.File("s"), false));
    char buf[16] = {};
    EXPECT_TRUE(f.ReadAll(buf, 4));
    EXPECT_EQ(std::string(buf, 4), "abcd");
    EXPECT_EQ(f.Read(buf, 10), 2u);
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_FALSE(f.ReadAll(buf, 1));
    ASSERT_TRUE(f.Seek(3));
    EXPECT_FALSE(f.ReadAll(buf, 4));  // 3 of 4 bytes
    EXPECT_EQ(f.Tell(), 6);
    EXPECT_FALSE(f.Seek(-1));
}

TEST(FileHandle, ReadAtLeavesThePositionAndSeesFlushedWrites) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("r"), "0123456789"));
    FileHandle f;
    ASSERT_TRUE(f.Open(dir.File("r"), true));
    char buf[8] = {};
    ASSERT_TRUE(f.Seek(2) && f.ReadAll(buf, 2));
    EXPECT_EQ(f.ReadAt(5, buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "567");
    EXPECT_EQ(f.Tell(), 4);
    ASSERT_TRUE(f.ReadAll(buf, 2));
    EXPECT_EQ(std::string(buf, 2), "45");  // the buffered read goes on where it was
    EXPECT_EQ(f.ReadAt(8, buf, 8), 2u);    // short at the end
    EXPECT_EQ(f.ReadAt(-1, buf, 1), 0u);
    // A buffered write is seen once flushed.
    ASSERT_TRUE(f.Seek(0) && f.WriteAll("ab", 2) && f.Flush());
    EXPECT_EQ(f.ReadAt(0, buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "ab2");
}

TEST(FileHandle, BufferedIoMatchesAPlainModel) {
    // Random reads, writes, seeks and cuts around the buffer size, checked against
    // a string that stands for the file.
    TempDir dir;
    const std::string p = dir.File("model.bin");
    FileHandle f;
    ASSERT_TRUE(f.Create(p));
    std::string model;
    int64_t pos = 0;
    std::mt19937 rng(12345);
    const size_t sizes[] = {1, 2, 20, 1000, 65535, 65536, 65537, 200000};
    for (int step = 0; step < 5000; ++step) {
        const int op = int(rng() % 10);
        const size_t n = sizes[rng() % std::size(sizes)];
        if (op < 4) {  // write
            std::string data(n, '\0');
            for (char& c : data) c = char('a' + rng() % 26);
            ASSERT_EQ(f.Write(data.data(), n), n);
            if (model.size() < size_t(pos) + n) model.resize(size_t(pos) + n, '\0');
            model.replace(size_t(pos), n, data);
            pos += int64_t(n);
        } else if (op < 7) {  // read
            std::string buf(n, '?');
            const size_t got = f.Read(buf.data(), n);
            const size_t expect = size_t(pos) >= model.size() ? 0 : std::min(n, model.size() - size_t(pos));
            ASSERT_EQ(got, expect) << step;
            if (got) {
                ASSERT_EQ(buf.substr(0, got), model.substr(size_t(pos), got)) << step;
            }
            pos += int64_t(got);
        } else if (op < 9) {  // seek, sometimes past the end
            pos = int64_t(rng() % (model.size() + 1000));
            ASSERT_TRUE(f.Seek(pos));
        } else {  // cut or extend at the position
            ASSERT_TRUE(f.SetEnd());
            model.resize(size_t(pos), '\0');
        }
        ASSERT_EQ(f.Tell(), pos);
        if (step % 100 == 0) {
            ASSERT_EQ(f.Size(), int64_t(model.size())) << step;
        }
    }
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(ReadBytes(p), model);
}

TEST(FileHandle, SixtyFourBitPositions) {
    TempDir dir;
    FileHandle f;
    ASSERT_TRUE(f.Create(dir.File("big")));
    const int64_t far = int64_t{5} << 30;  // beyond 32 bits; the file stays sparse
    ASSERT_TRUE(f.Seek(far));
    ASSERT_TRUE(f.WriteAll("z", 1));
    EXPECT_EQ(f.Size(), far + 1);
    ASSERT_TRUE(f.Seek(far));
    char c = 0;
    ASSERT_TRUE(f.ReadAll(&c, 1));
    EXPECT_EQ(c, 'z');
    ASSERT_TRUE(f.Seek(0));
    ASSERT_TRUE(f.SetEnd());
    EXPECT_EQ(f.Size(), 0);
}

TEST(FileHandle, FailedWriteIsReportedAndSticks) {
    TempDir dir;
    FileHandle f;
    ASSERT_TRUE(f.Create(dir.File("limited")));
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        std::string block(100000, 'b');
        // Large blocks go straight to the file: the short write shows at once.
        EXPECT_LT(f.Write(block.data(), block.size()), block.size());
        // Small writes are buffered; the failure shows when they are pushed out,
        // and every later write and the close report it too.
        ASSERT_TRUE(f.Seek(8192));
        EXPECT_TRUE(f.WriteAll("late", 4));
        EXPECT_FALSE(f.Flush());
        EXPECT_FALSE(f.WriteAll("more", 4));
        EXPECT_FALSE(f.Close());
    }
    EXPECT_EQ(ReadBytes(dir.File("limited")).size(), 4096u);
}

TEST(FileHandle, MoveKeepsPendingWrites) {
    TempDir dir;
    FileHandle a;
    ASSERT_TRUE(a.Create(dir.File("m")));
    ASSERT_TRUE(a.WriteAll("pending", 7));
    FileHandle b(std::move(a));
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(b.Tell(), 7);
    FileHandle c;
    c = std::move(b);
    ASSERT_TRUE(c.Close());
    EXPECT_EQ(ReadBytes(dir.File("m")), "pending");
}

TEST(FileHandle, PathHelpers) {
    struct Case {
        const char *path, *dir, *name, *ext;
    };
    const Case cases[] = {
        {"/a/b/c.ZDA", "/a/b", "c.ZDA", ".zda"}, {"c.dat", "", "c.dat", ".dat"},
        {"/x.y/file", "/x.y", "file", ""},       {"/top.Str", "/", "top.Str", ".str"},
        {"a/b.tar.GZ", "a", "b.tar.GZ", ".gz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(LowerExtension(c.path), c.ext) << c.path;
    }
}

TEST(FileHandle, RenameOverReplacesTheTarget) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("new"), "new"));
    ASSERT_TRUE(WriteBytes(dir.File("old"), "old"));
    ASSERT_TRUE(RenameOver(dir.File("new"), dir.File("old")));
    EXPECT_EQ(ReadBytes(dir.File("old")), "new");
    EXPECT_FALSE(FileExists(dir.File("new")));
    EXPECT_FALSE(RenameOver(dir.File("new"), dir.File("old")));
    EXPECT_TRUE(DirectoryExists(dir.Path()));
    EXPECT_FALSE(FileExists(dir.Path()));
    EXPECT_TRUE(DeleteFileAt(dir.File("old")));
    EXPECT_FALSE(DeleteFileAt(dir.File("old")));
}

// The copy between two files, in the kernel and through a buffer: the bytes
// from the source's position land at the target's position after its pending
// writes, both positions move on, a stale read-ahead of the target is not
// served, and a source that ends early or a target that cannot grow gives a
// short count.
TEST(FileHandle, CopyFromMovesTheRangeBothWays) {
    std::string data(300000, '\0');
    std::mt19937 rng(5);
    for (char& c : data) c = static_cast<char>(rng());
    for (FileHandle::CopyWay way : {FileHandle::CopyWay::Kernel, FileHandle::CopyWay::Buffered}) {
        SCOPED_TRACE(way == FileHandle::CopyWay::Kernel ? "kernel" : "buffered");
        TempDir dir;
        ASSERT_TRUE(WriteBytes(dir.File("src"), data));
        FileHandle src, dst;
        ASSERT_TRUE(src.Open(dir.File("src"), false));
        ASSERT_TRUE(dst.Create(dir.File("dst")));
        ASSERT_TRUE(dst.WriteAll(std::string(40, 'z').data(), 40));
        char ahead[8];
        ASSERT_TRUE(dst.Seek(0));
        ASSERT_TRUE(dst.ReadAll(ahead, 8));  // the read-ahead now holds the old end of the file
        ASSERT_TRUE(dst.WriteAll("head", 4));
        char skip[5];
        ASSERT_TRUE(src.ReadAll(skip, 5));
        ASSERT_TRUE(dst.Seek(12));
        EXPECT_EQ(dst.CopyFrom(src, 200000, way), 200000);
        EXPECT_EQ(src.Tell(), 200005);
        EXPECT_EQ(dst.Tell(), 200012);
        ASSERT_TRUE(dst.Seek(0));
        std::string back(200012, '\0');
        ASSERT_TRUE(dst.ReadAll(back.data(), back.size()));
        EXPECT_EQ(back.substr(0, 12), "zzzzzzzzhead");
        EXPECT_TRUE(back.substr(12) == data.substr(5, 200000));
        // The source ends 99995 bytes on.
        ASSERT_TRUE(dst.Seek(200012));
        EXPECT_EQ(dst.CopyFrom(src, 200000, way), 99995);
        EXPECT_EQ(dst.CopyFrom(src, 10, way), 0);
        ASSERT_TRUE(dst.Close());
        EXPECT_TRUE(ReadBytes(dir.File("dst")).substr(12) == data.substr(5));
        // A target that cannot grow past 4096 bytes takes what fits.
        FileHandle small;
        ASSERT_TRUE(small.Create(dir.File("small")));
        ASSERT_TRUE(src.Seek(0));
        {
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.Ok());
            EXPECT_EQ(small.CopyFrom(src, 100000, way), 4096);
        }
        EXPECT_TRUE(small.Close());
        EXPECT_TRUE(ReadBytes(dir.File("small")) == data.substr(0, 4096));
    }
}
