#pragma once
// Message boxes and message dialogs. The core reports to the user only through
// these functions; app/ installs the Qt sink, tests install RecordingMessageSink.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zt {

enum class MsgType { Plain, Error, Information, Confirmation, Warning };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, YesAbort };
enum class MsgResult { OK, Cancel, Yes, No, Abort };

struct MessageRequest {
    std::string caption;  // plain boxes: the given caption; dialogs: "Error", "Information", ...
    std::string text;
    MsgType type = MsgType::Plain;
    MsgButtons buttons = MsgButtons::OK;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MsgResult Show(const MessageRequest& request) = 0;
};

// Installs the sink used by every message (nullptr: the default, which writes
// to stderr and answers the first button).
void SetMessageSink(MessageSink* sink);
MessageSink* GetMessageSink();

// Plain box with its own caption ("File Error", "Statistics Error", "MessageBox" ...).
MsgResult MessageBoxPlain(const std::string& text, const std::string& caption,
                          MsgButtons buttons = MsgButtons::OKCancel);
// Message dialog of a type; its caption is the type's name.
MsgResult MessageDlg(const std::string& text, MsgType type, MsgButtons buttons);

// The "File Error" box: OK and Cancel, answer unused.
void FileErrorBox(const std::string& text);
// Shorthands.
inline void ErrorDlg(const std::string& text) { MessageDlg(text, MsgType::Error, MsgButtons::OK); }
inline void InfoDlg(const std::string& text) { MessageDlg(text, MsgType::Information, MsgButtons::OK); }

const char* MsgTypeCaption(MsgType type);

// "Save File <name>?" with Yes, No and Cancel; Yes saves through `save`. True
// when the caller may go on (saved, or No: the edits are to be dropped); false
// on Cancel or when the save did not happen, so edits are never lost.
bool AskSaveFile(const std::string& fileName, const std::function<bool()>& save);

// Test sink: records every request and answers from a script (then the default
// answer: the first button of the set).
class RecordingMessageSink : public MessageSink {
public:
    MsgResult Show(const MessageRequest& request) override;
    std::vector<MessageRequest> messages;
    std::deque<MsgResult> answers;
    // Texts only, in order.
    std::vector<std::string> Texts() const;
    void Clear() { messages.clear(); answers.clear(); }
};

// Installs a sink for the lifetime of the guard, then restores the previous one.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink* sink) : prev_(GetMessageSink()) { SetMessageSink(sink); }
    ~ScopedMessageSink() { SetMessageSink(prev_); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* prev_;
};

}  // namespace zt
