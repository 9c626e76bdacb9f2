// The frame with its 3D view, under an X server: start-up, the command line,
// Window / Graphics Window and which view the commands reach.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "app/MainForm.h"
#include "blockmodel/BlockMem.h"
#include "view/MainFormFixture.h"
#include "view/ZTGraphicsChild.h"

namespace zt {
namespace {

using test::ShowFrame;
int CountViews(const TMainForm& form) {
    int n = 0;
    for (QMdiSubWindow* w : form.MdiArea()->subWindowList())
        if (qobject_cast<TZTGraphicsChild*>(w->widget())) ++n;
    return n;
}

class MainFormViewTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings("Pavorin", "Zentara").clear(); }
};

TEST_F(MainFormViewTest, ExactlyOneViewAfterStartWhateverTheWord) {
    for (const char* word : {"", "notes.txt", "model.ZBM", "/no such folder/pit.ztr"}) {
        SCOPED_TRACE(word);
        TMainForm form;
        form.SetCommandLineWord(word);
        ShowFrame(form);
        EXPECT_EQ(CountViews(form), 1);
        ASSERT_TRUE(form.FindGraphicsChild());
        QMdiSubWindow* window = form.MdiArea()->subWindowList().front();
        EXPECT_EQ(window->windowTitle(), "3D Viewer");
        EXPECT_TRUE(window->isMaximized());
        // Showing again (after a minimise of the frame, say) makes no second view.
        form.hide();
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(CountViews(form), 1);
    }
}

TEST_F(MainFormViewTest, GraphicsWindowCreatesOrShowsTheView) {
    TMainForm form;
    ShowFrame(form);
    // Close the start-up view: the command makes a new one.
    form.MdiArea()->subWindowList().front()->close();
    QApplication::processEvents();
    ASSERT_EQ(CountViews(form), 0);
    form.GraphicsWindow1Click();
    QApplication::processEvents();
    ASSERT_EQ(CountViews(form), 1);

    // With a view, minimised: the same view comes back.
    TZTGraphicsChild* view = form.FindGraphicsChild();
    QMdiSubWindow* window = form.MdiArea()->subWindowList().front();
    window->showMinimized();
    form.GraphicsWindow1Click();
    QApplication::processEvents();
    EXPECT_EQ(CountViews(form), 1);
    EXPECT_EQ(form.FindGraphicsChild(), view);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(form.MdiArea()->activeSubWindow(), window);
}

TEST_F(MainFormViewTest, CommandsGoToTheFirstViewModesToTheActiveOne) {
    TMainForm form;
    ShowFrame(form);
    TZTGraphicsChild* first = form.FindGraphicsChild();
    TZTGraphicsChild* second = form.NewGraphicsChild();  // only possible through outside means
    QApplication::processEvents();
    ASSERT_NE(first, second);
    form.MdiArea()->setActiveSubWindow(form.MdiArea()->subWindowList(QMdiArea::CreationOrder).back());
    EXPECT_EQ(form.FindGraphicsChild(), first);
    EXPECT_EQ(form.ActiveGraphicsChild(), second);
    // The idle pass reads the first view and leaves the windows alone.
    form.UpdateMenus();
    EXPECT_EQ(CountViews(form), 2);
}

TEST_F(MainFormViewTest, SetLightingReachesTheViewsDialog) {
    TMainForm form;
    ShowFrame(form);
    QAction* item = form.MenuItem("SetLighting1");
    ASSERT_TRUE(item->isEnabled());
    QString caption;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            caption = box->windowTitle();
            box->close();
        }
    });
    item->trigger();
    EXPECT_EQ(caption, "Set View Lighting");
}

TEST_F(MainFormViewTest, ModeButtonsStoreTheirTagInTheActiveViewOnly) {
    TMainForm form;
    ShowFrame(form);
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_EQ(form.ActiveGraphicsChild(), view);
    form.ToolButton("DrawModeButton")->trigger();
    form.ToolButton("PolygonButton")->trigger();
    form.ToolButton("PointOnGridButton")->trigger();
    EXPECT_EQ(view->EditMode, 2);
    EXPECT_EQ(view->FeatureMode, 3);
    EXPECT_EQ(view->LocationMode, 2);
    form.ToolButton("InsertModeButton")->trigger();
    EXPECT_EQ(view->EditMode, 5);
    // Not a tool button: nothing.
    form.RunHandler("SetMode", form.MenuItem("Cascade1"));
    form.RunHandler("SetFeatureMode", nullptr);
    EXPECT_EQ(view->EditMode, 5);
    EXPECT_EQ(view->FeatureMode, 3);
    // A table editor (any other child) active: nothing.
    QMdiSubWindow* other = form.AddChildWindow(new QWidget);
    other->show();
    form.MdiArea()->setActiveSubWindow(other);
    ASSERT_FALSE(form.ActiveGraphicsChild());
    form.ToolButton("MoveModeButton")->trigger();
    form.ToolButton("ObjectButton")->trigger();
    EXPECT_EQ(view->EditMode, 5);
    EXPECT_EQ(view->FeatureMode, 3);
}

