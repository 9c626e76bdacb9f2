#include "blockmodel/ui/Importmeshfiledlg.h"

#include <QEvent>
#include <cmath>

#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/qt/DialogHelp.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

namespace {

// The open or save dialog of one name, starting at path; true with the chosen path.
bool Browse(TFileDialog::Kind kind, const char* filter, std::string& path, const char* defaultExt = "") {
    TFileDialog d;
    d.kind = kind;
    d.Filter = filter;
    d.DefaultExt = defaultExt;
    d.OverwritePrompt = kind == TFileDialog::Kind::Save;
    d.FileName = path;
    const std::string folder = ExtractFileDir(path);
    if (!folder.empty()) d.InitialDir = folder;
    if (!d.Execute()) return false;
    path = d.FileName;
    return true;
}

QString FilePart(const std::string& path) { return QString::fromStdString(ExtractFileName(path)); }

}  // namespace

TImportMeshFileForm::TImportMeshFileForm(QWidget* owner) : TValidatingDialog(owner) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    connect(ui.MeshFileButton, &QPushButton::clicked, this, [this] { MeshFileButtonClick(); });
    connect(ui.DataFileButton, &QPushButton::clicked, this, [this] { DataFileButtonClick(); });
    connect(ui.OutputFileButton, &QPushButton::clicked, this, [this] { OutputFileButtonClick(); });
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    // A click on a read-only name browses for it.
    ui.MeshFileEdit->installEventFilter(this);
    ui.DataFileEdit->installEventFilter(this);
    ui.OutputFileEdit->installEventFilter(this);
}

void TImportMeshFileForm::MeshFileButtonClick() {
    if (!Browse(TFileDialog::Kind::Open, kMeshFileFilter, meshFileName_)) return;
    ui.MeshFileEdit->setText(FilePart(meshFileName_));
}

void TImportMeshFileForm::DataFileButtonClick() {
    if (!Browse(TFileDialog::Kind::Open, kUBCDataFileFilter, dataFileName_)) return;
    ui.DataFileEdit->setText(FilePart(dataFileName_));
    // The kind of data gives its usual air value.
    struct Rule {
        const char* extension;
        int test;
        const char* value;
    };
    static constexpr Rule kRules[] = {
        {".chg", 0, "-1"}, {".con", 0, "1E-8"}, {".sus", 0, "-1"}, {".den", 1, "0"}, {".ore", 0, "-1E+32"},
    };
    Rule rule{"", 1, "0"};
    const std::string ext = LowerExtension(dataFileName_);
    for (const Rule& r : kRules)
        if (ext == r.extension) rule = r;
    ui.NullLTEQComboBox->setCurrentIndex(rule.test);
    ui.NullValueEdit->setText(rule.value);
}

void TImportMeshFileForm::OutputFileButtonClick() {
    if (!Browse(TFileDialog::Kind::Save, kImportModelFilter, outputFileName_, "zbm")) return;
    ui.OutputFileEdit->setText(FilePart(outputFileName_));
}

void TImportMeshFileForm::OKButtonClick() {
    auto refuse = [this](const char* message) {
        ErrorDlg(message);
        RefuseClose();
    };
    if (meshFileName_.empty() || dataFileName_.empty() || outputFileName_.empty())
        return refuse(kMsgMissingFileName);
    if (!FileExists(meshFileName_) || !FileExists(dataFileName_)) return refuse(kMsgInvalidInputFile);
    nullTest_ = ui.NullLTEQComboBox->currentIndex() == 1 ? 1 : 0;
    double value = 0.0;
    if (!ParseDouble(ui.NullValueEdit->text().toStdString(), value) ||
        !std::isfinite(static_cast<float>(value)))
        return refuse(kMsgInvalidInputFile);
    nullValue_ = static_cast<float>(value);
}

bool TImportMeshFileForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui.MeshFileEdit) MeshFileButtonClick();
        if (watched == ui.DataFileEdit) DataFileButtonClick();
        if (watched == ui.OutputFileEdit) OutputFileButtonClick();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zt
