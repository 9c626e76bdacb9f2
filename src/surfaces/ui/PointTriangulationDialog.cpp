#include "surfaces/ui/PointTriangulationDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>
#include <memory>
#include <new>

#include "datafile/CXFile.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"
#include "platform/qt/ColourDialog.h"
#include "platform/qt/DialogHelp.h"

namespace zt {

namespace {

QString FilePart(const std::string& path) { return QString::fromStdString(ExtractFileName(path)); }

// The path with its extension (the part from the last dot of the name) replaced.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? path.substr(0, dot) : path) + extension;
}

// The first item whose first characters, lower-cased, are the prefix.
int PrefixItem(const QComboBox* box, const QString& prefix) {
    for (int k = 0; k < box->count(); ++k)
        if (box->itemText(k).left(prefix.size()).toLower() == prefix) return k;
    return -1;
}

// The index of the first field named exactly text; -1 when none.
int FieldIndex(const TCXFile& table, const std::string& text) {
    for (size_t k = 0; k < table.Fields.size(); ++k)
        if (table.Fields[k].Name == text) return static_cast<int>(k);
    return -1;
}

// A coordinate from the field's trimmed text; false for an empty text or one
// that is not a finite number.
bool Coordinate(const TCXFile& table, int field, double& value) {
    const std::string text = table.GetFieldText(field);
    if (text.empty()) return false;
    return ParseDouble(text, value) && std::isfinite(value);
}

}  // namespace

TPointTriangulationDialog::TPointTriangulationDialog(QWidget* owner) : TValidatingDialog(owner) {}

