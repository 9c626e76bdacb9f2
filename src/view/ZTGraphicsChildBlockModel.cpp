// The view's block model commands: display modes, colour stretches and schemes,
// cutoff, clip values, slice width, trims, inversion, faces and slices, and the
// section and overlays the render pass draws for a model.
#include <QtGui/qopengl.h>

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "blockmodel/BlockMem.h"
#include "blockmodel/ColourBar.h"
#include "blockmodel/ui/ColourFileEditForm.h"
#include "blockmodel/ui/Contourparametersdialog.h"
#include "blockmodel/ui/Generate3dblockmodeldlg.h"
#include "blockmodel/ui/Colourtypedialog.h"
#include "blockmodel/ui/Importmeshfiledlg.h"
#include "blockmodel/ui/Setclipvaluesdlg.h"
#include "blockmodel/ui/Trimdialog.h"
#include "blockmodel/ui/Ubcexportdlg.h"
#include "platform/Cursor.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"
#include "platform/qt/DialogHelp.h"
#include "surfaces/CXTriangulation.h"
#include "view/EscapeLoopFilter.h"
#include "view/LayerList.h"
#include "view/OpenGLFont.h"
#include "view/OpenGLOverlayFont.h"
#include "view/ui/Setslicewidth.h"
#include "view/ViewFrame.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/SectionPlane.h"

namespace zt {

namespace {

constexpr const char* kSelectModelCaption = "Select a Block Model File";
constexpr const char* kSelectButtonText = "Select File";
constexpr const char* kNoModelSelected = "No Block Model Selected";
constexpr const char* kBlockModelFilter = "Zentara Block Model File (*.zbm)|*.zbm";
constexpr const char* kColourStretchFilter = "Zentara Colour Stretch File (*.zcs)|*.zcs";
constexpr const char* kTrimInvalid = "Trim Is Invalid - Re-enter Trim";
constexpr int kCutoffHelpContext = 1240;

// The selection step of the model commands: the chosen block model record, or
// null when the user chose nothing usable (the step has said why).
TLayerRecord* ChooseBlockModel(TZTGraphicsChild& view, const std::string& caption) {
    return view.Layers().SelectOne(lkBlockModel, caption, kNoModelSelected);
}

TCXBlockMem* ModelOf(TLayerRecord* record) {
    return record ? static_cast<TCXBlockMem*>(record->Layer) : nullptr;
}

void Render(TZTGraphicsChild& view) {
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
}

void SetDisplay(TZTGraphicsChild& view, uint8_t mode) {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(view, kSelectModelCaption));
    if (!model) return;
    // Flat shading is the view's render state, set again at every frame.
    model->SetDisplayMode(mode);
    Render(view);
}

void SetStretch(TZTGraphicsChild& view, uint8_t mode) {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(view, kSelectModelCaption));
    if (!model) return;
    model->SetStretchMode(mode);
    Render(view);
}

// The path with the extension of its file part removed.
std::string WithoutExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// A save dialog for a block model file, proposed under name.
TFileDialog BlockModelSaveDialog(const std::string& name) {
    TFileDialog d;
    d.kind = TFileDialog::Kind::Save;
    d.Filter = kBlockModelFilter;
    d.DefaultExt = "zbm";
    d.FilterIndex = 1;
    const std::string folder = FolderOf(name);
    if (DirectoryExists(folder)) d.InitialDir = folder;
    d.FileName = ExtractFileName(name);
    return d;
}

// A typed value for a model setting: a finite number in float range ("nan",
// "inf" or 1e39 would poison the colour stretch).
bool ParseFloat(const std::string& text, float& value) {
    double d = 0.0;
    if (!ParseDouble(text, d)) return false;
    const float f = static_cast<float>(d);
    if (!std::isfinite(f)) return false;
    value = f;
    return true;
}

int TrimCount(const std::string& text) {
    int v = 0;
    return ParseInt(text, v) ? v : 0;
}

struct TTrimCounts {
    int west = 0, east = 0, south = 0, north = 0, bottom = 0, top = 0;
};

