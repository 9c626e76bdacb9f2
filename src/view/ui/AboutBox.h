#pragma once
// "About This Program": product name and version.
#include <QDialog>

#include "ui_AboutBox.h"

namespace zt {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);

    Ui::TAboutBox ui;
};

}  // namespace zt
