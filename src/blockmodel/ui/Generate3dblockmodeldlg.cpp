#include "blockmodel/ui/Generate3dblockmodeldlg.h"

#include <QEvent>

#include "blockmodel/ModelGenerator.h"
#include "datafile/CXFile.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/qt/DialogHelp.h"

namespace zt {

namespace {

QString FilePart(const std::string& path) { return QString::fromStdString(ExtractFileName(path)); }

// The path with its extension (after the last dot of the file part) replaced.
std::string WithExtension(const std::string& path, const std::string& ext) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The first item whose first characters, in lower case, are prefix; -1 when none.
int FirstStartingWith(const QComboBox* box, const std::string& prefix) {
    for (int i = 0; i < box->count(); ++i)
        if (Lower(box->itemText(i).toStdString()).rfind(prefix, 0) == 0) return i;
    return -1;
}

}  // namespace

TGenerate3DModelDlg::TGenerate3DModelDlg(QWidget* owner) : TValidatingDialog(owner) {
    ui.setupUi(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    connect(ui.OpenFileButton, &QPushButton::clicked, this, [this] { OpenFileButtonClick(); });
    connect(ui.SaveFileButton, &QPushButton::clicked, this, [this] { SaveFileButtonClick(); });
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    // A click on a read-only name browses for it.
    ui.CXInputFileEdit->installEventFilter(this);
    ui.OutputFileEdit->installEventFilter(this);
    ClearFieldCombos();
}

void TGenerate3DModelDlg::ClearFieldCombos() {
    for (QComboBox* box : {ui.XFieldCB, ui.YFieldCB, ui.ZFieldCB, ui.ValueFieldCB}) box->clear();
}

void TGenerate3DModelDlg::OpenFileButtonClick() {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Open;
    d.Filter = kSampleTableFilter;
    d.FileName = inputFileName_;
    const std::string folder = ExtractFileDir(inputFileName_);
    if (!folder.empty()) d.InitialDir = folder;
    if (!d.Execute()) return;
    inputFileName_ = d.FileName;
    ui.CXInputFileEdit->setText(FilePart(inputFileName_));
    outputFileName_ = WithExtension(inputFileName_, ".zbm");
    ui.OutputFileEdit->setText(FilePart(outputFileName_));
    FillFieldCombos();
}

void TGenerate3DModelDlg::FillFieldCombos() {
    ClearFieldCombos();
    if (inputFileName_.empty() || !FileExists(inputFileName_)) {
        ErrorDlg(kMsgNoSampleFile);
        return;
    }
    QStringList names;
    {
        TCXFile file(inputFileName_);  // its working copy goes with it
        if (!file.IsOpen) {
            ErrorDlg(kMsgNotSampleFile);
            return;
        }
        for (const TCXFieldDesc& f : file.Fields) names << QString::fromStdString(f.NameText());
    }
    for (QComboBox* box : {ui.XFieldCB, ui.YFieldCB, ui.ZFieldCB, ui.ValueFieldCB}) {
        box->addItems(names);
        box->setCurrentIndex(-1);
    }
    ui.XFieldCB->setCurrentIndex(FirstStartingWith(ui.XFieldCB, "east"));
    ui.YFieldCB->setCurrentIndex(FirstStartingWith(ui.YFieldCB, "north"));
    ui.ZFieldCB->setCurrentIndex(FirstStartingWith(ui.ZFieldCB, "rl"));
}

void TGenerate3DModelDlg::SaveFileButtonClick() {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Save;
    d.Filter = kGeneratedModelFilter;
    d.DefaultExt = "zbm";
    d.OverwritePrompt = true;
    d.FileName = outputFileName_;
    const std::string folder = ExtractFileDir(outputFileName_);
    if (!folder.empty()) d.InitialDir = folder;
    if (!d.Execute()) return;
    outputFileName_ = d.FileName;
    ui.OutputFileEdit->setText(FilePart(outputFileName_));
}

void TGenerate3DModelDlg::OKButtonClick() {
    TGenerateModelParams p;
    p.InputFileName = inputFileName_;
    p.OutputFileName = outputFileName_;
    p.XField = ui.XFieldCB->currentText().toStdString();
    p.YField = ui.YFieldCB->currentText().toStdString();
    p.ZField = ui.ZFieldCB->currentText().toStdString();
    p.ValueField = ui.ValueFieldCB->currentText().toStdString();
    p.FixedZSizeText = ui.RegularZEdit->text().toStdString();
    // The progress window over the middle of the dialog.
    std::unique_ptr<TProgressForm> progress = CreateProgressForm(this);
    const QPoint client = mapToGlobal(QPoint(0, 0));
    progress->SetTopLeft((height() - progress->Height()) / 2 + client.y(),
                         (width() - progress->Width()) / 2 + client.x());
    // Only a written file closes the dialog: the caller opens it next.
    if (!GenerateBlockModelFile(p, progress.get())) RefuseClose();
}

bool TGenerate3DModelDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui.CXInputFileEdit) OpenFileButtonClick();
        if (watched == ui.OutputFileEdit) SaveFileButtonClick();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zt
