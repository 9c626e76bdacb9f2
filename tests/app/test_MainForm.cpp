// The frame window under the offscreen platform. The frame is never shown here:
// showing it makes the 3D view, which needs an X server (those cases are in
// tests/view).
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <set>

#include "app/FrameCommands.h"
#include "app/FrameTables.h"
#include "app/MainForm.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "view/core/LayerRecord.h"
#include "view/core/ViewNavigation.h"

namespace zt {
namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// Handlers the frame runs itself; every other one goes to the 3D view.
const std::set<std::string> kFrameHandlers = {
    "Exit1Click",           "Cascade1Click",     "TileHorizontally1Click",
    "TileVertically1Click", "MinimizeAll1Click", "ArrangeAll1Click",
    "GraphicsWindow1Click", "PrintScreen1Click", "About1Click",
    "ZentaraHelpClick",     "SetMode",           "SetFeatureMode",
    "SetLocationMode",      "Import4Click",      "AppendGraphicsLayer1Click"};

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings("Pavorin", "Zentara").clear(); }
    void TearDown() override {
        QSettings("Pavorin", "Zentara").clear();
        QDir::setCurrent(QString::fromStdString(startDir_));
    }
    std::string startDir_ = QDir::currentPath().toStdString();
};

TEST_F(MainFormTest, FrameHasItsCaptionMenusAndGlobalPointer) {
    TMainForm form;
    EXPECT_EQ(MainForm, &form);
    EXPECT_EQ(form.windowTitle(), "Zentara");
    QStringList tops;
    for (QAction* a : form.menuBar()->actions()) tops << a->text();
    EXPECT_EQ(tops, QStringList({"&File", "&Model", "&DrillHole", "&SurfaceMaps", "&Triangulations",
                                 "ExtTriangulations", "Graphics", "&View", "&Window", "&Help"}));
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());  // the view comes when the frame is shown
}

TEST_F(MainFormTest, EveryHandlerOfTheTablesLeadsSomewhere) {
    TMainForm form;
    std::set<std::string> used, names;
    auto check = [&](const char* name, const char* handler) {
        EXPECT_TRUE(names.insert(name).second) << "name used twice: " << name;
        if (!handler) return;
        used.insert(handler);
        EXPECT_TRUE(kFrameHandlers.count(handler) || FindFrameCommand(handler)) << name << " -> " << handler;
    };
    for (const TMenuEntry& e : MainMenuTable())
        if (e.Name) check(e.Name, e.Handler);
    for (const TToolButtonDef& b : ToolBar1Table())
        if (b.Name) check(b.Name, b.Handler);
    for (const TToolButtonDef& b : ToolBar2Table())
        if (b.Name) check(b.Name, b.Handler);
    // Every view command is reachable from an item or a button.
    for (const TFrameCommand& c : FrameCommandTable()) EXPECT_TRUE(used.count(c.Handler)) << c.Handler;
    EXPECT_EQ(FrameCommandTable().size(), 129u);
}

