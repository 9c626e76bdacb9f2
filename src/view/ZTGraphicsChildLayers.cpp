// The view's layer commands: the layer list and its selections, opening layer
// files, saving and closing layers, and the save prompts of closing the view.
#include <QCloseEvent>
#include <memory>

#include "blockmodel/BlockMem.h"
#include "drillholes/DrillHoleLayer.h"
#include "platform/Cursor.h"
#include "platform/FileDialog.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "view/LayerList.h"
#include "view/ui/Selectfiledialog.h"
#include "view/ViewFrame.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"

namespace zt {

namespace {

// A layer of a kind that tells Loaded(), read from the file; null when the
// file did not load (the reader has told the user why).
template <typename Layer>
std::unique_ptr<Layer> ReadLayer(const std::string& fileName) {
    auto layer = std::make_unique<Layer>(fileName);
    if (!layer->Loaded()) return nullptr;
    return layer;
}

// A layer object read from a file, or null when the kind is not part of this
// build or the file did not load (the reader has told the user why).
void* ConstructLayer(int16_t kind, const std::string& fileName) {
    switch (kind) {
        case lkBlockModel: {
            auto model = std::make_unique<TCXBlockMem>(fileName.c_str());
            if (!model->IsLoaded()) return nullptr;
            model->FileName = fileName;
            return model.release();
        }
        case lkGraphicsLayer: {
            auto layer = ReadLayer<TGraphicsLayer>(fileName);
            if (!layer) return nullptr;
            layer->FileName = fileName;
            return layer.release();
        }
        case lkTriangulation: {
            auto surface = ReadLayer<TCXTriangulation>(fileName);
            if (!surface) return nullptr;
            surface->FileName = fileName;
            surface->PreparePicking();
            return surface.release();
        }
        case lkExTriangulation: {
            // A ".ztx" is loaded; a ".ztr" is converted and stays new.
            auto surface = ReadLayer<TCXExTriangulation>(fileName);
            if (!surface) return nullptr;
            surface->PreparePicking();
            return surface.release();
        }
        case lkDrillHoles:
            // The layer keeps the name its reader gave it.
            return ReadLayer<TCXDrillHoleLayer>(fileName).release();
        case lkSurfaceMap: {
            auto map = ReadLayer<TCXSurfaceMap>(fileName);
            if (!map) return nullptr;
            if (map->Drape) map->Drape->PreparePicking();
            return map.release();
        }
        default:
            return nullptr;
    }
}

// The open dialog of the layer commands: any number of files of the filter.
bool ChooseFilesToOpen(const std::string& filter, std::vector<std::string>& files) {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Open;
    dialog.Filter = filter;
    dialog.FilterIndex = 1;
    dialog.AllowMultiSelect = true;
    // Opening starts in the folder of the last layer file opened or saved.
    if (TViewFrame* frame = ViewFrame()) dialog.InitialDir = frame->GetLastDirectory();
    if (!dialog.Execute()) return false;
    files = std::move(dialog.Files);
    return true;
}

std::unique_ptr<TLayerRecord> NewRecord(int16_t kind, void* layer, const std::string& fileName) {
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = kind;
    record->Layer = layer;
    record->Visible = 1;
    record->Pickable = 1;
    record->SetFileName(fileName);
    return record;
}

// The name a layer opened from fileName is listed and saved under: a plain
// surface opened as an extended one has taken the extended file's name.
std::string OpenedLayerName(int16_t kind, const void* layer, const std::string& fileName) {
    if (kind == lkExTriangulation) return static_cast<const TCXExTriangulation*>(layer)->FileName;
    return fileName;
}

}  // namespace

void TZTGraphicsChild::ConnectLayerList() {
    layers_ = std::make_unique<TLayerList>(LayerList);
    layers_->Chooser = [this](const TLayerSelection& candidates, TLayerSelection* selected,
                              const std::string& caption, bool multiSelect, const std::string& buttonText) {
        TSelectZTFileDlg dialog(this, multiSelect, selected, &candidates);
        dialog.setWindowTitle(QString::fromStdString(caption));
        dialog.ui.SelectButton->setText(QString::fromStdString(buttonText));
        return dialog.exec() == QDialog::Accepted;
    };
    layers_->RecordLastDirectory = [](const std::string& folder) {
        if (TViewFrame* frame = ViewFrame()) frame->SetLastDirectory(folder);
    };
    // A dialog shown while closing may repaint the view: the selections must
    // never point at a layer that has left the list.
    layers_->Removed = [this] {
        // A surface's texture belongs to this window's context.
        if (HasRenderingContext()) makeCurrent();
        ValidateSelectedBlockModel();
        ValidateSelectedDrillHoleLayer();
        // The read-outs of the point and the hole under the mouse may describe the
        // layer that went: they come back when the mouse next moves.
        if (TViewFrame* frame = ViewFrame()) {
            frame->SetStatusText(0, "");
            frame->SetStatusText(3, "");
        }
    };
}

void TZTGraphicsChild::InsertLayer(std::unique_ptr<TLayerRecord> record) {
    layers_->Insert(std::move(record));
}

void TZTGraphicsChild::InsertLayer(int16_t kind, void* layer, const std::string& fileName) {
    InsertLayer(NewRecord(kind, layer, fileName));
}

bool TZTGraphicsChild::SelectBlockModels(std::vector<TLayerRecord*>* selected, const std::string& caption,
                                         bool multiSelect, const std::string& buttonText) {
    return layers_->Select(lkBlockModel, selected, caption, multiSelect, buttonText);
}

bool TZTGraphicsChild::SelectGraphicsLayers(std::vector<TLayerRecord*>* selected, const std::string& caption,
                                            bool multiSelect, const std::string& buttonText) {
    return layers_->Select(lkGraphicsLayer, selected, caption, multiSelect, buttonText);
}

bool TZTGraphicsChild::SelectDrillHoleLayers(std::vector<TLayerRecord*>* selected, const std::string& caption,
                                             bool multiSelect, const std::string& buttonText) {
    return layers_->Select(lkDrillHoles, selected, caption, multiSelect, buttonText);
}

bool TZTGraphicsChild::SelectTriangulations(std::vector<TLayerRecord*>* selected, const std::string& caption,
                                            bool multiSelect, const std::string& buttonText) {
    return layers_->Select(lkTriangulation, selected, caption, multiSelect, buttonText);
}

void TZTGraphicsChild::ValidateSelectedBlockModel() {
    SelectedBlockModel = static_cast<TCXBlockMem*>(layers_->ValidSelection(lkBlockModel, SelectedBlockModel));
}

void TZTGraphicsChild::ValidateSelectedDrillHoleLayer() {
    SelectedDrillHoleLayer =
        static_cast<TCXDrillHoleLayer*>(layers_->ValidSelection(lkDrillHoles, SelectedDrillHoleLayer));
}

// --- Opening ---

void TZTGraphicsChild::OpenFile() {
    std::vector<std::string> files;
    if (!ChooseFilesToOpen(kOpenAnyLayerFilter, files)) return;
    ProcessMessages();
    for (const std::string& file : files) OpenLayerFile(file);
}

void TZTGraphicsChild::OpenLayerFile(const std::string& fileName) {
    const int16_t kind = LayerKindOfFile(fileName);
    if (kind == 0) return;
    void* layer = ConstructLayer(kind, fileName);
    if (layer == nullptr) return;
    InsertLayer(NewRecord(kind, layer, OpenedLayerName(kind, layer, fileName)));
    if (kind == lkBlockModel) ValidateSelectedBlockModel();
    if (kind == lkDrillHoles) ValidateSelectedDrillHoleLayer();
    layers_->RecordLastDirectory(FolderOf(fileName));
    FitViewToFirstLayer();
    UpdateCaption();
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::OpenLayerFiles(int16_t kind, const std::string& filter) {
    std::vector<std::string> files;
    if (!ChooseFilesToOpen(filter, files)) return;
    ProcessMessages();
    bool first = true;
    for (const std::string& file : files) {
        // A file that did not read is reported by its reader and never listed.
        void* layer = ConstructLayer(kind, file);
        if (layer == nullptr) continue;
        InsertLayer(NewRecord(kind, layer, OpenedLayerName(kind, layer, file)));
        if (first) {
            first = false;
            layers_->RecordLastDirectory(FolderOf(file));
            FitViewToFirstLayer();
        }
    }
    if (kind == lkBlockModel) {
        ValidateSelectedBlockModel();
        UpdateCaption();
    }
    if (kind == lkDrillHoles) {
        ValidateSelectedDrillHoleLayer();
        UpdateCaption();
    }
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::OpenBlockModel() {
    OpenLayerFiles(lkBlockModel, LayerKindTexts(lkBlockModel)->OpenFilter);
}

void TZTGraphicsChild::OpenTriangulation() {
    OpenLayerFiles(lkTriangulation, LayerKindTexts(lkTriangulation)->OpenFilter);
}

void TZTGraphicsChild::OpenDrillHoleLayer() {
    OpenLayerFiles(lkDrillHoles, LayerKindTexts(lkDrillHoles)->OpenFilter);
}

void TZTGraphicsChild::OpenGraphicsLayer() {
    OpenLayerFiles(lkGraphicsLayer, LayerKindTexts(lkGraphicsLayer)->OpenFilter);
}

// --- Saving and closing ---

void TZTGraphicsChild::LayersChanged() {
    ValidateSelectedBlockModel();
    ValidateSelectedDrillHoleLayer();
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
    UpdateCaption();
}

void TZTGraphicsChild::CloseBlockModels() {
    if (layers_->Close(lkBlockModel)) LayersChanged();
}

void TZTGraphicsChild::SaveBlockModels() { layers_->Save(lkBlockModel); }

void TZTGraphicsChild::SaveBlockModelAs() {
    // The caption shows the selected model's file name.
    if (layers_->SaveAs(lkBlockModel)) UpdateCaption();
}

void TZTGraphicsChild::CloseDrillHoleLayers() {
    if (layers_->Close(lkDrillHoles)) LayersChanged();
}

void TZTGraphicsChild::SaveDrillHoleLayers() { layers_->Save(lkDrillHoles); }

void TZTGraphicsChild::SaveDrillHoleLayerAs() {
    // The caption shows the selected layer's file name.
    if (layers_->SaveAs(lkDrillHoles)) UpdateCaption();
}

void TZTGraphicsChild::CloseTriangulations() {
    if (layers_->Close(lkTriangulation)) RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SaveTriangulations() { layers_->Save(lkTriangulation); }

void TZTGraphicsChild::SaveTriangulationAs() { layers_->SaveAs(lkTriangulation); }

void TZTGraphicsChild::CloseGraphicsLayers() {
    if (layers_->Close(lkGraphicsLayer)) RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SaveGraphicsLayers() { layers_->Save(lkGraphicsLayer); }

void TZTGraphicsChild::SaveGraphicsLayerAs() { layers_->SaveAs(lkGraphicsLayer); }

bool TZTGraphicsChild::SaveDefaultGraphicsLayer() {
    const bool done = layers_->SaveDefault(DefaultGraphicsLayer);
    if (DefaultGraphicsLayer != nullptr) RenderScene(WindowWidth, WindowHeight, &ViewParams);
    return done;
}

bool TZTGraphicsChild::ClearDefaultGraphicsLayer() {
    if (!layers_->ClearDefault(DefaultGraphicsLayer)) return false;
    if (DefaultGraphicsLayer != nullptr) RenderScene(WindowWidth, WindowHeight, &ViewParams);
    return true;
}

bool TZTGraphicsChild::QuerySaveLayers() { return layers_->QuerySave(DefaultGraphicsLayer); }

void TZTGraphicsChild::CloseAll() {
    if (!layers_->CloseAll(DefaultGraphicsLayer)) return;
    LayersChanged();
}

void TZTGraphicsChild::closeEvent(QCloseEvent* event) {
    if (QuerySaveLayers())
        event->accept();
    else
        event->ignore();
}

}  // namespace zt
