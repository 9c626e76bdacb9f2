#include "app/CommandLine.h"

#include <array>
#include <cctype>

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

bool IsLayerFileName(std::string_view path) {
    // The extension starts at the last dot of the file part.
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return false;
    std::string ext;
    for (char c : path.substr(dot)) ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 6> kLayerExtensions = {".zbm", ".zdl", ".zsm",
                                                                         ".ztr", ".ztx", ".zgr"};
    for (std::string_view e : kLayerExtensions)
        if (ext == e) return true;
    return false;
}

TCommandLineAction CommandLineAction(std::string_view word) {
    TCommandLineAction a;
    a.Word = std::string(Trim(word));
    a.CreateView = !a.Word.empty();
    a.OpenAsLayer = a.CreateView && IsLayerFileName(a.Word);
    return a;
}

}  // namespace zt