void TPointTriangulationDialog::Bind(const Controls& controls) {
    c_ = controls;
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    connect(c_.InputButton, &QPushButton::clicked, this, [this] { CXInButtonClick(); });
    connect(c_.OutputButton, &QPushButton::clicked, this, [this] { TrianBrowseButtonClick(); });
    connect(c_.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    c_.InputEdit->installEventFilter(this);
    c_.OutputEdit->installEventFilter(this);
    c_.ColourPanel->installEventFilter(this);
    ClearFieldCombos();
    SetPanelColour(kRed);
}

void TPointTriangulationDialog::SetPanelColour(uint32_t colour) {
    panelColour_ = colour & 0x00FFFFFF;
    QPalette pal = c_.ColourPanel->palette();
    pal.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    c_.ColourPanel->setPalette(pal);
}

void TPointTriangulationDialog::ClearFieldCombos() {
    for (QComboBox* box : {c_.X, c_.Y, c_.Z}) {
        box->clear();
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

void TPointTriangulationDialog::FillFieldCombos() {
    ClearFieldCombos();
    if (!FileExists(InputFileName)) {
        ErrorDlg(kMsgPointFileMissing);
        return;
    }
    TCXFile table(InputFileName);
    if (!table.IsOpen) {
        ErrorDlg(kMsgNotAPointFile);
        return;
    }
    for (const TCXFieldDesc& f : table.Fields)
        for (QComboBox* box : {c_.X, c_.Y, c_.Z}) box->addItem(QString::fromLatin1(f.Name));
    const std::pair<QComboBox*, QString> prefixes[] = {{c_.X, "east"}, {c_.Y, "north"}, {c_.Z, "rl"}};
    for (const auto& [box, prefix] : prefixes) {
        box->setCurrentIndex(PrefixItem(box, prefix));
        if (box->currentIndex() < 0) box->setEditText(QString());
    }
}

void TPointTriangulationDialog::CXInButtonClick() {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Open;
    d.Filter = kPointInputFilter;
    d.OverwritePrompt = false;
    d.InitialDir = ExtractFileDir(InputFileName);
    d.FileName = ExtractFileName(InputFileName);
    if (!d.Execute()) return;
    InputFileName = d.FileName;
    c_.InputEdit->setText(FilePart(InputFileName));
    OutputFileName = WithExtension(InputFileName, ".ztr");
    c_.OutputEdit->setText(FilePart(OutputFileName));
    FillFieldCombos();
}

void TPointTriangulationDialog::TrianBrowseButtonClick() {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Save;
    d.Filter = kTriangulationOutputFilter;
    d.DefaultExt = "ztr";
    d.OverwritePrompt = true;
    d.InitialDir = ExtractFileDir(OutputFileName);
    d.FileName = ExtractFileName(OutputFileName);
    if (!d.Execute()) return;
    OutputFileName = d.FileName;
    c_.OutputEdit->setText(FilePart(OutputFileName));
}

void TPointTriangulationDialog::ColourPanelClick() {
    TColourDialog dlg;
    dlg.FullOpen = true;
    dlg.Color = panelColour_;
    if (dlg.Execute(this)) SetPanelColour(dlg.Color);
}

void TPointTriangulationDialog::OKButtonClick() {
    auto refuse = [this] { RefuseClose(); };
    if (!FileExists(InputFileName)) {
        ErrorDlg(kMsgPointFileMissing);
        return refuse();
    }
    TCXFile table(InputFileName);
    if (!table.IsOpen) {
        ErrorDlg(kMsgNotAPointFile);
        return refuse();
    }

    // The hourglass and the progress window, centred over the dialog, until
    // the handler returns by any path.
    // (The dialog is a window of its own: its client area's place on the
    // screen already holds the frame's.)
    ProgressRun run(static_cast<QWidget*>(this));
    const QPoint client = mapToGlobal(QPoint(0, 0));
    run.Centre(width(), height(), 0, 0, client.x(), client.y());

    const struct {
        QComboBox* box;
        const char* message;
    } fields[] = {{c_.X, kMsgUnknownXField}, {c_.Y, kMsgUnknownYField}, {c_.Z, kMsgUnknownZField}};
    int index[3];
    for (int k = 0; k < 3; ++k) {
        index[k] = FieldIndex(table, fields[k].box->currentText().toStdString());
        if (index[k] < 0) {
            MessageBoxPlain(fields[k].message, kCaptionInputFieldError, MsgButtons::OK);
            return refuse();
        }
    }
    if (OutputFileName.empty() || OutputFileName == ".ztr") {
        MessageBoxPlain(kMsgInvalidOutputName, kCaptionInputFieldError, MsgButtons::OK);
        return refuse();
    }
    ReadSettings();

    const int n = std::max(table.RecordCount(), 0);
    std::vector<TCXTriangulationPoint> points;
    try {
        points.reserve(n);
    } catch (const std::bad_alloc&) {
        MessageBoxPlain(kMsgNoPointMemory, kCaptionNoPointMemory, MsgButtons::OK);
        return refuse();
    }

    run.Phase(kPhaseLoading, n);
    for (int r = 0; r < n; ++r) {
        run.Item(r);
        if (!table.ReadRecord(r)) continue;
        TCXTriangulationPoint p;
        if (!Coordinate(table, index[0], p.X) || !Coordinate(table, index[1], p.Y) ||
            !Coordinate(table, index[2], p.Z))
            continue;
        points.push_back(p);
    }
    const int m = static_cast<int>(points.size());

    run.Phase(kPhaseFindingDuplicates, m);
    const std::vector<uint8_t> repeated = MarkRepeats(points);
    for (int i = 0; i + 1 < m; ++i) run.Item(i);
    for (int i = 0; i < m; ++i) points[i].Flags |= repeated[i];

    run.Phase(kPhaseDeletingDuplicates, m);
    int k = 0;
    for (int i = 0; i < m; ++i) {
        run.Item(i);
        if (!(points[i].Flags & 1)) points[k++] = points[i];
    }
    points.resize(k);

    run.Phase(kPhaseAddingPoints, k);
    auto surface = std::make_unique<TCXTriangulation>(k, 256);
    for (int i = 0; i < k; ++i) {
        run.Item(i);
        surface->AddPoint(points[i]);
    }

    run.Phase(kPhaseTriangulating, 0);
    Triangulate(*surface);

    run.Phase(kPhaseNormals, 0, false);
    surface->CalculateNormals();
    surface->SetColour(static_cast<int>(panelColour_));
    if (surface->GetNumTriangles() == 0) {
        InfoDlg(k < 3 ? kMsgTooFewPoints : kMsgNoTriangles);
        return refuse();
    }

    run.Phase(kPhaseWriting, 0, false);
    // The save reports its own failure; the dialog then stays open.
    if (!surface->SaveToFile(OutputFileName)) return refuse();
}

bool TPointTriangulationDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == c_.InputEdit) CXInButtonClick();
        if (watched == c_.OutputEdit) TrianBrowseButtonClick();
        if (watched == c_.ColourPanel) {
            ColourPanelClick();
            return true;
        }
    }
    if (watched == c_.ColourPanel && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ColourPanelClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zt
