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

std::string FilterToQt(const std::string& filter) {
    // "Name|*.a;*.b|Other|*.c" -> "Name (*.a *.b);;Other (*.c)"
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
        std::string pats = parts[i + 1];
        for (char& c : pats)
            if (c == ';') c = ' ';
        if (!out.empty()) out += ";;";
        std::string name = parts[i];
        name += " (" + pats + ")";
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
