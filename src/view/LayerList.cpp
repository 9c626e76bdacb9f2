// The layer list's operations: insertion, selection, and the save and close
// prompts of the view.
#include "view/LayerList.h"

#include <algorithm>

#include "blockmodel/BlockMem.h"
#include "drillholes/DrillHoleLayer.h"
#include "platform/Cursor.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "graphics/GraphicsLayer.h"
#include "view/LayerTables.h"

namespace zt {

namespace {

// clang-format off
constexpr TLayerKindTexts kKindTexts[] = {
    {lkBlockModel, "No Block Models Loaded", "Select Block Model Files To Close",
     "Select Block Model Files To Save", "Select a Block Model File To Save As",
     "No Block Models Selected", false, "No Block Model Selected", false,
     "Save New Block Model File ", "zbm", "Zentara Block Model File (*.zbm)|*.zbm",
     "Zentara Block Model File (*.zbm)|*.zbm"},
    {lkDrillHoles, "No Drill Hole Layers Loaded", "Select Drill Hole Layer Files To Close",
     "Select Drill Hole Layer Files To Save", "Select a Drill Hole Layer File",
     "No Drill Hole Layers Selected", true, "No Drill Hole Layers Selected", true,
     "Save New Drill Hole Layer File ", "zdl", "Zentara Drill Layer File (*.zdl)|*.zdl",
     "Zentara Drill Layer File (*.zdl)|*.zdl"},
    {lkTriangulation, "No Triangulations Loaded", "Select Triangulation Files To Close",
     "Select Triangulation Files To Save", "Select a Triangulation File To Save As",
     "No Triangulations Selected", false, "No Triangulation Selected", false,
     "Save New Triangulation File ", "ztr", "Zentara Triangulation File (*.ztr)|*.ztr",
     "Zentara Triangulation File (*.ztr)|*.ztr"},
    {lkExTriangulation, "No Extended Triangulations Loaded", "Select Extended Triangulation Files To Close",
     "Select Extended Triangulation Files To Save", "Select a Triangulation File To Save As",
     "No Triangulations Selected", false, "No Triangulation Selected", false,
     "Save New Triangulation File ", "ztx", "Zentara Ext Triangulation File (*.ztx)|*.ztx",
     "Zentara Ext Triangulation File (*.ztx)|*.ztx|Zentara Triangulation File (*.ztr)|*.ztr"},
    {lkSurfaceMap, "No Surface Maps Loaded", "Select Surface Map Files To Close",
     "Select Surface Map Files To Save", "Select a Surface Map File To Save As",
     "No Surface Maps Selected", false, "No Surface Maps Selected", false,
     "Save New Surface Map File ", "zsm", "Zentara Surface Map File (*.zsm)|*.zsm",
     "Zentara Surface Map File (*.zsm)|*.zsm"},
    {lkGraphicsLayer, "No Graphics Layers Loaded", "Select Graphics Layers To Close",
     "Select Graphics Layers To Save", "Select a Graphics Layer To Save As",
     "No Graphics Layers Selected", false, "No Graphics Layers Selected", false,
     "Save New Graphics Layer File ", "zgr", kGraphicsFilter, kGraphicsFilter},
};
// clang-format on

MsgResult AskYesNoCancel(const std::string& text) {
    return MessageDlg(text, MsgType::Information, MsgButtons::YesNoCancel);
}

void Refuse(const char* text, bool isError) {
    if (isError)
        ErrorDlg(text);
    else
        InfoDlg(text);
}

}  // namespace

const TLayerKindTexts* LayerKindTexts(int16_t kind) {
    for (const TLayerKindTexts& t : kKindTexts)
        if (t.Kind == kind) return &t;
    return nullptr;
}

int16_t LayerKindOfFile(const std::string& fileName) {
    const std::string ext = LowerExtension(fileName);
    if (ext == ".zbm") return lkBlockModel;
    if (ext == ".zdl") return lkDrillHoles;
    if (ext == ".zsm") return lkSurfaceMap;
    if (ext == ".ztr") return lkTriangulation;
    if (ext == ".ztx") return lkExTriangulation;
    if (ext == ".zgr") return lkGraphicsLayer;
    return 0;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// --- The kinds this build holds: the one place that reads layer objects for saving ---

TLayerFileState LayerFileState(const TLayerRecord& record) {
    TLayerFileState s;
    if (record.Layer == nullptr) return s;
    switch (record.Kind) {
        case lkBlockModel: {
            const auto* m = static_cast<const TCXBlockMem*>(record.Layer);
            s = {true, m->NewModel, m->Modified, m->FileName};
            break;
        }
        case lkGraphicsLayer: {
            const auto* g = static_cast<const TGraphicsLayer*>(record.Layer);
            s = {true, g->New, g->Modified, g->FileName};
            break;
        }
        case lkTriangulation: {
            const auto* t = static_cast<const TCXTriangulation*>(record.Layer);
            s = {true, t->IsNew, t->Modified, t->FileName};
            break;
        }
        case lkExTriangulation: {
            const auto* t = static_cast<const TCXExTriangulation*>(record.Layer);
            s = {true, t->IsNew, t->Modified, t->FileName};
            break;
        }
        case lkDrillHoles: {
            const auto* d = static_cast<const TCXDrillHoleLayer*>(record.Layer);
            s = {true, d->IsNew, d->Modified, d->FileName};
            break;
        }
        case lkSurfaceMap: {
            const auto* m = static_cast<const TCXSurfaceMap*>(record.Layer);
            s = {true, m->New, m->Modified, m->FileName};
            break;
        }
        default:
            break;
    }
    return s;
}

bool SaveLayerAs(TLayerRecord& record, const std::string& path) {
    if (record.Layer == nullptr) return false;
    bool saved = false;
    switch (record.Kind) {
        case lkBlockModel: {
            auto* m = static_cast<TCXBlockMem*>(record.Layer);
            saved = m->SaveToFile(path);
            if (saved) m->FileName = path;
            break;
        }
        case lkGraphicsLayer:
            saved = static_cast<TGraphicsLayer*>(record.Layer)->SaveToFile(path);
            break;
        case lkTriangulation:
            // The surface takes the name itself once the file is whole.
            saved = static_cast<TCXTriangulation*>(record.Layer)->SaveToFile(path);
            break;
        case lkExTriangulation:
            saved = static_cast<TCXExTriangulation*>(record.Layer)->SaveToFile(path);
            break;
        case lkDrillHoles:
            // A failed write leaves the old file, the name and the flags as they were.
            saved = static_cast<TCXDrillHoleLayer*>(record.Layer)->SaveToFile(path);
            break;
        case lkSurfaceMap:
            saved = static_cast<TCXSurfaceMap*>(record.Layer)->SaveToFile(path);
            break;
        default:
            break;
    }
    if (saved) record.SetFileName(path);
    return saved;
}

void DeleteLayer(TLayerRecord& record) {
    switch (record.Kind) {
        case lkBlockModel:
            delete static_cast<TCXBlockMem*>(record.Layer);
            break;
        case lkGraphicsLayer:
            delete static_cast<TGraphicsLayer*>(record.Layer);
            break;
        case lkTriangulation:
            delete static_cast<TCXTriangulation*>(record.Layer);
            break;
        case lkExTriangulation:
            delete static_cast<TCXExTriangulation*>(record.Layer);
            break;
        case lkDrillHoles:
            delete static_cast<TCXDrillHoleLayer*>(record.Layer);
            break;
        case lkSurfaceMap:
            delete static_cast<TCXSurfaceMap*>(record.Layer);
            break;
        default:
            break;
    }
    record.Layer = nullptr;
}

bool LayerExtents(const TLayerRecord& record, double extents[6]) {
    if (record.Layer == nullptr) return false;
    switch (record.Kind) {
        case lkBlockModel:
            static_cast<const TCXBlockMem*>(record.Layer)->GetVisibleExtent(extents);
            return true;
        case lkGraphicsLayer:
            return static_cast<const TGraphicsLayer*>(record.Layer)->GetExtents(extents);
        case lkTriangulation:
            return static_cast<const TCXTriangulation*>(record.Layer)->GetExtents(extents);
        case lkExTriangulation:
            return static_cast<const TCXExTriangulation*>(record.Layer)->GetExtents(extents);
        case lkDrillHoles:
            return static_cast<const TCXDrillHoleLayer*>(record.Layer)->GetExtents(extents);
        case lkSurfaceMap:
            return static_cast<const TCXSurfaceMap*>(record.Layer)->GetExtents(extents);
        default:
            return false;
    }
}

// --- The list ---

TLayerRecord* TLayerList::Insert(std::unique_ptr<TLayerRecord> record) {
    TLayerRecord* r = record.get();
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(InsertIndex()), std::move(record));
    return r;
}

bool TLayerList::Contains(int16_t kind) const {
    for (size_t i = 0; i + 1 < records_.size(); ++i)
        if (records_[i] && records_[i]->Kind == kind) return true;
    return false;
}

bool TLayerList::IsListed(const TLayerRecord* record) const {
    return std::any_of(records_.begin(), records_.end(), [&](const auto& r) { return r.get() == record; });
}

bool TLayerList::Remove(TLayerRecord* record) {
    // The entry leaves the list before anything else, so that nothing drawn or
    // asked from here on can reach the layer being deleted.
    auto it =
        std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return r.get() == record; });
    if (it == records_.end()) return false;
    std::unique_ptr<TLayerRecord> owned = std::move(*it);
    records_.erase(it);
    for (size_t i = 0; i < records_.size(); ++i) records_[i]->ListIndex = static_cast<int32_t>(i);
    if (Removed) Removed();
    DeleteLayer(*owned);
    return true;
}

