#pragma once
// One entry of a layer's list of attached data tables: binds the table's open
// TCXFile working copy to its owner layer, names it for the user and links it
// to the table editor window while one is open on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zt {

class TCXFile;

enum TTableKind : int16_t {
    ttCollar = 1,     // collar table of a drill hole layer (list position 0)
    ttSurvey = 2,     // survey table of a drill hole layer (list position 1)
    ttDownHole = 3,   // down-hole tables of a drill hole layer (positions 2 and up)
    ttPoints = 6,     // points table of an extended triangulation (position 0)
    ttTriangles = 7,  // triangles table of an extended triangulation (position 1)
    ttGraphics = 8,   // attribute table of a graphics layer (position 0)
};

// What an owner needs of the table editor window that shows one of its tables.
// The editor window implements it; the entry never knows the concrete window.
class TCXTableEditor {
public:
    // Asked by the owner before it deletes the entry: write pending edits into
    // the entry's File, close the window and clear the entry's Editor and InEditor.
    virtual void CloseForOwner() = 0;
    // Asked by the owner before it asks whether to save: text still being
    // typed in a cell goes into the entry's File (marking the owner modified).
    virtual void CommitPendingEdits() = 0;

protected:
    ~TCXTableEditor() = default;
};

struct TCXTableEntry {
    static constexpr size_t kNameSize = 16;   // at most 15 characters and a NUL
    static constexpr size_t kPathSize = 260;  // at most 259 characters and a NUL

    int16_t TableKind = 0;
    TCXFile* File = nullptr;  // the open table, owned; null while no table is attached
    int16_t OwnerKind = 0;    // TLayerKind of the owner
    void* Owner = nullptr;    // the owning layer object
    TCXTableEditor* Editor = nullptr;
    uint8_t InEditor = 0;  // 1 while a table editor is open on the table
    int32_t Index = 0;     // position in the owner's list when added; never renumbered
    char Name[kNameSize] = {};
    char Path[kPathSize] = {};
    // The owner's modified flag, once the one who knows the owner's kind has named
    // it (the view does, when it lists the layer's tables): a change made to the
    // table through the editor sets it, so closing the owner asks to save it.
    bool* OwnerModified = nullptr;
    // The owner's file name, named in the same way ("" while the owner has none):
    // the tools propose their new tables beside it.
    const std::string* OwnerFileName = nullptr;

    TCXTableEntry() = default;
    TCXTableEntry(int16_t tableKind, int16_t ownerKind, void* owner, int32_t index, const std::string& name,
                  const std::string& path = std::string(), TCXFile* file = nullptr);
    // Closes an open editor first (its pending edits reach the table), then
    // deletes the table, whose destruction removes its working copy.
    ~TCXTableEntry();
    TCXTableEntry(const TCXTableEntry&) = delete;
    TCXTableEntry& operator=(const TCXTableEntry&) = delete;

    // Cut to 15 and 259 characters; always NUL-terminated.
    void SetName(const std::string& name);
    void SetPath(const std::string& path);
    std::string NameText() const;
    std::string PathText() const;

    // Replaces the table (the old one is deleted first; its editor is closed).
    void SetFile(TCXFile* file);
    // Closes the editor showing the table, when one is recorded, and detaches it.
    void CloseEditor();
    // Opening an editor on the entry (layer manager): fields that the owner
    // designates (role not 0) become read-only, the rest editable; then the
    // editor is recorded. False when the entry has no table.
    bool AttachEditor(TCXTableEditor* editor);
    // Called by the editor when it is destroyed.
    void DetachEditor();
    // Called by the editor after it changed the table.
    void MarkOwnerModified() const;
};

// A layer's attached-table list. Entries are deleted by the owner only.
using TCXTableList = std::vector<std::unique_ptr<TCXTableEntry>>;

// Appends an entry whose Index is the list count before adding.
TCXTableEntry& AddTableEntry(TCXTableList& list, int16_t tableKind, int16_t ownerKind, void* owner,
                             const std::string& name, const std::string& path = std::string(),
                             TCXFile* file = nullptr);
// Deletes every entry from the last to the first.
void ClearTableEntries(TCXTableList& list);

}  // namespace zt
