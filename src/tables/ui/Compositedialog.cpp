#include "tables/ui/Compositedialog.h"

#include <QEvent>

#include "platform/NumberText.h"
#include "tables/ui/DownHoleToolDialog.h"

namespace zt {

TCompositeDlg::TCompositeDlg(QWidget* owner) : TValidatingDialog(owner) { Build(); }

TCompositeDlg::TCompositeDlg(QWidget* owner, TCXFile* file, const std::string& name)
    : TValidatingDialog(owner), AssayFile(file), AssayFileName(name) {
    Build();
    ui.AssayFileNameEdit->setText(FilePart(name));
    SetCompositeFileName(DefaultOutputName(name, "_Comp"));
    FillFieldCombos();
}

void TCompositeDlg::Build() {
    ui.setupUi(this);
    setFixedSize(size());
    SetDefaultInterval();
    connect(ui.BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    connect(ui.CompositeButton, &QPushButton::clicked, this, [this] {
        CompositeButtonClick();
        accept();
    });
    ui.CompositeFileNameEdit->installEventFilter(this);
}

void TCompositeDlg::ClearFieldCombos() {
    ui.HoleFieldCB->clear();
    ui.FromFieldCB->clear();
    ui.ToFieldCB->clear();
}

void TCompositeDlg::FillFieldCombos() {
    ClearFieldCombos();
    FillFieldList(ui.HoleFieldCB, AssayFile, "hole");
    FillFieldList(ui.FromFieldCB, AssayFile, "from");
    FillFieldList(ui.ToFieldCB, AssayFile, "to");
}

void TCompositeDlg::SetDefaultInterval() { ui.CompositeIntervalEdit->setText(QString::fromStdString(FormatGeneral(2))); }

void TCompositeDlg::SetCompositeFileName(const std::string& path) {
    CompositeFileName = path;
    ui.CompositeFileNameEdit->setText(FilePart(path));
}

TCompositeParams TCompositeDlg::Params() const {
    TCompositeParams p;
    p.HoleField = ui.HoleFieldCB->currentText().toStdString();
    p.FromField = ui.FromFieldCB->currentText().toStdString();
    p.ToField = ui.ToFieldCB->currentText().toStdString();
    p.IntervalText = ui.CompositeIntervalEdit->text().toStdString();
    p.OutputFileName = CompositeFileName;
    return p;
}

void TCompositeDlg::BrowseButtonClick() {
    std::string path = CompositeFileName;
    if (BrowseOutputFile(path)) SetCompositeFileName(path);
}

void TCompositeDlg::CompositeButtonClick() {
    if (!CompositeDownHoleFile(AssayFile, Params(), ProgressOver(this))) RefuseClose();
}

bool TCompositeDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.CompositeFileNameEdit && event->type() == QEvent::MouseButtonRelease) BrowseButtonClick();
    return QDialog::eventFilter(watched, event);
}

}  // namespace zt
