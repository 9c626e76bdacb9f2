#include "datafile/TableEntry.h"

#include <algorithm>
#include <cstring>

#include "datafile/CXFile.h"

namespace zt {

namespace {
template <size_t N>
void CopyCut(char (&dst)[N], const std::string& text) {
    std::memset(dst, 0, N);
    std::memcpy(dst, text.data(), std::min(text.size(), N - 1));
}

template <size_t N>
std::string TextOf(const char (&src)[N]) {
    return std::string(src, strnlen(src, N));
}
}  // namespace

TCXTableEntry::TCXTableEntry(int16_t tableKind, int16_t ownerKind, void* owner, int32_t index,
                             const std::string& name, const std::string& path, TCXFile* file)
    : TableKind(tableKind), File(file), OwnerKind(ownerKind), Owner(owner), Index(index) {
    SetName(name);
    SetPath(path);
}

TCXTableEntry::~TCXTableEntry() { SetFile(nullptr); }

void TCXTableEntry::SetName(const std::string& name) { CopyCut(Name, name); }
void TCXTableEntry::SetPath(const std::string& path) { CopyCut(Path, path); }
std::string TCXTableEntry::NameText() const { return TextOf(Name); }
std::string TCXTableEntry::PathText() const { return TextOf(Path); }

void TCXTableEntry::SetFile(TCXFile* file) {
    if (file == File) return;
    // The editor writes its pending edits into the old table before it goes.
    CloseEditor();
    delete File;
    File = file;
}

void TCXTableEntry::CloseEditor() {
    if (InEditor && Editor) {
        TCXTableEditor* editor = Editor;
        editor->CloseForOwner();
    }
    DetachEditor();
}

bool TCXTableEntry::AttachEditor(TCXTableEditor* editor) {
    if (!File || !File->IsOpen) return false;
    for (TCXFieldDesc& field : File->Fields) field.Protected = field.Role != 0 ? 1 : 0;
    Editor = editor;
    InEditor = editor ? 1 : 0;
    return true;
}

void TCXTableEntry::DetachEditor() {
    Editor = nullptr;
    InEditor = 0;
}

void TCXTableEntry::MarkOwnerModified() const {
    if (OwnerModified) *OwnerModified = true;
}

TCXTableEntry& AddTableEntry(TCXTableList& list, int16_t tableKind, int16_t ownerKind, void* owner,
                             const std::string& name, const std::string& path, TCXFile* file) {
    list.push_back(std::make_unique<TCXTableEntry>(tableKind, ownerKind, owner,
                                                   static_cast<int32_t>(list.size()), name, path, file));
    return *list.back();
}

void ClearTableEntries(TCXTableList& list) {
    while (!list.empty()) list.pop_back();
}

}  // namespace zt