TEST_F(MainFormTest, ItemsCarryTheirCaptionsHintsAndPlaces) {
    TMainForm form;
    struct Case {
        const char* name;
        const char* caption;
        const char* menu;  // the menu that holds it
    };
    const Case cases[] = {
        {"OpenFile1", "&Open File", "File1"},
        {"Exit1", "E&xit", "File1"},
        {"ImportCalderixonXYZWModel1", "Import &Calderixon X Y Z W Model", "Import1"},
        {"ModelCutoffMode1", "Model Cutof&f Mode", "ModelDisplayMode1"},
        {"LogLinear1", "L&og Linear", "SetModelColourStretch1"},
        {"ExternalColourArray1", "&External Colour Array", "SetModelColourType1"},
        {"ColourRangeFile1", "Colo&ur Range File", "DrillHole1"},
        {"OpenaSurfaceMapFile1", "&Open Surface Map File", "SurfaceMaps1"},
        {"SurfaceMapUpDownTracking1", "Surface Map &Up / Down Tracking", "SurfaceMaps1"},
        {"ImportVestranoTriangulationFile1", "Import Ves&trano Triangulation File", "Import2"},
        {"ImportVestranoTriangulationFile2", "Import Ves&trano Triangulation File", "Import3"},
        {"SetColourMode2", "Set Colour &Mode", "ExtTriangulations1"},
        {"AppendGraphicsLayer1", "A&ppend Graphics Layer", "Graphics1"},
        {"SetSliceModeOn1", "View &Slice Display Mode", "View1"},
        {"SetLighting1", "Set L&ighting", "View1"},
        {"MinimizeAll1", "&Minimize All", "Window1"},
        {"GraphicsWindow1", "&Graphics Window", "Window1"},
        {"ZentaraHelp", "Zentara Help", "Help1"},
        {"About1", "&About...", "Help1"},
    };
    for (const Case& c : cases) {
        QAction* a = form.MenuItem(c.name);
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ(a->text(), Q(c.caption)) << c.name;
        ASSERT_TRUE(form.SubMenu(c.menu)) << c.menu;
        EXPECT_TRUE(form.SubMenu(c.menu)->actions().contains(a)) << c.name << " not in " << c.menu;
    }
    // Twins with one caption reach different view operations.
    EXPECT_NE(form.MenuItem("OpenTriangulation1")->text(), QString());
    EXPECT_EQ(form.MenuItem("OpenTriangulation1")->text(), form.MenuItem("OpenTriangulation2")->text());
    EXPECT_STREQ(FindFrameCommand("OpenTriangulation1Click")->Operation, "OpenTriangulation");
    EXPECT_STREQ(FindFrameCommand("OpenTriangulation2Click")->Operation, "OpenExTriangulation");

    EXPECT_EQ(form.MenuItem("Exit1")->statusTip(), "Exit Application");
    EXPECT_EQ(form.MenuItem("PrintScreen1")->statusTip(), "Print Screen to Printer");
    EXPECT_EQ(form.MenuItem("Exit1")->shortcut(), QKeySequence("Ctrl+Q"));
    // "Short|Long" hints: the short part is the tool tip, the long one the status text, blanks kept.
    EXPECT_EQ(form.ToolButton("SouthButton")->toolTip(), "South");
    EXPECT_EQ(form.ToolButton("SouthButton")->statusTip(), "Model South Face ");
    EXPECT_EQ(form.ToolButton("SaveButton")->statusTip(), "Save a Block Model File");
    EXPECT_EQ(form.ToolButton("ZoomToExtentsButton")->toolTip(), "Zoom to All Data Extents");
    EXPECT_EQ(form.ToolButton("ZoomToExtentsButton")->statusTip(), "Zoom to All Data Extents");
    EXPECT_TRUE(form.ToolButton("ChangeModeButton")->toolTip().isEmpty());
    EXPECT_EQ(form.ToolButton("ObjectButton")->toolTip(), "Object (Layer)");
}