// The trim dialog preset with the model's trims. False when cancelled; else
// the counts typed, each held to 0 .. n - 1 of its axis.
bool AskTrim(TZTGraphicsChild& view, TCXBlockMem& model, TTrimCounts& t) {
    model.GetTrim(&t.west, &t.east, &t.south, &t.north, &t.bottom, &t.top);
    auto dialog = std::make_unique<TTrimDlg>(&view);
    dialog->SetParams({FormatInt(t.west), FormatInt(t.east), FormatInt(t.south), FormatInt(t.north),
                       FormatInt(t.bottom), FormatInt(t.top)});
    if (dialog->exec() != QDialog::Accepted) return false;
    const TTrimParams p = dialog->Params();
    dialog.reset();
    t = {TrimCount(p.West),  TrimCount(p.East),   TrimCount(p.South),
         TrimCount(p.North), TrimCount(p.Bottom), TrimCount(p.Top)};
    int nx = 0, ny = 0, nz = 0;
    model.GetDimensions(&nx, &ny, &nz);
    auto clamp = [](int& count, int n) {
        if (count >= n) count = n - 1;
        if (count < 0) count = 0;
    };
    clamp(t.west, nx);
    clamp(t.east, nx);
    clamp(t.south, ny);
    clamp(t.north, ny);
    clamp(t.bottom, nz);
    clamp(t.top, nz);
    return true;
}

// Low edge of block lo, or high edge of block hi, along one axis; null when
// the index lies outside the axis.
bool LowEdge(const std::vector<double>& edges, int i, double& f) {
    if (i < 0 || static_cast<size_t>(i) >= edges.size()) return false;
    f = edges[static_cast<size_t>(i)];
    return true;
}

bool HighEdge(const std::vector<double>& edges, const std::vector<float>& widths, int i, double& f) {
    if (i < 0 || static_cast<size_t>(i) >= edges.size() || static_cast<size_t>(i) >= widths.size())
        return false;
    f = edges[static_cast<size_t>(i)] + widths[static_cast<size_t>(i)];
    return true;
}

// The coordinate of the model's current face: false for a face value that
// names no face, or a visible range outside the model.
bool FaceCoordinate(const TCXBlockMem& m, double& f) {
    int xlo, xhi, ylo, yhi, zlo, zhi;
    m.GetVisibleRange(&xlo, &xhi, &ylo, &yhi, &zlo, &zhi);
    const TCXBlockFileHeader& h = m.Header;
    switch (m.GetSliceFace()) {
        case bfWest:
            return LowEdge(h.BlockEdgeX, xlo, f);
        case bfEast:
            return HighEdge(h.BlockEdgeX, h.BlockWidthX, xhi, f);
        case bfSouth:
            return LowEdge(h.BlockEdgeY, ylo, f);
        case bfNorth:
            return HighEdge(h.BlockEdgeY, h.BlockWidthY, yhi, f);
        case bfBottom:
            return LowEdge(h.BlockEdgeZ, zlo, f);
        case bfTop:
            return HighEdge(h.BlockEdgeZ, h.BlockWidthZ, zhi, f);
        default:
            return false;
    }
}

}  // namespace

bool TZTGraphicsChild::SelectedModelFace(int& face, double& f) const {
    if (SelectedBlockModel == nullptr) return false;
    face = SelectedBlockModel->GetSliceFace();
    return FaceCoordinate(*SelectedBlockModel, f);
}

// --- Display mode and colours ---

void TZTGraphicsChild::SetModelBlockMode() { SetDisplay(*this, dmBlock); }
void TZTGraphicsChild::SetModelCutoffMode() { SetDisplay(*this, dmCutoff); }
void TZTGraphicsChild::SetModelSectionMode() { SetDisplay(*this, dmSection); }
void TZTGraphicsChild::SetModelContourMode() { SetDisplay(*this, dmContour); }

void TZTGraphicsChild::SetLinearStretch() { SetStretch(*this, smLinear); }
void TZTGraphicsChild::SetEqualAreaStretch() { SetStretch(*this, smEqualArea); }
void TZTGraphicsChild::SetLogLinearStretch() { SetStretch(*this, smLogLinear); }

