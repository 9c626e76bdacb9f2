#include "tables/ui/Ztmergedlg.h"

#include <QApplication>
#include <QEvent>
#include <memory>

#include "datafile/CXFile.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Progress.h"
#include "tables/ui/MergeConvCombos_p.h"

namespace zt {

using namespace tablesui;

TZTMergeDialog::TZTMergeDialog(QWidget* owner) : TValidatingDialog(owner) {
    ui.setupUi(this);
    setFixedSize(size());
    sourceKeys_[0] = ui.MergeKey1ComboBox;
    sourceKeys_[1] = ui.MergeKey2ComboBox;
    sourceKeys_[2] = ui.MergeKey3ComboBox;
    targetKeys_[0] = ui.Key1ComboBox;
    targetKeys_[1] = ui.Key2ComboBox;
    targetKeys_[2] = ui.Key3ComboBox;
    numeric_[0] = ui.Key1NumericCB;
    numeric_[1] = ui.Key2NumericCB;
    numeric_[2] = ui.Key3NumericCB;
    for (int q = 0; q < kMergePairs; ++q) {
        sourceFields_[q] = findChild<QComboBox*>(QString("MergeFieldCB%1").arg(q));
        targetFields_[q] = findChild<QComboBox*>(QString("InputFieldCB%1").arg(q));
    }
    connect(ui.BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    connect(ui.MergeFilesButton, &QPushButton::clicked, this, [this] {
        MergeFilesButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A click in the file name browses too.
    ui.MergeFileEdit->installEventFilter(this);
}

TZTMergeDialog::TZTMergeDialog(QWidget* owner, TCXFile* target, const std::string& targetName)
    : TZTMergeDialog(owner) {
    TargetFile = target;
    TargetFileName = targetName;
    ui.TargetFileEdit->setText(QString::fromStdString(ExtractFileName(targetName)));
    FillTargetCombos();
    ClearSourceCombos();
}

void TZTMergeDialog::ClearTargetCombos() {
    for (QComboBox* box : targetKeys_) ClearBox(box);
    for (QComboBox* box : targetFields_) ClearBox(box);
}

void TZTMergeDialog::ClearSourceCombos() {
    for (QComboBox* box : sourceKeys_) ClearBox(box);
    for (QComboBox* box : sourceFields_) ClearBox(box);
}

void TZTMergeDialog::FillTargetCombos() {
    if (!TargetFile || !TargetFile->IsOpen || TargetFile->Fields.empty()) return;
    ClearTargetCombos();
    for (const TCXFieldDesc& f : TargetFile->Fields) {
        for (QComboBox* box : targetKeys_) AddName(box, f.NameText());
        if (f.Protected == 0)
            for (QComboBox* box : targetFields_) AddName(box, f.NameText());
    }
}

void TZTMergeDialog::BrowseButtonClick() {
    TFileDialog open;
    open.kind = TFileDialog::Kind::Open;
    open.Filter = kMergeSourceFilter;
    open.FilterIndex = 1;
    open.DefaultExt = "dat";
    if (!open.Execute()) return;
    ui.MergeFileEdit->setText(QString::fromStdString(ExtractFileName(open.FileName)));
    SourceFileName = open.FileName;
    TCXFile source(SourceFileName);
    ClearSourceCombos();
    for (const TCXFieldDesc& f : source.Fields) {
        for (QComboBox* box : sourceKeys_) AddName(box, f.NameText());
        for (QComboBox* box : sourceFields_) AddName(box, f.NameText());
    }
}

TMergeParams TZTMergeDialog::Params() const {
    TMergeParams p;
    // The name shown stands for the chosen file; without it there is none.
    if (!ui.MergeFileEdit->text().trimmed().isEmpty()) p.SourceFileName = SourceFileName;
    for (int k = 0; k < kMergeKeys; ++k) {
        p.SourceKeys[k] = BoxText(sourceKeys_[k]);
        p.TargetKeys[k] = BoxText(targetKeys_[k]);
        p.NumericMatch[k] = numeric_[k]->isChecked();
    }
    for (int q = 0; q < kMergePairs; ++q) {
        p.SourceFields[q] = BoxText(sourceFields_[q]);
        p.TargetFields[q] = BoxText(targetFields_[q]);
    }
    p.MatchMode = ChosenIndex(ui.MergeRG);
    p.Overwrite = ChosenText(ui.OverwriteRG) == "Yes";
    return p;
}

void TZTMergeDialog::MergeFilesButtonClick() {
    // The progress window stands centred over the dialog; the merge shows it once
    // its checks have passed.
    // (The dialog is a window of its own: its client area's place on the
    // screen already holds the frame's.)
    std::unique_ptr<TProgressForm> progress = CreateProgressForm(this);
    const QPoint client = mapToGlobal(QPoint(0, 0));
    progress->SetTopLeft((height() - progress->Height()) / 2 + client.y(),
                         (width() - progress->Width()) / 2 + client.x());
    if (MergeTables(TargetFile, Params(), progress.get()) == TMergeOutcome::Refused) RefuseClose();
}

bool TZTMergeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.MergeFileEdit && event->type() == QEvent::MouseButtonRelease) {
        BrowseButtonClick();
        return true;
    }
    return TValidatingDialog::eventFilter(watched, event);
}

}  // namespace zt
