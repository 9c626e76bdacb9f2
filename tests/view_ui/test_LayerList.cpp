// The layer list without a window: insertion, selection, and the save and close
// prompts answered from scripts (message answers and file dialog choices).
#include <gtest/gtest.h>

#include <optional>

#include "blockmodel/BlockMem.h"
#include "datafile/CXFile.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "view/LayerList.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

using test::TempDir;

TGraphicsLayer* DrawnLayer() {
    auto* g = new TGraphicsLayer();
    TCXGraphicsPoint o;
    o.Kind = fmPolyline;
    o.Style2.Colour = 0x000000FF;
    std::vector<TCXPoint> pts(2);
    pts[0].x = 1;
    pts[1].x = 5;
    pts[1].y = 3;
    g->AddObject(o, pts);
    return g;
}

TCXBlockMem* NewModel(const std::string& name) {
    const float w[2] = {10.0f, 10.0f};
    auto* m = new TCXBlockMem(0, 0, 0, 2, w, 2, w, 2, w);
    m->NewModel = true;
    m->Modified = true;
    m->FileName = name;
    return m;
}

class LayerListTest : public ::testing::Test {
protected:
    LayerListTest() : guard(&sink), list(records) {
        auto def = std::make_unique<TLayerRecord>();
        def->Kind = lkGraphicsLayer;
        defaultLayer = new TGraphicsLayer();
        def->Layer = defaultLayer;
        def->SetFileName(kDefaultGraphicLayerName);
        records.push_back(std::move(def));
        list.RecordLastDirectory = [this](const std::string& f) { lastDirectories.push_back(f); };
        list.Chooser = [this](const TLayerSelection& candidates, TLayerSelection* selected,
                              const std::string& caption, bool multi, const std::string& button) {
            chooserCalls.push_back(caption + "|" + button + (multi ? "|multi" : "|single"));
            offered = candidates;
            if (!chooserPicks) return false;
            for (size_t i : *chooserPicks) selected->push_back(candidates.at(i));
            return true;
        };
    }
    ~LayerListTest() override {
        for (auto& r : records) DeleteLayer(*r);
    }

    TLayerRecord* Add(int16_t kind, void* layer, const std::string& name) {
        auto r = std::make_unique<TLayerRecord>();
        r->Kind = kind;
        r->Layer = layer;
        r->SetFileName(name);
        return list.Insert(std::move(r));
    }
    // A graphics layer read from a file of its own (neither new nor modified).
    TGraphicsLayer* SavedLayer(const std::string& path) {
        std::unique_ptr<TGraphicsLayer> g(DrawnLayer());
        EXPECT_TRUE(g->SaveToFile(path));
        auto* read = new TGraphicsLayer(path);
        EXPECT_TRUE(read->Loaded());
        return read;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& r : records) n.emplace_back(r->FileName);
        return n;
    }

    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard;
    test::ScriptedFileDialogs dialogs;
    TLayerRecords records;
    TLayerList list;
    TGraphicsLayer* defaultLayer = nullptr;
    std::vector<std::string> lastDirectories;
    std::vector<std::string> chooserCalls;
    std::optional<std::vector<size_t>> chooserPicks;
    TLayerSelection offered;
};

TEST_F(LayerListTest, NewEntriesGoJustBeforeTheDefaultGraphicsLayer) {
    Add(lkBlockModel, NewModel("a"), "a");
    Add(lkGraphicsLayer, DrawnLayer(), "b");
    Add(lkBlockModel, NewModel("c"), "c");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", kDefaultGraphicLayerName}));
    EXPECT_TRUE(list.Contains(lkBlockModel));
    EXPECT_TRUE(list.Contains(lkGraphicsLayer));
    EXPECT_FALSE(list.Contains(lkSurfaceMap));

    TLayerRecords empty;
    TLayerList emptyList(empty);
    EXPECT_EQ(emptyList.InsertIndex(), 0u);
}

