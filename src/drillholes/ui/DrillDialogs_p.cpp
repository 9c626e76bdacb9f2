#include "drillholes/ui/DrillDialogs_p.h"

#include <cctype>

#include "drillholes/ui/Colourrangedlg.h"
#include "drillholes/ui/Colourtextdlg.h"
#include "platform/FileHandle.h"

namespace zt::drilldlg {

bool BrowseTable(const std::string& current, std::string& chosen) {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Open;
    d.Filter = kTableFilter;
    d.InitialDir = FolderOf(current);
    d.FileName = NameOf(current);
    std::string ext = current.size() >= 4 ? current.substr(current.size() - 4) : std::string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    d.FilterIndex = ext == ".dat" ? 2 : 1;
    if (!d.Execute()) return false;
    chosen = d.FileName;
    return true;
}

bool BrowseColourFile(const std::string& current, bool stringMode, std::string& chosen) {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Open;
    d.Filter = kColourFilter;
    d.InitialDir = FolderOf(current);
    d.FileName = NameOf(current);
    d.FilterIndex = stringMode ? 1 : 2;
    if (!d.Execute()) return false;
    chosen = d.FileName;
    return true;
}

void EditColourFile(QWidget* owner, const std::string& file, bool stringMode) {
    const std::string name = FileExists(file) ? file : std::string();
    if (stringMode) {
        TColourTextEditForm form(owner, name);
        form.exec();
    } else {
        TColourRangeEditForm form(owner, name);
        form.exec();
    }
}

}  // namespace zt::drilldlg
