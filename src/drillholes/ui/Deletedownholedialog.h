#pragma once
// "Select a Down Hole Table To Delete": the layer's down-hole tables in a list.
#include <QDialog>

#include "ui_Deletedownholedialog.h"

namespace zt {

class TDeleteTableDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1320;
    explicit TDeleteTableDlg(QWidget* owner = nullptr);
    Ui::TDeleteTableDlg ui;
};

}  // namespace zt