TEST_F(LayerListTest, TheDefaultGraphicsLayerIsNeitherADataLayerNorACandidate) {
    EXPECT_FALSE(list.Contains(lkGraphicsLayer));
    TLayerSelection chosen;
    // Only the default layer: the graphics step says no files, the others name their kind.
    const struct {
        int16_t kind;
        const char* message;
    } cases[] = {{lkGraphicsLayer, "No Files Loaded"},
                 {lkBlockModel, "No Block Models Loaded"},
                 {lkDrillHoles, "No Drill Hole Layers Loaded"},
                 {lkTriangulation, "No Triangulations Loaded"},
                 {lkExTriangulation, "No Extended Triangulations Loaded"},
                 {lkSurfaceMap, "No Surface Maps Loaded"}};
    for (const auto& c : cases) {
        sink.Clear();
        EXPECT_FALSE(list.Select(c.kind, &chosen, "caption", true, "Go"));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, c.message);
        EXPECT_EQ(sink.messages[0].type, MsgType::Information);
    }
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(chooserCalls.empty());
}

TEST_F(LayerListTest, SelectionShowsTheDialogOnlyForTwoOrMoreAndKeepsListOrder) {
    TLayerRecord* a = Add(lkBlockModel, NewModel("a"), "/d/a.zbm");
    Add(lkGraphicsLayer, DrawnLayer(), "/d/g.zgr");

    TLayerSelection chosen;
    ASSERT_TRUE(list.Select(lkBlockModel, &chosen, "Pick", true, "Close Files"));
    EXPECT_EQ(chosen, TLayerSelection{a});
    EXPECT_TRUE(chooserCalls.empty());

    TLayerRecord* b = Add(lkBlockModel, NewModel("b"), "/d/b.zbm");
    chooserPicks = std::vector<size_t>{1, 0};  // clicked in reverse order
    chosen.clear();
    ASSERT_TRUE(list.Select(lkBlockModel, &chosen, "Pick", false, "Select File"));
    EXPECT_EQ(chooserCalls, std::vector<std::string>{"Pick|Select File|single"});
    EXPECT_EQ(offered, (TLayerSelection{a, b}));
    EXPECT_EQ(chosen, (TLayerSelection{a, b}));
    EXPECT_EQ(a->ListIndex, 0);
    EXPECT_EQ(b->ListIndex, 2);

    chooserPicks.reset();  // the dialog is cancelled
    chosen.clear();
    EXPECT_FALSE(list.Select(lkBlockModel, &chosen, "Pick", true, "Go"));
    EXPECT_TRUE(chosen.empty());
}

TEST_F(LayerListTest, SelectOneGivesTheFirstChosenLayerOrSaysNoneWasChosen) {
    // No layer of the kind: the step's own message, not the "none chosen" one.
    EXPECT_EQ(list.SelectOne(lkBlockModel, "Pick", "None Chosen"), nullptr);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"No Block Models Loaded"});

    TLayerRecord* a = Add(lkBlockModel, NewModel("a"), "/d/a.zbm");
    sink.Clear();
    EXPECT_EQ(list.SelectOne(lkBlockModel, "Pick", "None Chosen"), a);
    EXPECT_TRUE(chooserCalls.empty());

    TLayerRecord* b = Add(lkBlockModel, NewModel("b"), "/d/b.zbm");
    chooserPicks = std::vector<size_t>{1};
    EXPECT_EQ(list.SelectOne(lkBlockModel, "Pick", "None Chosen"), b);
    EXPECT_EQ(chooserCalls, std::vector<std::string>{"Pick|Select File|single"});
    EXPECT_TRUE(sink.messages.empty());

    chooserPicks.reset();  // cancelled: nothing said
    EXPECT_EQ(list.SelectOne(lkBlockModel, "Pick", "None Chosen"), nullptr);
    EXPECT_TRUE(sink.messages.empty());

    // Confirmed with nothing chosen: said as information, or as an error when asked.
    chooserPicks = std::vector<size_t>{};
    EXPECT_EQ(list.SelectOne(lkBlockModel, "Pick", "None Chosen"), nullptr);
    EXPECT_EQ(list.SelectOne(lkBlockModel, "Pick", "None Chosen", true), nullptr);
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, "None Chosen");
    EXPECT_EQ(sink.messages[0].type, MsgType::Information);
    EXPECT_EQ(sink.messages[1].text, "None Chosen");
    EXPECT_EQ(sink.messages[1].type, MsgType::Error);
}