// What the buttons show pressed is what the next click in the view draws.
TEST_F(MainFormViewTest, ModeButtonsShowTheModesOfTheViewAtEveryIdlePass) {
    TMainForm form;
    ShowFrame(form);
    TZTGraphicsChild* view = form.FindGraphicsChild();
    form.ToolButton("DrawModeButton")->trigger();
    form.ToolButton("PolylineButton")->trigger();
    ASSERT_EQ(view->FeatureMode, 2);
    // A table editor active: the clicks set nothing, and the buttons go back.
    QMdiSubWindow* other = form.AddChildWindow(new QWidget);
    other->show();
    form.MdiArea()->setActiveSubWindow(other);
    for (const char* name : {"EditModeButton", "PolygonButton", "PointOnGridButton"}) {
        form.ToolButton(name)->trigger();
        EXPECT_TRUE(form.ToolButton(name)->isChecked()) << name;  // Qt presses it at once
    }
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();  // an idle pass
    EXPECT_EQ(view->EditMode, 2);
    EXPECT_EQ(view->FeatureMode, 2);
    EXPECT_EQ(view->LocationMode, 0);
    EXPECT_TRUE(form.ToolButton("DrawModeButton")->isChecked());
    EXPECT_TRUE(form.ToolButton("PolylineButton")->isChecked());
    EXPECT_TRUE(form.ToolButton("PointOnPlaneButton")->isChecked());
    // Modes the view takes by itself show as well.
    view->SetFeatureMode(4);
    view->SetLocationMode(6);
    form.UpdateMenus();
    EXPECT_TRUE(form.ToolButton("RectangleButton")->isChecked());
    EXPECT_TRUE(form.ToolButton("PointOnBlockButton")->isChecked());
    // Two views (only through outside means), the second active: its modes.
    TZTGraphicsChild* second = form.NewGraphicsChild();
    QApplication::processEvents();
    form.MdiArea()->setActiveSubWindow(form.MdiArea()->subWindowList(QMdiArea::CreationOrder).back());
    ASSERT_EQ(form.ActiveGraphicsChild(), second);
    form.UpdateMenus();
    EXPECT_TRUE(form.ToolButton("RotateModeButton")->isChecked());
    EXPECT_TRUE(form.ToolButton("PointButton")->isChecked());
    form.ToolButton("SelectModeButton")->trigger();
    form.UpdateMenus();
    EXPECT_EQ(second->EditMode, 1);
    EXPECT_TRUE(form.ToolButton("SelectModeButton")->isChecked());
}

TEST_F(MainFormViewTest, IdlePassReadsTheViewAndSwitchesClipPlanesOff) {
    TMainForm form;
    ShowFrame(form);
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->LayerList.size(), 1u);  // the default graphics layer alone
    view->FrontClipPlaneOn = true;
    view->BackClipPlaneOn = true;
    form.MenuItem("SetFrontClipPlaneOn1")->setChecked(true);
    form.UpdateMenus();
    // No block model selected: planes off, their marks off, the model items off.
    EXPECT_FALSE(view->FrontClipPlaneOn);
    EXPECT_FALSE(view->BackClipPlaneOn);
    EXPECT_FALSE(form.MenuItem("SetFrontClipPlaneOn1")->isChecked());
    EXPECT_FALSE(form.ItemAllowed("CloseBlockModel1"));
    EXPECT_TRUE(form.ItemAllowed("Import1"));
    for (const char* item :
         {"CloseGraphicsLayers1", "CloseTriangulation2", "CloseSurfaceMapFile1", "SaveDefaultGraphicsLayer1"})
        EXPECT_FALSE(form.ItemAllowed(item)) << item;
    // The event loop runs the same pass when it goes idle.
    view->FrontClipPlaneOn = true;
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(view->FrontClipPlaneOn);
}

