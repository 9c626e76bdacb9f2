// Attached table entries: names, indices, and the editor closed before the table goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/CXFile.h"
#include "support/TempDir.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/LayerRecord.h"
#include "datafile/TableEntry.h"

namespace zt {
namespace {

// A table file that outlives its object, so what reached it can be read afterwards.
TCXFile* NamedTable(const std::string& path) {
    auto* t = new TCXFile();
    t->SetFields({TCXFieldDesc::Make("HOLE", 'C', 8, 0, {}, roleHole), TCXFieldDesc::Make("AU", 'N', 8, 2)});
    EXPECT_TRUE(t->CreateNamedFile(path));
    return t;
}

// Stands in for the table editor window: on close it writes its pending edit
// into the table and detaches itself, as the window does.
struct FakeEditor : TCXTableEditor {
    FakeEditor(TCXTableEntry* e, std::vector<std::string>* log, std::string name)
        : entry(e), log(log), name(std::move(name)) {}
    void CloseForOwner() override {
        log->push_back(name);
        if (entry->File) {
            entry->File->ClearRecord();
            entry->File->SetFieldText("EDITED", 0);
            entry->File->WriteRecord(0);
        }
        entry->DetachEditor();
    }
    void CommitPendingEdits() override { log->push_back(name + " committed"); }
    TCXTableEntry* entry;
    std::vector<std::string>* log;
    std::string name;
};

TEST(TableEntry, NameAndPathAreCutAndTerminated) {
    TCXTableEntry e(ttDownHole, lkDrillHoles, nullptr, 2, "A Very Long Table Name", std::string(300, 'p'));
    EXPECT_EQ(e.NameText(), "A Very Long Tab");
    EXPECT_EQ(e.Name[15], '\0');
    EXPECT_EQ(e.PathText(), std::string(259, 'p'));
    EXPECT_EQ(e.File, nullptr);
    EXPECT_EQ(e.Editor, nullptr);
    EXPECT_EQ(e.InEditor, 0);
}

TEST(TableEntry, IndicesAreNeverRenumbered) {
    TCXTableList list;
    AddTableEntry(list, ttCollar, lkDrillHoles, nullptr, "Collar Table");
    AddTableEntry(list, ttSurvey, lkDrillHoles, nullptr, "Survey Table");
    for (int i = 0; i < 5; ++i)
        AddTableEntry(list, ttDownHole, lkDrillHoles, nullptr, "Assays" + std::to_string(i));
    EXPECT_EQ(list[1]->File, nullptr);  // a survey table never given stays "no table"
    list.erase(list.begin() + 4);       // the third down-hole table
    std::vector<int> indices;
    for (const auto& e : list) indices.push_back(e->Index);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(AddTableEntry(list, ttDownHole, lkDrillHoles, nullptr, "More").Index, 6);  // the count before
}

TEST(TableEntry, DeletingAnEntryClosesItsEditorFirstAndKeepsTheEdits) {
    test::TempDir dir;
    const std::string path = dir.File("table.zda");
    std::vector<std::string> log;
    {
        TCXTableList list;
        TCXTableEntry& a =
            AddTableEntry(list, ttCollar, lkDrillHoles, nullptr, "Collar Table", path, NamedTable(path));
        TCXTableEntry& b = AddTableEntry(list, ttSurvey, lkDrillHoles, nullptr, "Survey Table");
        FakeEditor ea(&a, &log, "collar"), eb(&b, &log, "survey");
        ASSERT_TRUE(a.AttachEditor(&ea));
        EXPECT_FALSE(b.AttachEditor(&eb));  // no table, no editor
        EXPECT_EQ(a.InEditor, 1);
        EXPECT_EQ(a.Editor, &ea);
        // Designated fields become read-only.
        EXPECT_EQ(a.File->Fields[0].Protected, 1);
        EXPECT_EQ(a.File->Fields[1].Protected, 0);
        ClearTableEntries(list);
    }
    EXPECT_EQ(log, std::vector<std::string>{"collar"});
    const std::string bytes = test::ReadBytes(path);
    EXPECT_NE(bytes.find("EDITED"), std::string::npos);
}

TEST(TableEntry, ClearingAListDeletesFromTheLastEntryToTheFirst) {
    test::TempDir dir;
    std::vector<std::string> log;
    TCXTableList list;
    std::vector<std::unique_ptr<FakeEditor>> editors;
    for (int i = 0; i < 3; ++i) {
        const std::string path = dir.File("t" + std::to_string(i) + ".zda");
        TCXTableEntry& e =
            AddTableEntry(list, ttDownHole, lkDrillHoles, nullptr, "T", path, NamedTable(path));
        editors.push_back(std::make_unique<FakeEditor>(&e, &log, std::to_string(i)));
        e.AttachEditor(editors.back().get());
    }
    ClearTableEntries(list);
    EXPECT_EQ(log, (std::vector<std::string>{"2", "1", "0"}));
}

TEST(TableEntry, ReplacingTheTableClosesTheEditorOnTheOldOne) {
    test::TempDir dir;
    std::vector<std::string> log;
    TCXTableEntry e(ttCollar, lkDrillHoles, nullptr, 0, "Collar Table");
    e.SetFile(NamedTable(dir.File("old.zda")));
    FakeEditor editor(&e, &log, "old");
    ASSERT_TRUE(e.AttachEditor(&editor));
    e.SetFile(NamedTable(dir.File("new.zda")));
    EXPECT_EQ(log, std::vector<std::string>{"old"});
    EXPECT_EQ(e.Editor, nullptr);
    EXPECT_EQ(e.InEditor, 0);
    EXPECT_NE(test::ReadBytes(dir.File("old.zda")).find("EDITED"), std::string::npos);
}

TEST(TableEntry, DestroyingAGraphicsLayerClosesTheEditorOnItsTable) {
    std::vector<std::string> log;
    std::string tablePath;
    FakeEditor editor(nullptr, &log, "graphics");  // the window outlives the layer
    {
        TGraphicsLayer layer;
        TCXTableEntry& entry = *layer.GetAttachedTables().at(0);
        tablePath = entry.PathText();
        editor.entry = &entry;
        ASSERT_TRUE(entry.AttachEditor(&editor));
        // The layer's own table fields (EAST, NORTH, RL) are the designated ones.
        EXPECT_EQ(entry.File->Fields[0].Protected, 1);
        EXPECT_EQ(entry.File->Fields[3].Protected, 0);
    }
    EXPECT_EQ(log, std::vector<std::string>{"graphics"});
    EXPECT_FALSE(FileExists(tablePath));  // the default table's file went with the layer
}

}  // namespace
}  // namespace zt
