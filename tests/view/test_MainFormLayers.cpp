// The frame's layer commands reaching the view, under an X server.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QOpenGLWidget>
#include <QSettings>
#include <QTest>
#include <cmath>

#include "app/MainForm.h"
#include "blockmodel/BlockModelTestUtil.h"
#include "drillholes/DrillHoleLayer.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "surfaces/CXTriangulation.h"
#include "view/MainFormFixture.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

using test::ShowFrame;
using test::TempDir;

class MainFormLayers : public ::testing::Test {
protected:
    MainFormLayers() : guard(&sink) { QSettings("Pavorin", "Zentara").clear(); }
    std::string WriteLayer(const std::string& name) {
        TGraphicsLayer g;
        TCXGraphicsPoint o;
        std::vector<TCXPoint> pts(2);
        pts[1].x = 10;
        g.AddObject(o, pts);
        const std::string path = dir.File(name);
        EXPECT_TRUE(g.SaveToFile(path));
        return path;
    }
    // A model of 2 x 2 x 2 blocks of 10 m (the view draws nothing nearer than 10 m).
    std::string WriteModel(const std::string& name) {
        std::unique_ptr<TCXBlockMem> m =
            test::MakeModel(2, 2, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {10, 10}, {10, 10}, {10, 10});
        m->CalcStatistics();
        m->ApplyColourScheme();
        const std::string path = dir.File(name);
        EXPECT_TRUE(m->SaveToFile(path));
        return path;
    }
    // One vertical hole through the model, a trace point every 5 m.
    std::string WriteHoles(const std::string& name) {
        TCXDrillHoleLayer layer;
        TCXDrillHoleCollar c;
        c.SetHole("DH1");
        c.East = c.North = 10;
        c.RL = 30;
        c.TotalDepth = 30;
        c.FirstTracePoint = 0;
        c.TracePointCount = 7;
        layer.AddCollar(c);
        for (int i = 0; i < 7; ++i) {
            TDrillTracePoint p;
            p.East = p.North = 10;
            p.Z = 30 - 5 * i;
            p.Depth = static_cast<float>(5 * i);
            layer.TracePoints.push_back(p);
        }
        const std::string path = dir.File(name);
        EXPECT_TRUE(layer.SaveToFile(path));
        return path;
    }
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard;
};

