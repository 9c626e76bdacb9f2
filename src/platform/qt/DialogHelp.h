#pragma once
// F1 in a dialog opens the help file at the dialog's help context.
class QWidget;

namespace zt {

void InstallHelpContext(QWidget* dialog, int context);
// The context installed on a dialog (0 when none).
int HelpContextOf(const QWidget* dialog);

}  // namespace zt
