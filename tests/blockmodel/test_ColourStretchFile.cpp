#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "blockmodel/ColourStretchBytes.h"
#include "blockmodel/ColourStretchFile.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"

using namespace zt;
using zt::test::ReadBytes;
using zt::test::StretchFileBytes;
using zt::test::TempDir;
using zt::test::U32;
using zt::test::WriteBytes;

TEST(ColourStretchFile, WritesTheByteLayoutAndReadsItBack) {
    TempDir dir;
    TColourStretchData d;
    d.count = 3;
    d.colour[0] = 0x000000FF;
    d.colour[1] = 0x0000FF00;
    d.colour[2] = 0x00FF0000;
    d.colour[99] = 0x00123456;  // the last slot is part of the record too
    std::string path = dir.File("a.zcs");
    ASSERT_TRUE(WriteColourStretchFile(path, d));

    std::string expected = StretchFileBytes(3, {0x000000FF, 0x0000FF00, 0x00FF0000});
    expected.replace(400, 4, U32(0x00123456));
    EXPECT_EQ(ReadBytes(path), expected);

    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TColourStretchData back;
    EXPECT_EQ(ReadColourStretchFile(path, back), StretchFileResult::Ok);
    EXPECT_EQ(back.count, 3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(back.colour[i], d.colour[i]) << i;
    EXPECT_TRUE(sink.messages.empty());
}

TEST(ColourStretchFile, NegativeCountSurvivesTheRoundTripAsItsBits) {
    unsigned char bytes[kColourStretchFileSize];
    TColourStretchData d;
    d.count = -1;
    EncodeColourStretchData(d, bytes);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(DecodeColourStretchData(bytes).count, -1);
}

TEST(ColourStretchFile, ReadFailuresGiveTheirMessagesAndLeaveTheRecord) {
    TempDir dir;
    const std::string full = StretchFileBytes(2, {1, 2});
    struct Case {
        const char* name;
        std::string bytes;  // "" with write=false: no file at all
        bool write;
        StretchFileResult result;
        const char* message;  // nullptr: none
    } cases[] = {
        {"missing.zcs", "", false, StretchFileResult::NotFound, kStretchFileNotFound},
        {"empty.zcs", "", true, StretchFileResult::Invalid, kStretchFileInvalid},
        {"short.zcs", full.substr(0, 403), true, StretchFileResult::Invalid, kStretchFileInvalid},
        {"countonly.zcs", full.substr(0, 4), true, StretchFileResult::Invalid, kStretchFileInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.File(c.name);
        if (c.write) {
            ASSERT_TRUE(WriteBytes(path, c.bytes));
        }
        RecordingMessageSink sink;
        ScopedMessageSink guard(&sink);
        TColourStretchData d;
        d.count = 7;
        d.colour[0] = 0xABCDEF;
        EXPECT_EQ(ReadColourStretchFile(path, d), c.result);
        EXPECT_EQ(d.count, 7);
        EXPECT_EQ(d.colour[0], 0xABCDEFu);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, c.message);
        EXPECT_EQ(sink.messages[0].type, MsgType::Error);
        EXPECT_EQ(sink.messages[0].buttons, MsgButtons::OK);

        // Quiet form: same answer, no message.
        sink.Clear();
        EXPECT_EQ(ReadColourStretchFile(path, d, false), c.result);
        EXPECT_TRUE(sink.messages.empty());
    }
}

TEST(ColourStretchFile, LongerFileReadsItsFirst404Bytes) {
    TempDir dir;
    std::string path = dir.File("long.zcs");
    ASSERT_TRUE(WriteBytes(path, StretchFileBytes(1, {0x00112233}) + "trailing"));
    TColourStretchData d;
    EXPECT_EQ(ReadColourStretchFile(path, d, false), StretchFileResult::Ok);
    EXPECT_EQ(d.count, 1);
    EXPECT_EQ(d.colour[0], 0x00112233u);
}

TEST(ColourStretchFile, LockedFileCannotBeOpenedAndSaysNothing) {
    TempDir dir;
    std::string path = dir.File("locked.zcs");
    ASSERT_TRUE(WriteBytes(path, StretchFileBytes(1, {5})));
    FileHandle holder;
    ASSERT_TRUE(holder.Open(path, false));  // exclusive: a second open is refused
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TColourStretchData d;
    EXPECT_EQ(ReadColourStretchFile(path, d), StretchFileResult::CannotOpen);
    EXPECT_TRUE(sink.messages.empty());
}

TEST(ColourStretchFile, SaveReplacesTheFileWholeOrReportsFailure) {
    TempDir dir;
    TColourStretchData d;
    d.count = 1;
    d.colour[0] = 9;
    // No such folder: nothing can be written.
    EXPECT_FALSE(WriteColourStretchFile(dir.File("nofolder/x.zcs"), d));
    EXPECT_FALSE(WriteColourStretchFile("", d));

    // A folder that takes no new files: the file is not cut and written in place, where
    // a failure would lose the only copy; the save fails and the old colours stay.
    std::string sub = dir.File("ro");
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    std::string path = sub + "/x.zcs";
    const std::string old = StretchFileBytes(1, {1});
    ASSERT_TRUE(WriteBytes(path, old));
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
    bool ok = true;
    {
        zt::test::OrdinaryUser user;  // so that the folder's mode also binds root
        ASSERT_TRUE(user.Ok());
        ok = WriteColourStretchFile(path, d);
    }
    ::chmod(sub.c_str(), 0755);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(zt::test::CountFilesWithPrefix(sub, ""), 1);

    // Saving over an existing file replaces it and leaves no temporary file beside it.
    std::string p2 = dir.File("y.zcs");
    ASSERT_TRUE(WriteColourStretchFile(p2, d));
    d.colour[0] = 10;
    ASSERT_EQ(::chmod(p2.c_str(), 0664), 0);
    ASSERT_TRUE(WriteColourStretchFile(p2, d));
    EXPECT_EQ(ReadBytes(p2), StretchFileBytes(1, {10}));
    struct stat st {};
    ASSERT_EQ(::stat(p2.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);  // the new file is not left private
    EXPECT_EQ(zt::test::CountFilesWithPrefix(dir.Path(), ".y.zcs"), 0);
}

TEST(ColourStretchFile, CountChecks) {
    struct Case {
        int32_t count;
        int capacity;
        bool usable;
        bool editable;
    } cases[] = {
        {0, 53, false, true},          {1, 53, true, true},    {53, 53, true, true},
        {54, 53, false, true},         {99, 53, false, true},  {99, 100, true, true},
        {100, 200, false, false},      {-1, 53, false, false}, {INT32_MIN, 53, false, false},
        {INT32_MAX, 53, false, false}, {1, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(StretchCountUsable(c.count, c.capacity), c.usable) << c.capacity;
        EXPECT_EQ(StretchCountEditable(c.count), c.editable);
    }
}

TEST(ColourStretchFile, EditorRowsBecomeColoursInRowOrder) {
    std::vector<TColourRowText> rows = {
        {"255", "0", "0"},   // taken
        {"", "", ""},        // empty: skipped, the rest close up
        {" 1 ", "2", " 3"},  // blanks around a number are allowed
        {"256", "0", "0"},   // not below 256
        {"1", "", "1"},      // one empty cell disqualifies the row
        {"1 2", "0", "0"},   // not a number
        {"-1", "0", "0"},    // no negative colour byte
        {"0", "0", "255"},   // taken
    };
    TColourStretchData d = RowsToStretchData(rows);
    EXPECT_EQ(d.count, 3);
    EXPECT_EQ(d.colour[0], 0x000000FFu);
    EXPECT_EQ(d.colour[1], 0x00030201u);
    EXPECT_EQ(d.colour[2], 0x00FF0000u);
    for (int i = 3; i < 100; ++i) EXPECT_EQ(d.colour[i], 0u) << i;

    EXPECT_EQ(ColourToRowText(0x00C08040), (TColourRowText{"64", "128", "192"}));
    EXPECT_EQ(ColourToRowText(0xFF000000), (TColourRowText{"0", "0", "0"}));  // the top byte is no colour
}

TEST(ColourStretchFile, SwatchComponentClampsAndReadsBlanksAsZero) {
    struct Case {
        const char* text;
        int value;
        bool clamped;
    } cases[] = {{"", 0, false},      {"  ", 0, false},   {"x", 0, false},    {"0", 0, false},
                 {"255", 255, false}, {"300", 255, true}, {"999", 255, true}, {" 7", 7, false}};
    for (const auto& c : cases) {
        bool clamped = true;
        EXPECT_EQ(SwatchComponent(c.text, clamped), c.value) << c.text;
        EXPECT_EQ(clamped, c.clamped) << c.text;
    }
}
