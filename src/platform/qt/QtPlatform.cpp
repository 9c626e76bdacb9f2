#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

#include "platform/Cursor.h"
#include "platform/FileDialog.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/qt/ProgressWindow.h"

namespace zt {

namespace {
QPointer<QWidget> g_parent;

QMessageBox::StandardButtons ToQt(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK: return QMessageBox::Ok;
        case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::YesAbort: return QMessageBox::Yes | QMessageBox::Abort;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MsgType t) {
    switch (t) {
        case MsgType::Error: return QMessageBox::Critical;
        case MsgType::Information: return QMessageBox::Information;
        case MsgType::Confirmation: return QMessageBox::Question;
        case MsgType::Warning: return QMessageBox::Warning;
        case MsgType::Plain: break;
    }
    return QMessageBox::NoIcon;
}

class QtMessageSink : public MessageSink {
public:
    MsgResult Show(const MessageRequest& r) override {
        QMessageBox box(IconOf(r.type), QString::fromStdString(r.caption), QString::fromStdString(r.text),
                        ToQt(r.buttons), g_parent);
        box.setTextFormat(Qt::PlainText);  // file names and messages are never markup
        switch (box.exec()) {
            case QMessageBox::Ok: return MsgResult::OK;
            case QMessageBox::Yes: return MsgResult::Yes;
            case QMessageBox::No: return MsgResult::No;
            case QMessageBox::Abort: return MsgResult::Abort;
            default: return MsgResult::Cancel;
        }
    }
};

bool RunFileDialog(TFileDialog& d) {
    QFileDialog dlg(g_parent, QString::fromStdString(d.Title), QString::fromStdString(d.InitialDir));
    QStringList filters = QString::fromStdString(FilterToQt(d.Filter)).split(";;", Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        int idx = d.FilterIndex - 1;
        if (idx >= 0 && idx < filters.size()) dlg.selectNameFilter(filters[idx]);
    }
    if (d.kind == TFileDialog::Kind::Save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!d.OverwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (!d.DefaultExt.empty()) dlg.setDefaultSuffix(QString::fromStdString(d.DefaultExt));
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(d.AllowMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (!d.FileName.empty()) dlg.selectFile(QString::fromStdString(d.FileName));
    if (dlg.exec() != QDialog::Accepted) return false;
    d.Files.clear();
    for (const QString& f : dlg.selectedFiles()) d.Files.push_back(f.toStdString());
    int fi = filters.indexOf(dlg.selectedNameFilter());
    if (fi >= 0) d.FilterIndex = fi + 1;
    return !d.Files.empty();
}
}  // namespace

void SetDialogParent(QWidget* parent) { g_parent = parent; }
QWidget* DialogParent() { return g_parent; }

void InstallQtPlatform() {
    static QtMessageSink sink;
    SetMessageSink(&sink);
    SetFileDialogHandler(RunFileDialog);
    SetCursorHooks({[] { QApplication::setOverrideCursor(Qt::WaitCursor); },
                    [] { QApplication::restoreOverrideCursor(); },
                    [] { QCoreApplication::processEvents(); }});
    SetProgressFactory([](ProgressOwner owner) -> std::unique_ptr<TProgressForm> {
        auto* w = static_cast<QWidget*>(owner);
        return std::make_unique<ProgressWindow>(w ? w : g_parent.data());
    });
    SetHelpHandler([](const std::string& file, int) {
        // The nearest form of a help viewer here: the desktop's handler for the file.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file)).absoluteFilePath()));
    });
}

}  // namespace zt
