#include "view/ui/Selectfiledialog.h"

#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/FitToTexts.h"

namespace zt {

TSelectZTFileDlg::TSelectZTFileDlg(QWidget* owner, bool multiSelect, TLayerSelection* result,
                                   const TLayerSelection* candidates)
    : TValidatingDialog(owner), result_(result), candidates_(candidates) {
    ui.setupUi(this);
    FitToTexts(this);
    setFixedSize(size());
    result_->clear();
    ui.FileListBox->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
    ui.FileListBox->clear();
    for (const TLayerRecord* c : *candidates_)
        ui.FileListBox->addItem(QString::fromStdString(ExtractFileName(c->FileName)));
    if (ui.FileListBox->count() > 0) {
        // The first item gets the focus; in single selection that selects it.
        if (multiSelect)
            ui.FileListBox->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        else
            ui.FileListBox->setCurrentRow(0);
    }
    ui.FileListBox->setFocus();
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.SelectButton, &QPushButton::clicked, this, [this] {
        SelectButtonClick();
        accept();
    });
}

void TSelectZTFileDlg::SelectButtonClick() {
    result_->clear();
    for (int i = 0; i < ui.FileListBox->count(); ++i)
        if (ui.FileListBox->item(i)->isSelected() && static_cast<size_t>(i) < candidates_->size())
            result_->push_back((*candidates_)[static_cast<size_t>(i)]);
    if (result_->empty()) {
        MessageDlg("No File Selected", MsgType::Warning, MsgButtons::OK);
        RefuseClose();
    }
}

}  // namespace zt
