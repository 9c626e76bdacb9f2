#pragma once
// Answers the open and save file dialogs from a script while it lives, and
// keeps every dialog shown with the settings it was asked with.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileDialog.h"

namespace zt::test {

class ScriptedFileDialogs {
public:
    // One answer: the files chosen (the first is the dialog's FileName), or
    // Cancel: std::nullopt, "" or no files.
    struct Answer {
        Answer(std::nullopt_t) {}
        Answer(const char* file) : Answer(std::string(file)) {}
        Answer(const std::string& file) {
            if (!file.empty()) files.push_back(file);
        }
        Answer(std::vector<std::string> chosen) : files(std::move(chosen)) {}
        std::vector<std::string> files;  // empty: Cancel
    };

    ScriptedFileDialogs();
    explicit ScriptedFileDialogs(std::deque<Answer> script);
    ~ScriptedFileDialogs();
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // Taken in order; a dialog shown after the last answer is cancelled.
    std::deque<Answer> answers;
    std::vector<TFileDialog> shown;
};

}  // namespace zt::test
