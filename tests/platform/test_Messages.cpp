#include <gtest/gtest.h>

#include "platform/Messages.h"

using namespace zt;

TEST(Messages, RecordingSinkCapturesAndAnswersFromItsScript) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    sink.answers = {MsgResult::No, MsgResult::Cancel};
    EXPECT_EQ(MessageDlg("Save Changes?", MsgType::Confirmation, MsgButtons::YesNoCancel), MsgResult::No);
    EXPECT_EQ(MessageDlg("Overwrite?", MsgType::Information, MsgButtons::YesNoCancel), MsgResult::Cancel);
    // Script used up: the first button of the set.
    EXPECT_EQ(MessageDlg("Continue?", MsgType::Confirmation, MsgButtons::YesAbort), MsgResult::Yes);
    FileErrorBox("Cannot Open File - /x.zda");
    ErrorDlg("Invalid File Extension - File Not Saved");
    InfoDlg("No Block Model Selected");
    EXPECT_EQ(MessageBoxPlain("Array Error", "Input Field Error", MsgButtons::OK), MsgResult::OK);

    ASSERT_EQ(sink.messages.size(), 7u);
    const MessageRequest& fe = sink.messages[3];
    EXPECT_EQ(fe.caption, "File Error");
    EXPECT_EQ(fe.text, "Cannot Open File - /x.zda");
    EXPECT_EQ(fe.type, MsgType::Plain);
    EXPECT_EQ(fe.buttons, MsgButtons::OKCancel);
    EXPECT_EQ(sink.messages[4].type, MsgType::Error);
    EXPECT_EQ(sink.messages[4].buttons, MsgButtons::OK);
    EXPECT_EQ(sink.messages[4].caption, "Error");
    EXPECT_EQ(sink.messages[5].type, MsgType::Information);
    EXPECT_EQ(sink.messages[6].caption, "Input Field Error");
    EXPECT_EQ(sink.Texts()[2], "Continue?");
}

TEST(Messages, ScopedSinkRestoresThePreviousOne) {
    RecordingMessageSink outer, inner;
    ScopedMessageSink a(&outer);
    {
        ScopedMessageSink b(&inner);
        InfoDlg("inner");
    }
    InfoDlg("outer");
    EXPECT_EQ(inner.Texts(), std::vector<std::string>{"inner"});
    EXPECT_EQ(outer.Texts(), std::vector<std::string>{"outer"});
    EXPECT_EQ(GetMessageSink(), &outer);
}

// Going on after "Save File <name>?": only a save that happened, or No.
TEST(Messages, AskSaveFileGoesOnOnlyWhenSavedOrDropped) {
    struct Case {
        MsgResult answer;
        bool saves;
        bool goOn, saveCalled;
    };
    const Case cases[] = {
        {MsgResult::Yes, true, true, true},
        {MsgResult::Yes, false, false, true},
        {MsgResult::No, true, true, false},
        {MsgResult::Cancel, true, false, false},
    };
    for (const Case& c : cases) {
        RecordingMessageSink sink;
        ScopedMessageSink guard(&sink);
        sink.answers = {c.answer};
        bool called = false;
        EXPECT_EQ(AskSaveFile("/data/grade.zcr", [&] { return called = true, c.saves; }), c.goOn);
        EXPECT_EQ(called, c.saveCalled);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, "Save File /data/grade.zcr?");
        EXPECT_EQ(sink.messages[0].type, MsgType::Confirmation);
        EXPECT_EQ(sink.messages[0].buttons, MsgButtons::YesNoCancel);
    }
}
