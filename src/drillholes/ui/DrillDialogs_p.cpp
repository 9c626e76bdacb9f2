#include "drillholes/ui/DrillDialogs_p.h"

#include <cctype>

#include "drillholes/ui/Colourrangedlg.h"
#include "drillholes/ui/Colourtextdlg.h"
#include "platform/FileHandle.h"

namespace zt::drilldlg {

std::string& LastBrowseFolder() {
    static std::string folder;
    return folder;
}

std::string BrowseFolder(const std::string& current) {
    const std::string folder = FolderOf(current);
    return !folder.empty() && DirectoryExists(folder) ? folder : LastBrowseFolder();
}

namespace {
bool Chosen(TFileDialog& d, std::string& chosen) {
    if (!d.Execute()) return false;
    chosen = d.FileName;
    const std::string folder = FolderOf(chosen);
    if (!folder.empty()) LastBrowseFolder() = folder;
    return true;
}
}  // namespace

bool BrowseTable(const std::string& current, std::string& chosen) {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Open;
    d.Filter = kTableFilter;
    d.InitialDir = BrowseFolder(current);
    d.FileName = NameOf(current);
    std::string ext = current.size() >= 4 ? current.substr(current.size() - 4) : std::string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    d.FilterIndex = ext == ".dat" ? 2 : 1;
    return Chosen(d, chosen);
}

bool BrowseColourFile(const std::string& current, bool stringMode, std::string& chosen) {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Open;
    d.Filter = kColourFilter;
    d.InitialDir = BrowseFolder(current);
    d.FileName = NameOf(current);
    d.FilterIndex = stringMode ? 1 : 2;
    return Chosen(d, chosen);
}

std::string EditColourFile(QWidget* owner, const std::string& file, bool stringMode) {
    const std::string name = FileExists(file) ? file : std::string();
    if (stringMode) {
        TColourTextEditForm form(owner, name);
        form.exec();
        return form.SavedFile();
    }
    TColourRangeEditForm form(owner, name);
    form.exec();
    return form.SavedFile();
}

}  // namespace zt::drilldlg