TEST_F(MainFormTest, DesignTimeChecksAndDisabledItems) {
    TMainForm form;
    std::set<std::string> checked;
    for (const TMenuEntry& e : MainMenuTable())
        if (e.Kind == MenuEntryKind::Item && form.MenuItem(e.Name)->isChecked()) checked.insert(e.Name);
    EXPECT_EQ(checked, (std::set<std::string>{"ModelBlockMode1", "InternalColourArray1", "Linear1",
                                              "PerspectiveProjectionMode1", "ColourBar1", "ShowText1"}));
    for (const char* name :
         {"AttachDownHoleFile1", "DeleteDownHoleFile1", "Import4", "AppendGraphicsLayer1"}) {
        EXPECT_FALSE(form.ItemAllowed(name)) << name;
        EXPECT_FALSE(form.MenuItem(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(form.MenuItem("ModelGrowMode1")->isCheckable());
}

TEST_F(MainFormTest, ToolBarsAndStatusPanels) {
    TMainForm form;
    QStringList order;
    for (QAction* a : form.ToolBar1()->actions()) order << (a->isSeparator() ? "|" : a->objectName());
    EXPECT_EQ(
        order.join(' '),
        "OpenButton SaveButton | SouthButton NorthButton WestButton EastButton TopButton BottomButton | "
        "SliceForwardButton SliceBackwardButton | PlusButton MinusButton | SectionForwardButton "
        "SectionBackButton AutoFlyOverButton | ZoomToExtentsButton | CascadeButton TileHorizButton "
        "TileVertButton | ChangeModeButton");
    // The six face buttons are one group; South is down.
    QAction* south = form.ToolButton("SouthButton");
    ASSERT_TRUE(south->actionGroup());
    EXPECT_TRUE(south->isChecked());
    EXPECT_EQ(south->actionGroup()->actions().size(), 6);
    EXPECT_TRUE(south->actionGroup()->isExclusive());

    EXPECT_TRUE(form.ToolBar2()->isHidden());
    EXPECT_EQ(form.toolBarArea(form.ToolBar2()), Qt::LeftToolBarArea);
    EXPECT_EQ(form.ToolBar2()->width(), 29);
    struct Group {
        const char* first;
        int size;
        const char* down;
    };
    for (Group g : {Group{"RotateModeButton", 6, "RotateModeButton"}, Group{"PointButton", 9, "PointButton"},
                    Group{"PointOnPlaneButton", 7, "PointOnPlaneButton"}}) {
        QActionGroup* group = form.ToolButton(g.first)->actionGroup();
        ASSERT_TRUE(group);
        EXPECT_EQ(group->actions().size(), g.size);
        EXPECT_EQ(group->checkedAction(), form.ToolButton(g.down));
        for (int i = 0; i < g.size; ++i)
            EXPECT_EQ(group->actions()[i]->data().toInt(), i);  // tag = mode value
    }
    EXPECT_EQ(form.ToolButton("InsertModeButton")->data().toInt(), 5);
    EXPECT_EQ(form.ToolButton("PointOnBlockButton")->toolTip(), "Point on Block Model");

    const char* texts[] = {"Mouse Location", "View Centre", "View Direction", "Drill Hole"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(form.StatusPanel(i));
        EXPECT_EQ(form.StatusPanel(i)->text(), Q(texts[i]));
        // The two coordinate panels may be wider than 200 for their read-outs.
        if (i < 2)
            EXPECT_GE(form.StatusPanel(i)->width(), 200);
        else
            EXPECT_EQ(form.StatusPanel(i)->width(), 200);
    }
    EXPECT_FALSE(form.StatusPanel(4));
}

TEST_F(MainFormTest, CoordinatePanelsShowReadOutsOfMineCoordinatesWhole) {
    TMainForm form;  // not shown: showing it opens a 3D view
    // Located points and view centres in a mine grid of 7-digit eastings and northings.
    const std::string readOuts[] = {
        StatusTripleText(-1125478.25, 7654321.75, 1234.5),
        StatusTripleText(9999999.99, -9999999.99, -9999.99),
        StatusTripleText(-8888888.88, -8888888.88, -8888.88),
        WidestCoordinateReadOut(),
    };
    for (int panel : {0, 1}) {
        for (const std::string& text : readOuts) {
            form.SetStatusText(panel, text);
            QLabel* label = form.StatusPanel(panel);
            label->ensurePolished();
            EXPECT_EQ(label->text().toStdString(), text);
            EXPECT_LE(label->sizeHint().width(), label->width()) << panel << ": " << text;
        }
    }
}

// A command whose view operation does not exist is disabled, and running its
// handler anyway neither creates a view nor does anything else.
TEST_F(MainFormTest, UnbuiltCommandsAreDisabledAndInert) {
    TMainForm form;
    for (const TFrameCommand& c : FrameCommandTable()) {
        if (c.Run && !c.CreatesView) {  // built: without a view it does nothing
            form.RunHandler(c.Handler);
            EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty()) << c.Handler;
        }
        if (c.Run) continue;
        EXPECT_FALSE(form.HandlerBuilt(c.Handler));
        form.RunHandler(c.Handler);
        EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty()) << c.Handler;
    }
    for (const TMenuEntry& e : MainMenuTable()) {
        if (e.Kind != MenuEntryKind::Item) continue;
        const TFrameCommand* c = FindFrameCommand(e.Handler);
        if (c && !c->Run) {
            EXPECT_FALSE(form.MenuItem(e.Name)->isEnabled()) << e.Name;
        }
    }
    // The frame's own window commands work without any view.
    for (const char* name : {"Cascade1", "TileHorizontally1", "TileVertically1", "MinimizeAll1",
                             "ArrangeAll1", "GraphicsWindow1", "Exit1", "ZentaraHelp"})
        EXPECT_TRUE(form.MenuItem(name)->isEnabled()) << name;
    for (const char* name : {"CascadeButton", "TileHorizButton", "TileVertButton"})
        EXPECT_TRUE(form.ToolButton(name)->isEnabled()) << name;
}

TEST_F(MainFormTest, PrintScreenAsksFirstAndNeedsAView) {
    TMainForm form;
    EXPECT_TRUE(form.MenuItem("PrintScreen1")->isEnabled());
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    // Abort, then Yes: with no view there is nothing to print either way, and
    // no view is made for it.
    sink.answers = {MsgResult::Abort, MsgResult::Yes};
    form.RunHandler("PrintScreen1Click");
    form.RunHandler("PrintScreen1Click");
    ASSERT_EQ(sink.messages.size(), 2u);
    for (const MessageRequest& m : sink.messages) {
        EXPECT_EQ(m.text, "Print Screen Is Under Development - Continue?");
        EXPECT_EQ(m.type, MsgType::Confirmation);
        EXPECT_EQ(m.buttons, MsgButtons::YesAbort);
    }
    EXPECT_EQ(form.FindGraphicsChild(), nullptr);
}

TEST_F(MainFormTest, AboutShowsTheAboutBoxModally) {
    TMainForm form;
    QAction* about = form.MenuItem("About1");
    ASSERT_TRUE(about->isEnabled());
    QString caption;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            caption = box->windowTitle();
            box->close();
        }
    });
    about->trigger();
    EXPECT_EQ(caption, "About This Program");
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(MainFormTest, ClickingACheckItemLeavesItsMarkToTheCommand) {
    TMainForm form;
    QAction* wire = form.MenuItem("WireframeMode1");
    QAction* persp = form.MenuItem("PerspectiveProjectionMode1");
    // A click toggles a checkable action before its handler runs; the frame undoes that.
    wire->setEnabled(true);
    persp->setEnabled(true);
    wire->trigger();
    persp->trigger();
    EXPECT_FALSE(wire->isChecked());
    EXPECT_TRUE(persp->isChecked());
}

