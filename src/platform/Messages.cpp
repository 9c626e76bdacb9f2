/*
 * Turns message calls into a MessageRequest and passes it through Dispatch to the installed sink,
 * or to stderr when there is none. The sink is a plain global pointer that is not owned here, so
 * it must outlive its installation. Without a sink the answer is the first button, which means
 * AskSaveFile then saves without asking.
 */
#include "platform/Messages.h"

#include <cstdio>

namespace zt {

namespace {
MessageSink* g_sink = nullptr;

MsgResult FirstButton(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK:
        case MsgButtons::OKCancel: return MsgResult::OK;
        // The remaining sets, YesNo, YesNoCancel and YesAbort, all begin with Yes.
        default: return MsgResult::Yes;
    }
}

MsgResult Dispatch(const MessageRequest& r) {
    if (g_sink) return g_sink->Show(r);
    std::fprintf(stderr, "[%s] %s\n", r.caption.c_str(), r.text.c_str());
    return FirstButton(r.buttons);
}
}  // namespace

void SetMessageSink(MessageSink* sink) { g_sink = sink; }
MessageSink* GetMessageSink() { return g_sink; }

const char* MsgTypeCaption(MsgType type) {
    switch (type) {
        case MsgType::Error: return "Error";
        case MsgType::Information: return "Information";
        case MsgType::Confirmation: return "Confirm";
        case MsgType::Warning: return "Warning";
        case MsgType::Plain: break;
    }
    return "";
}

MsgResult MessageBoxPlain(const std::string& text, const std::string& caption, MsgButtons buttons) {
    return Dispatch({caption, text, MsgType::Plain, buttons});
}

MsgResult MessageDlg(const std::string& text, MsgType type, MsgButtons buttons) {
    return Dispatch({MsgTypeCaption(type), text, type, buttons});
}

void FileErrorBox(const std::string& text) { MessageBoxPlain(text, "File Error", MsgButtons::OKCancel); }

MsgResult RecordingMessageSink::Show(const MessageRequest& request) {
    messages.push_back(request);
    if (!answers.empty()) {
        // Scripted answers are used up in order and are not checked against the buttons of the
        // request.
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    return FirstButton(request.buttons);
}

std::vector<std::string> RecordingMessageSink::Texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
}

bool AskSaveFile(const std::string& fileName, const std::function<bool()>& save) {
    switch (MessageDlg("Save File " + fileName + "?", MsgType::Confirmation, MsgButtons::YesNoCancel)) {
        case MsgResult::Yes:
            // The result of save is passed on, so a failed save stops the caller just as Cancel
            // does.
            return save();
        case MsgResult::No:
            return true;
        default:
            return false;
    }
}

}  // namespace zt
