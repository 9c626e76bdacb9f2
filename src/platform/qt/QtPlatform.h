#pragma once
// Installs the Qt implementations of the platform services: message boxes,
// file dialogs, wait cursor and message processing, the progress window, help.
// Called by the program at start, after the QApplication exists.
class QWidget;

namespace zt {

void InstallQtPlatform();
// The window over which modal boxes and dialogs are centred (the frame).
void SetDialogParent(QWidget* parent);
QWidget* DialogParent();

}  // namespace zt
