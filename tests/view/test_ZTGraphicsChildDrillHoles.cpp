// Drill hole layers in a real view window (xvfb): opening .zdl files, the
// traces and legend in the picture, the caption, the hover read-out and
// snapping, the legend, clip plane and trace width commands, saving and closing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "drillholes/DrillFixture.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImport.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "support/LittleEndianBytes.h"
#include "support/qt/CountPixels.h"
#include "support/view/ViewFixture.h"
#include "view/LayerList.h"
#include "view/ui/Setslicewidth.h"
#include "view/ZTGraphicsChild.h"
#include "view/core/ViewModes.h"

namespace zt {
namespace {

using test::Frame;

constexpr int32_t kRed = 0x0000FF;

// Two vertical holes 60 m apart, 100 m deep, red below 50 m; trace width 2 m.
std::string WriteHoles(const std::string& path, double east = 1000) {
    TCXDrillHoleLayer layer;
    for (int h = 0; h < 2; ++h) {
        TCXDrillHoleCollar c;
        c.SetHole(h == 0 ? "DH1" : "DH2");
        c.East = east + 60 * h;
        c.North = 5000;
        c.RL = 100;
        c.TotalDepth = 100;
        c.FirstTracePoint = static_cast<int32_t>(layer.TracePoints.size());
        c.TracePointCount = 11;
        layer.AddCollar(c);
        for (int i = 0; i <= 10; ++i) {
            TDrillTracePoint p;
            p.East = c.East;
            p.North = c.North;
            p.Z = c.RL - 10 * i;
            p.Depth = static_cast<float>(10 * i);
            p.Colour = i > 5 ? kRed : 0x808080;
            layer.TracePoints.push_back(p);
        }
    }
    layer.SetTraceWidth(2.0f);
    EXPECT_TRUE(layer.SaveToFile(path));
    return path;
}

int RedPixels(const QImage& image, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = image.width();
    return test::CountPixels(image, QRect(x0, 0, x1 - x0, image.height()),
                             [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 60 && qBlue(p) < 60; });
}

// Answers the slice-width form the commands show, then checks what it showed.
class SliceWidthAnswer {
public:
    SliceWidthAnswer(std::string text, bool ok) : text_(std::move(text)), ok_(ok) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* d = qobject_cast<TSetSliceWidthDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            timer_.stop();
            shown = d->Params();
            shown.Caption = d->windowTitle().toStdString();
            d->ui.SliceWidthEdit->setText(QString::fromStdString(text_));
            ok_ ? d->accept() : d->reject();
        });
        timer_.start();
    }
    TSliceWidthParams shown;

private:
    std::string text_;
    bool ok_;
    QTimer timer_;
};

class ViewDrillHoles : public test::ViewWindowTest {
protected:
    TCXDrillHoleLayer* Layer(size_t i) {
        return view.LayerList[i]->Kind == lkDrillHoles
                   ? static_cast<TCXDrillHoleLayer*>(view.LayerList[i]->Layer)
                   : nullptr;
    }
    void Render() { view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams); }
    // Client position (y downwards) of a world point.
    QPoint ClientOf(double x, double y, double z) {
        double wx, wy, wz;
        EXPECT_TRUE(view.PickMatrices().Project(x, y, z, wx, wy, wz));
        return {static_cast<int>(std::lround(wx)), view.WindowHeight - static_cast<int>(std::lround(wy))};
    }
};

