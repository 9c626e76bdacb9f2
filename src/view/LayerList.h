#pragma once
// The operations of the 3D view's layer list that need no window: insertion
// before the default graphics layer, the layer-selection step, the selection
// checks, and the save and close prompts. The list itself is the view's
// LayerList; the default graphics layer's record is always its last.
//
// Which layer kinds this build can open, save and delete is decided here, in
// LayerFileState, SaveLayerAs and DeleteLayer; the others are passed over.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view/core/LayerRecord.h"

namespace zt {

class TGraphicsLayer;

using TLayerRecords = std::vector<std::unique_ptr<TLayerRecord>>;
using TLayerSelection = std::vector<TLayerRecord*>;

// What the commands of one layer kind say and ask.
struct TLayerKindTexts {
    int16_t Kind;
    const char* NoneLoaded;  // selection step: no layer of the kind
    const char* CloseCaption;
    const char* SaveCaption;
    const char* SaveAsCaption;
    const char* NoneSelected;        // close and save with an empty choice
    bool NoneSelectedSaveIsError;    // the save command shows it as an error
    const char* NoneSelectedSaveAs;  // Save As with an empty choice
    bool NoneSelectedSaveAsIsError;
    const char* NewLayerQuestion;  // followed by the layer's file name
    const char* DefaultExt;
    const char* SaveFilter;
    const char* OpenFilter;
};
// Null for the kind values that are never stored.
const TLayerKindTexts* LayerKindTexts(int16_t kind);

inline constexpr const char* kOpenAnyLayerFilter =
    "Zentara Block Model File (*.zbm)|*.zbm|Zentara Drill Hole Layer File (*.zdl)|*.zdl|"
    "Zentara Surface Map File (*.zsm)|*.zsm|Zentara Triangulation File (*.ztr)|*.ztr|"
    "Zentara Extended Triangulation File (*.ztx)|*.ztx|Zentara Graphics File (*.zgr)|*.zgr";
inline constexpr const char* kGraphicsFilter = "Zentara Graphics File (*.zgr)|*.zgr";

// The kind a layer file's extension names (any letter case), or 0.
int16_t LayerKindOfFile(const std::string& fileName);
// The folder of a path with its trailing separator ("" without one).
std::string FolderOf(const std::string& path);

// Saving state of a layer object, read by kind.
struct TLayerFileState {
    bool Known = false;  // a kind this build holds, with its object
    bool New = false;
    bool Modified = false;
    std::string FileName;
};
TLayerFileState LayerFileState(const TLayerRecord& record);
// Saves the record's layer under path; on success the layer and the entry take
// the name. A failure has been reported by the layer.
bool SaveLayerAs(TLayerRecord& record, const std::string& path);
// Deletes the layer object of the record by its kind.
void DeleteLayer(TLayerRecord& record);
// The extents of the record's layer (x min, y min, z min, x max, y max, z max):
// a block model's visible blocks, a graphics layer's objects. False for an empty
// layer or a kind this build does not hold.
bool LayerExtents(const TLayerRecord& record, double extents[6]);

class TLayerList {
public:
    explicit TLayerList(TLayerRecords& records) : records_(records) {}

    // Shows the selection dialog for two or more candidates; true on OK with
    // the chosen candidates appended to `selected` in list order.
    using TChooser =
        std::function<bool(const TLayerSelection& candidates, TLayerSelection* selected,
                           const std::string& caption, bool multiSelect, const std::string& buttonText)>;
    TChooser Chooser;
    // Records a folder as the frame's last directory.
    std::function<void(const std::string& folder)> RecordLastDirectory;
    // Called after an entry left the list and before its layer object is
    // deleted: the owner drops every pointer to it (the selections).
    std::function<void()> Removed;

    TLayerRecords& Records() { return records_; }
    // Index at which a new entry goes: before the default graphics layer.
    size_t InsertIndex() const { return records_.empty() ? 0 : records_.size() - 1; }
    TLayerRecord* Insert(std::unique_ptr<TLayerRecord> record);
    // True when a data layer (the entries before the last) is of the kind.
    bool Contains(int16_t kind) const;
    bool IsListed(const TLayerRecord* record) const;
    // Takes the entry out of the list, then deletes its layer and the entry.
    bool Remove(TLayerRecord* record);

    // The layer-selection step of a kind (the graphics layer step never offers
    // the last entry).
    bool Select(int16_t kind, TLayerSelection* selected, const std::string& caption, bool multiSelect,
                const std::string& buttonText);
    // The selection step of a command on one layer: the first chosen entry when
    // it is of the kind and holds its layer, else null. A choice of nothing is
    // told with noneSelected, as an error when asked.
    TLayerRecord* SelectOne(int16_t kind, const std::string& caption, const char* noneSelected,
                            bool noneIsError = false);
    // current when it is the object of a listed entry of the kind, else the
    // first such object, else null.
    void* ValidSelection(int16_t kind, const void* current) const;

    // The per-kind commands. Close returns true when it went past the
    // selection (the caller then redraws); SaveAs true when a file was written.
    bool Close(int16_t kind);
    void Save(int16_t kind);
    bool SaveAs(int16_t kind);

    // The layer manager's rules (LayerListOrder.cpp), by list index. The last
    // entry, the default graphics layer, never moves and nothing moves behind it.
    // One place later (drawn later): 0 <= index < Count - 2.
    bool MoveLater(size_t index);
    // One place earlier: 0 < index < Count - 1.
    bool MoveEarlier(size_t index);
    // A drag from one index to another; the target is held within 0 .. Count - 2.
    bool MoveTo(long from, long to);
    // The four marks; the edit target is held by at most one entry. False for
    // an index outside the list.
    bool ToggleVisible(size_t index);
    bool ToggleEditTarget(size_t index);
    bool TogglePickable(size_t index);
    bool ToggleLocked(size_t index);

    // The default graphics layer's commands and the prompts of closing the view.
    bool SaveDefault(TGraphicsLayer* layer);
    bool ClearDefault(TGraphicsLayer* layer);
    bool QuerySave(TGraphicsLayer* defaultLayer);
    // After QuerySave: deletes every entry but the last; false when cancelled.
    bool CloseAll(TGraphicsLayer* defaultLayer);

private:
    enum class TPrompt { Done, Kept, Cancel };
    TPrompt AskToSave(TLayerRecord& record, const TLayerKindTexts& texts);
    bool AskSaveName(const TLayerRecord& record, const TLayerKindTexts& texts, std::string* path) const;
    bool SaveDefaultTo(TGraphicsLayer* layer, std::string* path) const;

    TLayerRecords& records_;
};

}  // namespace zt