TEST_F(MainFormTest, MenuStateFollowsTheSelectedBlockModel) {
    TMainForm form;
    TMenuViewState s;
    s.LayerKinds = {lkBlockModel, lkGraphicsLayer};
    s.BlockModelSelected = true;
    s.FrontClipPlaneOn = true;

    struct Mode {
        int mode;
        const char* checkedItem;  // nullptr: none of the four
        int faceButtons;          // 1 enabled, 0 disabled, -1 as before
    };
    const Mode modes[] = {
        {0, "ModelBlockMode1", 1},   {1, "ModelCutoffMode1", 1}, {2, "ModelContourMode1", 0},
        {4, "ModelSectionMode1", 0}, {8, nullptr, -1},           {16, nullptr, -1}};
    for (bool facesBefore : {true, false}) {
        for (const Mode& m : modes) {
            SCOPED_TRACE(m.mode);
            form.ApplyMenuState(TMenuViewState{});  // face buttons off, clip marks off
            form.EnableFaceButtons(facesBefore);
            s.DisplayMode = m.mode;
            form.ApplyMenuState(s);
            for (const char* item :
                 {"ModelBlockMode1", "ModelCutoffMode1", "ModelContourMode1", "ModelSectionMode1"})
                EXPECT_EQ(form.MenuItem(item)->isChecked(),
                          m.checkedItem && std::string(item) == m.checkedItem)
                    << item;
            bool expectFaces = m.faceButtons < 0 ? facesBefore : m.faceButtons == 1;
            for (const char* b : {"SouthButton", "TopButton", "SliceForwardButton", "SliceBackwardButton"})
                EXPECT_EQ(form.ItemAllowed(b), expectFaces) << b;
            EXPECT_FALSE(form.MenuItem("ModelGrowMode1")->isChecked());
        }
    }
    for (const char* item :
         {"CloseBlockModel1", "SaveBlockModelAs1", "ModelDisplayMode1", "SetModelColourStretch1",
          "SetFrontClipPlaneOn1", "ExportBlockModelToUBCFormat1", "GenerateBlockModel3DContour1"})
        EXPECT_TRUE(form.ItemAllowed(item)) << item;
    // Allowed, an item is enabled only when its command is built.
    EXPECT_TRUE(form.MenuItem("CloseBlockModel1")->isEnabled());
    EXPECT_TRUE(form.MenuItem("GenerateBlockModel3DContour1")->isEnabled());
    EXPECT_EQ(form.MenuItem("SetFrontClipPlaneOn1")->isEnabled(), form.HandlerBuilt("SetFrontClipPlaneOn1Click"));
    EXPECT_TRUE(form.MenuItem("ExportBlockModelToUBCFormat1")->isEnabled());
    EXPECT_TRUE(form.MenuItem("SetFrontClipPlaneOn1")->isChecked());
    EXPECT_FALSE(form.MenuItem("SetBackClipPlaneOn1")->isChecked());

    // Colour source and stretch.
    struct Colour {
        bool external;
        int stretch;
        const char* colourItem;
        const char* stretchItem;
    };
    for (Colour c : {Colour{false, 0, "InternalColourArray1", "Linear1"},
                     Colour{true, 1, "ExternalColourArray1", "EqualArea1"},
                     Colour{false, 2, "InternalColourArray1", "LogLinear1"},
                     Colour{true, 7, "ExternalColourArray1", "LogLinear1"}}) {
        s.ExternalColourArray = c.external;
        s.StretchMode = c.stretch;
        form.ApplyMenuState(s);
        for (const char* item : {"InternalColourArray1", "ExternalColourArray1"})
            EXPECT_EQ(form.MenuItem(item)->isChecked(), std::string(item) == c.colourItem)
                << item << c.stretch;
        for (const char* item : {"Linear1", "EqualArea1", "LogLinear1"})
            EXPECT_EQ(form.MenuItem(item)->isChecked(), std::string(item) == c.stretchItem)
                << item << c.stretch;
    }

    // Deselecting the model: items off, clip marks off, face buttons off, display checks kept.
    s.DisplayMode = 2;
    form.ApplyMenuState(s);
    TMenuViewState none;
    none.LayerKinds = {lkGraphicsLayer};
    form.ApplyMenuState(none);
    for (const char* item : {"CloseBlockModel1", "SaveBlockModel1", "TrimModel1", "SetModelColourType1",
                             "InvertModelValues1", "SetFrontClipPlaneOn1", "SetBackClipPlaneOn1"})
        EXPECT_FALSE(form.ItemAllowed(item)) << item;
    EXPECT_TRUE(form.ItemAllowed("Import1"));
    EXPECT_FALSE(form.MenuItem("SetFrontClipPlaneOn1")->isChecked());
    EXPECT_FALSE(form.ItemAllowed("SouthButton"));
    EXPECT_TRUE(form.MenuItem("ModelContourMode1")->isChecked());
    EXPECT_TRUE(form.MenuItem("LogLinear1")->isChecked());
}