void TZTGraphicsChild::SetInternalColourArray() {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(*this, kSelectModelCaption));
    if (!model) return;
    {
        auto dialog = std::make_unique<TColourTypeDlg>(this);
        TColourTypeParams p;
        p.ItemIndex = model->GetColourScheme();
        dialog->SetParams(p);
        // The model takes a value that names no scheme as the rainbow.
        if (dialog->exec() == QDialog::Accepted)
            model->SetColourScheme(static_cast<uint8_t>(dialog->Params().ItemIndex));
    }
    Render(*this);
}

void TZTGraphicsChild::SetExternalColourArray() {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(*this, kSelectModelCaption));
    if (!model) return;
    TFileDialog d;
    d.kind = TFileDialog::Kind::Open;
    d.Filter = kColourStretchFilter;
    d.FilterIndex = 1;
    d.AllowMultiSelect = false;
    d.FileName = std::string(model->Header.ColourFileName,
                             strnlen(model->Header.ColourFileName, sizeof model->Header.ColourFileName));
    if (!d.Execute()) return;
    // The model reports a file it cannot use itself.
    model->LoadColourStretchFile(d.FileName);
    Render(*this);
}

void TZTGraphicsChild::EditModelColourArray() {
    auto editor = std::make_unique<TColourFileEditForm>(this);
    editor->exec();
}

// --- Values ---

void TZTGraphicsChild::SetModelCutoff() {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(*this, kSelectModelCaption));
    if (!model) return;
    float cutoff = model->GetCutoff();
    auto dialog = std::make_unique<TSetSliceWidthDialog>(this);
    InstallHelpContext(dialog.get(), kCutoffHelpContext);
    dialog->SetParams({"Set Block Cutoff Value", "Set Block Cutoff:", FixedPrecisionText(cutoff, 15, 4)});
    if (dialog->exec() != QDialog::Accepted) return;
    ParseFloat(dialog->Params().ValueText, cutoff);  // a text that is no number keeps the cutoff
    dialog.reset();
    model->SetCutoff(cutoff);
    Render(*this);
}

void TZTGraphicsChild::SetModelClipValues() {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(*this, kSelectModelCaption));
    if (!model) return;
    const float dataMin = model->GetDataMin(), dataMax = model->GetDataMax();
    float clipMin = model->GetClipMin(), clipMax = model->GetClipMax();
    auto dialog = std::make_unique<TMinMaxValueForm>(this);
    dialog->SetParams({FixedPrecisionText(clipMin, 7, 4), FixedPrecisionText(clipMax, 7, 4),
                       FormatGeneral(dataMin), FormatGeneral(dataMax)});
    if (dialog->exec() != QDialog::Accepted) return;
    const TClipValueParams p = dialog->Params();
    dialog.reset();
    float typedMin = 0.0f, typedMax = 0.0f;
    if (ParseFloat(p.MinimumText, typedMin) && ParseFloat(p.MaximumText, typedMax)) {
        clipMin = typedMin;
        clipMax = typedMax;
    }
    if (clipMin < dataMin || clipMin > dataMax) clipMin = dataMin;
    if (clipMax > dataMax || clipMax < dataMin) clipMax = dataMax;
    if (clipMin > clipMax) {
        clipMin = dataMin;
        clipMax = dataMax;
    }
    model->SetClipValues(clipMin, clipMax);
    Render(*this);
}

namespace {

// The contour dialog preset with the model's level and colour; false when
// cancelled. On OK the panel's colour, and the typed level (the old one when
// the text is no number), with the text as typed.
bool AskContour(TZTGraphicsChild& view, TCXBlockMem& model, float& value, int32_t& colour, std::string* text) {
    auto dialog = std::make_unique<TSetContourParamsDlg>(&view);
    dialog->SetParams({FixedPrecisionText(model.GetContourValue(), 7, 4),
                       static_cast<uint32_t>(model.GetContourColour())});
    if (dialog->exec() != QDialog::Accepted) return false;
    const TContourParams p = dialog->Params();
    colour = static_cast<int32_t>(p.Colour);
    value = model.GetContourValue();
    ParseFloat(p.ValueText, value);
    if (text) *text = p.ValueText;
    return true;
}

// The grow level shown while the sweep runs says nothing once it stops.
void ClearGrowReadOut() {
    if (TViewFrame* frame = ViewFrame()) frame->SetStatusText(0, "");
}

}  // namespace

