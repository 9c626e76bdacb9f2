// The layer manager under the offscreen platform, on a layer list of its own
// (no view): the reversed grid, reordering, the marks and the tables popup.
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <string>
#include <vector>

#include "blockmodel/BlockMem.h"
#include "datafile/CXFile.h"
#include "drillholes/DrillHoleLayer.h"
#include "platform/Messages.h"
#include "support/view/RecordingFrame.h"
#include "view/LayerList.h"
#include "view/LayerTables.h"
#include "view/ui/ListFilesDlg.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

// A frame whose table editor records what it was asked to open.
class EditorFrame : public test::RecordingFrame {
public:
    bool OpenTableEditor(TCXTableEntry& entry) override {
        opened.push_back(&entry);
        return true;
    }
    std::vector<TCXTableEntry*> opened;
};

TCXBlockMem* Model(const std::string& name) {
    const float w[2] = {10.0f, 10.0f};
    auto* m = new TCXBlockMem(0, 0, 0, 2, w, 2, w, 2, w);
    m->FileName = name;
    return m;
}

class LayerManager : public ::testing::Test {
protected:
    LayerManager() : guard(&sink), list(records) {
        auto def = std::make_unique<TLayerRecord>();
        def->Kind = lkGraphicsLayer;
        def->Layer = defaultLayer = new TGraphicsLayer();
        def->SetFileName(kDefaultGraphicLayerName);
        records.push_back(std::move(def));
    }
    ~LayerManager() override {
        for (auto& r : records) DeleteLayer(*r);
    }
    TLayerRecord* Add(int16_t kind, void* layer, const std::string& path) {
        auto r = std::make_unique<TLayerRecord>();
        r->Kind = kind;
        r->Layer = layer;
        r->SetFileName(path);
        return list.Insert(std::move(r));
    }
    // The dialog shown, with its view repaints counted.
    std::unique_ptr<TListFilesDlg> Open() {
        auto d = std::make_unique<TListFilesDlg>(list, nullptr);
        d->InvalidateView = [this] { ++repaints; };
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    std::vector<std::string> Names(const TListFilesDlg& d) const {
        std::vector<std::string> names;
        for (int q = 0; q < d.ui.DrawGrid->rowCount(); ++q)
            names.push_back(d.ui.DrawGrid->item(q, 1)->text().toStdString());
        return names;
    }
    std::vector<std::string> ListOrder() const {
        std::vector<std::string> names;
        for (const auto& r : records) names.push_back(r->FileName);
        return names;
    }
    static bool Marked(const TListFilesDlg& d, int row, int column) {
        return !d.ui.DrawGrid->item(row - 1, column)->icon().isNull();
    }
    static void Click(TListFilesDlg& d, int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        QTableWidget* g = d.ui.DrawGrid;
        const QRect cell = g->visualItemRect(g->item(row - 1, column));
        QTest::mouseClick(g->viewport(), button, Qt::NoModifier, cell.center());
    }
    // Drags a row by its first column and lets it go over the row `to` (0: above
    // the grid's rows, past the count: below them).
    static void Drag(TListFilesDlg& d, int from, int to) {
        QTableWidget* g = d.ui.DrawGrid;
        const QPoint start = g->visualItemRect(g->item(from - 1, 0)).center();
        QPoint end(start.x(), to < 1 ? -4 : g->rowViewportPosition(g->rowCount() - 1) + 3 * g->rowHeight(0));
        if (to >= 1 && to <= g->rowCount()) end = g->visualItemRect(g->item(to - 1, 0)).center();
        QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(g->viewport(), end);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, end);
    }

    RecordingMessageSink sink;
    ScopedMessageSink guard;
    TLayerRecords records;
    TLayerList list;
    TGraphicsLayer* defaultLayer = nullptr;
    int repaints = 0;
};