TEST_F(MainFormTest, LayerMenusFollowTheKindsBeforeTheDefaultLayer) {
    TMainForm form;
    const char* closeItems[] = {"CloseBlockModel1",    "CloseDrillHoleLayer1", "CloseSurfaceMapFile1",
                                "CloseTriangulation1", "CloseTriangulation2",  "CloseGraphicsLayers1"};
    const char* saveItems[] = {"SaveBlockModel1",      "SaveDrillHoleLayerAs1", "SaveSurfaceMapFile1",
                               "SaveTriangulationAs1", "SaveTriangulation2",    "SaveGraphicsLayerAs1"};
    TMenuViewState s;
    s.LayerKinds = {lkGraphicsLayer};  // only the default graphics layer
    form.ApplyMenuState(s);
    for (const char* n : closeItems) EXPECT_FALSE(form.ItemAllowed(n)) << n;
    for (const char* n : saveItems) EXPECT_FALSE(form.ItemAllowed(n)) << n;

    struct Case {
        std::vector<int16_t> kinds;
        const char* item;
        bool allowed;
    };
    const Case cases[] = {
        {{lkSurfaceMap, lkGraphicsLayer}, "SurfaceMapRegistration1", true},
        {{lkSurfaceMap, lkGraphicsLayer}, "SurfaceMapOffsetOnOff1", true},
        {{lkGraphicsLayer, lkSurfaceMap},
         "SurfaceMapRegistration1",
         false},  // the last record does not count
        {{lkTriangulation, lkGraphicsLayer}, "ExportTriangulationToGocad1", true},
        {{lkTriangulation, lkGraphicsLayer}, "ExportTriangulationToGocad2", false},
        {{lkExTriangulation, lkGraphicsLayer}, "SetColourMode2", true},
        {{lkExTriangulation, lkGraphicsLayer}, "SectionLineMode1", false},
        {{lkGraphicsLayer, lkGraphicsLayer}, "SaveGraphicsLayer1", true},  // a second graphics layer
        {{lkBlockModel, lkDrillHoles, lkGraphicsLayer}, "CloseGraphicsLayers1", false},
    };
    for (const Case& c : cases) {
        s.LayerKinds = c.kinds;
        form.ApplyMenuState(s);
        EXPECT_EQ(form.ItemAllowed(c.item), c.allowed) << c.item << " with " << c.kinds.size() << " layers";
    }
    // Drill hole items follow the selected drill hole layer, not the kinds.
    s.LayerKinds = {lkDrillHoles, lkGraphicsLayer};
    form.ApplyMenuState(s);
    EXPECT_FALSE(form.ItemAllowed("TraceWidth1"));
    s.DrillHoleLayerSelected = true;
    form.ApplyMenuState(s);
    for (const char* n :
         {"TraceWidth1", "AttachDownHoleFile1", "DeleteDownHoleFile1", "ShowLeftDownHoleGraph1"})
        EXPECT_TRUE(form.ItemAllowed(n)) << n;
}