void TZTGraphicsChild::SetModelContourParams() {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(*this, kSelectModelCaption));
    if (!model) return;
    float value = 0.0f;
    int32_t colour = 0;
    if (!AskContour(*this, *model, value, colour, nullptr)) return;
    model->SetContourColour(colour);
    model->SetContourValue(value);
    Render(*this);
}

namespace {

// The name of a contour surface of the model: beside the model file, with
// the value as typed in it. Characters that would lead out of the folder or
// cannot stand in a file name become "_".
std::string ContourLayerFileName(const std::string& modelFile, const std::string& valueText) {
    std::string part = valueText;
    for (char& c : part)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    return WithoutExtension(modelFile) + "_Contour_" + part + ".ztr";
}

}  // namespace

void TZTGraphicsChild::GenerateBlockModel3DContour() {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(*this, kSelectModelCaption));
    if (!model) return;
    float value = 0.0f;
    int32_t colour = 0;
    std::string text;
    // The model's own contour settings stay as they are.
    if (!AskContour(*this, *model, value, colour, &text)) return;
    {
        WaitCursor hourglass;
        TProgressForm& progress = *ProgressForm;
        progress.SetPosition(0);
        progress.SetCaption("Generating 3D Contour - Wait");
        progress.Show();
        ProcessMessages();
        std::unique_ptr<TCXTriangulation> surface = model->ContourToTriangulation(value, ProgressForm.get());
        surface->FileName = ContourLayerFileName(model->FileName, text);
        surface->SetColour(colour);
        surface->IsNew = true;  // not written yet: saving asks for the name
        const std::string name = surface->FileName;
        InsertLayer(lkTriangulation, surface.release(), name);
        progress.SetPosition(100);
        progress.Hide();
    }
    Render(*this);
}

void TZTGraphicsChild::ModelGrowMode() {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(*this, kSelectModelCaption));
    if (!model) return;
    model->SetDisplayMode(dmContour);
    double value = model->GetContourValue();
    OverlaysOn = false;
    const double clipMin = model->Header.ClipMin, clipMax = model->Header.ClipMax;
    const double step = (clipMax - clipMin) * 0.01;
    double increment = step;
    TEscapeLoopFilter filter;
    qApp->installEventFilter(&filter);
    QPointer<TZTGraphicsChild> self(this);
    // The level sweeps back and forth between the clip limits; the model holds
    // its values, so a frame walks no file.
    while (step > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!self) {  // the window went while the loop ran
            qApp->removeEventFilter(&filter);
            ClearGrowReadOut();
            return;
        }
        if (filter.Done) break;
        if (value >= clipMax) increment = -step;
        if (value <= clipMin) increment = step;
        value += increment;
        model->SetContourValue(static_cast<float>(value));
        if (isVisible()) {
            framePending_ = true;
            repaint();  // this frame now, not at the next idle pass
        } else {
            Render(*this);
        }
        if (TViewFrame* frame = ViewFrame()) frame->SetStatusText(0, FixedPrecisionText(value, 15, 4));
    }
    qApp->removeEventFilter(&filter);
    ClearGrowReadOut();
    OverlaysOn = true;
    Render(*this);
}

void TZTGraphicsChild::SetModelSliceWidth() {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(*this, kSelectModelCaption));
    if (!model) return;
    const float old = model->GetSliceWidth();
    float width = old;
    {
        auto dialog = std::make_unique<TSetSliceWidthDialog>(this);
        dialog->SetParams({"", "", FixedPrecisionText(old, 7, 2)});
        if (dialog->exec() == QDialog::Accepted) ParseFloat(dialog->Params().ValueText, width);
    }
    if (!(width > 0.0f)) width = old;
    model->SetSliceWidth(width);
    SetModelView(&ViewParams);
    Render(*this);
}

// --- Selection, trims and inversion ---

