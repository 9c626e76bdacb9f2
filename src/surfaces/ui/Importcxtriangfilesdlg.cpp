#include "surfaces/ui/Importcxtriangfilesdlg.h"

#include <QEvent>

#include "datafile/CXFile.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/ColourDialog.h"
#include "platform/qt/DialogHelp.h"
#include "surfaces/SurfaceExchange.h"

namespace zt {

namespace {

void PaintPanel(QPushButton* panel, uint32_t colour) {
    panel->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid gray;")
                             .arg(colour & 0xFF)
                             .arg((colour >> 8) & 0xFF)
                             .arg((colour >> 16) & 0xFF));
}

// The table's field names, or false (told) when it does not open.
bool FieldNames(const std::string& path, std::vector<std::string>& names) {
    if (!FileExists(path)) return false;
    TCXFile table(path);
    if (!table.IsOpen) {
        MessageBoxPlain("Unable to open Calderixon File", "File Error", MsgButtons::OK);
        return false;
    }
    names.clear();
    for (const TCXFieldDesc& f : table.Fields) names.push_back(f.NameText());
    return true;
}

void Fill(QComboBox* box, const std::vector<std::string>& names, const std::vector<std::string>& prefixes) {
    box->clear();
    for (const std::string& n : names) box->addItem(QString::fromStdString(n));
    box->setCurrentIndex(PreselectedField(names, prefixes));
}

std::string Chosen(const QComboBox* box) { return box->currentIndex() < 0 ? std::string() : box->currentText().toStdString(); }

}  // namespace

TImportCXTriangFilesForm::TImportCXTriangFilesForm(QWidget* owner) : TValidatingDialog(owner) { Setup(); }

TImportCXTriangFilesForm::TImportCXTriangFilesForm(QWidget* owner, TCXTriangulation* target)
    : TValidatingDialog(owner), Triangulation(target), ImportMode(0) {
    Setup();
}

TImportCXTriangFilesForm::TImportCXTriangFilesForm(QWidget* owner, TCXExTriangulation* target)
    : TValidatingDialog(owner), ExTriangulation(target), ImportMode(1) {
    Setup();
}

void TImportCXTriangFilesForm::Setup() {
    ui.setupUi(this);
    setFixedSize(size());
    InstallHelpContext(this, kHelpContext);
    PaintPanel(ui.ColourPanel, colour_);
    connect(ui.CXPointsBrowseButton, &QPushButton::clicked, this, &TImportCXTriangFilesForm::CXPointsBrowseButtonClick);
    connect(ui.CXTrianglesBrowseButton, &QPushButton::clicked, this,
            &TImportCXTriangFilesForm::CXTrianglesBrowseButtonClick);
    connect(ui.ZTTriangBrowseButton, &QPushButton::clicked, this, &TImportCXTriangFilesForm::ZTTriangBrowseButtonClick);
    connect(ui.ColourPanel, &QPushButton::clicked, this, &TImportCXTriangFilesForm::ColourPanelClick);
    connect(ui.OKButton, &QPushButton::clicked, this, [this] {
        OKButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* edit : {ui.CXPointsFileEdit, ui.CXTrianglesFileEdit, ui.OutputFileNameEdit})
        edit->installEventFilter(this);
}

bool TImportCXTriangFilesForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui.CXPointsFileEdit) CXPointsBrowseButtonClick();
        if (watched == ui.CXTrianglesFileEdit) CXTrianglesBrowseButtonClick();
        if (watched == ui.OutputFileNameEdit) ZTTriangBrowseButtonClick();
    }
    return TValidatingDialog::eventFilter(watched, event);
}

void TImportCXTriangFilesForm::SetColour(uint32_t colour) {
    colour_ = colour & 0x00FFFFFFu;
    PaintPanel(ui.ColourPanel, colour_);
}

namespace {
bool ChooseInput(std::string& name) {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Open;
    dialog.Filter = "Calderixon Data File (*.zda)|*.zda|Micromine Data File (*.dat)|*.dat";
    dialog.FileName = name;
    if (!dialog.Execute()) return false;
    name = dialog.FileName;
    return true;
}
}  // namespace

