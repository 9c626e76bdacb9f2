#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "support/TempDir.h"

using namespace zt;
using zt::test::TempDir;

namespace {

class TempFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        hadOld = old != nullptr;
        if (old) oldValue = old;
    }
    void TearDown() override {
        if (hadOld)
            ::setenv("TMPDIR", oldValue.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TempDir dir;
    RecordingMessageSink messages;
    ScopedMessageSink guard{&messages};
    bool hadOld = false;
    std::string oldValue;
};

}  // namespace

TEST_F(TempFileTest, NamesAreNewEmptyFilesWithThePrefix) {
    ::setenv("TMPDIR", (dir.Path() + "/").c_str(), 1);
    const std::string a = MakeTempFileName();
    const std::string b = MakeTempFileName();
    EXPECT_NE(a, b);
    for (const std::string& p : {a, b}) {
        EXPECT_EQ(ExtractFileDir(p), dir.Path()) << p;
        EXPECT_EQ(ExtractFileName(p).rfind("AAA", 0), 0u) << p;
        EXPECT_TRUE(FileExists(p)) << p;
        EXPECT_EQ(zt::test::ReadBytes(p), "") << p;
    }
    EXPECT_EQ(zt::test::CountFilesWithPrefix(dir.Path(), "AAA"), 2);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TempFileTest, UnusableFolderShowsTheMessageOnce) {
    struct Case {
        std::string folder;
        const char* message;
    };
    const Case cases[] = {
        {dir.File("missing"), kTempFileMessage},
        {dir.File("missing"), kTempFileNameMessage},
        {"/" + std::string(300, 'x'), kTempFileMessage},  // longer than the system's path buffer
    };
    for (const Case& c : cases) {
        messages.Clear();
        ::setenv("TMPDIR", c.folder.c_str(), 1);
        EXPECT_EQ(MakeTempFileName(c.message), "");
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(messages.messages[0].type, MsgType::Error);
        EXPECT_EQ(messages.messages[0].buttons, MsgButtons::OK);
    }
    EXPECT_STREQ(kTempFileMessage, "Unable To Create Temporary File");
    EXPECT_STREQ(kTempFileNameMessage, "Unable To Create Temporary File Name");
}

TEST_F(TempFileTest, SiblingFileSitsBesideItsTarget) {
    ::setenv("TMPDIR", "/nonexistent-folder", 1);  // not consulted
    const std::string s = MakeSiblingTempFile(dir.File("table.zda"));
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(ExtractFileDir(s), dir.Path());
    EXPECT_TRUE(FileExists(s));
    EXPECT_EQ(MakeSiblingTempFile(dir.File("no/such/folder.zda")), "");
    // A target name at the length limit still gets a sibling.
    const std::string longName = dir.File(std::string(251, 'n') + ".zda");
    const std::string l = MakeSiblingTempFile(longName);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(ExtractFileDir(l), dir.Path());
    EXPECT_TRUE(messages.messages.empty());
}
