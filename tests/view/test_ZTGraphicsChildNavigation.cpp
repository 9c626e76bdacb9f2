// The view in the hand, under an X server: drags that turn and slide it read
// back from the status bar, zoom, section steps, the fly-over, digitising with
// its rubber band, the view commands' status texts and check marks, and the grid.
#include <QtGui/qopengl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "app/MainForm.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ColourBar.h"
#include "blockmodel/ExampleModel.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "support/qt/ScriptedColourDialog.h"
#include "support/view/RecordingFrame.h"
#include "view/OpenGLFont.h"
#include "view/ViewFrame.h"
#include "view/MainFormFixture.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/ViewGrid.h"
#include "view/core/ViewModes.h"

namespace zt {
namespace {

using test::RecordingFrame;

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Key(QWidget* w, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Answers the next modal dialog: `act` gets it and closes it. Until one is
// shown it looks again every 10 ms.
void OnNextDialog(std::function<void(QDialog*)> act, int delayMs = 0) {
    QTimer::singleShot(delayMs, [act] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            act(d);
        else
            OnNextDialog(act, 10);
    });
}

double Distance(const TViewParams& a, double x, double y, double z) {
    return std::sqrt((a.CentreX - x) * (a.CentreX - x) + (a.CentreY - y) * (a.CentreY - y) +
                     (a.CentreZ - z) * (a.CentreZ - z));
}

class FrameSession : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings("Pavorin", "Zentara").clear();
        ASSERT_NO_FATAL_FAILURE(test::ShowFrame(form, 1000, 760));
        view = form.FindGraphicsChild();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        ASSERT_GT(view->WindowWidth, 600);
    }
    std::string Panel(int i) const { return form.StatusPanel(i)->text().toStdString(); }

    RecordingMessageSink sink;
    ScopedMessageSink scoped{&sink};
    TMainForm form;
    TZTGraphicsChild* view = nullptr;
};