bool TLayerList::Select(int16_t kind, TLayerSelection* selected, const std::string& caption, bool multiSelect,
                        const std::string& buttonText) {
    const bool graphics = kind == lkGraphicsLayer;
    if (records_.empty() || (graphics && records_.size() < 2)) {
        InfoDlg("No Files Loaded");
        return false;
    }
    const size_t end = graphics ? records_.size() - 1 : records_.size();
    TLayerSelection candidates;
    for (size_t i = 0; i < end; ++i) {
        TLayerRecord* r = records_[i].get();
        if (r == nullptr || r->Kind != kind) continue;
        r->ListIndex = static_cast<int32_t>(i);
        candidates.push_back(r);
    }
    if (candidates.size() == 1) {
        selected->push_back(candidates.front());
        return true;
    }
    if (candidates.empty()) {
        const TLayerKindTexts* t = LayerKindTexts(kind);
        InfoDlg(t ? t->NoneLoaded : "No Files Loaded");
        return false;
    }
    if (!Chooser) return false;
    TLayerSelection chosen;
    if (!Chooser(candidates, &chosen, caption, multiSelect, buttonText)) return false;
    // In list order, whatever the order of choosing.
    for (TLayerRecord* c : candidates)
        if (std::find(chosen.begin(), chosen.end(), c) != chosen.end()) selected->push_back(c);
    return true;
}