void TImportCXTriangFilesForm::SetPointsFile(const std::string& path) {
    PointsFileName = path;
    ui.CXPointsFileEdit->setText(QString::fromStdString(ExtractFileName(path)));
    FillPointFieldCombos(path);
    OutputFileName = ChangeFileExt(path, ImportMode == 1 ? ".ztx" : ".ztr");
    ui.OutputFileNameEdit->setText(QString::fromStdString(ExtractFileName(OutputFileName)));
}

void TImportCXTriangFilesForm::SetTrianglesFile(const std::string& path) {
    TrianglesFileName = path;
    ui.CXTrianglesFileEdit->setText(QString::fromStdString(ExtractFileName(path)));
    FillTriangleFieldCombos(path);
}

void TImportCXTriangFilesForm::CXPointsBrowseButtonClick() {
    std::string name = PointsFileName;
    if (ChooseInput(name)) SetPointsFile(name);
}

void TImportCXTriangFilesForm::CXTrianglesBrowseButtonClick() {
    std::string name = TrianglesFileName;
    if (ChooseInput(name)) SetTrianglesFile(name);
}

void TImportCXTriangFilesForm::ZTTriangBrowseButtonClick() {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Save;
    if (ImportMode == 1) {
        dialog.Filter = "Zentara Extended Triangulation File (*.ztx)|*.ztx";
        dialog.DefaultExt = "ztx";
    } else {
        dialog.Filter = "Zentara Triangulation File (*.ztr)|*.ztr|";
        dialog.DefaultExt = "ztr";
    }
    dialog.FilterIndex = 1;
    dialog.OverwritePrompt = true;
    dialog.FileName = OutputFileName;
    if (!dialog.Execute()) return;
    OutputFileName = dialog.FileName;
    ui.OutputFileNameEdit->setText(QString::fromStdString(ExtractFileName(OutputFileName)));
}

void TImportCXTriangFilesForm::ColourPanelClick() {
    TColourDialog dialog;
    dialog.FullOpen = true;
    dialog.Color = colour_;
    if (dialog.Execute(this)) SetColour(dialog.Color);
}

void TImportCXTriangFilesForm::FillPointFieldCombos(const std::string& path) {
    std::vector<std::string> names;
    if (!FieldNames(path, names) || names.empty()) return;
    Fill(ui.CXPointsEastingCB, names, {"east"});
    Fill(ui.CXPointsNorthingCB, names, {"north"});
    Fill(ui.CXPointsRLCB, names, {"rl"});
}

void TImportCXTriangFilesForm::FillTriangleFieldCombos(const std::string& path) {
    std::vector<std::string> names;
    if (!FieldNames(path, names) || names.empty()) return;
    Fill(ui.CXTrianglesCorner1CB, names, CornerPrefixes(1));
    Fill(ui.CXTrianglesCorner2CB, names, CornerPrefixes(2));
    Fill(ui.CXTrianglesCorner3CB, names, CornerPrefixes(3));
}

TTriangleTablesParams TImportCXTriangFilesForm::Params() const {
    TTriangleTablesParams p;
    p.PointsFileName = PointsFileName;
    p.TrianglesFileName = TrianglesFileName;
    p.OutputFileName = OutputFileName;
    p.EastingField = Chosen(ui.CXPointsEastingCB);
    p.NorthingField = Chosen(ui.CXPointsNorthingCB);
    p.RLField = Chosen(ui.CXPointsRLCB);
    p.CornerFields[0] = Chosen(ui.CXTrianglesCorner1CB);
    p.CornerFields[1] = Chosen(ui.CXTrianglesCorner2CB);
    p.CornerFields[2] = Chosen(ui.CXTrianglesCorner3CB);
    p.ZeroBased = ui.ZeroBasedCheckBox->isChecked();
    p.Colour = colour_;
    return p;
}

void TImportCXTriangFilesForm::OKButtonClick() {
    const bool done = ImportTriangleTables(Params(), ImportMode == 0 ? Triangulation : nullptr,
                                           ImportMode == 1 ? ExTriangulation : nullptr);
    if (!done) RefuseClose();
}

}  // namespace zt
