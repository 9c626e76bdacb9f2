#pragma once
// The program's one command-line word: a layer file to open in the 3D view.
#include <string>
#include <string_view>

namespace zt {

struct TCommandLineAction {
    std::string Word;          // trimmed
    bool CreateView = false;   // a word was given: the frame creates the 3D view for it
    bool OpenAsLayer = false;  // its extension is one of the layer file extensions
};

// The word is the program's first argument (whole, so a path with blanks stays one word).
std::string CommandLineWord(int argc, const char* const* argv);
TCommandLineAction CommandLineAction(std::string_view word);
// The word as a path: a relative one is taken from startFolder (the folder the
// program was started from), whatever folder is current by the time it opens.
std::string CommandLinePath(const std::string& word, const std::string& startFolder);
// ".zbm", ".zdl", ".zsm", ".ztr", ".ztx" or ".zgr", in any letter case.
bool IsLayerFileName(std::string_view path);

}  // namespace zt