TEST_F(MainFormTest, SurfaceMapTrackingNeedsAMapAndABlockOrCutoffModel) {
    TMainForm form;
    QAction* tracking = form.MenuItem("SurfaceMapUpDownTracking1");
    QAction* offset = form.MenuItem("SurfaceMapOffsetOnOff1");
    TMenuViewState s;
    s.LayerKinds = {lkBlockModel, lkSurfaceMap, lkGraphicsLayer};
    s.BlockModelSelected = true;
    for (int mode : {0, 1, 2, 4}) {
        s.DisplayMode = mode;
        tracking->setChecked(true);
        form.ApplyMenuState(s);
        EXPECT_EQ(form.ItemAllowed("SurfaceMapUpDownTracking1"), mode <= 1) << mode;
        EXPECT_FALSE(tracking->isChecked());
    }
    // The check mark shows the maps' tracking state at every idle pass.
    s.DisplayMode = 0;
    s.SurfaceMapTracking = true;
    form.ApplyMenuState(s);
    EXPECT_TRUE(tracking->isChecked());
    form.ApplyMenuState(s);
    EXPECT_TRUE(tracking->isChecked());
    s.SurfaceMapTracking = false;
    form.ApplyMenuState(s);
    EXPECT_FALSE(tracking->isChecked());
    // So does the offset's mark, whatever a click on the item left it at.
    s.SurfaceMapOffsetOn = true;
    offset->setChecked(false);
    form.ApplyMenuState(s);
    EXPECT_TRUE(offset->isChecked());
    s.SurfaceMapOffsetOn = false;
    offset->setChecked(true);
    form.ApplyMenuState(s);
    EXPECT_FALSE(offset->isChecked());
    s.BlockModelSelected = false;
    form.ApplyMenuState(s);
    EXPECT_FALSE(form.ItemAllowed("SurfaceMapUpDownTracking1"));
    // Without a map: both marks go off.
    s.LayerKinds = {lkGraphicsLayer};
    offset->setChecked(true);
    form.ApplyMenuState(s);
    EXPECT_FALSE(offset->isChecked());
    EXPECT_FALSE(form.ItemAllowed("SurfaceMapOffsetOnOff1"));
}

