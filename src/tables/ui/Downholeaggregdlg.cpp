#include "tables/ui/Downholeaggregdlg.h"

#include <QEvent>

#include "tables/ui/DownHoleToolDialog.h"

namespace zt {

TDownHoleAggregForm::TDownHoleAggregForm(QWidget* owner, const std::string& fileName, TCXFile* file)
    : TValidatingDialog(owner), DownHoleFile(file), DownHoleFileName(fileName) {
    ui.setupUi(this);
    setFixedSize(size());
    connect(ui.BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
    connect(ui.AggregateButton, &QPushButton::clicked, this, [this] {
        AggregateButtonClick();
        accept();
    });
    ui.AggregateFileNameEdit->installEventFilter(this);
    ui.DownHoleFileNameEdit->setText(FilePart(fileName));
    SetAggregateFileName(DefaultOutputName(fileName, "_Aggreg"));
    FillFieldCombos();
}

void TDownHoleAggregForm::FillFieldCombos() {
    for (QComboBox* list : {ui.HoleFieldCB, ui.FromFieldCB, ui.ToFieldCB, ui.AggregFieldCB}) list->clear();
    FillFieldList(ui.HoleFieldCB, DownHoleFile, "hole");
    FillFieldList(ui.FromFieldCB, DownHoleFile, "from");
    FillFieldList(ui.ToFieldCB, DownHoleFile, "to");
    FillFieldList(ui.AggregFieldCB, DownHoleFile, "");
}

void TDownHoleAggregForm::SetAggregateFileName(const std::string& path) {
    AggregateFileName = path;
    ui.AggregateFileNameEdit->setText(FilePart(path));
}

TAggregParams TDownHoleAggregForm::Params() const {
    TAggregParams p;
    p.HoleField = ui.HoleFieldCB->currentText().toStdString();
    p.FromField = ui.FromFieldCB->currentText().toStdString();
    p.ToField = ui.ToFieldCB->currentText().toStdString();
    p.AggregField = ui.AggregFieldCB->currentText().toStdString();
    p.OutputFileName = AggregateFileName;
    return p;
}

void TDownHoleAggregForm::BrowseButtonClick() {
    std::string path = AggregateFileName;
    if (BrowseOutputFile(path)) SetAggregateFileName(path);
}

void TDownHoleAggregForm::AggregateButtonClick() {
    if (!AggregateDownHoleFile(DownHoleFile, Params(), ProgressOver(this))) RefuseClose();
}

bool TDownHoleAggregForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.AggregateFileNameEdit && event->type() == QEvent::MouseButtonRelease) BrowseButtonClick();
    return QDialog::eventFilter(watched, event);
}

}  // namespace zt