TLayerRecord* TLayerList::SelectOne(int16_t kind, const std::string& caption, const char* noneSelected,
                                    bool noneIsError) {
    TLayerSelection chosen;
    if (!Select(kind, &chosen, caption, false, "Select File")) return nullptr;
    if (chosen.empty()) {
        Refuse(noneSelected, noneIsError);
        return nullptr;
    }
    TLayerRecord* r = chosen.front();
    if (r == nullptr || r->Kind != kind || r->Layer == nullptr) return nullptr;
    return r;
}

void* TLayerList::ValidSelection(int16_t kind, const void* current) const {
    void* first = nullptr;
    for (const auto& r : records_) {
        if (!r || r->Kind != kind || r->Layer == nullptr) continue;
        if (r->Layer == current) return r->Layer;
        if (first == nullptr) first = r->Layer;
    }
    return first;
}

// --- Saving and closing ---

bool TLayerList::AskSaveName(const TLayerRecord& record, const TLayerKindTexts& texts,
                             std::string* path) const {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Save;
    dialog.DefaultExt = texts.DefaultExt;
    dialog.Filter = texts.SaveFilter;
    dialog.FilterIndex = 1;
    const std::string current = LayerFileState(record).FileName;
    const std::string folder = FolderOf(current);
    if (!folder.empty() && DirectoryExists(folder)) dialog.InitialDir = folder;
    dialog.FileName = current.substr(folder.size());
    if (!dialog.Execute()) return false;
    *path = dialog.FileName;
    return !path->empty();
}