TEST_F(FrameSession, RightDragTurnsTheViewOneDegreeAPixel) {
    ASSERT_DOUBLE_EQ(view->ViewParams.Bearing, 20.0);
    ASSERT_DOUBLE_EQ(view->ViewParams.Dip, -20.0);
    Mouse(view, QEvent::MouseButtonPress, {100, 300}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(Panel(2), "20.00: -20.00: 0.00");
    Mouse(view, QEvent::MouseMove, {300, 300}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(Panel(2), "220.00: -20.00: 0.00");
    Mouse(view, QEvent::MouseMove, {500, 300}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(Panel(2), "60.00: -20.00: 0.00");  // 420 wrapped once
    Mouse(view, QEvent::MouseMove, {500, 250}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(Panel(2), "60.00: 30.00: 0.00");  // moving up raises the dip
    EXPECT_FALSE(view->OverlaysOn);
    Mouse(view, QEvent::MouseButtonRelease, {500, 250}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(Panel(2), "60.00: 30.00: 0.00");
    EXPECT_TRUE(view->OverlaysOn);
    // The turn reached the transform the scene is drawn with.
    TViewParams p = view->ViewParams;
    EXPECT_EQ(view->ComputeModelView(p).Matrix, view->ModelViewMatrix);
}

TEST_F(FrameSession, LeftDragInRotateModeSlidesAndComesBack) {
    const TViewParams before = view->ViewParams;
    Mouse(view, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, {360, 340}, Qt::NoButton, Qt::LeftButton);
    EXPECT_GT(Distance(view->ViewParams, before.CentreX, before.CentreY, before.CentreZ), 1.0);
    char centre[128];
    std::snprintf(centre, sizeof centre, "%.2f: %.2f: %.2f", view->ViewParams.CentreX,
                  view->ViewParams.CentreY, view->ViewParams.CentreZ);
    EXPECT_EQ(Panel(1), centre);
    Mouse(view, QEvent::MouseMove, {250, 280}, Qt::NoButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton, Qt::NoButton);
    EXPECT_LT(Distance(view->ViewParams, before.CentreX, before.CentreY, before.CentreZ), 1e-6);
    EXPECT_EQ(Panel(1), "10000.00: 50000.00: 500.00");

    // In any other edit mode a left drag leaves the view where it is.
    form.RunHandler("SetMode", form.ToolButton("SelectModeButton"));
    ASSERT_EQ(view->EditMode, emSelect);
    Mouse(view, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, {360, 340}, Qt::NoButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, {360, 340}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view->ViewParams.CentreX, before.CentreX);
    EXPECT_EQ(view->ViewParams.CentreY, before.CentreY);
}

TEST_F(FrameSession, ZoomButtonsArrowKeysAndSectionSteps) {
    const double zoom = view->ViewParams.Zoom;
    form.RunHandler("PlusButtonClick");
    EXPECT_DOUBLE_EQ(view->ViewParams.Zoom, zoom * 10.0 / 9.0);
    form.RunHandler("MinusButtonClick");
    EXPECT_NEAR(view->ViewParams.Zoom, zoom, 1e-15);

    // A section step is exactly its distance along the line of sight, with
    // perspective on as with it off, and perspective stays as it was.
    for (const bool perspective : {true, false}) {
        view->PerspectiveMode = perspective;
        view->SetViewDistance(view->WindowWidth, view->WindowHeight, &view->ViewParams);
        view->SectionMoveDistance = 250.0;
        const TViewParams a = view->ViewParams;
        form.RunHandler("SectionForwardButtonClick");
        EXPECT_NEAR(Distance(view->ViewParams, a.CentreX, a.CentreY, a.CentreZ), 250.0, 1e-6) << perspective;
        EXPECT_EQ(view->PerspectiveMode, perspective);
        form.RunHandler("SectionBackButtonClick");
        EXPECT_NEAR(Distance(view->ViewParams, a.CentreX, a.CentreY, a.CentreZ), 0.0, 1e-6) << perspective;
    }

    // Right arrow: the centre moves a quarter window to the right of the screen.
    view->SetPlanView();
    const TViewParams a = view->ViewParams;
    Key(view, Qt::Key_Right);
    const double worldPerPixel = 1.0 / view->ViewParams.PixelsPerUnitX;
    EXPECT_NEAR(view->ViewParams.CentreX - a.CentreX, int(view->WindowWidth * 0.25) * worldPerPixel,
                1e-6 * worldPerPixel * view->WindowWidth);
    EXPECT_NEAR(view->ViewParams.CentreY, a.CentreY, 1e-6);
    EXPECT_EQ(Panel(1).rfind(": 500.00"), Panel(1).size() - 8);
}

TEST_F(FrameSession, ViewCommandsAndNavigationButtonsAreEnabled) {
    form.UpdateMenus();
    for (const char* item : {"PerspectiveProjectionMode1",
                             "WireframeMode1",
                             "SetSliceModeOn1",
                             "SetViewSliceWidth1",
                             "ViewCentrePoint1",
                             "SectionMoveDistance1",
                             "SetGridSpacing1",
                             "BackgroundColour1",
                             "SetTextColour1",
                             "SetTextFont1",
                             "Plan1",
                             "NorthSection1",
                             "WestingSection1",
                             "EastingSection1",
                             "SouthingSection1",
                             "BottomSection1",
                             "GeneralView1",
                             "RescaleAxis1",
                             "ColourBar1",
                             "ShowText1",
                             "ShowGrid1",
                             "OverlayGrid1",
                             "SetLighting1"})
        EXPECT_TRUE(form.MenuItem(item)->isEnabled()) << item;
    for (const char* button : {"PlusButton", "MinusButton", "SectionForwardButton", "SectionBackButton",
                               "AutoFlyOverButton", "ZoomToExtentsButton", "ChangeModeButton"})
        EXPECT_TRUE(form.ToolButton(button)->isEnabled()) << button;
}

TEST_F(FrameSession, StatusBarReleaseOpensTheDialogOfThePanelUnderIt) {
    std::string opened;
    auto record = [&opened](QDialog* d) {
        opened = d->windowTitle().toStdString();
        d->reject();
    };
    view->StatusBarClick(400);
    EXPECT_EQ(opened, "");
    // Near both edges and in the middle of each panel as the bar lays it out (with its
    // margin and gaps between panels).
    const struct {
        int panel;
        const char* dialog;
    } panels[] = {{0, ""},
                  {1, "Enter Centre Point for Display of Data"},
                  {2, "Enter Direction to View Data"},
                  {3, ""}};
    for (const auto& p : panels) {
        const QRect g = form.StatusPanel(p.panel)->geometry();
        for (int x : {g.left() + 1, g.center().x(), g.right() - 1}) {
            SCOPED_TRACE(::testing::Message() << "panel " << p.panel << " at " << x);
            opened.clear();
            if (*p.dialog) OnNextDialog(record);
            form.StatusBarMouseUp(x);
            EXPECT_EQ(opened, p.dialog);
        }
    }
    // Between two panels: nothing.
    const int gap = form.StatusPanel(1)->geometry().right() + 1;
    if (gap < form.StatusPanel(2)->geometry().left()) {
        opened.clear();
        form.StatusBarMouseUp(gap);
        EXPECT_EQ(opened, "");
    }
}

TEST_F(FrameSession, HintsShowInTheFirstPanelAndNeverStayInPlaceOfTheReadOuts) {
    form.SetStatusText(0, "1.00: 2.00: 3.00");
    QStatusTipEvent tip("Zoom to All Data Extents");
    QApplication::sendEvent(form.ToolBar1(), &tip);  // as a tool button under the pointer sends it
    EXPECT_EQ(Panel(0), "Zoom to All Data Extents");
    EXPECT_EQ(form.StatusText(0), "1.00: 2.00: 3.00");  // what the view wrote stays its read-out
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(form.StatusPanel(i)->isVisible()) << i;
    QStatusTipEvent gone{QString()};
    QApplication::sendEvent(form.ToolBar1(), &gone);
    EXPECT_EQ(Panel(0), "1.00: 2.00: 3.00");

    // A menu's hint goes when the menu closes, whether or not Qt clears it.
    QMenu* menu = form.SubMenu("File1");
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(10, 10));
    QApplication::processEvents();
    form.MenuItem("Exit1")->showStatusText(form.menuBar());  // as the menu does for its item under the pointer
    EXPECT_EQ(Panel(0), "Exit Application");
    menu->hide();
    QApplication::processEvents();
    EXPECT_EQ(Panel(0), "1.00: 2.00: 3.00");

    // A new read-out replaces a hint at once.
    QApplication::sendEvent(form.ToolBar1(), &tip);
    form.SetStatusText(0, "4.00: 5.00: 6.00");
    EXPECT_EQ(Panel(0), "4.00: 5.00: 6.00");
    QApplication::sendEvent(form.ToolBar1(), &gone);
    EXPECT_EQ(Panel(0), "4.00: 5.00: 6.00");
}

TEST_F(FrameSession, DigitisingAPolygonIntoTheDefaultLayer) {
    // Modes left over from before the tools were on do not survive them.
    view->FeatureMode = fmPolyline;
    view->LocationMode = lmPointOnGrid;
    sink.answers.push_back(MsgResult::Abort);
    form.RunHandler("ChangeModeButtonClick");
    EXPECT_FALSE(view->DrawingMode);
    EXPECT_FALSE(form.ToolBar2()->isVisible());
    sink.Clear();
    sink.answers.push_back(MsgResult::Yes);
    form.RunHandler("ChangeModeButtonClick");
    ASSERT_EQ(sink.Texts(), std::vector<std::string>{"Drawing On Screen Is Under Development - Continue?"});
    ASSERT_TRUE(view->DrawingMode);
    EXPECT_TRUE(form.ToolBar2()->isVisible());
    EXPECT_TRUE(form.ToolButton("RotateModeButton")->isChecked());
    EXPECT_TRUE(form.ToolButton("PointButton")->isChecked());
    EXPECT_TRUE(form.ToolButton("PointOnPlaneButton")->isChecked());
    EXPECT_EQ(view->FeatureMode, fmPoint);
    EXPECT_EQ(view->LocationMode, lmPointOnPlane);
    form.RunHandler("SetMode", form.ToolButton("DrawModeButton"));
    form.RunHandler("SetFeatureMode", form.ToolButton("PolygonButton"));
    ASSERT_EQ(view->EditMode, emDraw);
    ASSERT_EQ(view->FeatureMode, fmPolygon);

    for (QPoint p : {QPoint(200, 200), QPoint(400, 220), QPoint(300, 400)}) {
        Mouse(view, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    ASSERT_EQ(view->DigitisedPoints.size(), 3u);
    Key(view, Qt::Key_Backspace);  // takes the third point back
    ASSERT_EQ(view->DigitisedPoints.size(), 2u);
    Mouse(view, QEvent::MouseButtonPress, {300, 400}, Qt::LeftButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, {300, 400}, Qt::LeftButton, Qt::NoButton);
    Key(view, Qt::Key_Escape);
    EXPECT_TRUE(view->DigitisedPoints.empty());
    const TGraphicsLayer& layer = *view->DefaultGraphicsLayer;
    ASSERT_EQ(layer.Objects.size(), 1u);
    EXPECT_EQ(layer.Objects[0].Kind, fmPolygon);
    ASSERT_EQ(layer.Points.size(), 4u);
    EXPECT_EQ(layer.Points[3].x, layer.Points[0].x);
    EXPECT_EQ(layer.Points[3].y, layer.Points[0].y);
    EXPECT_EQ(layer.Points[3].z, layer.Points[0].z);
    EXPECT_TRUE(layer.Modified);

    // Point on Point now snaps a click near a corner onto it.
    form.RunHandler("SetLocationMode", form.ToolButton("PointOnPointButton"));
    form.RunHandler("SetFeatureMode", form.ToolButton("PolylineButton"));
    Mouse(view, QEvent::MouseButtonPress, {402, 218}, Qt::LeftButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, {402, 218}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(view->DigitisedPoints.size(), 1u);
    EXPECT_EQ(view->DigitisedPoints[0].x, layer.Points[1].x);
    EXPECT_EQ(view->DigitisedPoints[0].y, layer.Points[1].y);
    Key(view, Qt::Key_Escape);  // one point: no polyline
    EXPECT_EQ(layer.Objects.size(), 1u);

    // Hovering over a vertex reads it out; elsewhere panel 0 is cleared.
    Mouse(view, QEvent::MouseMove, {401, 221}, Qt::NoButton, Qt::NoButton);
    char want[128];
    std::snprintf(want, sizeof want, "%.2f: %.2f: %.2f", layer.Points[1].x, layer.Points[1].y,
                  layer.Points[1].z);
    EXPECT_EQ(Panel(0), want);
    Mouse(view, QEvent::MouseMove, {600, 600}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Panel(0), "");
    EXPECT_EQ(Panel(3), "");

    // Turning the tools off asks about the drawing; Cancel keeps them on.
    sink.Clear();
    sink.answers.push_back(MsgResult::Cancel);
    form.RunHandler("ChangeModeButtonClick");
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Default Graphics Layer Contains Data - Save?"});
    EXPECT_TRUE(view->DrawingMode);
    EXPECT_TRUE(form.ToolBar2()->isVisible());
    EXPECT_EQ(layer.Objects.size(), 1u);
    // No: the drawing is dropped and the tools go.
    sink.answers.push_back(MsgResult::No);
    form.RunHandler("ChangeModeButtonClick");
    EXPECT_FALSE(view->DrawingMode);
    EXPECT_FALSE(form.ToolBar2()->isVisible());
    EXPECT_EQ(view->EditMode, emRotate);
    EXPECT_TRUE(form.ToolButton("RotateModeButton")->isChecked());
    EXPECT_TRUE(view->DefaultGraphicsLayer->Objects.empty());
}

class ViewAlone : public ::testing::Test {
protected:
    void Show(int w, int h) {
        view.resize(w, h);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.grabFramebuffer();  // the first frame after the context is made is discarded
    }
    RecordingFrame frame;
    RecordingMessageSink sink;
    ScopedMessageSink scoped{&sink};
    TZTGraphicsChild view;
};

TEST_F(ViewAlone, RubberBandIsDrawnOverTheKeptFrameAndWipedByDrawingItAgain) {
    Show(240, 160);
    view.SetPlanView();
    view.DrawingMode = true;
    view.EditMode = emDraw;
    view.FeatureMode = fmPolyline;
    view.FormMouseDown(Qt::LeftButton, 40, 80);
    view.FormMouseUp(Qt::LeftButton, 40, 80);
    const QImage before = view.grabFramebuffer();
    const QRgb background = before.pixel(120, 40);
    // A mark put straight into the kept frame: it survives as long as the
    // scene is not drawn again.
    view.makeCurrent();
    glEnable(GL_SCISSOR_TEST);
    glScissor(4, 4, 4, 4);
    glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(qRed(background) / 255.0f, qGreen(background) / 255.0f, qBlue(background) / 255.0f, 0.0f);
    const QPoint mark(5, before.height() - 6);
    // Client positions are logical pixels; the frame has device pixels.
    const int r = qRound(before.devicePixelRatio());

    // Any inverted pixel at logical x across logical rows y0..y1 (or, row-wise,
    // at logical row x across columns y0..y1).
    auto inverted = [&](const QImage& img, int x, int y0, int y1, bool columnWise) {
        for (int k = y0 * r; k <= y1 * r + r - 1; ++k) {
            const QRgb c = columnWise ? img.pixel(x * r, k) : img.pixel(k, x * r);
            if ((c & 0xFFFFFF) == ((~background) & 0xFFFFFF)) return true;
        }
        return false;
    };
    view.FormMouseMove(Qt::NoButton, 200, 80);  // horizontal band
    QImage band = view.grabFramebuffer();
    EXPECT_TRUE(inverted(band, 120, 77, 83, true));
    EXPECT_FALSE(inverted(band, 40, 30, 60, true));
    view.FormMouseMove(Qt::NoButton, 40, 10);  // now vertical: the old band is wiped
    band = view.grabFramebuffer();
    EXPECT_FALSE(inverted(band, 120, 77, 83, true));
    EXPECT_TRUE(inverted(band, 40, 37, 43, false));     // column 40 at row 40
    EXPECT_EQ(band.pixel(mark) & 0xFFFFFF, 0xFF0000u);  // the scene was not drawn again
    EXPECT_NEAR(view.LastLocatedPoint.y,
                view.DigitisedPoints.back().y + 70.0 / view.ViewParams.PixelsPerUnitY, 1e-6);

    // A full frame wipes the band; Esc leaves the one-point polyline out.
    view.FormKeyDown(Qt::Key_Escape);
    const QImage after = view.grabFramebuffer();
    EXPECT_EQ(after.pixel(40 * r, 40 * r), background);
    EXPECT_EQ(after.pixel(120 * r, 80 * r), before.pixel(120 * r, 80 * r));
    EXPECT_EQ(after.pixel(mark), background);
    EXPECT_TRUE(view.DefaultGraphicsLayer->Objects.empty());
}

TEST_F(ViewAlone, FlyOverTurnsUntilEscSwallowingOtherKeys) {
    Show(200, 150);
    double bearingAtOtherKey = -1;
    QTimer::singleShot(150, &view, [&] {
        bearingAtOtherKey = view.ViewParams.Bearing;
        Key(&view, Qt::Key_Left);  // swallowed: it would move the centre
    });
    QTimer::singleShot(400, &view, [&] { Key(&view, Qt::Key_Escape); });
    QTimer::singleShot(8000, &view, [&] { Key(&view, Qt::Key_Escape); });  // never hang the run
    const double centreX = view.ViewParams.CentreX;
    view.AutoFlyOver();
    ASSERT_GE(bearingAtOtherKey, 0.0);
    EXPECT_NE(view.ViewParams.Bearing, bearingAtOtherKey);  // it went on turning after the other key
    EXPECT_EQ(view.ViewParams.CentreX, centreX);
    EXPECT_TRUE(view.OverlaysOn);
    char want[64];
    std::snprintf(want, sizeof want, "%.2f: -20.00: 0.00", view.ViewParams.Bearing);
    EXPECT_EQ(frame.panels[2], want);
}

TEST_F(ViewAlone, PresetDirectionsAndSwitchesShowTheirState) {
    struct Case {
        void (TZTGraphicsChild::*command)();
        const char* text;
    };
    const Case cases[] = {
        {&TZTGraphicsChild::SetPlanView, "0.00: -90.00: 0.00"},
        {&TZTGraphicsChild::SetNorthingSection, "0.00: 0.00: 0.00"},
        {&TZTGraphicsChild::SetEastingSection, "90.00: 0.00: 0.00"},
        {&TZTGraphicsChild::SetSouthingSection, "180.00: 0.00: 0.00"},
        {&TZTGraphicsChild::SetWestingSection, "270.00: 0.00: 0.00"},
        {&TZTGraphicsChild::SetBottomView, "0.00: 90.00: 0.00"},
    };
    for (const Case& c : cases) {
        view.ViewParams.Tilt = 12;
        (view.*c.command)();
        EXPECT_EQ(frame.panels[2], c.text);
        EXPECT_EQ(view.ModelViewMatrix, view.ComputeModelView(view.ViewParams).Matrix);
    }

    const std::pair<void (TZTGraphicsChild::*)(), const char*> toggles[] = {
        {&TZTGraphicsChild::ToggleWireframe, "WireframeMode1"},
        {&TZTGraphicsChild::TogglePerspective, "PerspectiveProjectionMode1"},
        {&TZTGraphicsChild::ToggleColourBar, "ColourBar1"},
        {&TZTGraphicsChild::ToggleModelText, "ShowText1"},
        {&TZTGraphicsChild::ToggleGrid, "ShowGrid1"},
        {&TZTGraphicsChild::ToggleOverlayGrid, "OverlayGrid1"},
        {&TZTGraphicsChild::ToggleViewSliceMode, "SetSliceModeOn1"},
    };
    for (const auto& [command, item] : toggles) {
        (view.*command)();
        const bool first = frame.checks.at(item);
        (view.*command)();
        EXPECT_EQ(frame.checks.at(item), !first) << item;
    }
    EXPECT_TRUE(view.PerspectiveMode);  // toggled twice
    EXPECT_FALSE(view.WireframeMode);
}

TEST_F(ViewAlone, BackgroundAndTextColoursComeFromTheColourDialog) {
    Show(120, 80);
    test::ScriptedColourDialog colour;
    colour.confirm = false;
    view.SetBackgroundColour();  // cancelled: nothing changes
    EXPECT_EQ(view.BackgroundColour, 0xD0D0D0);
    colour.confirm = true;
    colour.answer = 0x00336699;  // 0x00BBGGRR
    view.SetBackgroundColour();
    EXPECT_EQ(view.BackgroundColour, 0x00336699);
    EXPECT_EQ(view.grabFramebuffer().pixel(10, 10) & 0xFFFFFF, 0x996633u);

    colour.confirm = false;
    view.SetTextColour();
    EXPECT_EQ(view.TextColour, 0x0000FFFF);
    colour.confirm = true;
    colour.answer = 0x00102030;
    view.SetTextColour();
    EXPECT_EQ(view.TextColour, 0x00102030);
    // Each dialog opened on the colour in use.
    EXPECT_EQ(colour.Offered(), (std::vector<uint32_t>{0xD0D0D0, 0xD0D0D0, 0x0000FFFF, 0x0000FFFF}));
}

TEST_F(ViewAlone, ViewSliceWithoutAWidthAsksForOneFirst) {
    view.ViewSliceWidth = 0;
    OnNextDialog([](QDialog* d) { d->reject(); });
    view.ToggleViewSliceMode();
    EXPECT_FALSE(view.ViewSliceMode);
    EXPECT_EQ(frame.checks.count("SetSliceModeOn1"), 0u);

    OnNextDialog([](QDialog* d) {
        d->findChild<QLineEdit*>("SliceWidthEdit")->setText("abc");
        d->accept();
    });
    view.ToggleViewSliceMode();
    EXPECT_FALSE(view.ViewSliceMode);
    EXPECT_EQ(view.ViewSliceWidth, 0.0);

    OnNextDialog([](QDialog* d) {
        d->findChild<QLineEdit*>("SliceWidthEdit")->setText("40");
        d->accept();
    });
    view.ToggleViewSliceMode();
    EXPECT_TRUE(view.ViewSliceMode);
    EXPECT_EQ(view.ViewSliceWidth, 40.0);
    EXPECT_EQ(view.SliceNearOffset, 20.0);
    EXPECT_EQ(view.SliceFarOffset, 20.0);
}

TEST_F(ViewAlone, TypedValuesThatDoNotParseChangeNothing) {
    const TViewParams before = view.ViewParams;
    OnNextDialog([](QDialog* d) {
        d->findChild<QLineEdit*>("CentreXEdit")->setText("1");
        d->findChild<QLineEdit*>("CentreYEdit")->setText("x2");
        d->accept();
    });
    view.SetViewCentrePoint();
    EXPECT_EQ(view.ViewParams.CentreX, before.CentreX);
    EXPECT_EQ(view.ViewParams.CentreY, before.CentreY);
    EXPECT_EQ(frame.panels[1], "10000.00: 50000.00: 500.00");

    OnNextDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Enter Scales For X, Y and Z Axes");
        EXPECT_EQ(d->findChild<QLineEdit*>("CentreZEdit")->text(), "1.00");
        d->findChild<QLineEdit*>("CentreZEdit")->setText("5");
        d->accept();
    });
    view.RescaleAxes();
    EXPECT_EQ(view.AxisScaleZ, 5.0);

    view.SectionMoveDistance = 100;
    OnNextDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Set Section Move Distance");
        d->findChild<QLineEdit*>("SliceWidthEdit")->setText("-5");
        d->accept();
    });
    view.SetSectionMoveDistance();
    EXPECT_EQ(view.SectionMoveDistance, 100.0);
}

// A number the view cannot draw is named and changes nothing; a bearing beyond a
// turn is taken modulo 360.
TEST_F(ViewAlone, TypedNumbersTheViewCannotDrawAreRefused) {
    auto type = [](std::vector<std::pair<const char*, const char*>> edits) {
        OnNextDialog([edits](QDialog* d) {
            for (const auto& [edit, text] : edits) d->findChild<QLineEdit*>(edit)->setText(text);
            d->accept();
        });
    };
    view.SetPlanView();
    const TViewParams before = view.ViewParams;
    const std::string direction = frame.panels[2];
    struct Case {
        std::function<void()> command;
        std::vector<std::pair<const char*, const char*>> edits;
        const char* message;
    };
    const Case cases[] = {
        {[&] { view.SetViewDirection(); },
         {{"ViewBearingEdit", "1e308"}},
         "View Bearing Must Be Between -3600 and 3600"},
        {[&] { view.SetViewDirection(); },
         {{"ViewDipEdit", "-200"}},
         "View Dip Must Be Between -180 and 180"},
        {[&] { view.RescaleAxes(); }, {{"CentreZEdit", "0"}}, "Z Scale Must Be Between 0.001 and 1000"},
        {[&] { view.RescaleAxes(); }, {{"CentreZEdit", "1e300"}}, "Z Scale Must Be Between 0.001 and 1000"},
        {[&] { view.SetViewCentrePoint(); },
         {{"CentreXEdit", "1e300"}},
         "Centre X Must Be Between -1000000000 and 1000000000"},
        {[&] { view.SetViewSliceWidth(); },
         {{"SliceWidthEdit", "1e300"}},
         "Slice Width Must Be Between 0 and 1000000000"},
        {[&] { view.SetSectionMoveDistance(); },
         {{"SliceWidthEdit", "inf"}},
         "Section Move Distance Must Be Between 0 and 1000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        sink.Clear();
        type(c.edits);
        c.command();
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, c.message);
        EXPECT_EQ(sink.messages[0].type, MsgType::Error);
        EXPECT_EQ(view.ViewParams.Bearing, before.Bearing);
        EXPECT_EQ(view.ViewParams.Dip, before.Dip);
        EXPECT_EQ(view.ViewParams.CentreX, before.CentreX);
        EXPECT_EQ(view.AxisScaleZ, 1.0);
        EXPECT_EQ(view.ViewSliceWidth, 100.0);
        EXPECT_EQ(view.SectionMoveDistance, 100.0);
        EXPECT_EQ(frame.panels[2], direction);
    }
    sink.Clear();
    type({{"ViewBearingEdit", "370"}, {"ViewDipEdit", "-45"}});
    view.SetViewDirection();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(view.ViewParams.Bearing, 10.0);
    EXPECT_EQ(frame.panels[2], "10.00: -45.00: 0.00");
}

TEST_F(ViewAlone, ZoomToExtentsCentresOnAllData) {
    Show(300, 200);
    TCXGraphicsPoint o;
    o.Kind = fmPolyline;
    TCXPoint a, b;
    b.x = 300;
    b.y = 400;
    view.DefaultGraphicsLayer->AddObject(o, {a, b});
    view.ZoomToExtents();
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 150.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreY, 200.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreZ, 0.0);
    EXPECT_DOUBLE_EQ(view.NearOffset, 500.0);
    EXPECT_DOUBLE_EQ(view.FarOffset, 500.0);
    // The diagonal of 500 spans most of the window's height of 200, and no more.
    EXPECT_LE(view.ViewParams.PixelsPerUnitX, 200.0 / 500.0);
    EXPECT_GT(view.ViewParams.PixelsPerUnitX, 0.9 * 200.0 / 500.0);
    EXPECT_EQ(frame.panels[1], "150.00: 200.00: 0.00");
    EXPECT_EQ(frame.panels[2], "20.00: -20.00: 0.00");
}

TEST_F(ViewAlone, FittingToTheFirstLayerShowsTheNewCentreAndDirection) {
    Show(300, 200);
    frame.panels[1] = "stale";
    frame.panels[2] = "stale";
    auto* layer = new TGraphicsLayer();
    TCXGraphicsPoint o;
    o.Kind = fmPolyline;
    TCXPoint a, b;
    b.x = 40;
    b.y = 60;
    b.z = 10;
    layer->AddObject(o, {a, b});
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkGraphicsLayer;
    record->Layer = layer;
    view.LayerList.insert(view.LayerList.begin(), std::move(record));
    view.FitViewToFirstLayer();
    EXPECT_EQ(frame.panels[1], "20.00: 30.00: 5.00");
    EXPECT_EQ(frame.panels[2], "20.00: -20.00: 0.00");
}

TEST_F(ViewAlone, GridLabelsNeverOutliveTheGrid) {
    Show(300, 200);
    view.SetPlanView();
    view.ViewParams.CentreX = 1000;
    view.ViewParams.CentreY = 1000;
    view.ViewParams.PixelsPerUnitX = view.ViewParams.PixelsPerUnitY = 0.5;
    view.SetViewDistance(300, 200, &view.ViewParams);
    view.SetModelView(&view.ViewParams);
    view.ShowGrid = true;
    view.GridSpacing = 100;
    view.makeCurrent();
    view.DrawGrid();
    EXPECT_FALSE(view.GridLabels.empty());
    bool haveE = false, haveN = false;
    for (const TGridLabel& l : view.GridLabels) {
        haveE |= l.Axis == 0;
        haveN |= l.Axis == 1;
        EXPECT_NE(l.Axis, 2);  // plan view: no z-lines
    }
    EXPECT_TRUE(haveE && haveN);

    OnNextDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Set Grid Spacing");
        EXPECT_EQ(d->findChild<QLineEdit*>("SliceWidthEdit")->text(), "100.00");
        d->findChild<QLineEdit*>("SliceWidthEdit")->setText("-5");
        d->accept();
    });
    view.SetGridSpacing();
    EXPECT_EQ(view.GridSpacing, -5.0);  // stored whatever its sign
    EXPECT_TRUE(view.GridLabels.empty());
    EXPECT_TRUE(view.ShowGrid);
    view.makeCurrent();
    view.DrawGrid();
    EXPECT_TRUE(view.GridLabels.empty());

    view.GridSpacing = 100;
    view.DrawGrid();
    EXPECT_FALSE(view.GridLabels.empty());
    view.ToggleGrid();  // hidden: no labels either
    EXPECT_TRUE(view.GridLabels.empty());
    view.doneCurrent();
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Resident memory of the process in bytes.
long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Two data sets far apart (UTM coordinates beside a local model) and the view
// zoomed to both: redrawing the grid again and again keeps no memory, at a
// spacing far too fine for the window and at one that draws lines and labels.
TEST_F(ViewAlone, RedrawingTheGridOverFarApartDataKeepsNoMemory) {
    Show(400, 300);
    auto* layer = new TGraphicsLayer();
    TCXGraphicsPoint o;
    o.Kind = fmPolyline;
    TCXPoint a, b, c, d;
    a.x = 1000;
    a.y = 2000;
    b.x = 1100;
    b.y = 2100;
    c.x = 334000;
    c.y = 9722000;
    d.x = 334100;
    d.y = 9722100;
    layer->AddObject(o, {a, b});
    layer->AddObject(o, {c, d});
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkGraphicsLayer;
    record->Layer = layer;
    view.LayerList.insert(view.LayerList.begin(), std::move(record));
    view.SetPlanView();
    view.ZoomToExtents();
    for (const double spacing : {1000.0, 100000.0}) {
        SCOPED_TRACE(spacing);
        view.GridSpacing = spacing;
        view.ShowGrid = false;
        view.grabFramebuffer();
        malloc_trim(0);
        const long long before = ResidentBytes();
        view.ShowGrid = true;
        size_t labels = 0;
        for (int i = 0; i < 50; ++i) {
            view.grabFramebuffer();
            labels = view.GridLabels.size();
        }
        // Two crossings a line, on the two axes of a plan view.
        EXPECT_LE(labels, size_t(2 * 2 * MaxGridLines(400, 300)));
        if (spacing > 50000) {
            EXPECT_GT(labels, 100u) << "the coarse grid is drawn";
        }
        view.ShowGrid = false;
        view.grabFramebuffer();
        malloc_trim(0);
        const long long kept = ResidentBytes() - before;
        // The address sanitizer holds freed memory back for a while: its
        // resident size says nothing about what the program keeps.
        if (!kAddressSanitizer) {
            EXPECT_LT(kept, 16ll << 20) << kept / (1 << 20) << " MB kept";
        }
    }
}

// Over a block model with its colour bar, at spacings whose labels would run
// into each other: only labels clear of each other and of the bar are printed.
TEST_F(ViewAlone, GridLabelsAreClearOfEachOtherAndOfTheColourBar) {
    Show(400, 300);
    test::TempDir dir;
    ASSERT_TRUE(WriteExampleBlockModel(dir.File("m.zbm"), 8, 8, 6));
    view.ShowModelText = false;
    view.ShowColourBar = true;
    view.OpenLayerFile(dir.File("m.zbm"));
    ASSERT_NE(view.SelectedBlockModel, nullptr);
    view.SetPlanView();
    view.ShowGrid = true;
    ASSERT_NE(view.OverlayFont, nullptr);
    const TOpenGLFont& font = *view.OverlayFont;
    const int h = font.Glyphs->Height;
    const TColourBarLayout bar = ColourBarLayout(*view.SelectedBlockModel, 400, 300);
    ASSERT_FALSE(bar.Quads.empty());
    std::vector<TWindowBox> barBoxes;
    for (const TColourBarQuad& q : bar.Quads)
        barBoxes.push_back({int(std::floor(std::min(q.x0, q.x1))), int(std::floor(std::min(q.y0, q.y1))),
                            int(std::ceil(std::max(q.x0, q.x1))), int(std::ceil(std::max(q.y0, q.y1)))});
    for (const TColourBarLabel& l : bar.Labels)
        barBoxes.push_back(TextBox(l.x, l.y, l.align, font.TextWidth(l.text), h));
    for (const double spacing : {20.0, 5.0, 2.0}) {
        SCOPED_TRACE(spacing);
        view.GridSpacing = spacing;
        view.grabFramebuffer();
        const std::vector<TGridLabel> printed = view.GridLabelsToPrint();
        ASSERT_FALSE(printed.empty());
        if (spacing < 10) {
            EXPECT_LT(printed.size(), view.GridLabels.size()) << "crowded labels are left out";
        }
        std::vector<TWindowBox> boxes;
        for (const TGridLabel& l : printed)
            boxes.push_back(
                TextBox(int(l.X), int(l.Y), GridLabelAlignment(l.Edge), font.TextWidth(GridLabelText(l)), h));
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j]))
                    << GridLabelText(printed[i]) << " / " << GridLabelText(printed[j]);
            for (const TWindowBox& b : barBoxes)
                EXPECT_FALSE(boxes[i].Overlaps(b)) << GridLabelText(printed[i]);
        }
    }
}

}  // namespace
}  // namespace zt