TEST_F(MainFormTest, DefaultGraphicsLayerItemsFollowItsModifiedFlag) {
    TMainForm form;
    TMenuViewState s;
    s.LayerKinds = {lkGraphicsLayer};
    s.HasDefaultGraphicsLayer = true;
    s.DefaultGraphicsLayerModified = true;  // drawing went into it
    form.ApplyMenuState(s);
    EXPECT_TRUE(form.ItemAllowed("SaveDefaultGraphicsLayer1"));
    EXPECT_TRUE(form.ItemAllowed("ClearDefaultGraphicsLayer1"));
    s.HasDefaultGraphicsLayer = false;  // no layer: left as they were
    s.DefaultGraphicsLayerModified = false;
    form.ApplyMenuState(s);
    EXPECT_TRUE(form.ItemAllowed("SaveDefaultGraphicsLayer1"));
    s.HasDefaultGraphicsLayer = true;
    form.ApplyMenuState(s);
    EXPECT_FALSE(form.ItemAllowed("SaveDefaultGraphicsLayer1"));
    EXPECT_FALSE(form.ItemAllowed("ClearDefaultGraphicsLayer1"));
}

TEST_F(MainFormTest, LastDirectoryIsKeptBetweenRuns) {
    test::TempDir dir;
    const std::string folder = dir.Path() + "/";
    {
        TMainForm first;
        EXPECT_EQ(first.LastDirectory, "");  // no key yet
        first.LastDirectory = folder;
    }  // written at exit
    EXPECT_EQ(QSettings("Pavorin", "Zentara").value("2.0/LastDirectory/Directory").toString().toStdString(),
              folder);
    TMainForm second;
    EXPECT_EQ(second.LastDirectory, folder);
    EXPECT_EQ(std::filesystem::canonical(QDir::currentPath().toStdString()),
              std::filesystem::canonical(dir.Path()));
}

TEST_F(MainFormTest, MissingFoldersAreNeitherMadeCurrentNorWritten) {
    test::TempDir dir;
    const std::string gone = dir.Path() + "/gone/";
    std::filesystem::create_directory(gone);
    const std::string before = QDir::currentPath().toStdString();
    {
        TMainForm form;
        form.LastDirectory = gone;
        std::filesystem::remove(gone);  // deleted during the run
    }
    EXPECT_FALSE(QSettings("Pavorin", "Zentara").contains("2.0/LastDirectory/Directory"));

    {
        TMainForm form;
        form.LastDirectory = "";  // empty: nothing written either
    }
    EXPECT_FALSE(QSettings("Pavorin", "Zentara").contains("2.0/LastDirectory/Directory"));

    // A stored folder that no longer exists is read but not made current.
    QSettings("Pavorin", "Zentara").setValue("2.0/LastDirectory/Directory", QString::fromStdString(gone));
    TMainForm form;
    EXPECT_EQ(form.LastDirectory, gone);
    EXPECT_EQ(QDir::currentPath().toStdString(), before);
}

TEST_F(MainFormTest, WindowCommandsActOnEveryChild) {
    TMainForm form;
    std::vector<QMdiSubWindow*> children;
    for (int i = 0; i < 3; ++i) children.push_back(form.AddChildWindow(new QLabel("table")));
    form.MinimizeAll1Click();
    for (QMdiSubWindow* w : children) EXPECT_TRUE(w->isMinimized());
    // Commands for the view do nothing when no child is a view.
    EXPECT_FALSE(form.FindGraphicsChild());
    EXPECT_FALSE(form.ActiveGraphicsChild());
    form.StatusBarMouseUp(401);
    form.UpdateMenus();
    EXPECT_EQ(form.MdiArea()->subWindowList().size(), 3);
}

// A child that refuses to close keeps the frame open; the others are asked in order.
class RefusingChild : public QLabel {
public:
    bool refuse = true;
    int asked = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++asked;
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

TEST_F(MainFormTest, ExitAsksEveryChildAndCancelKeepsTheFrame) {
    TMainForm form;
    auto* refusing = new RefusingChild;
    form.AddChildWindow(new QLabel("first"));
    form.AddChildWindow(refusing);
    EXPECT_FALSE(form.close());
    EXPECT_EQ(refusing->asked, 1);
    refusing->refuse = false;
    EXPECT_TRUE(form.close());
    EXPECT_EQ(refusing->asked, 2);
}

TEST_F(MainFormTest, HelpWithoutAHelpFileSaysWhichFileIsMissing) {
    TMainForm form;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    form.ZentaraHelpClick();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Cannot Find File - " + form.AppDirectory + "Zentara.hlp");
    EXPECT_EQ(form.AppDirectory.back(), '/');
}

}  // namespace
}  // namespace zt
