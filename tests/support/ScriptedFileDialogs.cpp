#include "support/ScriptedFileDialogs.h"

namespace zt::test {

ScriptedFileDialogs::ScriptedFileDialogs() : ScriptedFileDialogs(std::deque<Answer>{}) {}

ScriptedFileDialogs::ScriptedFileDialogs(std::deque<Answer> script) : answers(std::move(script)) {
    SetFileDialogHandler([this](TFileDialog& d) {
        shown.push_back(d);
        if (answers.empty()) return false;
        const std::vector<std::string> files = std::move(answers.front().files);
        answers.pop_front();
        if (files.empty()) return false;
        d.Files = files;
        d.FileName = files.front();
        return true;
    });
}

ScriptedFileDialogs::~ScriptedFileDialogs() { SetFileDialogHandler(nullptr); }

}  // namespace zt::test
