// The layer files' record streams: bounded reads of damaged counts, and a writer that
// stops at its first failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ByteOrder.h"
#include "platform/FileFaults.h"
#include "platform/FileHandle.h"
#include "platform/RecordStream.h"
#include "support/TempDir.h"

using namespace zt;
using zt::test::ReadBytes;
using zt::test::TempDir;
using zt::test::WriteBytes;

namespace {

std::string Le32(int32_t v) {
    uint8_t b[4];
    PutLE(b, 0, v);
    return std::string(reinterpret_cast<const char*>(b), 4);
}

int32_t DecodeRecord(const uint8_t* p) { return GetLE<int32_t>(p, 0); }

TEST(RecordReader, RefusesCountsTheFileCannotHoldAndReadsNothingAfter) {
    // Each file: what follows a count, read as the case says. A refused read leaves
    // nothing to read, so the trailing label is not found either.
    struct Case {
        const char* what;
        std::string bytes;
        std::function<bool(RecordReader&)> read;
        bool ok;
    };
    const std::string label(kRecordLabelSize, 'L');
    const auto records = [](RecordReader& in) {
        int32_t n = 0;
        std::vector<int32_t> out{7};
        const bool ok = in.Int32(n) && in.Records(n, 4, out, DecodeRecord);
        if (ok) {
            EXPECT_EQ(out, (std::vector<int32_t>{1, 2}));
        }
        return ok;
    };
    const auto strings = [](RecordReader& in) {
        std::vector<std::string> out;
        const bool ok = in.Strings(out);
        if (ok) {
            EXPECT_EQ(out, (std::vector<std::string>{"ab", ""}));
        }
        return ok;
    };
    const std::vector<Case> cases = {
        {"records that are there", Le32(2) + Le32(1) + Le32(2) + label, records, true},
        {"one record more than the file holds", Le32(3) + Le32(1) + Le32(2), records, false},
        {"an absurd record count", Le32(INT32_MAX) + Le32(1) + label, records, false},
        {"a negative record count", Le32(-1) + Le32(1) + label, records, false},
        {"strings that are there", Le32(2) + Le32(2) + "ab" + Le32(0) + label, strings, true},
        {"an absurd string count", Le32(INT32_MAX) + Le32(0) + label, strings, false},
        {"a string longer than the file", Le32(1) + Le32(1 << 30) + "ab" + label, strings, false},
        {"a negative string length", Le32(1) + Le32(-2) + "ab" + label, strings, false},
        {"a cut label", Le32(0) + std::string(kRecordLabelSize - 1, 'L'),
         [](RecordReader& in) {
             std::vector<std::string> none;
             return in.Strings(none) && in.Label();
         },
         false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("layer.bin");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        FileHandle h;
        ASSERT_TRUE(h.Open(path, false));
        RecordReader in(h);
        EXPECT_EQ(in.Left(), static_cast<int64_t>(c.bytes.size()));
        EXPECT_EQ(c.read(in), c.ok);
        if (c.ok) {
            EXPECT_TRUE(in.Label());
            EXPECT_EQ(in.Left(), 0);
        } else {
            EXPECT_EQ(in.Left(), 0);
            EXPECT_FALSE(in.Label());
            int32_t v = 0;
            EXPECT_FALSE(in.Int32(v));
        }
    }
}

TEST(RecordReader, CopiesOnlyWhatIsThere) {
    TempDir dir;
    const std::string source = dir.File("layer.bin");
    const std::string bytes(3000, 'x');
    ASSERT_TRUE(WriteBytes(source, bytes));
    for (int64_t n : {int64_t(0), int64_t(3000), int64_t(3001)}) {
        SCOPED_TRACE(n);
        FileHandle h, to;
        ASSERT_TRUE(h.Open(source, false));
        ASSERT_TRUE(to.Create(dir.File("copy.bin")));
        RecordReader in(h);
        bool stored = false;
        EXPECT_EQ(in.CopyTo(to, n, stored), n <= 3000);
        EXPECT_EQ(stored, n <= 3000);
        EXPECT_EQ(in.Left(), n <= 3000 ? 3000 - n : 0);
        ASSERT_TRUE(to.Close());
        if (n <= 3000) {
            EXPECT_EQ(ReadBytes(dir.File("copy.bin")), bytes.substr(0, size_t(n)));
        }
    }
}

TEST(RecordWriter, StopsAtTheFirstFailedWrite) {
    TempDir dir;
    FileHandle h;
    ASSERT_TRUE(h.Create(dir.File("layer.bin")));
    RecordWriter out(h);
    ASSERT_TRUE(out.Text16("A label longer than sixteen"));
    ASSERT_TRUE(out.Records(std::vector<int32_t>{5, 6}, 4, [](int32_t v, uint8_t* p) { PutLE(p, 0, v); }));
    ASSERT_TRUE(h.Flush());
    EXPECT_EQ(ReadBytes(dir.File("layer.bin")),
              std::string("A label longer ") + '\0' + Le32(2) + Le32(5) + Le32(6));

    // More than the handle buffers, so that the write reaches the file and fails there.
    const std::vector<uint8_t> big(1 << 20, 1);
    faults::CountWrites();
    faults::FailWritesFrom(1);
    EXPECT_FALSE(out.Bytes(big.data(), big.size()));
    faults::CountWrites();
    EXPECT_FALSE(out.Ok());
    EXPECT_FALSE(out.Int32(1));
    EXPECT_FALSE(out.Text16("Ends"));
    EXPECT_FALSE(out.Strings({"a"}));
    EXPECT_FALSE(out.Records(std::vector<int32_t>{1}, 4, [](int32_t v, uint8_t* p) { PutLE(p, 0, v); }));
}

TEST(RecordWriter, CopyFromASourceCutShortFailsWithoutFailingTheWriter) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("table.bin"), std::string(100, 't')));
    FileHandle from, h;
    ASSERT_TRUE(from.Open(dir.File("table.bin"), false));
    ASSERT_TRUE(h.Create(dir.File("layer.bin")));
    RecordWriter out(h);
    EXPECT_TRUE(out.CopyFrom(from, 60));
    EXPECT_FALSE(out.CopyFrom(from, 60));  // 40 left
    EXPECT_TRUE(out.Ok());
    ASSERT_TRUE(h.Close());
    EXPECT_EQ(ReadBytes(dir.File("layer.bin")), std::string(60, 't'));
}

}  // namespace
