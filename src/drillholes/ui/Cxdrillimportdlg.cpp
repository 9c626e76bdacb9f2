#include "drillholes/ui/Cxdrillimportdlg.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstring>

#include "drillholes/DrillDialogChecks.h"
#include "drillholes/FixedText.h"
#include "drillholes/ui/DrillDialogs_p.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/qt/DialogHelp.h"
#include "platform/qt/Settings.h"

namespace zt {

using namespace drilldlg;

std::string TCXDrillImportDlg::ApplicationDir;

namespace {

std::string AppDir() {
    if (!TCXDrillImportDlg::ApplicationDir.empty()) return TCXDrillImportDlg::ApplicationDir;
    return QCoreApplication::applicationDirPath().toStdString();
}

// The last import's blocks are the user's own: kept in the settings folder,
// which is theirs and writable where the program's folder may be neither.
std::string LastParamsPath() {
    const std::string& own = TCXDrillImportDlg::ApplicationDir;
    const std::string folder = own.empty() ? SettingsFolder() : own;
    return folder.empty() ? std::string() : LastDrillParamsPath(folder);  // no folder: nothing kept
}

QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Text(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

TCXDrillImportDlg::TCXDrillImportDlg(QWidget* owner, TCollarImportParams* collar, TSurveyImportParams* survey,
                                     TDownHoleImportParams* downHole, TTraceColourParams* colour)
    : TValidatingDialog(owner), collar_(collar), survey_(survey), downHole_(downHole), colour_(colour) {
    ui.setupUi(this);
    InstallHelpContext(this, kHelpContext);
    // The two pairs of choices are independent of each other.
    auto* depthMode = new QButtonGroup(this);
    depthMode->addButton(ui.FromToRB);
    depthMode->addButton(ui.DepthRB);
    auto* colourMode = new QButtonGroup(this);
    colourMode->addButton(ui.ColourCharRB);
    colourMode->addButton(ui.ColourNumberRB);
    for (QLineEdit* e :
         {ui.CollarFileNameEdit, ui.SurveyFileNameEdit, ui.AssayFileNameEdit, ui.ColourFileNameEdit})
        e->installEventFilter(this);
    connect(ui.CollarBrowseButton, &QPushButton::clicked, this, [this] { BrowseTable(Table::Collar); });
    connect(ui.SurveyBrowseButton, &QPushButton::clicked, this, [this] { BrowseTable(Table::Survey); });
    connect(ui.AssayBrowseButton, &QPushButton::clicked, this, [this] { BrowseTable(Table::DownHole); });
    connect(ui.ColourBrowseButton, &QPushButton::clicked, this, [this] { ColourBrowseClick(); });
    connect(ui.ColourCharRB, &QRadioButton::clicked, this, [this] { ColourModeClick(); });
    connect(ui.ColourNumberRB, &QRadioButton::clicked, this, [this] { ColourModeClick(); });
    connect(ui.FromToRB, &QRadioButton::toggled, this, [this] { UpdateFromTo(); });
    connect(ui.NewButton, &QPushButton::clicked, this, [this] { NewButtonClick(); });
    connect(ui.LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
    connect(ui.SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(ui.SaveAsButton, &QPushButton::clicked, this, [this] { SaveAsButtonClick(); });
    connect(ui.ImportButton, &QPushButton::clicked, this, [this] {
        ImportButtonClick();
        accept();
    });
    connect(ui.CancelButton, &QPushButton::clicked, this, [this] { reject(); });

    symbolKind_ = collar_->SymbolKind;
    LoadLastParams();
    // The controls start from the program's defaults for these numbers.
    PaintPanel(ui.CollarColourPanel, 0);
    ui.CollarSizeEdit->setText("1.5");
    ui.DefaultAzimEdit->setText("0.0");
    ui.DefaultDipEdit->setText("-90.0");
    ui.TraceWidthEdit->setText("1.0");
    ui.TraceIntervalEdit->setText("5.0");
    symbolKind_ = 1;
    DrawCollarSymbol();
    paramsFile_.clear();
    UpdateFromTo();
}

TDrillImportParams TCXDrillImportDlg::Gather() const {
    TDrillImportParams p;
    p.Collar = *collar_;
    p.Survey = *survey_;
    p.DownHole = *downHole_;
    p.Colour = *colour_;
    return p;
}

void TCXDrillImportDlg::Scatter(const TDrillImportParams& p) {
    *collar_ = p.Collar;
    *survey_ = p.Survey;
    *downHole_ = p.DownHole;
    *colour_ = p.Colour;
}

void TCXDrillImportDlg::LoadLastParams() {
    TDrillImportParams p = Gather();
    if (LoadDrillImportParams(LastParamsPath(), p)) Scatter(p);
    ShowBlocks();
}

bool TCXDrillImportDlg::SaveLastParams() {
    return SaveDrillImportParams(LastParamsPath(), Gather());
}

void TCXDrillImportDlg::DrawCollarSymbol() {
    QPixmap pix(ui.CollarSymbolImage->size());
    pix.fill(palette().window().color());
    QPainter painter(&pix);
    symbol_.DrawSymbol(painter, 0, 10.0f, PanelColour(ui.CollarColourPanel), pix.width() / 2,
                       pix.height() / 2, symbolKind_);
    painter.end();
    ui.CollarSymbolImage->setPixmap(pix);
}

void TCXDrillImportDlg::FillFields(Table table) {
    struct Plan {
        std::string file;
        const char* message;
        std::vector<std::pair<QComboBox*, std::vector<const char*>>> boxes;
    };
    Plan plan;
    switch (table) {
        case Table::Collar:
            plan = {FieldText(collar_->File),
                    "Unable to open Calderixon Collar File",
                    {{ui.CollarHoleCB, {"hole"}},
                     {ui.CollarEastCB, {"east"}},
                     {ui.CollarNorthCB, {"north"}},
                     {ui.CollarRLCB, {"rl"}},
                     {ui.CollarTDepthCB, {"tdepth", "depth"}}}};
            break;
        case Table::Survey:
            plan = {FieldText(survey_->File),
                    "Unable to open Calderixon Survey File",
                    {{ui.SurveyHoleCB, {"hole"}},
                     {ui.SurveySDepthCB, {"sdepth", "depth"}},
                     {ui.SurveyAzimCB, {"azim"}},
                     {ui.SurveyDipCB, {"dip"}}}};
            break;
        case Table::DownHole:
            plan = {FieldText(downHole_->File),
                    "Unable to open Calderixon Assay File",
                    {{ui.AssayHoleCB, {"hole"}},
                     {ui.AssayFromCB, {"from"}},
                     {ui.AssayToCB, {"to"}},
                     {ui.ColourFieldNameCB, {}}}};
            break;
    }
    for (auto& [box, prefixes] : plan.boxes) box->clear();
    if (!FileExists(plan.file)) return;
    std::vector<std::string> fields;
    if (!ReadTableFieldNames(plan.file, fields)) {
        MessageBoxPlain(plan.message, "File Error", MsgButtons::OK);
        return;
    }
    for (auto& [box, prefixes] : plan.boxes) {
        FillCombo(box, fields);
        if (!prefixes.empty()) SelectText(box, PreselectField(fields, prefixes));
    }
}

void TCXDrillImportDlg::ShowBlocks() {
    loading_ = true;
    ui.CollarFileNameEdit->setText(Text(NameOf(FieldText(collar_->File))));
    ui.SurveyFileNameEdit->setText(Text(NameOf(FieldText(survey_->File))));
    ui.AssayFileNameEdit->setText(Text(NameOf(FieldText(downHole_->File))));
    FillFields(Table::Collar);
    FillFields(Table::Survey);
    FillFields(Table::DownHole);
    const std::pair<QComboBox*, std::string> chosen[] = {
        {ui.CollarHoleCB, FieldText(collar_->HoleField)},
        {ui.CollarEastCB, FieldText(collar_->EastField)},
        {ui.CollarNorthCB, FieldText(collar_->NorthField)},
        {ui.CollarRLCB, FieldText(collar_->RLField)},
        {ui.CollarTDepthCB, FieldText(collar_->TotalDepthField)},
        {ui.SurveyHoleCB, FieldText(survey_->HoleField)},
        {ui.SurveySDepthCB, FieldText(survey_->DepthField)},
        {ui.SurveyAzimCB, FieldText(survey_->AzimuthField)},
        {ui.SurveyDipCB, FieldText(survey_->DipField)},
        {ui.AssayHoleCB, FieldText(downHole_->HoleField)},
        {ui.AssayFromCB, FieldText(downHole_->FromField)},
        {ui.AssayToCB, FieldText(downHole_->ToField)},
        {ui.ColourFieldNameCB, FieldText(colour_->ColourField)}};
    // A stored name that the file has is chosen; without one the usual field stays.
    for (const auto& [box, name] : chosen)
        if (!name.empty()) SelectText(box, name);
    PaintPanel(ui.CollarColourPanel, collar_->CollarColour);
    ui.CollarSizeEdit->setText(Text(FormatGeneral(collar_->SymbolSize)));
    ui.DefaultAzimEdit->setText(Text(FormatGeneral(survey_->DefaultAzimuth)));
    ui.DefaultDipEdit->setText(Text(FormatGeneral(survey_->DefaultDip)));
    ui.TraceWidthEdit->setText(Text(FormatGeneral(survey_->TraceWidth)));
    ui.TraceIntervalEdit->setText(Text(FormatGeneral(survey_->TraceInterval)));
    PaintPanel(ui.TraceDefaultColourPanel, colour_->DefaultColour);
    (downHole_->FromTo != 0 ? ui.FromToRB : ui.DepthRB)->setChecked(true);
    (colour_->StringMode != 0 ? ui.ColourCharRB : ui.ColourNumberRB)->setChecked(true);
    ui.AssayTableNameEdit->setText(Text(FieldText(downHole_->TableName)));
    ui.ColourFileNameEdit->setText(Text(NameOf(FieldText(colour_->ColourFile))));
    UpdateFromTo();
    loading_ = false;
}

bool TCXDrillImportDlg::ControlsToBlocks() {
    TDrillImportParams p = Gather();
    const std::string refused = StoreImportNumbers({Text(ui.DefaultAzimEdit), Text(ui.DefaultDipEdit),
                                                    Text(ui.TraceWidthEdit), Text(ui.TraceIntervalEdit)},
                                                   p);
    if (!refused.empty()) {
        ErrorDlg(refused);
        return false;
    }
    SetFieldText(p.Collar.HoleField, ComboText(ui.CollarHoleCB));
    SetFieldText(p.Collar.EastField, ComboText(ui.CollarEastCB));
    SetFieldText(p.Collar.NorthField, ComboText(ui.CollarNorthCB));
    SetFieldText(p.Collar.RLField, ComboText(ui.CollarRLCB));
    SetFieldText(p.Collar.TotalDepthField, ComboText(ui.CollarTDepthCB));
    p.Collar.SymbolKind = symbolKind_;
    p.Collar.CollarColour = PanelColour(ui.CollarColourPanel);
    SetFieldText(p.Survey.HoleField, ComboText(ui.SurveyHoleCB));
    SetFieldText(p.Survey.DepthField, ComboText(ui.SurveySDepthCB));
    SetFieldText(p.Survey.AzimuthField, ComboText(ui.SurveyAzimCB));
    SetFieldText(p.Survey.DipField, ComboText(ui.SurveyDipCB));
    SetFieldText(p.DownHole.HoleField, ComboText(ui.AssayHoleCB));
    SetFieldText(p.DownHole.FromField, ComboText(ui.AssayFromCB));
    SetFieldText(p.DownHole.ToField, ComboText(ui.AssayToCB));
    p.DownHole.FromTo = ui.FromToRB->isChecked() ? 1 : 0;
    SetFieldText(p.DownHole.TableName, Text(ui.AssayTableNameEdit));
    SetFieldText(p.Colour.ColourField, ComboText(ui.ColourFieldNameCB));
    SetFieldText(p.Colour.TableName, Text(ui.AssayTableNameEdit));
    p.Colour.StringMode = ui.ColourCharRB->isChecked() ? 1 : 0;
    p.Colour.DefaultColour = PanelColour(ui.TraceDefaultColourPanel);
    Scatter(p);
    return true;
}

bool TCXDrillImportDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ui.CollarFileNameEdit) BrowseTable(Table::Collar);
        if (watched == ui.SurveyFileNameEdit) BrowseTable(Table::Survey);
        if (watched == ui.AssayFileNameEdit) BrowseTable(Table::DownHole);
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == ui.ColourFileNameEdit) {
        ColourFileNameDblClick();
        return true;
    }
    return TValidatingDialog::eventFilter(watched, event);
}

void TCXDrillImportDlg::BrowseTable(Table table) {
    char* file = table == Table::Collar   ? collar_->File
                 : table == Table::Survey ? survey_->File
                                          : downHole_->File;
    std::string chosen;
    if (!drilldlg::BrowseTable(std::string(file, strnlen(file, 259)), chosen)) return;
    std::memset(file, 0, 260);
    std::memcpy(file, chosen.data(), std::min<size_t>(chosen.size(), 259));
    QLineEdit* edit = table == Table::Collar   ? ui.CollarFileNameEdit
                      : table == Table::Survey ? ui.SurveyFileNameEdit
                                               : ui.AssayFileNameEdit;
    edit->setText(Text(NameOf(chosen)));
    FillFields(table);
    if (table == Table::DownHole) ui.AssayTableNameEdit->setText(Text(StemOf(chosen).substr(0, 16)));
}

void TCXDrillImportDlg::ColourBrowseClick() {
    std::string chosen;
    if (!BrowseColourFile(FieldText(colour_->ColourFile), ui.ColourCharRB->isChecked(), chosen)) return;
    ui.ColourFileNameEdit->setText(Text(NameOf(chosen)));
    SetFieldText(colour_->ColourFile, chosen);
}

void TCXDrillImportDlg::ColourFileNameDblClick() {
    // A file saved in the editor is the one the user means to colour by.
    const std::string saved = EditColourFile(this, FieldText(colour_->ColourFile), ui.ColourCharRB->isChecked());
    if (saved.empty()) return;
    ui.ColourFileNameEdit->setText(Text(NameOf(saved)));
    SetFieldText(colour_->ColourFile, saved);
}

void TCXDrillImportDlg::ColourModeClick() {
    if (loading_) return;
    ui.ColourFileNameEdit->clear();
    SetFieldText(colour_->ColourFile, "");
}

void TCXDrillImportDlg::UpdateFromTo() {
    const bool fromTo = ui.FromToRB->isChecked();
    ui.AssayFromCB->setVisible(fromTo);
    ui.AssayFromLabel->setVisible(fromTo);
    ui.AssayToLabel->setText(fromTo ? "To Field Name:" : "Depth Field Name:");
}

void TCXDrillImportDlg::NewButtonClick() {
    Scatter(TDrillImportParams());
    ShowBlocks();
    setWindowTitle("Enter Parameters for Calderixon Drill Import");
}

void TCXDrillImportDlg::LoadButtonClick() {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Open;
    d.Filter = kParamsFilter;
    const std::string collarFolder = FolderOf(FieldText(collar_->File));
    d.InitialDir = collarFolder.empty() ? AppDir() : collarFolder;
    if (!d.Execute()) return;
    TDrillImportParams p;
    if (!LoadDrillImportParams(d.FileName, p)) {
        ErrorDlg("Unable to Load Drill Import Parameter File " + d.FileName);
        return;
    }
    Scatter(p);
    paramsFile_ = d.FileName;
    ShowBlocks();
    setWindowTitle(Text("Enter Parameters for Calderixon Drill Import - " + NameOf(paramsFile_)));
}

bool TCXDrillImportDlg::SaveParamsTo(const std::string& fileName) {
    if (!ControlsToBlocks()) return false;
    if (!SaveDrillImportParams(fileName, Gather())) {
        // The old file, if any, is as it was.
        ErrorDlg("Unable to Save Drill Import Parameter File " + fileName);
        return false;
    }
    return true;
}

bool TCXDrillImportDlg::SaveButtonClick() {
    if (paramsFile_.empty() || !FileExists(paramsFile_)) return SaveAsButtonClick();
    return SaveParamsTo(paramsFile_);
}

bool TCXDrillImportDlg::SaveAsButtonClick() {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Save;
    d.Filter = kParamsFilter;
    d.DefaultExt = "zdi";
    d.OverwritePrompt = true;
    d.InitialDir = FolderOf(paramsFile_);
    d.FileName = NameOf(paramsFile_);
    if (!d.Execute()) return false;
    paramsFile_ = d.FileName;
    return SaveParamsTo(paramsFile_);
}

void TCXDrillImportDlg::ImportButtonClick() {
    if (!ControlsToBlocks()) {
        RefuseClose();
        return;
    }
    SaveLastParams();
    const TImportCheck check = CheckDrillImport(Gather());
    if (check.Message.empty()) return;
    if (check.Information)
        InfoDlg(check.Message);
    else
        ErrorDlg(check.Message);
    RefuseClose();
}

}  // namespace zt