TEST_F(LayerManager, TheGridShowsTheListLastEntryFirst) {
    Add(lkBlockModel, Model("/data/pit.zbm"), "/data/pit.zbm");
    Add(lkGraphicsLayer, new TGraphicsLayer(), "/data/roads.zgr");
    records[0]->Visible = 0;
    records[1]->Locked = 1;
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), "File (Layer) Control");
    EXPECT_EQ(Names(*d), (std::vector<std::string>{"Default Graphic Layer", "roads.zgr", "pit.zbm"}));
    EXPECT_EQ(d->ui.DrawGrid->horizontalHeaderItem(0)->text(), "Menu");
    EXPECT_EQ(d->ui.DrawGrid->horizontalHeaderItem(1)->text(), "Layer");
    // The first column is as wide as "Menu" needs, at least 22; no row numbers beside it.
    const int widths[6] = {22, 270, 22, 22, 22, 22};
    const QHeaderView* header = d->ui.DrawGrid->horizontalHeader();
    EXPECT_GE(d->ui.DrawGrid->columnWidth(0), widths[0]);
    EXPECT_GE(d->ui.DrawGrid->columnWidth(0), header->fontMetrics().horizontalAdvance("Menu") + 4);
    for (int c = 1; c < 6; ++c) EXPECT_EQ(d->ui.DrawGrid->columnWidth(c), widths[c]) << c;
    EXPECT_TRUE(d->ui.DrawGrid->verticalHeader()->isHidden());
    // Row 3 is the first entry, the block model: hidden, pickable.
    EXPECT_FALSE(Marked(*d, 3, 2));
    EXPECT_TRUE(Marked(*d, 3, 4));
    EXPECT_TRUE(Marked(*d, 2, 2));
    EXPECT_TRUE(Marked(*d, 2, 5));
    EXPECT_FALSE(Marked(*d, 1, 5));
    EXPECT_FALSE(Marked(*d, 1, 3));
    // Every row shows its kind's icon; only the names can be selected.
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(Marked(*d, row, 0)) << row;
        EXPECT_FALSE(d->ui.DrawGrid->item(row - 1, 2)->flags() & Qt::ItemIsSelectable);
        EXPECT_TRUE(d->ui.DrawGrid->item(row - 1, 1)->flags() & Qt::ItemIsSelectable);
    }
    EXPECT_EQ(d->CurrentRow(), 1);
    EXPECT_EQ(d->ui.DrawGrid->currentColumn(), 1);
}

TEST_F(LayerManager, UpAndDownMoveDataLayersButNeverTheDefaultGraphicsLayer) {
    Add(lkBlockModel, Model("a.zbm"), "a.zbm");
    Add(lkBlockModel, Model("b.zbm"), "b.zbm");
    auto d = Open();
    const std::string g = kDefaultGraphicLayerName;

    struct Step {
        int row;  // current row before the click
        bool up;
        std::vector<std::string> after;
        int rowAfter;
        bool moved;
    };
    const Step steps[] = {
        {3, true, {"b.zbm", "a.zbm", g}, 2, true},    // index 0 goes up to 1
        {2, true, {"b.zbm", "a.zbm", g}, 2, false},   // index 1: just before the default layer
        {1, true, {"b.zbm", "a.zbm", g}, 1, false},   // the default layer itself
        {1, false, {"b.zbm", "a.zbm", g}, 1, false},  // the default layer never moves down
        {3, false, {"b.zbm", "a.zbm", g}, 3, false},  // the first entry does not move down
        {2, false, {"a.zbm", "b.zbm", g}, 3, true},   // index 1 goes down to 0
    };
    for (const Step& s : steps) {
        d->SetCurrentRow(s.row);
        const int before = repaints;
        QTest::mouseClick(s.up ? d->ui.UpButton : d->ui.DownButton, Qt::LeftButton);
        EXPECT_EQ(ListOrder(), s.after) << "row " << s.row << (s.up ? " up" : " down");
        EXPECT_EQ(d->CurrentRow(), s.rowAfter) << "row " << s.row << (s.up ? " up" : " down");
        EXPECT_EQ(repaints - before, s.moved ? 1 : 0) << "row " << s.row << (s.up ? " up" : " down");
        // The grid shows the list as it now stands.
        std::vector<std::string> shown(s.after.rbegin(), s.after.rend());
        EXPECT_EQ(Names(*d), shown);
    }
}