TEST_F(LayerListTest, SelectionValidationKeepsAListedLayerElseTakesTheFirst) {
    EXPECT_EQ(list.ValidSelection(lkBlockModel, nullptr), nullptr);
    TCXBlockMem* a = NewModel("a");
    TCXBlockMem* b = NewModel("b");
    Add(lkBlockModel, a, "a");
    TLayerRecord* rb = Add(lkBlockModel, b, "b");
    EXPECT_EQ(list.ValidSelection(lkBlockModel, b), b);
    EXPECT_EQ(list.ValidSelection(lkBlockModel, nullptr), a);
    int stranger = 0;
    EXPECT_EQ(list.ValidSelection(lkBlockModel, &stranger), a);
    list.Remove(rb);
    EXPECT_EQ(list.ValidSelection(lkBlockModel, b), a);
}

TEST_F(LayerListTest, RemovalTakesTheEntryOutBeforeTheLayerIsDeleted) {
    TLayerRecord* a = Add(lkBlockModel, NewModel("a"), "a");
    void* layer = a->Layer;
    bool listedDuringHook = true;
    void* stillSelectable = layer;
    list.Removed = [&] {
        listedDuringHook = list.IsListed(a);
        stillSelectable = list.ValidSelection(lkBlockModel, layer);
    };
    ASSERT_TRUE(list.Remove(a));
    EXPECT_FALSE(listedDuringHook);
    EXPECT_EQ(stillSelectable, nullptr);
    EXPECT_EQ(records.size(), 1u);
}