void TZTGraphicsChild::SetSelectedModel() {
    std::vector<TLayerRecord*> chosen;
    if (SelectBlockModels(&chosen, "Select a Block Model To Set As Selected", false, kSelectButtonText)) {
        if (chosen.empty()) {
            InfoDlg(kNoModelSelected);
            ValidateSelectedBlockModel();
        } else if (TLayerRecord* r = chosen.front(); r && r->Kind == lkBlockModel && r->Layer) {
            SelectedBlockModel = static_cast<TCXBlockMem*>(r->Layer);
        } else {
            ValidateSelectedBlockModel();
        }
    }
    UpdateCaption();
    Render(*this);
}

void TZTGraphicsChild::TrimModel() {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(*this, "Select a Block Model File To Trim"));
    if (!model) return;
    TTrimCounts t;
    if (AskTrim(*this, *model, t)) {
        int nx = 0, ny = 0, nz = 0;
        model->GetDimensions(&nx, &ny, &nz);
        // At least one block remains on each axis.
        if (t.west + t.east >= nx) t.east = nx - t.west - 1;
        if (t.south + t.north >= ny) t.north = ny - t.south - 1;
        if (t.bottom + t.top >= nz) t.top = nz - t.bottom - 1;
        model->SetTrim(t.west, t.east, t.south, t.north, t.bottom, t.top);
        model->SetVisibleRange(t.west, nx - t.east - 1, t.south, ny - t.north - 1, t.bottom, nz - t.top - 1);
        model->ApplyColourStretch();
    }
    FitViewToFirstLayer();
    Render(*this);
}

void TZTGraphicsChild::ExportTrimmedModel() {
    TCXBlockMem* model = nullptr;
    TTrimCounts t;
    int nx = 0, ny = 0, nz = 0;
    for (;;) {
        model = ModelOf(ChooseBlockModel(*this, "Select a Block Model File To Trim and Export"));
        if (!model) return;
        if (!AskTrim(*this, *model, t)) return;
        ProcessMessages();
        model->GetDimensions(&nx, &ny, &nz);
        if (t.west + t.east < nx && t.south + t.north < ny && t.bottom + t.top < nz) break;
        ErrorDlg(kTrimInvalid);
    }

    TFileDialog save = BlockModelSaveDialog(WithoutExtension(model->FileName) + "_Trim.zbm");
    if (!save.Execute()) return;
    const std::string target = save.FileName;

    WaitCursor hourglass;
    TProgressForm& progress = *ProgressForm;
    progress.SetPosition(0);
    progress.SetCaption("Exporting Trimmed Block File");
    progress.Show();
    ProcessMessages();
    progress.StepIt();

    const TCXBlockFileHeader& h = model->Header;
    const int cx = nx - t.east - t.west, cy = ny - t.north - t.south, cz = nz - t.top - t.bottom;
    const std::vector<float> wx(h.BlockWidthX.begin() + t.west, h.BlockWidthX.begin() + t.west + cx);
    const std::vector<float> wy(h.BlockWidthY.begin() + t.south, h.BlockWidthY.begin() + t.south + cy);
    const std::vector<float> wz(h.BlockWidthZ.begin() + t.bottom, h.BlockWidthZ.begin() + t.bottom + cz);
    {
        TCXBlockMem trimmed(
            h.BlockEdgeX[static_cast<size_t>(t.west)], h.BlockEdgeY[static_cast<size_t>(t.south)],
            h.BlockEdgeZ[static_cast<size_t>(t.bottom)], cx, wx.data(), cy, wy.data(), cz, wz.data());
        const bool copied =
            trimmed.IsLoaded() && model->CopyTrimmedValues(&trimmed, t.west, cx, t.south, cy, t.bottom, cz);
        progress.StepIt();
        // A copy that broke off would be saved as a model of null blocks: nothing is
        // written then, and the user is told.
        if (copied)
            trimmed.SaveToFile(target);
        else
            FileErrorBox(kMsgWriteValues + target);
        progress.StepIt();
    }
    progress.SetPosition(100);
    progress.Hide();
}

