// The view's drill hole commands that work through the drill hole dialogs:
// import into a new layer, attach and delete down-hole tables, trace colour,
// the down-hole graphs and the two colour file editors.
#include <cstring>

#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImport.h"
#include "drillholes/FixedText.h"
#include "drillholes/ui/Colourrangedlg.h"
#include "drillholes/ui/Colourtextdlg.h"
#include "drillholes/ui/Cxdownholegraphdlg.h"
#include "drillholes/ui/Cxdrillimportdlg.h"
#include "drillholes/ui/Cxdrilltableimportdlg.h"
#include "drillholes/ui/Cxtracecolourdlg.h"
#include "drillholes/ui/Deletedownholedialog.h"
#include "platform/Cursor.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "view/LayerList.h"
#include "view/ViewFrame.h"
#include "view/ZTGraphicsChild.h"

namespace zt {

namespace {

// The progress window for one command: shown at its minimum with the caption,
// hidden again on every way out.
class ProgressScope {
public:
    ProgressScope(TProgressForm& progress, const char* caption) : progress_(progress) {
        progress_.SetPosition(0);
        progress_.SetCaption(caption);
        progress_.Show();
        ProcessMessages();
    }
    ~ProgressScope() { progress_.Hide(); }
    TProgressForm* operator->() { return &progress_; }

private:
    TProgressForm& progress_;
};

}  // namespace

// The layer of the one drill hole layer the user chose, or null.
static TCXDrillHoleLayer* ChooseDrillHoleLayer(TZTGraphicsChild& view) {
    const TLayerRecord* r = view.Layers().SelectOne(lkDrillHoles, "Select a Drill Hole Layer File",
                                                    "No Drill Hole Layers Selected", true);
    return r ? static_cast<TCXDrillHoleLayer*>(r->Layer) : nullptr;
}

void TZTGraphicsChild::ImportCXFilesToDrillHoleLayer() {
    {
        TCXDrillImportDlg dialog(this, &CollarParams, &SurveyParams, &DownHoleParams, &TraceColourParams);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    std::unique_ptr<TCXDrillHoleLayer> layer;
    {
        WaitCursor hourglass;
        ProgressScope progress(*ProgressForm, "Loading Collar File");
        TDrillImportParams params;
        params.Collar = CollarParams;
        params.Survey = SurveyParams;
        params.DownHole = DownHoleParams;
        params.Colour = TraceColourParams;
        layer = ImportDrillHoles(params, ProgressForm.get());
        // A collar coordinate that is not a number was told; no layer then.
        if (!layer) return;
        const int collars = layer->CollarCount();
        const std::string name = layer->FileName;
        InsertLayer(lkDrillHoles, layer.release(), name);
        progress->SetPosition(100);
        progress->Hide();
        MessageDlg(std::to_string(collars) + " Collars Loaded and Indexed", MsgType::Confirmation,
                   MsgButtons::OK);
    }
    ValidateSelectedDrillHoleLayer();
    UpdateCaption();
    FitViewToFirstLayer();
    UpdateCaption();
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::AttachDownHoleFile() {
    TCXDrillHoleLayer* layer = ChooseDrillHoleLayer(*this);
    if (layer == nullptr) return;
    DownHoleParams = TDownHoleImportParams();
    DownHoleParams.FromTo = 1;
    TCXDrillTableImportDlg dialog(this, &DownHoleParams);
    if (dialog.exec() != QDialog::Accepted) return;
    WaitCursor hourglass;
    ProgressScope progress(*ProgressForm, "Attaching Down Hole Table");
    progress->StepIt();
    if (FileExists(FieldText(DownHoleParams.File))) {
        progress->StepIt();
        layer->AttachDownHoleTable(&DownHoleParams);
        layer->Modified = true;
    }
    progress->SetPosition(100);
}

void TZTGraphicsChild::DeleteDownHoleFile() {
    TCXDrillHoleLayer* layer = ChooseDrillHoleLayer(*this);
    if (layer == nullptr) return;
    TDeleteTableDlg dialog(this);
    for (const std::string& name : layer->GetTableNames())
        dialog.ui.TableNameComboBox->addItem(QString::fromStdString(name));
    dialog.ui.TableNameComboBox->setCurrentIndex(dialog.ui.TableNameComboBox->count() > 0 ? 0 : -1);
    if (dialog.exec() != QDialog::Accepted) return;
    WaitCursor hourglass;
    ProgressScope progress(*ProgressForm, "Deleting Down Hole Table");
    progress->StepIt();
    layer->DeleteDownHoleTable(dialog.ui.TableNameComboBox->currentText().toStdString());
    layer->Modified = true;
    progress->SetPosition(100);
}

void TZTGraphicsChild::ColourDrillHoleTrace() {
    TCXDrillHoleLayer* layer = ChooseDrillHoleLayer(*this);
    if (layer == nullptr) return;
    TCXTraceColourDialog dialog(this, &TraceColourParams, layer);
    if (dialog.exec() != QDialog::Accepted) return;
    WaitCursor hourglass;
    ProgressScope progress(*ProgressForm, "Colouring Trace");
    progress->StepIt();
    layer->ColourTraces(&TraceColourParams);
    layer->Modified = true;
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
    progress->SetPosition(100);
}

// False when no layer was chosen.
static bool ShowDownHoleGraph(TZTGraphicsChild& view, bool right) {
    TCXDrillHoleLayer* layer = ChooseDrillHoleLayer(view);
    if (layer == nullptr) return false;
    TDownHoleGraphParams* block = right ? layer->GetRightGraph() : layer->GetLeftGraph();
    {
        TCXDownHoleGraphDialog dialog(&view, layer, block);
        // The block holds whatever the last "Show Graph" stored.
        dialog.exec();
    }
    if (TViewFrame* frame = ViewFrame())
        frame->SetMenuItemChecked(right ? "ShowRightDownHoleGraph1" : "ShowLeftDownHoleGraph1",
                                  block->Show != 0);
    return true;
}

void TZTGraphicsChild::ShowRightDownHoleGraph() {
    if (ShowDownHoleGraph(*this, true)) RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ShowLeftDownHoleGraph() {
    if (ShowDownHoleGraph(*this, false)) RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::EditColourRangeFile() {
    TColourRangeEditForm form(this);
    form.exec();
}

void TZTGraphicsChild::EditColourTextFile() {
    TColourTextEditForm form(this);
    form.exec();
}

}  // namespace zt