// One close of one new graphics layer, by the answers given.
struct CloseCase {
    const char* name;
    MsgResult answer;
    bool dialogConfirmed;
    bool folderExists;
    bool closed;
    bool fileWritten;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseNewLayer : public LayerListTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseNewLayer, ClosesOnlyWhatIsSavedOrGivenUp) {
    const CloseCase& c = GetParam();
    TGraphicsLayer* g = DrawnLayer();
    g->FileName = dir.File("draft.zgr");
    Add(lkGraphicsLayer, g, g->FileName);
    const std::string target = c.folderExists ? dir.File("kept.zgr") : dir.File("missing/kept.zgr");
    sink.answers = {c.answer};
    if (c.dialogConfirmed)
        dialogs.answers = {target};
    else
        dialogs.answers = {std::nullopt};

    ASSERT_TRUE(list.Close(lkGraphicsLayer));
    ASSERT_GE(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Save New Graphics Layer File " + dir.File("draft.zgr"));
    EXPECT_EQ(sink.messages[0].type, MsgType::Information);
    EXPECT_EQ(sink.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(records.size(), c.closed ? 1u : 2u) << c.name;
    EXPECT_EQ(FileExists(target), c.fileWritten) << c.name;
    if (!c.closed) {
        // Still the same layer, with its drawing and its old name.
        EXPECT_EQ(records[0]->Layer, g);
        EXPECT_EQ(g->Objects.size(), 1u);
        EXPECT_STREQ(records[0]->FileName, dir.File("draft.zgr").c_str());
    }
    if (c.answer == MsgResult::Yes) {
        ASSERT_EQ(dialogs.shown.size(), 1u);
        const TFileDialog& d = dialogs.shown[0];
        EXPECT_EQ(d.kind, TFileDialog::Kind::Save);
        EXPECT_EQ(d.Filter, "Zentara Graphics File (*.zgr)|*.zgr");
        EXPECT_EQ(d.DefaultExt, "zgr");
        EXPECT_EQ(d.FileName, "draft.zgr");
        EXPECT_EQ(d.InitialDir, dir.Path() + "/");
    } else {
        EXPECT_TRUE(dialogs.shown.empty());
    }
    EXPECT_TRUE(lastDirectories.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseNewLayer,
    ::testing::Values(CloseCase{"YesSaved", MsgResult::Yes, true, true, true, true},
                      CloseCase{"YesDialogCancelled", MsgResult::Yes, false, true, false, false},
                      CloseCase{"YesWriteFailed", MsgResult::Yes, true, false, false, false},
                      CloseCase{"No", MsgResult::No, false, true, true, false},
                      CloseCase{"Cancel", MsgResult::Cancel, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerListTest, AFailedWriteIsReportedAndTheLayerStays) {
    TGraphicsLayer* g = DrawnLayer();
    Add(lkGraphicsLayer, g, "draft");
    sink.answers = {MsgResult::Yes};
    dialogs.answers = {dir.File("no/such/folder/x.zgr")};
    list.Close(lkGraphicsLayer);
    const std::vector<std::string> texts = sink.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Cannot Create File - " + dir.File("no/such/folder/x.zgr"));
    EXPECT_EQ(records.size(), 2u);
    EXPECT_TRUE(g->Modified);
}

TEST_F(LayerListTest, CancelInTheCloseWalkKeepsTheRestOpen) {
    // Two new block models; the walk runs from the last chosen to the first.
    TLayerRecord* first = Add(lkBlockModel, NewModel("/m/first.zbm"), "/m/first.zbm");
    Add(lkBlockModel, NewModel("/m/second.zbm"), "/m/second.zbm");
    chooserPicks = std::vector<size_t>{0, 1};
    sink.answers = {MsgResult::No, MsgResult::Cancel};
    ASSERT_TRUE(list.Close(lkBlockModel));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Save New Block Model File /m/second.zbm",
                                                      "Save New Block Model File /m/first.zbm"}));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].get(), first);
    EXPECT_EQ(chooserCalls, std::vector<std::string>{"Select Block Model Files To Close|Close Files|multi"});
}

TEST_F(LayerListTest, CloseAsksSaveFileForAModifiedLayerAndSavesUnderItsName) {
    const std::string path = dir.File("opened.zgr");
    TGraphicsLayer* g = SavedLayer(path);
    TCXGraphicsPoint o;
    std::vector<TCXPoint> pts(1);
    g->AddObject(o, pts);  // now modified
    Add(lkGraphicsLayer, g, path);
    TGraphicsLayer* untouched = SavedLayer(dir.File("untouched.zgr"));
    Add(lkGraphicsLayer, untouched, dir.File("untouched.zgr"));
    chooserPicks = std::vector<size_t>{0, 1};
    sink.answers = {MsgResult::Yes};

    list.Close(lkGraphicsLayer);
    // The untouched layer closes without a question.
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save File " + path});
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(records.size(), 1u);
    TGraphicsLayer reread(path);
    ASSERT_TRUE(reread.Loaded());
    EXPECT_EQ(reread.Objects.size(), 2u);
}

TEST_F(LayerListTest, CloseSkipsChosenEntriesThatLeftTheListMeanwhile) {
    TLayerRecord* a = Add(lkBlockModel, NewModel("a"), "a");
    TLayerRecord* b = Add(lkBlockModel, NewModel("b"), "b");
    chooserPicks = std::vector<size_t>{0, 1};
    // Answering for b, something else closes a (a modeless window, say).
    sink.answers = {MsgResult::No};
    list.Removed = [&] {
        if (list.IsListed(a)) list.Remove(a);
    };
    list.Close(lkBlockModel);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save New Block Model File b"});
    EXPECT_EQ(records.size(), 1u);
    (void)b;
}

