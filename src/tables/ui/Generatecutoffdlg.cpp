#include "tables/ui/Generatecutoffdlg.h"

#include <QEvent>

#include "platform/NumberText.h"
#include "tables/ui/DownHoleToolDialog.h"

namespace zt {

TGenerateCutoffFileForm::TGenerateCutoffFileForm(QWidget* owner) : TValidatingDialog(owner) { Build(); }

TGenerateCutoffFileForm::TGenerateCutoffFileForm(QWidget* owner, TCXFile* file, const std::string& fileName)
    : TValidatingDialog(owner), AssayFile(file), AssayFileName(fileName) {
    Build();
    ui.AssayFileNameEdit->setText(FilePart(fileName));
    SetCutoffFileName(DefaultOutputName(fileName, "_Cutoff"));
    FillFieldCombos();
}

void TGenerateCutoffFileForm::Build() {
    ui.setupUi(this);
    setFixedSize(size());
    SetDefaults();
    connect(ui.BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    connect(ui.CutoffButton, &QPushButton::clicked, this, [this] {
        CutoffButtonClick();
        accept();
    });
    ui.CutoffFileNameEdit->installEventFilter(this);
}

void TGenerateCutoffFileForm::SetDefaults() {
    ui.CutoffGradeEdit->setText(QString::fromStdString(FormatGeneral(1)));
    ui.TopCutEdit->setText("10.0");
    ui.MaxWasteEdit->setText("4.05");
}

void TGenerateCutoffFileForm::ClearFieldCombos() {
    for (QComboBox* list : {ui.HoleFieldCB, ui.FromFieldCB, ui.ToFieldCB, ui.AssayFieldCB}) list->clear();
}

void TGenerateCutoffFileForm::FillFieldCombos() {
    ClearFieldCombos();
    FillFieldList(ui.HoleFieldCB, AssayFile, "hole");
    FillFieldList(ui.FromFieldCB, AssayFile, "from");
    FillFieldList(ui.ToFieldCB, AssayFile, "to");
    FillFieldList(ui.AssayFieldCB, AssayFile, "");
}

void TGenerateCutoffFileForm::SetCutoffFileName(const std::string& path) {
    CutoffFileName = path;
    ui.CutoffFileNameEdit->setText(FilePart(path));
}

TCutoffParams TGenerateCutoffFileForm::Params() const {
    TCutoffParams p;
    p.HoleField = ui.HoleFieldCB->currentText().toStdString();
    p.FromField = ui.FromFieldCB->currentText().toStdString();
    p.ToField = ui.ToFieldCB->currentText().toStdString();
    p.AssayField = ui.AssayFieldCB->currentText().toStdString();
    p.CutoffText = ui.CutoffGradeEdit->text().toStdString();
    p.TopCutText = ui.TopCutEdit->text().toStdString();
    p.MaxWasteText = ui.MaxWasteEdit->text().toStdString();
    p.OutputFileName = CutoffFileName;
    return p;
}

void TGenerateCutoffFileForm::BrowseButtonClick() {
    std::string path = CutoffFileName;
    if (BrowseOutputFile(path)) SetCutoffFileName(path);
}

void TGenerateCutoffFileForm::CutoffButtonClick() {
    if (!GenerateCutoffFile(AssayFile, Params(), ProgressOver(this))) RefuseClose();
}

bool TGenerateCutoffFileForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.CutoffFileNameEdit && event->type() == QEvent::MouseButtonRelease) BrowseButtonClick();
    return QDialog::eventFilter(watched, event);
}

}  // namespace zt