void TZTGraphicsChild::InvertModelValues() {
    TLayerRecord* record = ChooseBlockModel(*this, "Select a Block Model File To Invert");
    TCXBlockMem* model = ModelOf(record);
    if (!model) return;
    if (model->NewModel) {
        const MsgResult answer = MessageDlg("Save New Block Model File " + model->FileName,
                                            MsgType::Information, MsgButtons::YesNoCancel);
        if (answer == MsgResult::Cancel) return;
        if (answer == MsgResult::Yes) {
            TFileDialog save = BlockModelSaveDialog(model->FileName);
            if (save.Execute()) {
                ProcessMessages();
                model->SaveToFile(save.FileName);
                model->FileName = save.FileName;
                record->SetFileName(save.FileName);
            }
        }
    } else if (model->Modified) {
        const MsgResult answer =
            MessageDlg("Save File " + model->FileName, MsgType::Information, MsgButtons::YesNoCancel);
        if (answer == MsgResult::Cancel) return;
        if (answer == MsgResult::Yes) model->SaveToFile(model->FileName);
    }
    model->InvertValues();
    // The inverted values are a new model: a later save must not replace the
    // file they came from, nor a file that happens to have the proposed name,
    // so saving asks for the name.
    model->FileName = WithoutExtension(model->FileName) + "_Inv.zbm";
    model->NewModel = true;
    record->SetFileName(model->FileName);
    Render(*this);
    UpdateCaption();
}

namespace {

// Lists a model made by an import, fits the view to the layers and keeps the
// selected model valid.
void ListImportedModel(TZTGraphicsChild& view, std::unique_ptr<TCXBlockMem> model) {
    const std::string name = model->FileName;
    view.InsertLayer(lkBlockModel, model.release(), name);
    view.FitViewToFirstLayer();
    view.ValidateSelectedBlockModel();
    view.UpdateCaption();
    Render(view);
}

}  // namespace

void TZTGraphicsChild::ImportUBCMeshModel() {
    auto dialog = std::make_unique<TImportMeshFileForm>(this);
    if (dialog->exec() != QDialog::Accepted) return;
    WaitCursor hourglass;
    TProgressForm& progress = *ProgressForm;
    progress.SetPosition(0);
    progress.SetCaption("Loading Mesh File");
    progress.Show();
    ProcessMessages();
    progress.StepIt();
    progress.StepIt();
    auto model = std::make_unique<TCXBlockMem>(dialog->MeshFileName(), dialog->DataFileName(),
                                               dialog->OutputFileName(), dialog->NullValue(),
                                               dialog->NullTest(), ProgressForm.get());
    progress.StepIt();
    // A model whose files could not be read has been reported and is not listed.
    if (model->IsLoaded()) ListImportedModel(*this, std::move(model));
    progress.SetPosition(100);
    progress.Hide();
}

void TZTGraphicsChild::ImportXYZWModel() {
    auto dialog = std::make_unique<TGenerate3DModelDlg>(this);
    // The dialog closes with OK only once it has written its file.
    if (dialog->exec() != QDialog::Accepted) return;
    ProcessMessages();
    auto model = std::make_unique<TCXBlockMem>(dialog->OutputFileName().c_str());
    if (!model->IsLoaded()) return;  // reported by the model
    model->NewModel = true;
    ListImportedModel(*this, std::move(model));
}

void TZTGraphicsChild::ExportBlockModelToUBC() {
    TCXBlockMem* model = ModelOf(ChooseBlockModel(*this, "Select a Block Model File To Export"));
    if (!model) return;
    auto dialog = std::make_unique<TUBCExportForm>(this);
    dialog->SetDataFileName(WithoutExtension(model->FileName));
    dialog->SetMeshFileName(FolderOf(model->FileName) + "fdmesh");
    if (dialog->exec() != QDialog::Accepted) return;
    const std::string meshPath = dialog->MeshFileName(), dataPath = dialog->DataFileName();
    dialog.reset();
    ProcessMessages();
    WaitCursor hourglass;
    TProgressForm& progress = *ProgressForm;
    progress.SetPosition(0);
    progress.SetCaption("Generating UBC Block Model - Wait");
    progress.Show();
    // The export reports its own failures.
    model->ExportUBC(meshPath, dataPath);
    progress.Hide();
}

// --- Faces and slices ---

namespace {

void ShowFace(TZTGraphicsChild& view, uint8_t face) {
    if (!view.SelectedBlockModel) return;
    view.SelectedBlockModel->SetSliceFace(face);
    Render(view);
}

}  // namespace