TEST_F(LayerListTest, SaveRewritesUnchangedLayersAndAsksOnlyForNewOnes) {
    const std::string path = dir.File("plain.zgr");
    TGraphicsLayer* plain = SavedLayer(path);
    Add(lkGraphicsLayer, plain, path);
    TGraphicsLayer* fresh = DrawnLayer();
    fresh->FileName = "fresh";
    Add(lkGraphicsLayer, fresh, "fresh");
    DeleteFileAt(path);
    chooserPicks = std::vector<size_t>{0, 1};
    sink.answers = {MsgResult::Yes};
    dialogs.answers = {dir.File("fresh.zgr")};

    list.Save(lkGraphicsLayer);
    EXPECT_TRUE(FileExists(path));  // written again without a question
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save New Graphics Layer File fresh"});
    EXPECT_TRUE(FileExists(dir.File("fresh.zgr")));
    EXPECT_STREQ(records[1]->FileName, dir.File("fresh.zgr").c_str());
    EXPECT_EQ(fresh->FileName, dir.File("fresh.zgr"));
    EXPECT_EQ(records.size(), 3u);
    EXPECT_TRUE(lastDirectories.empty());
    EXPECT_EQ(chooserCalls, std::vector<std::string>{"Select Graphics Layers To Save|Save Files|multi"});
}

TEST_F(LayerListTest, SaveStopsAtCancelAndSkipsAtNo) {
    TCXBlockMem* a = NewModel("a");
    TCXBlockMem* b = NewModel("b");
    Add(lkBlockModel, a, "a");
    Add(lkBlockModel, b, "b");
    chooserPicks = std::vector<size_t>{0, 1};
    sink.answers = {MsgResult::Cancel};
    list.Save(lkBlockModel);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save New Block Model File a"});
    EXPECT_TRUE(dialogs.shown.empty());

    sink.Clear();
    sink.answers = {MsgResult::No, MsgResult::Yes};
    dialogs.answers = {dir.File("b.zbm")};
    list.Save(lkBlockModel);
    EXPECT_EQ(sink.Texts().size(), 2u);
    EXPECT_TRUE(a->NewModel);
    EXPECT_FALSE(b->NewModel);
    EXPECT_EQ(b->FileName, dir.File("b.zbm"));
    TCXBlockMem reread(dir.File("b.zbm").c_str());
    EXPECT_TRUE(reread.IsLoaded());
}

TEST_F(LayerListTest, SaveAsRenamesOnlyAfterAWrite) {
    const std::string path = dir.File("orig.zgr");
    TGraphicsLayer* g = SavedLayer(path);
    TLayerRecord* r = Add(lkGraphicsLayer, g, path);

    dialogs.answers = {dir.File("gone/copy.zgr")};
    EXPECT_FALSE(list.SaveAs(lkGraphicsLayer));
    EXPECT_STREQ(r->FileName, path.c_str());
    EXPECT_EQ(g->FileName, path);
    EXPECT_TRUE(lastDirectories.empty());

    dialogs.answers = {dir.File("copy")};  // the default extension is added
    EXPECT_TRUE(list.SaveAs(lkGraphicsLayer));
    EXPECT_STREQ(r->FileName, dir.File("copy.zgr").c_str());
    EXPECT_EQ(g->FileName, dir.File("copy.zgr"));
    EXPECT_EQ(lastDirectories, std::vector<std::string>{dir.Path() + "/"});
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].FileName, "orig.zgr");
    EXPECT_EQ(sink.Texts().size(), 1u);  // the failed write's report
}