TEST_F(ViewDrillHoles, OpenListsTheFilesThatReadSelectsAndDrawsTheTraces) {
    const QImage empty = Frame(view, 240, 180);
    EXPECT_EQ(RedPixels(empty), 0);
    const std::string good = WriteHoles(dir.File("holes.zdl"));
    const std::string bytes = test::ReadBytes(good);
    ASSERT_TRUE(test::WriteBytes(dir.File("cut.zdl"), bytes.substr(0, bytes.size() - 300)));
    dialogs.answers = {std::vector<std::string>{dir.File("cut.zdl"), good}};

    view.OpenDrillHoleLayer();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].Filter, "Zentara Drill Layer File (*.zdl)|*.zdl");
    EXPECT_TRUE(dialogs.shown[0].AllowMultiSelect);
    // The damaged file is told by its reader and never listed.
    EXPECT_EQ(sink.messages.size(), 1u);
    ASSERT_EQ(view.LayerList.size(), 2u);
    ASSERT_NE(Layer(0), nullptr);
    EXPECT_EQ(view.SelectedDrillHoleLayer, Layer(0));
    EXPECT_EQ(Layer(0)->FileName, good);
    EXPECT_STREQ(view.LayerList[0]->FileName, good.c_str());
    EXPECT_EQ(view.windowTitle().toStdString(), " - holes.zdl");
    EXPECT_EQ(frame.last, dir.Path() + "/");
    // Fitted to the traces.
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 1030.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreZ, 50.0);

    const QImage traces = view.grabFramebuffer();
    EXPECT_GT(RedPixels(traces), 100);
    view.LayerList[0]->Visible = 0;
    Render();
    EXPECT_EQ(view.grabFramebuffer(), empty);
}

TEST_F(ViewDrillHoles, HoverNamesTheHoleAndDepthAndSnapsToTraces) {
    Frame(view, 300, 200);
    view.OpenLayerFile(WriteHoles(dir.File("holes.zdl")));
    ASSERT_EQ(view.LayerList.size(), 2u);
    const QPoint at = ClientOf(1060, 5000, 30);  // DH2 at 70 m
    view.ShowHoverReadOut(at.x(), at.y());
    EXPECT_EQ(frame.panels[3], "DH2 - 70.00m");
    view.ShowHoverReadOut(at.x() - 30, at.y());
    EXPECT_EQ(frame.panels[3], "");

    // Point on point snaps to the trace vertex; point on line to the segment.
    view.SetLocationMode(lmPointOnPoint);
    TCXPoint p;
    ASSERT_TRUE(view.LocatePoint(at.x() + 2, at.y() - 1, p));
    EXPECT_DOUBLE_EQ(p.x, 1060);
    EXPECT_DOUBLE_EQ(p.z, 30);
    view.SetLocationMode(lmPointOnLine);
    const QPoint between = ClientOf(1060, 5000, 35);
    ASSERT_TRUE(view.LocatePoint(between.x() + 1, between.y(), p));
    EXPECT_NEAR(p.x, 1060, 1e-6);
    EXPECT_NEAR(p.z, 35, 1.0);

    // A layer that is not pickable takes no part.
    view.LayerList[0]->Pickable = 0;
    view.ShowHoverReadOut(at.x(), at.y());
    EXPECT_EQ(frame.panels[3], "");
    view.SetLocationMode(lmPointOnPoint);
    EXPECT_FALSE(view.LocatePoint(at.x(), at.y(), p));
}