// The frame's caption and the view window's name only what is open, after
// every command that closes layers.
TEST_F(MainFormLayers, CaptionsNameOnlyTheLayersStillOpen) {
    const std::string model = WriteModel("ore.zbm");
    const std::string holes = WriteHoles("holes.zdl");
    TMainForm form;
    ShowFrame(form);
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_NE(view, nullptr);
    QMdiSubWindow* window = form.MdiArea()->subWindowList().front();
    auto open = [&] {
        test::ScriptedFileDialogs files({std::vector<std::string>{model, holes}});
        form.MenuItem("OpenFile1")->trigger();
        QApplication::processEvents();
        ASSERT_EQ(view->LayerList.size(), 3u);
        EXPECT_EQ(window->windowTitle().toStdString(), "ore.zbm - holes.zdl");
        EXPECT_EQ(form.windowTitle().toStdString(), "Zentara - [ore.zbm - holes.zdl]");
    };
    struct Case {
        const char* item;
        const char* view;   // the view window's caption after it
        const char* frame;  // the frame's
    };
    const Case cases[] = {
        {"CloseAll1", "", "Zentara"},
        {"CloseDrillHoleLayer1", "ore.zbm", "Zentara - [ore.zbm]"},
        {"CloseBlockModel1", " - holes.zdl", "Zentara - [ - holes.zdl]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        form.MenuItem("CloseAll1")->trigger();
        ASSERT_NO_FATAL_FAILURE(open());
        form.UpdateMenus();
        form.MenuItem(c.item)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(window->windowTitle().toStdString(), c.view);
        EXPECT_EQ(form.windowTitle().toStdString(), c.frame);
    }
    // The drill hole layer alone, closed: nothing is named.
    form.MenuItem("CloseAll1")->trigger();
    {
        test::ScriptedFileDialogs files({holes});
        form.MenuItem("OpenDrillHoleLayer1")->trigger();
    }
    EXPECT_EQ(form.windowTitle().toStdString(), "Zentara - [ - holes.zdl]");
    form.UpdateMenus();
    form.MenuItem("CloseDrillHoleLayer1")->trigger();
    EXPECT_EQ(window->windowTitle().toStdString(), "");
    EXPECT_EQ(form.windowTitle().toStdString(), "Zentara");
    // Shown normal and maximised again, and with a layer again: named once.
    window->showNormal();
    window->showMaximized();
    ASSERT_NO_FATAL_FAILURE(open());
    // Another child active (a table editor, say): the frame names it whatever the view closes.
    auto* editor = new QWidget;
    editor->setWindowTitle("Collars");
    QMdiSubWindow* other = form.AddChildWindow(editor);
    other->showMaximized();
    form.MdiArea()->setActiveSubWindow(other);
    QApplication::processEvents();
    ASSERT_EQ(form.windowTitle().toStdString(), "Zentara - [Collars]");
    form.MenuItem("CloseAll1")->trigger();
    EXPECT_EQ(window->windowTitle().toStdString(), "");
    EXPECT_EQ(form.windowTitle().toStdString(), "Zentara - [Collars]");
    EXPECT_TRUE(sink.messages.empty()) << sink.Texts().front();
}

// The read-outs of the point and the hole under the mouse go with the layers
// they describe, and with the view.
TEST_F(MainFormLayers, ReadOutsGoWithTheLayersTheyDescribe) {
    const std::string model = WriteModel("ore.zbm");
    const std::string holes = WriteHoles("holes.zdl");
    TMainForm form;
    ShowFrame(form);
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_NE(view, nullptr);
    auto hoverTheCentre = [&] {
        test::ScriptedFileDialogs files({std::vector<std::string>{model, holes}});
        form.MenuItem("OpenFile1")->trigger();
        view->grabFramebuffer();  // painted, as the user sees it before moving the mouse
        // Over the hole at 15 m, where it runs through the model.
        double wx, wy, wz;
        ASSERT_TRUE(view->PickMatrices().Project(10, 10, 15, wx, wy, wz));
        view->FormMouseMove(Qt::NoButton, static_cast<int>(std::lround(wx)),
                            view->WindowHeight - static_cast<int>(std::lround(wy)));
        EXPECT_NE(form.StatusText(0), "");
        EXPECT_EQ(form.StatusText(3), "DH1 - 15.00m");
    };
    for (const char* item : {"CloseBlockModel1", "CloseDrillHoleLayer1", "CloseAll1"}) {
        SCOPED_TRACE(item);
        form.MenuItem("CloseAll1")->trigger();
        ASSERT_NO_FATAL_FAILURE(hoverTheCentre());
        form.UpdateMenus();
        form.MenuItem(item)->trigger();
        EXPECT_EQ(form.StatusText(0), "");
        EXPECT_EQ(form.StatusText(3), "");
        EXPECT_EQ(form.StatusPanel(0)->text(), "");
    }
    form.MenuItem("CloseAll1")->trigger();
    ASSERT_NO_FATAL_FAILURE(hoverTheCentre());
    form.MdiArea()->subWindowList().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(form.FindGraphicsChild(), nullptr);
    EXPECT_EQ(form.StatusText(0), "");
    EXPECT_EQ(form.StatusText(3), "");
    EXPECT_TRUE(sink.messages.empty());
    {
        // A view closed and not yet deleted when the frame goes takes nothing of it along.
        TMainForm other;
        ShowFrame(other);
        other.MdiArea()->subWindowList().front()->close();
    }
}

// A relative name on the command line is the user's, given where the program
// was started, whatever folder the last session left behind.
TEST_F(MainFormLayers, ARelativeCommandLineNameOpensFromTheStartFolder) {
    const std::string start = QDir::currentPath().toStdString();
    const std::string path = WriteLayer("start.zgr");
    TempDir elsewhere;
    QSettings("Pavorin", "Zentara")
        .setValue("2.0/LastDirectory/Directory", QString::fromStdString(elsewhere.Path()));
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.Path())));
    TMainForm form;
    EXPECT_EQ(QDir::currentPath().toStdString(), elsewhere.Path());  // the last folder made current
    form.SetCommandLineWord("start.zgr");
    ShowFrame(form);
    QDir::setCurrent(QString::fromStdString(start));
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->LayerList.size() == 2u; }, 5000)) << sink.Texts().size();
    EXPECT_EQ(std::string(view->LayerList[0]->FileName), path);
    EXPECT_TRUE(sink.messages.empty());
}

// A command-line file that is not there, or cannot be read, is said so.
TEST_F(MainFormLayers, ACommandLineFileThatCannotBeOpenedIsSaidSo) {
    const std::string folderNamedAsLayer = dir.File("folder.zbm");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folderNamedAsLayer)));
    for (const std::string& word : {dir.File("missing.zbm"), dir.File("gone.zdl"), folderNamedAsLayer}) {
        SCOPED_TRACE(word);
        sink.Clear();
        TMainForm form;
        form.SetCommandLineWord(word);
        ShowFrame(form);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sink.messages.empty(); }, 5000));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, "Cannot Open File - " + word);
        EXPECT_EQ(sink.messages[0].type, MsgType::Error);
        EXPECT_EQ(form.FindGraphicsChild()->LayerList.size(), 1u);
    }
}

TEST_F(MainFormLayers, TheCommandLineFileOpensAsALayer) {
    const std::string path = WriteLayer("start.ZGR");
    TMainForm form;
    form.SetCommandLineWord(path);
    ShowFrame(form);
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_NE(view, nullptr);
    // The file opens once the empty view has been painted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->LayerList.size() == 2u; }, 5000));
    EXPECT_STREQ(view->LayerList[0]->FileName, path.c_str());
    EXPECT_EQ(form.GetLastDirectory(), dir.Path() + "/");
    // Fitted to the window the view has, not to a window not yet sized.
    QApplication::processEvents();
    const double extent = 10.0;  // the layer's two vertices
    // The layer's extent spans most of the window's smaller side, and no more.
    const double side = std::min(view->width(), view->height());
    EXPECT_LE(view->ViewParams.PixelsPerUnitX * extent, side) << view->WindowWidth << " x " << view->WindowHeight;
    EXPECT_GT(view->ViewParams.PixelsPerUnitX * extent, 0.9 * side)
        << view->WindowWidth << " x " << view->WindowHeight;
}

