#include "app/CommandLine.h"

#include <cctype>
#include <filesystem>

#include "view/LayerList.h"

namespace zt {

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string CommandLineWord(int argc, const char* const* argv) {
    if (argc < 2 || !argv || !argv[1]) return {};
    return argv[1];
}

std::string CommandLinePath(const std::string& word, const std::string& startFolder) {
    if (word.empty() || startFolder.empty()) return word;
    const std::filesystem::path path(word);
    if (path.is_absolute()) return word;
    return (std::filesystem::path(startFolder) / path).lexically_normal().string();
}

bool IsLayerFileName(std::string_view path) { return LayerKindOfFile(std::string(path)) != 0; }

TCommandLineAction CommandLineAction(std::string_view word) {
    TCommandLineAction a;
    a.Word = std::string(Trim(word));
    a.CreateView = !a.Word.empty();
    a.OpenAsLayer = a.CreateView && IsLayerFileName(a.Word);
    return a;
}

}  // namespace zt