TEST_F(ViewDrillHoles, LegendClipPlanesAndTraceWidthCommands) {
    Frame(view, 300, 200);
    view.OpenLayerFile(WriteHoles(dir.File("holes.zdl")));
    TCXDrillHoleLayer* layer = Layer(0);
    ASSERT_NE(layer, nullptr);
    const QImage before = view.grabFramebuffer();

    // The legend: one red box at the left, centred on half the height.
    layer->ColourMode = 0;
    layer->RangeFile->Data.SetCount(1);
    layer->RangeFile->Data.Items[0] = {kRed, {}, 0, 1, "0", "1"};
    view.ToggleDrillHoleColourLegend();
    EXPECT_TRUE(frame.checks["ShowDrillHoleColourLegend1"]);
    const QImage legend = view.grabFramebuffer();
    // Rows 91 .. 108 from the bottom, x 20 .. 39.
    EXPECT_EQ(legend.pixel(30, 200 - 100), qRgb(255, 0, 0));
    EXPECT_NE(legend.pixel(30, 200 - 115), qRgb(255, 0, 0));
    view.ToggleDrillHoleColourLegend();
    EXPECT_FALSE(frame.checks["ShowDrillHoleColourLegend1"]);
    EXPECT_EQ(view.grabFramebuffer(), before);

    // Toggling a clip plane twice gives the view back exactly.
    view.ToggleFrontClipPlane();
    EXPECT_TRUE(view.FrontClipPlaneOn);
    EXPECT_TRUE(frame.checks["SetFrontClipPlaneOn1"]);
    view.ToggleFrontClipPlane();
    EXPECT_FALSE(frame.checks["SetFrontClipPlaneOn1"]);
    view.ToggleBackClipPlane();
    EXPECT_TRUE(frame.checks["SetBackClipPlaneOn1"]);
    view.ToggleBackClipPlane();
    EXPECT_EQ(view.grabFramebuffer(), before);

    {
        SliceWidthAnswer answer("40", true);
        view.SetClipPlaneWidth();
        EXPECT_EQ(answer.shown.Caption, "Set Drill Clip Offset in m");
        EXPECT_EQ(answer.shown.LabelText, "Offset Width");
        EXPECT_EQ(answer.shown.ValueText, "100.00");
    }
    EXPECT_EQ(view.DrillClipWidth, 40.0);
    {
        SliceWidthAnswer answer("wide", true);  // not a number: the width stays
        view.SetClipPlaneWidth();
    }
    EXPECT_EQ(view.DrillClipWidth, 40.0);

    // Trace width: a thinner trace shows fewer red pixels.
    layer->Modified = false;
    {
        SliceWidthAnswer answer("0.5", true);
        view.SetTraceWidth();
        EXPECT_EQ(answer.shown.Caption, "Set Drill Trace Width in m");
        EXPECT_EQ(answer.shown.LabelText, "TraceWidth");
        EXPECT_EQ(answer.shown.ValueText, "2");
    }
    EXPECT_EQ(layer->GetTraceWidth(), 0.5f);
    EXPECT_TRUE(layer->Modified);
    EXPECT_LT(RedPixels(view.grabFramebuffer()), RedPixels(before));
    {
        SliceWidthAnswer answer("thin", true);  // the old width is stored again
        view.SetTraceWidth();
    }
    EXPECT_EQ(layer->GetTraceWidth(), 0.5f);
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
}

TEST_F(ViewDrillHoles, GraphsAreDrawnWhileOverlaysAreOn) {
    Frame(view, 300, 200);
    const std::string collar = dir.File("collar.zda"), survey = dir.File("survey.zda"),
                      assay = dir.File("assay.zda");
    ASSERT_TRUE(test::WriteTable(collar, test::CollarFieldsOf(), {{"DH1", "1000", "5000", "100", "100"}}));
    ASSERT_TRUE(test::WriteTable(survey, test::SurveyFieldsOf(), {{"DH1", "0", "0", "-90"}}));
    test::Rows rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back({"DH1", std::to_string(i * 10), std::to_string(i * 10 + 10), "1", "A"});
    ASSERT_TRUE(test::WriteTable(assay, test::IntervalFieldsOf(), rows));
    std::unique_ptr<TCXDrillHoleLayer> layer = ImportDrillHoles(test::ParamsFor(collar, survey, assay));
    ASSERT_TRUE(layer);
    sink.Clear();
    TDownHoleGraphParams* g = layer->GetRightGraph();
    g->Show = 1;
    SetFieldText(g->Table, "Assays");
    SetFieldText(g->Field, "AU");
    g->Scale = 1;
    g->Offset = 20;
    g->Colour = kRed;
    ASSERT_TRUE(layer->ApplyDownHoleGraph(0));
    TCXDrillHoleLayer* shown = layer.get();
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkDrillHoles;
    record->Layer = layer.release();
    record->Visible = record->Pickable = 1;
    view.InsertLayer(std::move(record));
    view.ValidateSelectedDrillHoleLayer();
    view.FitViewToFirstLayer();
    EXPECT_EQ(view.SelectedDrillHoleLayer, shown);
    // The traces are black (no colour file); the graph alone is red.
    const int graph = RedPixels(view.grabFramebuffer());
    EXPECT_GT(graph, 40);
    view.OverlaysOn = false;  // as while a mouse button is held
    Render();
    EXPECT_EQ(RedPixels(view.grabFramebuffer()), 0);
    view.OverlaysOn = true;
    g->Show = 0;
    Render();
    EXPECT_EQ(RedPixels(view.grabFramebuffer()), 0);
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
}