void TZTGraphicsChild::ShowSouthFace() { ShowFace(*this, bfSouth); }
void TZTGraphicsChild::ShowWestFace() { ShowFace(*this, bfWest); }
void TZTGraphicsChild::ShowEastFace() { ShowFace(*this, bfEast); }
void TZTGraphicsChild::ShowNorthFace() { ShowFace(*this, bfNorth); }
void TZTGraphicsChild::ShowBottomFace() { ShowFace(*this, bfBottom); }
void TZTGraphicsChild::ShowTopFace() { ShowFace(*this, bfTop); }

void TZTGraphicsChild::SliceForward() {
    TCXBlockMem* m = SelectedBlockModel;
    if (!m) return;
    int xlo, xhi, ylo, yhi, zlo, zhi;
    m->GetVisibleRange(&xlo, &xhi, &ylo, &yhi, &zlo, &zhi);
    switch (m->GetSliceFace()) {
        case bfSouth:
            ylo = std::min(ylo + 1, yhi);
            break;
        case bfWest:
            xlo = std::min(xlo + 1, xhi);
            break;
        case bfEast:
            xhi = std::max(xhi - 1, xlo);
            break;
        case bfNorth:
            yhi = std::max(yhi - 1, ylo);
            break;
        case bfBottom:
            zlo = std::min(zlo + 1, zhi);
            break;
        case bfTop:
            zhi = std::max(zhi - 1, zlo);
            break;
        default:
            break;
    }
    m->SetVisibleRange(xlo, xhi, ylo, yhi, zlo, zhi);
    SetModelView(&ViewParams);
    Render(*this);
}

void TZTGraphicsChild::SliceBackward() {
    TCXBlockMem* m = SelectedBlockModel;
    if (!m) return;
    int xlo, xhi, ylo, yhi, zlo, zhi;
    m->GetVisibleRange(&xlo, &xhi, &ylo, &yhi, &zlo, &zhi);
    int west, east, south, north, bottom, top;
    m->GetTrim(&west, &east, &south, &north, &bottom, &top);
    int nx, ny, nz;
    m->GetDimensions(&nx, &ny, &nz);
    switch (m->GetSliceFace()) {
        case bfSouth:
            ylo = std::max(ylo - 1, south);
            break;
        case bfWest:
            xlo = std::max(xlo - 1, west);
            break;
        case bfEast:
            xhi = std::min(xhi + 1, nx - east - 1);
            break;
        case bfNorth:
            yhi = std::min(yhi + 1, ny - north - 1);
            break;
        case bfBottom:
            zlo = std::max(zlo - 1, bottom);
            break;
        case bfTop:
            zhi = std::min(zhi + 1, nz - top - 1);
            break;
        default:
            break;
    }
    m->SetVisibleRange(xlo, xhi, ylo, yhi, zlo, zhi);
    SetModelView(&ViewParams);
    Render(*this);
}

// --- Drawn by the render pass ---

void TZTGraphicsChild::DrawBlockModelSection(TCXBlockMem* model, TViewParams* params, int height) {
    if (!model || !params) return;
    TTrianglePlane plane;
    if (!ScreenSectionPlane(PickMatrices(), params->CentreX, params->CentreY, params->CentreZ, height, plane))
        return;
    model->DrawSection(&plane);
}

void TZTGraphicsChild::DrawBlockModelOverlays(int width, int height) {
    TCXBlockMem* m = SelectedBlockModel;
    if (!m || m->GetDisplayMode() == dmContour) return;
    // Flat on the screen, the legend and its text show their colours as they
    // are: the scene's lights would shade them by whatever normal was last set.
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    if (ShowColourBar) {
        TOpenGLOverlayFont font(OverlayFont.get());
        m->DrawColourBar(width, height);
        m->DrawColourBarLabels(width, height, TextColour, &font);
    }
    double f = 0.0;
    if (ShowModelText && FaceCoordinate(*m, f)) {
        const TRgb c = RgbOf(TextColour);
        glColor3ub(c.r, c.g, c.b);
        glRasterPos2i(width / 2, height - 25);
        if (OverlayFont) OverlayFont->Printf(0, "%s", FixedPrecisionText(f, 15, 2).c_str());
    }
    glPopAttrib();
}

}  // namespace zt
