#include "tables/ui/DownHoleToolDialog.h"

#include "platform/FileDialog.h"
#include "platform/FileHandle.h"

namespace zt {

void FillFieldList(QComboBox* list, const TCXFile* file, std::string_view prefix) {
    if (!file || !file->IsOpen || file->Fields.empty()) return;
    for (const TCXFieldDesc& f : file->Fields) list->addItem(QString::fromStdString(f.NameText()));
    list->setCurrentIndex(prefix.empty() ? -1 : FirstFieldStarting(*file, prefix));
}

bool BrowseOutputFile(std::string& path) {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Save;
    d.Filter = kDownHoleFileFilter;
    d.FilterIndex = LowerExtension(path) == ".dat" ? 2 : 1;
    d.DefaultExt = "zda";
    d.OverwritePrompt = true;
    const std::string folder = ExtractFileDir(path);
    d.InitialDir = !folder.empty() && DirectoryExists(folder) ? folder : "";
    d.FileName = FileExists(path) ? ExtractFileName(path) : "";
    if (!d.Execute()) return false;
    path = d.FileName;
    return true;
}

TToolProgress ProgressOver(QDialog* dialog) {
    TToolProgress p;
    p.Owner = static_cast<QWidget*>(dialog);
    p.ClientWidth = dialog->width();
    p.ClientHeight = dialog->height();
    const QPoint place = dialog->mapToGlobal(QPoint(0, 0));
    p.Left = place.x();
    p.Top = place.y();
    return p;
}

QString FilePart(const std::string& path) { return QString::fromStdString(ExtractFileName(path)); }

}  // namespace zt