TEST_F(ViewDrillHoles, SelectionFollowsTheChoiceAndTheClosedLayers) {
    Frame(view, 300, 200);
    view.OpenLayerFile(WriteHoles(dir.File("a.zdl")));
    view.OpenLayerFile(WriteHoles(dir.File("b.zdl"), 2000));
    ASSERT_EQ(view.LayerList.size(), 3u);
    EXPECT_EQ(view.SelectedDrillHoleLayer, Layer(0));
    std::vector<std::string> captions;
    view.Layers().Chooser = [&](const TLayerSelection& c, TLayerSelection* s, const std::string& caption,
                                bool multiSelect, const std::string& button) {
        captions.push_back(caption + (multiSelect ? " (several)" : "") + " / " + button);
        s->push_back(c.back());
        return true;
    };
    view.SetSelectedDrillHoleLayer();
    EXPECT_EQ(captions, std::vector<std::string>{"Select a Drill Hole Layer File / Select File"});
    EXPECT_EQ(view.SelectedDrillHoleLayer, Layer(1));
    EXPECT_EQ(view.windowTitle().toStdString(), " - b.zdl");

    // Closing the selected layer (unchanged: no question) selects the other.
    view.CloseDrillHoleLayers();
    EXPECT_TRUE(sink.messages.empty());
    ASSERT_EQ(view.LayerList.size(), 2u);
    EXPECT_EQ(view.SelectedDrillHoleLayer, Layer(0));
    EXPECT_EQ(view.windowTitle().toStdString(), " - a.zdl");
    view.CloseDrillHoleLayers();
    EXPECT_EQ(view.SelectedDrillHoleLayer, nullptr);
    EXPECT_EQ(view.windowTitle().toStdString(), "");

    // With none open every command says so.
    view.CloseDrillHoleLayers();
    view.SaveDrillHoleLayerAs();
    view.SetSelectedDrillHoleLayer();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>(3, "No Drill Hole Layers Loaded"));
}

TEST_F(ViewDrillHoles, SaveSaveAsAndCloseWithScriptedAnswers) {
    Frame(view, 240, 180);
    const std::string original = WriteHoles(dir.File("holes.zdl"));
    view.OpenLayerFile(original);
    ASSERT_EQ(view.LayerList.size(), 2u);

    const std::string copy = dir.File("copy.zdl");
    dialogs.answers = {copy};
    view.SaveDrillHoleLayerAs();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, TFileDialog::Kind::Save);
    EXPECT_EQ(dialogs.shown[0].Filter, "Zentara Drill Layer File (*.zdl)|*.zdl");
    EXPECT_EQ(dialogs.shown[0].DefaultExt, "zdl");
    EXPECT_EQ(dialogs.shown[0].FileName, "holes.zdl");
    EXPECT_EQ(test::ReadBytes(copy), test::ReadBytes(original));
    EXPECT_EQ(Layer(0)->FileName, copy);
    EXPECT_STREQ(view.LayerList[0]->FileName, copy.c_str());
    EXPECT_EQ(view.windowTitle().toStdString(), " - copy.zdl");

    // A changed layer: Save writes it without a question.
    Layer(0)->SetTraceWidth(3.0f);
    view.SaveDrillHoleLayers();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(Layer(0)->Modified);
    TCXDrillHoleLayer reread(copy);
    EXPECT_EQ(reread.GetTraceWidth(), 3.0f);

    // Closing asks; a save that fails keeps the layer open and says why.
    Layer(0)->SetTraceWidth(4.0f);
    const std::string gone = dir.File("gone");
    ASSERT_EQ(::mkdir(gone.c_str(), 0700), 0);
    Layer(0)->FileName = gone + "/holes.zdl";
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    sink.answers = {MsgResult::Yes};
    view.CloseDrillHoleLayers();
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].text, "Save File " + gone + "/holes.zdl");
    EXPECT_EQ(sink.messages[1].type, MsgType::Error);
    EXPECT_EQ(view.LayerList.size(), 2u);
    EXPECT_TRUE(Layer(0)->Modified);

    // No: closed unsaved, and freed.
    Layer(0)->FileName = copy;
    sink.Clear();
    sink.answers = {MsgResult::No};
    view.CloseDrillHoleLayers();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save File " + copy});
    EXPECT_EQ(view.LayerList.size(), 1u);
    EXPECT_EQ(view.SelectedDrillHoleLayer, nullptr);
    EXPECT_EQ(TCXDrillHoleLayer(copy).GetTraceWidth(), 3.0f);
}

}  // namespace
}  // namespace zt