TLayerList::TPrompt TLayerList::AskToSave(TLayerRecord& record, const TLayerKindTexts& texts) {
    // A cell still being typed in one of the layer's tables is part of the layer's changes.
    if (TCXTableList* tables = AttachedTables(record))
        for (auto& entry : *tables)
            if (entry && entry->Editor) entry->Editor->CommitPendingEdits();
    const TLayerFileState state = LayerFileState(record);
    if (!state.Known || (!state.New && !state.Modified)) return TPrompt::Done;
    const std::string question =
        state.New ? texts.NewLayerQuestion + state.FileName : "Save File " + state.FileName;
    switch (AskYesNoCancel(question)) {
        case MsgResult::Yes:
            break;
        case MsgResult::No:
            return TPrompt::Done;
        default:
            return TPrompt::Cancel;
    }
    // A layer the user wanted saved stays open when no file was written.
    std::string path = state.FileName;
    if (state.New && !AskSaveName(record, texts, &path)) return TPrompt::Kept;
    WaitCursor wait;
    return SaveLayerAs(record, path) ? TPrompt::Done : TPrompt::Kept;
}

bool TLayerList::Close(int16_t kind) {
    const TLayerKindTexts* texts = LayerKindTexts(kind);
    if (texts == nullptr) return false;
    TLayerSelection chosen;
    if (!Select(kind, &chosen, texts->CloseCaption, true, "Close Files")) return false;
    if (chosen.empty()) {
        InfoDlg(texts->NoneSelected);
        return false;
    }
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        // A dialog shown for an earlier entry may have let the list change.
        TLayerRecord* record = *it;
        if (!IsListed(record) || record->Layer == nullptr) continue;
        const TPrompt answer = AskToSave(*record, *texts);
        if (answer == TPrompt::Cancel) break;
        if (answer == TPrompt::Done) Remove(record);
    }
    return true;
}

void TLayerList::Save(int16_t kind) {
    const TLayerKindTexts* texts = LayerKindTexts(kind);
    if (texts == nullptr) return;
    TLayerSelection chosen;
    if (!Select(kind, &chosen, texts->SaveCaption, true, "Save Files")) return;
    if (chosen.empty()) {
        Refuse(texts->NoneSelected, texts->NoneSelectedSaveIsError);
        return;
    }
    for (TLayerRecord* record : chosen) {
        if (!IsListed(record)) continue;
        const TLayerFileState state = LayerFileState(*record);
        if (!state.Known) continue;
        std::string path = state.FileName;
        if (state.New) {
            const MsgResult answer = AskYesNoCancel(texts->NewLayerQuestion + state.FileName);
            if (answer == MsgResult::No) continue;
            if (answer != MsgResult::Yes) return;
            if (!AskSaveName(*record, *texts, &path)) continue;
        }
        WaitCursor wait;
        SaveLayerAs(*record, path);
    }
}

