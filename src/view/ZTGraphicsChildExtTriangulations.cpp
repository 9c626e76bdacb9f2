// The view's extended triangulation commands, and the surface imports and
// exports of both triangulation kinds: GOCAD TSurf, Vestrano and triangle
// data tables in, GOCAD TSurf out.
#include <memory>
#include <vector>

#include "platform/Cursor.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceExchange.h"
#include "surfaces/ui/Importcxtriangfilesdlg.h"
#include "surfaces/ui/Importgocaddlg.h"
#include "view/ui/Colourmodedialog.h"
#include "view/LayerList.h"
#include "view/TriangulationCommands_p.h"
#include "view/ZTGraphicsChild.h"

namespace zt {

namespace {

// The save dialog of the GOCAD exports, proposing the surface's own name
// with ".ts" in its folder.
template <typename Surface>
void ExportToGocad(Surface& surface) {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Save;
    dialog.Filter = "Gocad Surface (TSurf) File (*.ts)|*.ts";
    dialog.FilterIndex = 1;
    dialog.DefaultExt = "ts";
    const std::string folder = FolderOf(surface.FileName);
    if (!folder.empty() && DirectoryExists(folder)) dialog.InitialDir = folder;
    dialog.FileName = ExtractFileName(ChangeFileExt(surface.FileName, ".ts"));
    if (!dialog.Execute() || dialog.FileName.empty()) return;
    WaitCursor wait;
    surface.ExportGOCAD(dialog.FileName);
}

}  // namespace

bool TZTGraphicsChild::SelectExTriangulations(std::vector<TLayerRecord*>* selected, const std::string& caption,
                                              bool multiSelect, const std::string& buttonText) {
    return Layers().Select(lkExTriangulation, selected, caption, multiSelect, buttonText);
}

void TZTGraphicsChild::AddSurfaceLayer(int16_t kind, void* layer, const std::string& fileName) {
    InsertLayer(kind, layer, fileName);
    FitViewToFirstLayer();
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

// --- Open, save and close ---

void TZTGraphicsChild::OpenExTriangulation() {
    OpenLayerFiles(lkExTriangulation, LayerKindTexts(lkExTriangulation)->OpenFilter);
}

void TZTGraphicsChild::CloseExTriangulations() {
    if (Layers().Close(lkExTriangulation)) RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SaveExTriangulations() { Layers().Save(lkExTriangulation); }

void TZTGraphicsChild::SaveExTriangulationAs() { Layers().SaveAs(lkExTriangulation); }

// --- Settings ---

void TZTGraphicsChild::SetExTriangulationColour() {
    AskSurfaceColour(*this, ChooseSurface<TCXExTriangulation>(*this, lkExTriangulation));
}

void TZTGraphicsChild::ToggleExTriangulationSectionLineMode() {
    ToggleSurfaceSectionLines(*this, ChooseSurface<TCXExTriangulation>(*this, lkExTriangulation));
}

void TZTGraphicsChild::SetExTriangulationColourMode() {
    auto* surface = ChooseSurface<TCXExTriangulation>(*this, lkExTriangulation);
    if (!surface) return;
    TColourModeDlg dialog(this);
    dialog.ui.ColourModeCB->setCurrentIndex(surface->GetColourMode());
    dialog.ui.NormalModeCB->setCurrentIndex(surface->GetShadingMode());
    if (dialog.exec() == QDialog::Accepted) {
        // A mode the lists do not hold (a damaged file's) stays as it was.
        if (dialog.ui.ColourModeCB->currentIndex() >= 0)
            surface->SetColourMode(dialog.ui.ColourModeCB->currentIndex());
        if (dialog.ui.NormalModeCB->currentIndex() >= 0)
            surface->SetShadingMode(dialog.ui.NormalModeCB->currentIndex());
    }
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ExportExTriangulationToGocad() {
    if (auto* surface = ChooseSurface<TCXExTriangulation>(*this, lkExTriangulation)) ExportToGocad(*surface);
}

void TZTGraphicsChild::ExportTriangulationToGocad() {
    if (auto* surface =
            ChooseSurface<TCXTriangulation>(*this, lkTriangulation, "Select a Triangulation File To Export"))
        ExportToGocad(*surface);
}

void TZTGraphicsChild::DrawExTriangulationSection(TCXExTriangulation* surface, TViewParams* params, int height) {
    DrawSurfaceSection(*this, surface, params, height);
}

// --- Imports ---

void TZTGraphicsChild::ImportGocadTriangulation() {
    TImportGoCadForm dialog(this, false);
    if (dialog.exec() != QDialog::Accepted) return;
    TSurfaceData data;
    {
        WaitCursor wait;
        if (!ReadGocadFile(dialog.InputFileName, data, ProgressForm.get(), "Getting  Number of Points and Triangles"))
            return;
    }
    auto surface = std::make_unique<TCXTriangulation>(0, 0);
    FillSurface(*surface, data);
    surface->SetColour(static_cast<int>(dialog.Colour()));
    surface->FileName = dialog.OutputFileName;
    surface->IsNew = true;
    surface->PreparePicking();
    AddSurfaceLayer(lkTriangulation, surface.release(), dialog.OutputFileName);
}

void TZTGraphicsChild::ImportGocadExTriangulation() {
    TImportGoCadForm dialog(this, true);
    if (dialog.exec() != QDialog::Accepted) return;
    TSurfaceData data;
    WaitCursor wait;
    if (!ReadGocadFile(dialog.InputFileName, data, ProgressForm.get(), "Getting Number of Points and Triangles"))
        return;
    auto surface = std::make_unique<TCXExTriangulation>(0, 0);
    FillSurface(*surface, data);
    surface->SetColour(static_cast<int>(dialog.Colour()));
    surface->FileName = dialog.OutputFileName;
    surface->Prepare();
    surface->IsNew = true;
    surface->PreparePicking();
    AddSurfaceLayer(lkExTriangulation, surface.release(), dialog.OutputFileName);
}

namespace {

// The Vestrano file chosen in the open dialog, read; false when nothing is to be added.
bool ChooseVestranoFile(std::string& path, TSurfaceData& data) {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Open;
    dialog.Filter = "Vestrano Triangulation File (*.trn)|*.trn";
    dialog.FilterIndex = 1;
    dialog.FileName.clear();
    if (!dialog.Execute()) return false;
    path = dialog.FileName;
    return ReadVestranoFile(path, data);
}

}  // namespace

void TZTGraphicsChild::ImportVestranoTriangulationFile() {
    std::string path;
    TSurfaceData data;
    if (!ChooseVestranoFile(path, data)) return;
    ProcessMessages();
    auto surface = std::make_unique<TCXTriangulation>(0, 0);
    FillSurface(*surface, data);
    surface->SetColour(0x00FFFF);
    surface->FileName = ChangeFileExt(path, ".ztr");
    surface->IsNew = true;
    surface->PreparePicking();
    const std::string name = surface->FileName;
    AddSurfaceLayer(lkTriangulation, surface.release(), name);
}

void TZTGraphicsChild::ImportVestranoExTriangulationFile() {
    std::string path;
    TSurfaceData data;
    if (!ChooseVestranoFile(path, data)) return;
    ProcessMessages();
    auto surface = std::make_unique<TCXExTriangulation>(0, 0);
    FillSurface(*surface, data);
    surface->SetColour(0x00FFFF);
    surface->FileName = ChangeFileExt(path, ".ztx");
    surface->Prepare();
    surface->IsNew = true;
    surface->PreparePicking();
    const std::string name = surface->FileName;
    AddSurfaceLayer(lkExTriangulation, surface.release(), name);
}

namespace {

// The triangle data tables the import dialog reads become a new layer of the kind.
template <typename Surface>
void ImportTriangleTables(TZTGraphicsChild& view, int16_t kind) {
    auto surface = std::make_unique<Surface>();
    TImportCXTriangFilesForm dialog(&view, surface.get());
    if (dialog.exec() != QDialog::Accepted) return;
    surface->IsNew = true;
    surface->PreparePicking();
    const std::string name = surface->FileName;
    view.AddSurfaceLayer(kind, surface.release(), name);
}

}  // namespace

void TZTGraphicsChild::ImportCXTriangulationFiles() {
    ImportTriangleTables<TCXTriangulation>(*this, lkTriangulation);
}

void TZTGraphicsChild::ImportCXTriangulationFilesEx() {
    ImportTriangleTables<TCXExTriangulation>(*this, lkExTriangulation);
}

}  // namespace zt