// A file named on the command line is opened only after the frame and the
// empty view have shown their first frame, so the program answers at once.
TEST_F(MainFormLayers, TheCommandLineFileOpensAfterTheFirstFrame) {
    const std::string path = WriteLayer("late.zgr");
    TMainForm form;
    form.SetCommandLineWord(path);
    form.resize(900, 700);
    form.show();
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_NE(view, nullptr);
    int frames = 0;
    size_t layersAtFirstFrame = 99;
    QObject::connect(view, &QOpenGLWidget::frameSwapped, view, [&] {
        if (frames++ == 0) layersAtFirstFrame = view->LayerList.size();
    });
    EXPECT_EQ(view->LayerList.size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->LayerList.size() == 2u; }, 5000));
    EXPECT_GE(frames, 1);
    EXPECT_EQ(layersAtFirstFrame, 1u);  // the default layer alone
    EXPECT_STREQ(view->LayerList[0]->FileName, path.c_str());
}

TEST_F(MainFormLayers, LayerItemsFollowTheListAndReachTheView) {
    TMainForm form;
    ShowFrame(form);
    // Closing the frame's only view: nothing to close, nothing asked.
    for (auto& w : form.MdiArea()->subWindowList()) w->close();
    QApplication::processEvents();
    ASSERT_EQ(form.FindGraphicsChild(), nullptr);

    const std::string path = WriteLayer("a.zgr");
    test::ScriptedFileDialogs files({path});
    QAction* open = form.MenuItem("OpenGraphicsLayer1");
    ASSERT_TRUE(open->isEnabled());
    open->trigger();  // makes the view first
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].Filter, "Zentara Graphics File (*.zgr)|*.zgr");
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->LayerList.size(), 2u);

    form.UpdateMenus();
    EXPECT_TRUE(form.MenuItem("CloseGraphicsLayers1")->isEnabled());
    EXPECT_FALSE(form.MenuItem("SaveDefaultGraphicsLayer1")->isEnabled());
    EXPECT_FALSE(form.MenuItem("CloseBlockModel1")->isEnabled());

    form.MenuItem("CloseGraphicsLayers1")->trigger();  // the only one, not modified: no question
    EXPECT_EQ(view->LayerList.size(), 1u);
    EXPECT_TRUE(sink.messages.empty());
    form.UpdateMenus();
    EXPECT_FALSE(form.MenuItem("CloseGraphicsLayers1")->isEnabled());
}

TEST_F(MainFormLayers, TriangulationItemsFollowTheListAndReachTheView) {
    const std::string path = dir.File("topo.ztr");
    {
        TCXTriangulation t;
        t.AddPointXYZ({0, 0, 0});
        t.AddPointXYZ({10, 0, 0});
        t.AddPointXYZ({0, 10, 5});
        t.AddTriangle(0, 1, 2);
        ASSERT_TRUE(t.SaveToFile(path));
    }
    TMainForm form;
    form.SetCommandLineWord(path);
    ShowFrame(form);
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_NE(view, nullptr);
    // The file opens once the empty view has been painted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->LayerList.size() == 2u; }, 5000));
    EXPECT_EQ(view->LayerList[0]->Kind, lkTriangulation);

    form.UpdateMenus();
    for (const char* item : {"OpenTriangulation1", "CloseTriangulation1", "SaveTriangulation1",
                             "SaveTriangulationAs1", "TriangulationColour1", "SectionLineMode1",
                             "TriangulatePoints1", "TriangulatePointsNew1", "TriangulatePolygons1",
                             "ExportTriangulationToGocad1", "ImportGocadTriangulation1", "TriangulatePoints2",
                             "TriangulatePointsNew2"})
        EXPECT_TRUE(form.MenuItem(item)->isEnabled()) << item;
    // Those of a kind of layer the view does not hold stay off.
    for (const char* item : {"CloseTriangulation2", "SetColourMode2"})
        EXPECT_FALSE(form.MenuItem(item)->isEnabled()) << item;

    auto* surface = static_cast<TCXTriangulation*>(view->LayerList[0]->Layer);
    form.MenuItem("SectionLineMode1")->trigger();
    EXPECT_TRUE(surface->GetSectionLineMode());
    form.MenuItem("CloseTriangulation1")->trigger();  // not modified: no question
    EXPECT_EQ(view->LayerList.size(), 1u);
    EXPECT_TRUE(sink.messages.empty());
    form.UpdateMenus();
    EXPECT_FALSE(form.MenuItem("CloseTriangulation1")->isEnabled());
}

}  // namespace
}  // namespace zt
