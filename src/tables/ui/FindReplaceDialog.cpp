#include "tables/ui/FindReplaceDialog.h"

namespace zt {

TFindReplaceDialog::TFindReplaceDialog(QWidget* owner, bool replace) : QDialog(owner) {
    ui.setupUi(this);
    setModal(false);
    setWindowTitle(replace ? "Replace" : "Find");
    ui.ReplaceLabel->setVisible(replace);
    ui.ReplaceEdit->setVisible(replace);
    ui.ReplaceButton->setVisible(replace);
    ui.ReplaceAllButton->setVisible(replace);
    setFixedSize(size());
    connect(ui.FindNextButton, &QPushButton::clicked, this, [this] {
        if (OnFind) OnFind();
    });
    connect(ui.ReplaceButton, &QPushButton::clicked, this, [this] {
        if (OnReplace) OnReplace(false);
    });
    connect(ui.ReplaceAllButton, &QPushButton::clicked, this, [this] {
        if (OnReplace) OnReplace(true);
    });
}

void TFindReplaceDialog::ShowActive() {
    show();
    raise();
    activateWindow();
    ui.FindEdit->setFocus(Qt::ActiveWindowFocusReason);
    ui.FindEdit->selectAll();
}

}  // namespace zt