TEST_F(MainFormViewTest, IdlePassReadsTheSelectedBlockModel) {
    TMainForm form;
    ShowFrame(form);
    TZTGraphicsChild* view = form.FindGraphicsChild();
    const float w[2] = {10, 10};
    TCXBlockMem model(0, 0, 0, 2, w, 2, w, 2, w);
    model.SetDisplayMode(dmContour);
    model.Header.ColourSource = csExternalArray;
    model.Header.StretchMode = 1;
    view->SelectedBlockModel = &model;
    view->BackClipPlaneOn = true;
    form.UpdateMenus();
    EXPECT_TRUE(form.MenuItem("ModelContourMode1")->isChecked());
    EXPECT_FALSE(form.MenuItem("ModelBlockMode1")->isChecked());
    EXPECT_TRUE(form.MenuItem("ExternalColourArray1")->isChecked());
    EXPECT_TRUE(form.MenuItem("EqualArea1")->isChecked());
    EXPECT_TRUE(form.MenuItem("SetBackClipPlaneOn1")->isChecked());
    EXPECT_TRUE(view->BackClipPlaneOn);  // kept while a model is selected
    EXPECT_TRUE(form.ItemAllowed("TrimModel1"));
    EXPECT_FALSE(form.ItemAllowed("SouthButton"));
    model.SetDisplayMode(dmCutoff);
    form.UpdateMenus();
    EXPECT_TRUE(form.MenuItem("ModelCutoffMode1")->isChecked());
    EXPECT_TRUE(form.ItemAllowed("SouthButton"));
    // Deselected (closed): both clip planes go off at the next pass.
    view->SelectedBlockModel = nullptr;
    form.UpdateMenus();
    EXPECT_FALSE(view->BackClipPlaneOn);
    EXPECT_FALSE(form.MenuItem("SetBackClipPlaneOn1")->isChecked());
    EXPECT_FALSE(form.ItemAllowed("TrimModel1"));
}

TEST_F(MainFormViewTest, WindowCommandsArrangeTheViewAndOtherChildren) {
    TMainForm form;
    ShowFrame(form);
    form.AddChildWindow(new QWidget)->show();
    form.AddChildWindow(new QWidget)->show();
    QApplication::processEvents();
    QList<QMdiSubWindow*> all = form.MdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(all.size(), 3);
    form.TileVertically1Click();
    QApplication::processEvents();
    const int width = form.MdiArea()->viewport()->width();
    for (QMdiSubWindow* w : all) {
        EXPECT_FALSE(w->isMaximized());
        EXPECT_NEAR(w->width(), width / 3, 1);
    }
    form.MinimizeAll1Click();
    for (QMdiSubWindow* w : all) EXPECT_TRUE(w->isMinimized());
    for (QMdiSubWindow* w : all) w->move(50, 50);
    form.ArrangeAll1Click();
    EXPECT_EQ(all[0]->x(), 0);
    EXPECT_EQ(all[1]->x(), all[0]->width());
    EXPECT_EQ(all[2]->y(), all[0]->y());
}

// Cascade, from the menu or the button, leaves every window of a size to work
// in, each one title bar on from the one before.
TEST_F(MainFormViewTest, CascadeLeavesEveryWindowUsable) {
    for (int children : {1, 2}) {
        SCOPED_TRACE(children);
        TMainForm form;
        ShowFrame(form, 1000, 760);
        if (children == 2) form.AddChildWindow(new QWidget)->show();  // a table editor, say
        QApplication::processEvents();
        const QList<QMdiSubWindow*> all = form.MdiArea()->subWindowList(QMdiArea::CreationOrder);
        ASSERT_EQ(all.size(), children);
        for (const char* how : {"menu", "button"}) {
            SCOPED_TRACE(how);
            for (QMdiSubWindow* w : all) w->showMaximized();
            QApplication::processEvents();
            if (std::string(how) == "menu")
                form.MenuItem("Cascade1")->trigger();
            else
                form.ToolButton("CascadeButton")->trigger();
            QApplication::processEvents();
            const QSize area = form.MdiArea()->viewport()->size();
            for (QMdiSubWindow* w : all) {
                EXPECT_FALSE(w->isMaximized());
                EXPECT_GE(w->width(), area.width() / 2);
                EXPECT_GE(w->height(), area.height() / 2);
                EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(w->geometry()));
            }
            TZTGraphicsChild* view = form.FindGraphicsChild();
            EXPECT_GE(view->WindowHeight, area.height() / 3);
            if (children == 2) {
                const QPoint offset = all[1]->pos() - all[0]->pos();
                EXPECT_EQ(offset.x(), offset.y());
                EXPECT_GT(offset.y(), 10);
                EXPECT_LT(offset.y(), 60);
            }
        }
    }
}

}  // namespace
}  // namespace zt
