/*
 * Saves, loads and changes small block models and checks the files, the model state and the
 * reported messages. Most tests write the model of SmallModel into a TempDir, some then alter or
 * cut its bytes, and the path constructor of TCXBlockMem reads the result. That constructor
 * reports trouble through messages and IsLoaded, so a RecordingMessageSink has to be installed
 * before the model is built. Values live in a paging file that belongs to the model, and some
 * tests disturb that file or the folder it is made in.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ExampleModel.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/TempDir.h"

using namespace zt;
using namespace zt::test;

namespace {
constexpr float N = kBlockNullValue;

// 3 x 2 x 2 blocks of variable width with two null blocks.
const std::vector<float> kValues = {1, 2, 3, 4, N, 6, 7, 8, 9, N, 11, 12};

// Statistics come before the colour scheme, because the class bounds are laid out between the data
// limits that CalcStatistics stores.
std::unique_ptr<TCXBlockMem> SmallModel() {
    auto m = MakeModel(3, 2, 2, kValues, {1.0f, 2.0f, 4.0f}, {10.0f, 20.0f}, {0.5f, 1.5f}, 100.0, 200.0, 5.0);
    m->CalcStatistics();
    m->ApplyColourScheme();
    return m;
}

std::string SavedSmallModel(const TempDir& dir) {
    std::string path = dir.File("small.zbm");
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    auto m = SmallModel();
    // EXPECT is used here because the ASSERT macros return without a value and so cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(m->SaveToFile(path));
    EXPECT_TRUE(sink.messages.empty());
    return path;
}

// Header bytes with new values at the offsets given, the rest as in base.
std::string Patched(std::string base, std::initializer_list<std::pair<size_t, uint32_t>> fields) {
    // Exactly four bytes are swapped for four, so everything behind the patched field keeps its
    // offset and the file its length.
    for (auto [offset, v] : fields) base.replace(offset, 4, U32(v));
    return base;
}
}  // namespace

TEST(BlockMem, SaveWritesHeaderWidthsAndValuesInBlockOrder) {
    TempDir dir;
    const std::string b = ReadBytes(SavedSmallModel(dir));
    // The 7 widths are 3 for X, 2 for Y and 2 for Z, followed by 3 * 2 * 2 = 12 values. Values
    // therefore start at 2248 + 28 = 2276.
    ASSERT_EQ(b.size(), 2248u + 7 * 4 + 12 * 4);
    EXPECT_EQ(U32At(b, 48), 3u);
    EXPECT_EQ(U32At(b, 52), 2u);
    EXPECT_EQ(U32At(b, 56), 2u);
    EXPECT_EQ(F64At(b, 24), 100.0);
    const float widths[] = {1, 2, 4, 10, 20, 0.5f, 1.5f};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(F32At(b, 2248 + 4 * i), widths[i]) << i;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(F32At(b, 2276 + 4 * i), kValues[i]) << i;
    EXPECT_EQ(U32At(b, 2276 + 4 * 4), 0xF49DC5AEu);  // the null value's bits
    EXPECT_EQ(F32At(b, 1360), 1.0f);                 // statistics stored
    EXPECT_EQ(F32At(b, 1364), 12.0f);
    // Box corners: bit 0 high X, bit 1 high Y, bit 2 high Z.
    EXPECT_EQ(F64At(b, 1928 + 24 * 0), 100.0);
    // The far X side is the origin plus all widths: 100 + 1 + 2 + 4 = 107. In the same way Y gives
    // 200 + 10 + 20 = 230 and Z gives 5 + 0.5 + 1.5 = 7.
    EXPECT_EQ(F64At(b, 1928 + 24 * 1), 107.0);
    EXPECT_EQ(F64At(b, 1928 + 24 * 2 + 8), 230.0);
    EXPECT_EQ(F64At(b, 1928 + 24 * 7 + 16), 7.0);
}

TEST(BlockMem, ReadBackGivesTheSameModel) {
    TempDir dir;
    const std::string path = SavedSmallModel(dir);
    const std::string before = ReadBytes(path);
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TCXBlockMem m(path.c_str());
    ASSERT_TRUE(m.IsLoaded());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(m.Modified);
    EXPECT_FALSE(m.NewModel);
    EXPECT_EQ(m.FileName, path);
    EXPECT_EQ(m.BlockCount, 12);
    EXPECT_EQ(PagedValues(m), kValues);
    // An edge is the low side of its block, so the widths 1, 2, 4 from origin 100 give 100, 101,
    // 103, and the far side 107 is not in the list.
    EXPECT_EQ(m.Header.BlockEdgeX, (std::vector<double>{100, 101, 103}));
    EXPECT_EQ(m.Header.BlockEdgeY, (std::vector<double>{200, 210}));
    EXPECT_EQ(m.Header.BlockEdgeZ, (std::vector<double>{5, 5.5}));
    EXPECT_EQ(m.Header.FirstBlockWidth[1], 10.0f);
    // Block 4 holds the null value, which has no colour.
    EXPECT_EQ(m.GetBlockColour(4), NoColour);
    EXPECT_NE(m.GetBlockColour(0), NoColour);

    const std::string again = dir.File("again.zbm");
    ASSERT_TRUE(m.SaveToFile(again));
    // Reading stores the first width of each axis at 88; nothing else changes.
    std::string expected = before;
    expected.replace(88, 12, F32(1.0f) + F32(10.0f) + F32(0.5f));
    EXPECT_EQ(FirstDifference(ReadBytes(again), expected), -1);
}

TEST(BlockMem, StoredModesAndStatisticsAreKeptAsRead) {
    TempDir dir;
    const std::string path = dir.File("modes.zbm");
    std::string b = ReadBytes(SavedSmallModel(dir));
    b[1656] = 16;                     // interpolated faces
    b[1655] = 32;                     // top
    // The real minimum is 1, so reading -50 back shows that loading keeps the stored statistics
    // instead of computing them anew.
    b.replace(1360, 4, F32(-50.0f));  // a stored minimum below every value
    ASSERT_TRUE(WriteBytes(path, b));
    TCXBlockMem m(path.c_str());
    ASSERT_TRUE(m.IsLoaded());
    EXPECT_EQ(m.GetDisplayMode(), 16);
    EXPECT_EQ(m.GetSliceFace(), 32);
    EXPECT_EQ(m.GetDataMin(), -50.0f);
    const std::string out = dir.File("out.zbm");
    ASSERT_TRUE(m.SaveToFile(out));
    const std::string c = ReadBytes(out);
    EXPECT_EQ(c[1656], 16);
    EXPECT_EQ(c[1655], 32);
}

TEST(BlockMem, EveryTruncationIsRefusedWithTheMessageOfWhereItEnds) {
    TempDir dir;
    const std::string full = ReadBytes(SavedSmallModel(dir));
    const std::string path = dir.File("cut.zbm");
    // Length 0 is included, the full length is not: a file that lacks even its last byte must be
    // refused.
    for (size_t len = 0; len < full.size(); ++len) {
        ASSERT_TRUE(WriteBytes(path, full.substr(0, len)));
        RecordingMessageSink sink;
        ScopedMessageSink guard(&sink);
        TCXBlockMem m(path.c_str());
        // The limits are exclusive. With 2248 bytes the header is complete and the mesh is
        // reported, and with 2276 the mesh is complete and the values are reported.
        const char* expected = len < 2248 ? kMsgReadHeader : len < 2248 + 28 ? kMsgReadMesh : kMsgReadValues;
        ASSERT_EQ(sink.Texts(), std::vector<std::string>{expected + path}) << "length " << len;
        EXPECT_EQ(sink.messages[0].caption, "File Error");
        EXPECT_FALSE(m.IsLoaded()) << len;
        EXPECT_EQ(m.BlockCount, 0) << len;
        // A refused model must still answer a colour query, here for a block it does not have.
        EXPECT_EQ(m.GetBlockColour(0), NoColour);
    }
}

TEST(BlockMem, DamagedHeadersAreRefusedBeforeAnythingIsAllocated) {
    TempDir dir;
    const std::string full = ReadBytes(SavedSmallModel(dir));
    const std::string path = dir.File("bad.zbm");
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // Offsets 48, 52 and 56 hold the block counts, 1876 to 1896 the trims and 1900 to 1920 the
    // visible range. A range end of 3 at 1904 is one past the last X index 2, and trims of 2 and 1
    // use up all three X columns. The 24000 bytes added to the huge case stand for 6000 widths, so
    // that its mesh fits and the values are what is refused.
    const Case cases[] = {
        {"negative count", Patched(full, {{48, static_cast<uint32_t>(-3)}}), kMsgReadMesh},
        {"zero count", Patched(full, {{56, 0}}), kMsgReadMesh},
        {"axis longer than the file", Patched(full, {{52, 0x7FFFFFFF}}), kMsgReadMesh},
        // 2000^3 blocks: past 32 bits, and far past the file.
        {"huge block count", Patched(full, {{48, 2000}, {52, 2000}, {56, 2000}}) + std::string(24000, '\0'),
         kMsgReadValues},
        {"product past 64 bits", Patched(full, {{48, 3}, {52, 0x7FFFFFFF}, {56, 0x7FFFFFFF}}), kMsgReadMesh},
        {"visible range past the model", Patched(full, {{1904, 3}}), kMsgReadHeader},
        {"negative visible range", Patched(full, {{1908, static_cast<uint32_t>(-1)}}), kMsgReadHeader},
        {"trims cover the model", Patched(full, {{1876, 2}, {1880, 1}}), kMsgReadHeader},
        {"negative trim", Patched(full, {{1896, static_cast<uint32_t>(-1)}}), kMsgReadHeader},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        RecordingMessageSink sink;
        ScopedMessageSink guard(&sink);
        TCXBlockMem m(path.c_str());
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{c.message + path}) << c.what;
        EXPECT_FALSE(m.IsLoaded()) << c.what;
        EXPECT_EQ(m.BlockCount, 0) << c.what;
        // An empty index shows that no array sized by the damaged counts stays behind.
        EXPECT_TRUE(m.ClassIndex.empty()) << c.what;
    }
}

TEST(BlockMem, MissingOrLockedFileGivesAModelThatIsNotLoaded) {
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    const std::string missing = dir.File("none.zbm");
    TCXBlockMem a(missing.c_str());
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_EQ(a.BlockCount, 0);
    // A missing file is silent, whereas one that cannot be opened is reported. This check has to
    // come before the second model, which uses the same sink.
    EXPECT_TRUE(sink.messages.empty());

    const std::string path = SavedSmallModel(dir);
    // The holder must stay open while the model is constructed, since that is what makes the open
    // fail.
    FileHandle holder;
    ASSERT_TRUE(holder.Open(path, false));
    TCXBlockMem b(path.c_str());
    EXPECT_FALSE(b.IsLoaded());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{kMsgCannotOpen + path});
}

TEST(BlockMem, FailedSaveLeavesTheOldFileAndReportsTheValues) {
    TempDir dir;
    const std::string path = SavedSmallModel(dir);
    const std::string before = ReadBytes(path);
    auto m = MakeModel(2, 2, 1, {5, 6, 7, 8});
    // The paging file loses its values behind the model's back.
    ASSERT_TRUE(m->PagingFile.Flush());
    // Six bytes leave one and a half of the four floats, so reading the values back for the save
    // comes up short.
    ASSERT_EQ(::truncate(m->PagingFileName.c_str(), 6), 0);
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    EXPECT_FALSE(m->SaveToFile(path));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{kMsgWriteValues + path});
    // The save had already begun when the values failed, yet the target must hold its old bytes.
    EXPECT_EQ(FirstDifference(ReadBytes(path), before), -1);
    EXPECT_EQ(CountFilesWithPrefix(dir.Path(), "."), 0);  // no temporary left behind

    const std::string nowhere = dir.File("no/such/folder/m.zbm");
    // Cleared so that the list below holds the message of the second save alone.
    sink.Clear();
    EXPECT_FALSE(m->SaveToFile(nowhere));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{kMsgCannotWrite + nowhere});
}

TEST(BlockMem, MeshConstructorMakesANullModelAndPagingFileLivesWithIt) {
    // Declared outside the block because the name is needed after the model has gone.
    std::string paging;
    {
        const float wx[] = {2.0f}, wy[] = {3.0f, 4.0f}, wz[] = {1.0f, 1.0f, 1.0f};
        TCXBlockMem m(10, 20, 30, 1, wx, 2, wy, 3, wz);
        ASSERT_TRUE(m.IsLoaded());
        paging = m.PagingFileName;
        ASSERT_FALSE(paging.empty());
        EXPECT_EQ(ExtractFileName(paging).substr(0, 3), "AAA");
        EXPECT_TRUE(m.Modified);
        EXPECT_FALSE(m.NewModel);
        EXPECT_EQ(m.BlockCount, 6);
        EXPECT_EQ(m.Header.BlockWidthX, std::vector<float>{2.0f});
        EXPECT_EQ(m.Header.BlockEdgeY, (std::vector<double>{20, 23}));
        EXPECT_EQ(PagedValues(m), std::vector<float>(6, kBlockNullValue));
        int r[6];
        m.GetVisibleRange(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
        // The pairs are first and last index for X, Y and Z, both inclusive, so 1, 2 and 3 blocks
        // give 0-0, 0-1 and 0-2.
        EXPECT_EQ(std::vector<int>(r, r + 6), (std::vector<int>{0, 0, 0, 1, 0, 2}));
        // Corner 7 is the high end of the three axes: 10 + 2, 20 + 3 + 4 and 30 + 1 + 1 + 1.
        EXPECT_EQ(m.Header.BoxCorners[7], TCXVector3D(12, 27, 33));
    }
    EXPECT_FALSE(FileExists(paging));
}

TEST(BlockMem, LoadValuesTakesValuesOverOrFlagsAShortSource) {
    TempDir dir;
    const std::string src = dir.File("values.bin");
    std::string bytes;
    for (float v : {3.0f, N, 1.0f, 2.0f}) bytes += F32(v);
    ASSERT_TRUE(WriteBytes(src, bytes));
    // Two widths are enough for each axis, as no count passed with this array is above 2.
    const float w[] = {1.0f, 1.0f};
    {
        TCXBlockMem m(0, 0, 0, 2, w, 2, w, 1, w);
        FileHandle f;
        ASSERT_TRUE(f.Open(src, false));
        EXPECT_TRUE(m.LoadValues(f));
        EXPECT_TRUE(m.NewModel);
        EXPECT_TRUE(m.Modified);
        EXPECT_EQ(m.GetDataMin(), 1.0f);
        EXPECT_EQ(m.GetDataMax(), 3.0f);
        EXPECT_EQ(m.ValidCount, 3);
        EXPECT_EQ(m.ColourArray.size(), 53u);
        EXPECT_EQ(m.GetBlockColour(1), NoColour);
        // Block 2 holds the minimum 1 and gets the first colour, block 0 holds the maximum 3 and
        // gets the last. The null in block 1 takes no part in either limit.
        EXPECT_EQ(m.GetBlockColour(2), InternalColourSchemes[0][0]);
        EXPECT_EQ(m.GetBlockColour(0), InternalColourSchemes[0][52]);
    }
    // Ten bytes are two and a half of the four values the model needs. A short source makes
    // LoadValues fail and also leaves the model not loaded.
    ASSERT_TRUE(WriteBytes(src, bytes.substr(0, 10)));
    TCXBlockMem m(0, 0, 0, 2, w, 2, w, 1, w);
    FileHandle f;
    ASSERT_TRUE(f.Open(src, false));
    EXPECT_FALSE(m.LoadValues(f));
    EXPECT_FALSE(m.IsLoaded());
}

TEST(BlockMem, SettersStoreAndRestretchAsTheyShould) {
    auto m = SmallModel();
    // Cleared so that the check below can pass only if the setter raises the flag again.
    m->Modified = false;
    EXPECT_TRUE(m->SetStretchMode(5));
    // A stretch mode outside the known ones becomes linear, and the setter still returns true.
    // Slice faces and clip values, further down, are kept without such a correction.
    EXPECT_EQ(m->GetStretchMode(), smLinear);
    EXPECT_TRUE(m->Modified);
    EXPECT_EQ(m->SetDisplayMode(dmCutoff), dmCutoff);
    EXPECT_EQ(m->SetDisplayMode(dmSection), 1);  // the stretch's result
    m->SetSliceFace(77);
    EXPECT_EQ(m->GetSliceFace(), 77);
    m->SetClipValues(5.0f, 2.0f);  // stored as passed
    EXPECT_EQ(m->GetClipMin(), 5.0f);
    EXPECT_EQ(m->GetClipMax(), 2.0f);
}

TEST(BlockMem, ExampleModelIsWrittenAndReadsBack) {
    TempDir dir;
    const std::string path = dir.File("example.zbm");
    ASSERT_TRUE(WriteExampleBlockModel(path));
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TCXBlockMem m(path.c_str());
    ASSERT_TRUE(m.IsLoaded());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(m.BlockCount, 40 * 40 * 20);
    const std::vector<float> v = PagedValues(m);
    size_t nulls = 0;
    // The comparison adds 1 for a null block and 0 for another. Null is an exact value here, not a
    // NaN, so == finds it.
    for (float x : v) nulls += x == kBlockNullValue;
    EXPECT_GT(nulls, 0u);
    EXPECT_LT(nulls, v.size() / 2);
    EXPECT_EQ(v[0], ExampleBlockValue(0, 0, 0, 40, 40, 20));
    EXPECT_LT(m.GetDataMin(), 1.0f);
    EXPECT_GT(m.GetDataMax(), 4.0f);
}

TEST(BlockMem, ModelWithoutAPagingFileIsNotUsable) {
    const char* old = std::getenv("TMPDIR");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", "/nonexistent/zentara-test", 1);
    // The sink outlives the inner block so its messages can be checked after TMPDIR has been
    // restored.
    RecordingMessageSink sink;
    {
        ScopedMessageSink guard(&sink);
        const float w[] = {1.0f, 1.0f};
        TCXBlockMem m(0, 0, 0, 2, w, 2, w, 2, w);
        EXPECT_FALSE(m.IsLoaded());
        EXPECT_TRUE(m.PagingFileName.empty());
        EXPECT_FALSE(m.CalcStatistics());
    }
    // Restored before the ASSERT below, which would leave the test early and pass the broken
    // folder on to later tests. An unset variable is unset again rather than made empty.
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages[0].text, "Unable To Create Temporary File Name");
}