TEST_F(LayerManager, DraggingARowMovesItsEntryButNothingBehindTheDefaultGraphicsLayer) {
    Add(lkBlockModel, Model("a.zbm"), "a.zbm");
    Add(lkBlockModel, Model("b.zbm"), "b.zbm");
    Add(lkBlockModel, Model("c.zbm"), "c.zbm");
    auto d = Open();
    const std::string g = kDefaultGraphicLayerName;

    // Grid rows: 1 default, 2 c, 3 b, 4 a. Dragging a (row 4) by its first column
    // to the top row puts it last among the data layers, still before the default layer.
    Drag(*d, 4, 1);
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"b.zbm", "c.zbm", "a.zbm", g}));
    EXPECT_EQ(repaints, 1);
    // The grid shows the list order: row 1 is still the default layer.
    EXPECT_EQ(Names(*d), (std::vector<std::string>{g, "a.zbm", "c.zbm", "b.zbm"}));

    // The default layer dragged down stays where it is, and so does one let go on itself.
    Drag(*d, 1, 4);
    Drag(*d, 3, 3);
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"b.zbm", "c.zbm", "a.zbm", g}));
    EXPECT_EQ(repaints, 1);

    // Let go below the last row: the row goes to the bottom (index 0); above the
    // first, to the top, which is still below the default layer.
    Drag(*d, 2, 9);
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"a.zbm", "b.zbm", "c.zbm", g}));
    Drag(*d, 4, 0);
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"b.zbm", "c.zbm", "a.zbm", g}));
    EXPECT_EQ(repaints, 3);
    // Drags by the other columns move nothing.
    QTableWidget* grid = d->ui.DrawGrid;
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualItemRect(grid->item(3, 1)).center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                        grid->visualItemRect(grid->item(1, 1)).center());
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"b.zbm", "c.zbm", "a.zbm", g}));
    EXPECT_EQ(repaints, 3);

    // Row 2 (a) to row 4 (index 0).
    d->DrawGridRowMoved(2, 4);
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"a.zbm", "b.zbm", "c.zbm", g}));
    EXPECT_EQ(repaints, 4);
    EXPECT_EQ(Names(*d), (std::vector<std::string>{g, "c.zbm", "b.zbm", "a.zbm"}));
}

TEST_F(LayerManager, WithOnlyTheDefaultGraphicsLayerNothingMoves) {
    auto d = Open();
    ASSERT_EQ(d->ui.DrawGrid->rowCount(), 1);
    QTest::mouseClick(d->ui.UpButton, Qt::LeftButton);
    QTest::mouseClick(d->ui.DownButton, Qt::LeftButton);
    d->DrawGridRowMoved(1, 1);
    d->DrawGridRowMoved(1, 2);
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->Layer, defaultLayer);
    EXPECT_EQ(repaints, 0);
}