TEST_F(LayerListTest, SaveDefaultClearsTheDrawingOnlyOnceItIsInAFile) {
    TCXGraphicsPoint o;
    std::vector<TCXPoint> pts(3);
    defaultLayer->AddObject(o, pts);

    dialogs.answers = {std::nullopt};
    EXPECT_FALSE(list.SaveDefault(defaultLayer));
    EXPECT_EQ(defaultLayer->Objects.size(), 1u);

    dialogs.answers = {dir.File("nowhere/d.zgr")};
    EXPECT_FALSE(list.SaveDefault(defaultLayer));
    EXPECT_EQ(defaultLayer->Objects.size(), 1u);
    EXPECT_TRUE(defaultLayer->Modified);
    EXPECT_TRUE(lastDirectories.empty());

    dialogs.answers = {dir.File("drawing.zgr")};
    EXPECT_TRUE(list.SaveDefault(defaultLayer));
    EXPECT_TRUE(defaultLayer->Objects.empty());
    EXPECT_FALSE(defaultLayer->Modified);
    EXPECT_EQ(lastDirectories, std::vector<std::string>{dir.Path() + "/"});
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].FileName, "");
    EXPECT_EQ(dialogs.shown[2].DefaultExt, "zgr");

    // The drawing and its attached table are in the file.
    TGraphicsLayer reread(dir.File("drawing.zgr"));
    ASSERT_TRUE(reread.Loaded());
    EXPECT_EQ(reread.Objects.size(), 1u);
    ASSERT_NE(reread.Table, nullptr);
    EXPECT_TRUE(reread.Table->IsOpen);

    sink.Clear();
    EXPECT_TRUE(list.SaveDefault(defaultLayer));  // nothing drawn now
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Default Graphics Layer Empty"});
    EXPECT_EQ(dialogs.shown.size(), 3u);

    sink.Clear();
    EXPECT_TRUE(list.SaveDefault(nullptr));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Invalid Default Graphics Layer"});
}

