#include "platform/FileDialog.h"

#include "platform/FileHandle.h"

namespace zt {

namespace {
FileDialogHandler& Handler() {
    static FileDialogHandler h;
    return h;
}
}  // namespace

void SetFileDialogHandler(FileDialogHandler handler) { Handler() = std::move(handler); }

bool TFileDialog::Execute() {
    Files.clear();
    if (!Handler()) return false;
    bool ok = Handler()(*this);
    if (!ok) {
        Files.clear();
        return false;
    }
    if (Files.empty() && !FileName.empty()) Files.push_back(FileName);
    if (Files.empty()) return false;
    if (kind == Kind::Save) {
        for (auto& f : Files) f = ApplyDefaultExt(f, DefaultExt);
    }
    FileName = Files.front();
    return true;
}

namespace {

std::vector<std::string> SplitPatterns(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text + ' ') {
        if (c == ';' || c == ' ') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

// True when the name already ends with its own patterns in parentheses, as in
// "Block Model File (*.zbm)": Qt reads the patterns from there.
bool NameShowsPatterns(const std::string& name, const std::vector<std::string>& patterns) {
    if (name.empty() || name.back() != ')') return false;
    const size_t open = name.rfind('(');
    if (open == std::string::npos) return false;
    return SplitPatterns(name.substr(open + 1, name.size() - open - 2)) == patterns;
}

}  // namespace

std::string FilterToQt(const std::string& filter) {
    // "Name|*.a;*.b|Other|*.c" -> "Name (*.a *.b);;Other (*.c)"; a name that shows its
    // patterns already keeps them once: "Name (*.a)|*.a" -> "Name (*.a)".
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t p = filter.find('|', start);
        parts.push_back(filter.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    std::string out;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::vector<std::string> patterns = SplitPatterns(parts[i + 1]);
        std::string pats;
        for (const std::string& p : patterns) pats += (pats.empty() ? "" : " ") + p;
        std::string name = parts[i];
        if (NameShowsPatterns(name, patterns)) {
            // Qt wants the patterns inside the parentheses apart by blanks.
            name = name.substr(0, name.rfind('(')) + "(" + pats + ")";
        } else {
            name += " (" + pats + ")";
        }
        if (!out.empty()) out += ";;";
        out += name;
    }
    return out;
}

std::string ApplyDefaultExt(const std::string& name, const std::string& defaultExt) {
    if (defaultExt.empty() || name.empty()) return name;
    if (!LowerExtension(name).empty()) return name;
    std::string ext = defaultExt;
    if (ext.front() != '.') ext = "." + ext;
    return name + ext;
}

}  // namespace zt
