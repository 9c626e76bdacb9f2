#include "platform/qt/DialogHelp.h"

#include <QShortcut>
#include <QVariant>
#include <QWidget>

#include "platform/Help.h"

namespace zt {

namespace {
constexpr const char* kProperty = "helpContext";
}

void InstallHelpContext(QWidget* dialog, int context) {
    // A dialog reused with another context keeps its one F1 key.
    const bool installed = dialog->property(kProperty).isValid();
    dialog->setProperty(kProperty, context);
    if (installed) return;
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, dialog, [dialog] { ShowHelpContext(HelpContextOf(dialog)); });
}

int HelpContextOf(const QWidget* dialog) { return dialog->property(kProperty).toInt(); }

}  // namespace zt