bool TLayerList::SaveAs(int16_t kind) {
    const TLayerKindTexts* texts = LayerKindTexts(kind);
    if (texts == nullptr) return false;
    TLayerSelection chosen;
    if (!Select(kind, &chosen, texts->SaveAsCaption, false, "Select File")) return false;
    if (chosen.empty()) {
        Refuse(texts->NoneSelectedSaveAs, texts->NoneSelectedSaveAsIsError);
        return false;
    }
    TLayerRecord* record = chosen.front();
    if (!LayerFileState(*record).Known) return false;
    std::string path;
    if (!AskSaveName(*record, *texts, &path)) return false;
    WaitCursor wait;
    if (!SaveLayerAs(*record, path)) return false;
    if (RecordLastDirectory) RecordLastDirectory(FolderOf(path));
    return true;
}

bool TLayerList::SaveDefaultTo(TGraphicsLayer* layer, std::string* path) const {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Save;
    dialog.DefaultExt = "zgr";
    dialog.Filter = kGraphicsFilter;
    dialog.FilterIndex = 1;
    dialog.FileName.clear();
    if (!dialog.Execute() || dialog.FileName.empty()) return false;
    *path = dialog.FileName;
    WaitCursor wait;
    return layer->SaveToFile(*path);
}

bool TLayerList::SaveDefault(TGraphicsLayer* layer) {
    if (layer == nullptr) {
        InfoDlg("Invalid Default Graphics Layer");
        return true;
    }
    if (!layer->Modified) {
        layer->Clear();
        InfoDlg("Default Graphics Layer Empty");
        return true;
    }
    std::string path;
    // The drawing is cleared only once it is in a file.
    if (!SaveDefaultTo(layer, &path)) return false;
    layer->Clear();
    if (RecordLastDirectory) RecordLastDirectory(FolderOf(path));
    return true;
}

bool TLayerList::ClearDefault(TGraphicsLayer* layer) {
    if (layer == nullptr) {
        InfoDlg("Invalid Default Graphics Layer");
        return true;
    }
    if (layer->Modified) {
        const MsgResult answer = AskYesNoCancel("Default Graphics Layer Contains Data - Save?");
        if (answer != MsgResult::Yes && answer != MsgResult::No) return false;
        std::string path;
        // Asked to save, the drawing stays unless it was written.
        if (answer == MsgResult::Yes && !SaveDefaultTo(layer, &path)) return false;
    }
    layer->Clear();
    return true;
}

bool TLayerList::QuerySave(TGraphicsLayer* defaultLayer) {
    for (size_t i = records_.size() - (records_.empty() ? 0 : 1); i-- > 0;) {
        if (i + 1 >= records_.size()) continue;  // the list shrank under a dialog
        TLayerRecord* record = records_[i].get();
        if (record == nullptr || record->Layer == nullptr) continue;
        const TLayerKindTexts* texts = LayerKindTexts(record->Kind);
        if (texts == nullptr) continue;
        // Kept: the user wanted the layer saved and no file was written.
        if (AskToSave(*record, *texts) != TPrompt::Done) return false;
    }
    if (defaultLayer != nullptr && defaultLayer->Modified) {
        std::string path;
        // Cancelling the dialog lets the drawing go with the view; a failed
        // write keeps the view open.
        if (SaveDefaultTo(defaultLayer, &path)) {
            defaultLayer->Clear();
            if (RecordLastDirectory) RecordLastDirectory(FolderOf(path));
        } else if (!path.empty()) {
            return false;
        }
    }
    return true;
}

bool TLayerList::CloseAll(TGraphicsLayer* defaultLayer) {
    if (!QuerySave(defaultLayer)) return false;
    while (records_.size() > 1) Remove(records_[records_.size() - 2].get());
    return true;
}

}  // namespace zt