struct ClearCase {
    const char* name;
    MsgResult answer;
    std::optional<bool> dialogGoodFolder;  // no dialog answer, or confirmed into a good/bad folder
    bool result;
    bool cleared;
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class ClearDefault : public LayerListTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearDefault, KeepsTheDrawingUnlessSavedOrGivenUp) {
    const ClearCase& c = GetParam();
    TCXGraphicsPoint o;
    std::vector<TCXPoint> pts(2);
    defaultLayer->AddObject(o, pts);
    sink.answers = {c.answer};
    if (c.dialogGoodFolder)
        dialogs.answers = {*c.dialogGoodFolder ? dir.File("c.zgr") : dir.File("bad/c.zgr")};
    else
        dialogs.answers = {std::nullopt};
    EXPECT_EQ(list.ClearDefault(defaultLayer), c.result) << c.name;
    EXPECT_EQ(sink.messages.at(0).text, "Default Graphics Layer Contains Data - Save?");
    EXPECT_EQ(defaultLayer->Objects.empty(), c.cleared) << c.name;
    EXPECT_EQ(FileExists(dir.File("c.zgr")),
              c.answer == MsgResult::Yes && c.dialogGoodFolder.value_or(false));
    EXPECT_TRUE(lastDirectories.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearDefault,
                         ::testing::Values(ClearCase{"Cancel", MsgResult::Cancel, std::nullopt, false, false},
                                           ClearCase{"No", MsgResult::No, std::nullopt, true, true},
                                           ClearCase{"YesSaved", MsgResult::Yes, true, true, true},
                                           ClearCase{"YesDialogCancelled", MsgResult::Yes, std::nullopt,
                                                     false, false},
                                           ClearCase{"YesWriteFailed", MsgResult::Yes, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerListTest, ClosingTheViewAsksFromTheLastDataLayerBack) {
    TGraphicsLayer* fresh = DrawnLayer();
    fresh->FileName = "fresh";
    Add(lkGraphicsLayer, fresh, "fresh");
    const std::string path = dir.File("opened.zgr");
    TGraphicsLayer* opened = SavedLayer(path);
    TCXGraphicsPoint o;
    std::vector<TCXPoint> pts(1);
    opened->AddObject(o, pts);
    Add(lkGraphicsLayer, opened, path);
    Add(lkBlockModel, NewModel("/m/untouched.zbm"), "/m/untouched.zbm");
    static_cast<TCXBlockMem*>(records[2]->Layer)->NewModel = false;
    static_cast<TCXBlockMem*>(records[2]->Layer)->Modified = false;

    sink.answers = {MsgResult::No, MsgResult::No};
    EXPECT_TRUE(list.QuerySave(defaultLayer));
    EXPECT_EQ(sink.Texts(),
              (std::vector<std::string>{"Save File " + path, "Save New Graphics Layer File fresh"}));
    EXPECT_TRUE(dialogs.shown.empty());  // the default layer holds no drawing

    sink.Clear();
    sink.answers = {MsgResult::Cancel};
    EXPECT_FALSE(list.QuerySave(defaultLayer));
    EXPECT_EQ(sink.Texts().size(), 1u);

    // Yes with the dialog cancelled keeps the view (and the layer) open.
    sink.Clear();
    sink.answers = {MsgResult::No, MsgResult::Yes};
    dialogs.answers = {std::nullopt};
    EXPECT_FALSE(list.QuerySave(defaultLayer));
    EXPECT_EQ(records.size(), 4u);
}

TEST_F(LayerListTest, ClosingTheViewOffersTheDefaultDrawingWithoutAQuestion) {
    TCXGraphicsPoint o;
    std::vector<TCXPoint> pts(2);
    defaultLayer->AddObject(o, pts);

    dialogs.answers = {std::nullopt};  // cancelled: the drawing goes with the view
    EXPECT_TRUE(list.QuerySave(defaultLayer));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(dialogs.shown.size(), 1u);

    dialogs.answers = {dir.File("lost/d.zgr")};  // a failed write keeps the view open
    EXPECT_FALSE(list.QuerySave(defaultLayer));
    EXPECT_EQ(defaultLayer->Objects.size(), 1u);

    sink.Clear();
    dialogs.answers = {dir.File("d.zgr")};
    EXPECT_TRUE(list.QuerySave(defaultLayer));
    EXPECT_TRUE(defaultLayer->Objects.empty());
    EXPECT_EQ(lastDirectories, std::vector<std::string>{dir.Path() + "/"});
    EXPECT_TRUE(FileExists(dir.File("d.zgr")));
}

TEST_F(LayerListTest, CloseAllKeepsTheDefaultGraphicsLayer) {
    EXPECT_TRUE(list.CloseAll(defaultLayer));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(records.size(), 1u);

    Add(lkBlockModel, NewModel("a"), "a");
    Add(lkGraphicsLayer, DrawnLayer(), "g");
    sink.answers = {MsgResult::Cancel};
    EXPECT_FALSE(list.CloseAll(defaultLayer));
    EXPECT_EQ(records.size(), 3u);

    sink.answers = {MsgResult::No, MsgResult::No};
    int removals = 0;
    list.Removed = [&] { ++removals; };
    EXPECT_TRUE(list.CloseAll(defaultLayer));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->Layer, defaultLayer);
    EXPECT_EQ(removals, 2);
}

TEST(LayerFiles, KindsFollowTheExtensionInAnyCase) {
    const struct {
        const char* file;
        int16_t kind;
    } cases[] = {{"/a/pit.zbm", lkBlockModel}, {"/a/PIT.ZBM", lkBlockModel},
                 {"h.Zdl", lkDrillHoles},      {"m.zsm", lkSurfaceMap},
                 {"t.ztr", lkTriangulation},   {"t.ZTX", lkExTriangulation},
                 {"g.zgr", lkGraphicsLayer},   {"notes.txt", 0},
                 {"/a.zgr/file", 0},           {"zgr", 0}};
    for (const auto& c : cases) EXPECT_EQ(LayerKindOfFile(c.file), c.kind) << c.file;
    EXPECT_EQ(FolderOf("/data/pit.zbm"), "/data/");
    EXPECT_EQ(FolderOf("pit.zbm"), "");
}

}  // namespace
}  // namespace zt