TEST_F(LayerManager, ClicksSwitchTheMarksAndTheEditTargetIsHeldByOneEntryAtMost) {
    Add(lkBlockModel, Model("a.zbm"), "a.zbm");
    Add(lkBlockModel, Model("b.zbm"), "b.zbm");
    auto d = Open();
    TLayerRecord& a = *records[0];
    TLayerRecord& b = *records[1];

    Click(*d, 3, 2);  // a: visible off, and the view repaints
    EXPECT_EQ(a.Visible, 0);
    EXPECT_EQ(repaints, 1);
    EXPECT_FALSE(Marked(*d, 3, 2));
    EXPECT_EQ(d->CurrentRow(), 3);  // the clicked row becomes current

    Click(*d, 3, 3);  // a becomes the edit target
    Click(*d, 2, 3);  // b takes it over
    EXPECT_EQ(a.EditTarget, 0);
    EXPECT_EQ(b.EditTarget, 1);
    EXPECT_FALSE(Marked(*d, 3, 3));
    EXPECT_TRUE(Marked(*d, 2, 3));
    Click(*d, 2, 3);  // and gives it up
    EXPECT_EQ(b.EditTarget, 0);
    // A second mark set from outside is cleared by the next switch on.
    a.EditTarget = b.EditTarget = 1;
    Click(*d, 1, 3);
    int holders = 0;
    for (const auto& r : records) holders += r->EditTarget;
    EXPECT_EQ(holders, 1);
    EXPECT_EQ(records[2]->EditTarget, 1);

    Click(*d, 2, 4);
    Click(*d, 2, 5);
    EXPECT_EQ(b.Pickable, 0);
    EXPECT_EQ(b.Locked, 1);
    EXPECT_TRUE(Marked(*d, 2, 5));
    Click(*d, 2, 5);
    EXPECT_EQ(b.Locked, 0);
    EXPECT_EQ(repaints, 1);  // only the visible mark repaints the view
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(LayerManager, ALayerWithoutTablesSaysSo) {
    Add(lkBlockModel, Model("a.zbm"), "a.zbm");
    auto d = Open();
    Click(*d, 2, 1, Qt::RightButton);
    ASSERT_EQ(sink.Texts(), (std::vector<std::string>{"No Attached CX Tables"}));
    EXPECT_EQ(sink.messages[0].type, MsgType::Information);
    EXPECT_FALSE(d->PopupMenu1->isVisible());
    EXPECT_EQ(d->CurrentRow(), 2);
    // Right clicks on the mark columns open nothing.
    Click(*d, 1, 3, Qt::RightButton);
    EXPECT_EQ(sink.messages.size(), 1u);
    EXPECT_FALSE(d->PopupMenu1->isVisible());
}

TEST_F(LayerManager, ThePopupListsTheLayersTablesAndOpensTheChosenOneThroughTheFrame) {
    EditorFrame frame;
    auto* roads = new TGraphicsLayer();
    Add(lkGraphicsLayer, roads, "roads.zgr");
    // A layer of more tables than a graphics layer keeps shows them all.
    AddTableEntry(roads->Tables, ttGraphics, lkGraphicsLayer, roads, "Second");
    AddTableEntry(roads->Tables, ttGraphics, lkGraphicsLayer, roads, "Third", "", new TCXFile());
    auto d = Open();

    Click(*d, 2, 0, Qt::RightButton);
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_TRUE(d->PopupMenu1->isVisible());
    EXPECT_EQ(d->KeptTables(), &roads->Tables);
    ASSERT_EQ(d->PopupItems.size(), 13u);
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        QAction* a = d->PopupItems[static_cast<size_t>(i)];
        EXPECT_EQ(a->objectName(), QString("PUItem%1").arg(i));
        if (a->isVisible()) shown.push_back(a->text().toStdString());
        if (i >= 3) {
            EXPECT_TRUE(a->text().isEmpty()) << i;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Table", "Second", "Third"}));
    EXPECT_EQ(d->PopupItems[12]->text(), "&Close Menu");

    d->PopupItems[0]->trigger();
    ASSERT_EQ(frame.opened.size(), 1u);
    EXPECT_EQ(frame.opened[0], roads->Tables[0].get());
    // Asked again, the same entry goes to the frame again, which raises its
    // editor; the manager never makes an editor of its own.
    d->PopupItems[0]->trigger();
    ASSERT_EQ(frame.opened.size(), 2u);
    EXPECT_EQ(frame.opened[1], roads->Tables[0].get());
    EXPECT_EQ(roads->Tables[0]->Editor, nullptr);

    // An entry without a table, one whose table is not open, and the close
    // item open nothing.
    ASSERT_TRUE(roads->Tables[0]->File->IsOpen);
    d->PUItem0Click(1);
    d->PUItem0Click(2);
    d->PopupItems[12]->trigger();
    EXPECT_EQ(frame.opened.size(), 2u);
    d->PopupMenu1->hide();

    // Edit CX File: the popup of the current row.
    d->SetCurrentRow(1);
    QTest::mouseClick(d->ui.CXEditButton, Qt::LeftButton);
    EXPECT_TRUE(d->PopupMenu1->isVisible());
    EXPECT_EQ(d->KeptTables(), &defaultLayer->Tables);
    d->PopupMenu1->hide();
}

TEST_F(LayerManager, WithoutATableEditorOpeningATableSaysItIsNotAvailable) {
    test::RecordingFrame frame;  // the frame's own answer while no editor is built
    auto d = Open();
    Click(*d, 1, 1, Qt::RightButton);
    ASSERT_TRUE(d->PopupMenu1->isVisible());
    d->PopupItems[0]->trigger();
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"The Table Editor Is Not Available"}));
}

TEST(LayerTables, TablesAreAskedOfTheLayerByItsKind) {
    TGraphicsLayer g;
    TLayerRecord r;
    r.Kind = lkGraphicsLayer;
    r.Layer = &g;
    EXPECT_EQ(AttachedTables(r), &g.Tables);
    r.Layer = nullptr;
    EXPECT_EQ(AttachedTables(r), nullptr);
    TCXDrillHoleLayer holes;
    r.Kind = lkDrillHoles;
    r.Layer = &holes;
    EXPECT_EQ(AttachedTables(r), holes.GetAttachedTables());
    r.Kind = lkBlockModel;
    r.Layer = &g;  // never looked at for a kind without tables
    EXPECT_EQ(AttachedTables(r), nullptr);
}

}  // namespace
}  // namespace zt
