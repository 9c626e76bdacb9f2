// The view's layer commands and render pass in a real window (xvfb).
#include <QtGui/qopengl.h>
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QImage>
#include <QTest>
#include <memory>
#include <optional>

#include "blockmodel/BlockMem.h"
#include "blockmodel/ExampleModel.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "surfaces/CXTriangulation.h"
#include "support/qt/CountPixels.h"
#include "support/view/ViewFixture.h"
#include "view/LayerList.h"
#include "view/ViewFrame.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

using test::Frame;

// A .zgr holding one red polyline across the middle of its extent.
std::string WriteRedPolyline(const std::string& path) {
    TGraphicsLayer g;
    TCXGraphicsPoint o;
    o.Kind = fmPolyline;
    o.Style2.Colour = 0x000000FF;
    std::vector<TCXPoint> pts(3);
    pts[0].x = 0;
    pts[1].x = 50;
    pts[1].y = 1;
    pts[2].x = 100;
    pts[2].y = 2;
    g.AddObject(o, pts);
    EXPECT_TRUE(g.SaveToFile(path));
    return path;
}

int RedPixels(const QImage& image) {
    return test::CountPixels(image, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; });
}

int PixelsUnlike(const QImage& image, QRgb background) {
    return test::CountPixels(image, [background](QRgb p) { return (p & 0xFFFFFF) != (background & 0xFFFFFF); });
}

class ViewLayers : public test::ViewSessionTest {};

TEST_F(ViewLayers, OpenLayerFileListsOnlyFilesThatRead) {
    TZTGraphicsChild view;
    const std::string good = WriteRedPolyline(dir.File("GOOD.ZGR"));
    const std::string bytes = test::ReadBytes(good);
    ASSERT_TRUE(test::WriteBytes(dir.File("cut.zgr"), bytes.substr(0, bytes.size() / 2)));
    ASSERT_TRUE(test::WriteBytes(dir.File("notes.txt"), "text"));

    view.OpenLayerFile(dir.File("cut.zgr"));
    EXPECT_EQ(view.LayerList.size(), 1u);
    EXPECT_FALSE(sink.messages.empty());  // the reader's own report
    view.OpenLayerFile(dir.File("notes.txt"));
    view.OpenLayerFile(dir.File("absent.zbm"));
    EXPECT_EQ(view.LayerList.size(), 1u);
    EXPECT_EQ(frame.changes, 0);

    view.OpenLayerFile(good);  // upper-case extension
    ASSERT_EQ(view.LayerList.size(), 2u);
    EXPECT_EQ(view.LayerList[0]->Kind, lkGraphicsLayer);
    EXPECT_STREQ(view.LayerList[0]->FileName, good.c_str());
    EXPECT_EQ(view.LayerList[1]->Layer, view.DefaultGraphicsLayer);
    EXPECT_EQ(frame.last, dir.Path() + "/");
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 50.0);  // fitted to the only data layer
}

TEST_F(ViewLayers, OpenFileOpensEachChosenFileByItsExtension) {
    TZTGraphicsChild view;
    ASSERT_TRUE(WriteExampleBlockModel(dir.File("m.zbm"), 4, 4, 4));
    const std::string g = WriteRedPolyline(dir.File("g.zgr"));
    {
        TCXTriangulation t;
        t.AddPointXYZ({0, 0, 0});
        t.AddPointXYZ({1, 0, 0});
        t.AddPointXYZ({0, 1, 0});
        t.AddTriangle(0, 1, 2);
        ASSERT_TRUE(t.SaveToFile(dir.File("t.ztr")));
    }
    ASSERT_TRUE(test::WriteBytes(dir.File("notes.txt"), "text"));
    dialogs.answers = {std::vector<std::string>{dir.File("t.ztr"), dir.File("notes.txt"), g, dir.File("m.zbm")}};
    view.OpenFile();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].Filter, kOpenAnyLayerFilter);
    EXPECT_EQ(dialogs.shown[0].FilterIndex, 1);
    EXPECT_TRUE(dialogs.shown[0].AllowMultiSelect);
    ASSERT_EQ(view.LayerList.size(), 4u);
    EXPECT_EQ(view.LayerList[0]->Kind, lkTriangulation);
    EXPECT_EQ(static_cast<TCXTriangulation*>(view.LayerList[0]->Layer)->FileName, dir.File("t.ztr"));
    EXPECT_EQ(view.LayerList[1]->Kind, lkGraphicsLayer);
    EXPECT_EQ(view.LayerList[2]->Kind, lkBlockModel);
    EXPECT_EQ(view.SelectedBlockModel, view.LayerList[2]->Layer);
    EXPECT_TRUE(sink.messages.empty());

    dialogs.answers = {std::nullopt};
    view.OpenFile();
    EXPECT_EQ(view.LayerList.size(), 4u);
}

TEST_F(ViewLayers, OpenFileStartsInTheFolderOfTheLastLayerFile) {
    TZTGraphicsChild view;
    dialogs.answers = {std::nullopt};
    view.OpenFile();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].InitialDir, "");  // nothing opened yet

    const std::string g = WriteRedPolyline(dir.File("g.zgr"));
    dialogs.answers = {g, std::nullopt};
    view.OpenFile();
    view.OpenFile();
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].InitialDir, dir.Path() + "/");
}

TEST_F(ViewLayers, OpenBlockModelOpensTheChosenFilesInOrderAndFitsToTheFirst) {
    TZTGraphicsChild view;
    view.SetWindowSize(400, 300);
    ASSERT_TRUE(WriteExampleBlockModel(dir.File("a.zbm"), 4, 4, 4));
    ASSERT_TRUE(WriteExampleBlockModel(dir.File("b.zbm"), 6, 6, 6));
    ASSERT_TRUE(test::WriteBytes(dir.File("bad.zbm"), "not a model"));
    dialogs.answers = {std::vector<std::string>{dir.File("a.zbm"), dir.File("bad.zbm"), dir.File("b.zbm")}};

    view.OpenBlockModel();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].Filter, "Zentara Block Model File (*.zbm)|*.zbm");
    EXPECT_TRUE(dialogs.shown[0].AllowMultiSelect);
    ASSERT_EQ(view.LayerList.size(), 3u);
    EXPECT_STREQ(view.LayerList[0]->FileName, dir.File("a.zbm").c_str());
    EXPECT_STREQ(view.LayerList[1]->FileName, dir.File("b.zbm").c_str());
    auto* first = static_cast<TCXBlockMem*>(view.LayerList[0]->Layer);
    EXPECT_EQ(view.SelectedBlockModel, first);
    EXPECT_EQ(view.windowTitle(), "a.zbm");
    // Fitted to the first (4 blocks of 10 m from 1000), not refitted for the second.
    (void)first;
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 1020.0);
    EXPECT_EQ(frame.changes, 1);

    // Closing the selected model hands the selection to the other one.
    view.Layers().Chooser = [](const TLayerSelection& c, TLayerSelection* s, const std::string&, bool,
                               const std::string&) {
        s->push_back(c.front());
        return true;
    };
    view.CloseBlockModels();
    ASSERT_EQ(view.LayerList.size(), 2u);
    EXPECT_EQ(view.SelectedBlockModel, view.LayerList[0]->Layer);
    EXPECT_EQ(view.windowTitle(), "b.zbm");
    view.CloseBlockModels();  // one left: no dialog
    EXPECT_EQ(view.SelectedBlockModel, nullptr);
    EXPECT_EQ(view.windowTitle(), "");
}

TEST_F(ViewLayers, AViewNotShownYetFitsToTheSizeItWillOpenWith) {
    ASSERT_TRUE(WriteExampleBlockModel(dir.File("a.zbm"), 4, 4, 4));
    auto fitted = [&](bool shown) {
        auto view = std::make_unique<TZTGraphicsChild>();
        view->resize(400, 300);
        if (shown) Frame(*view, 400, 300);
        dialogs.answers = {std::vector<std::string>{dir.File("a.zbm")}};
        view->OpenBlockModel();
        EXPECT_EQ(view->WindowWidth, 400);
        EXPECT_EQ(view->WindowHeight, 300);
        return view->ViewParams.PixelsPerUnitX;
    };
    // Before, a hidden view fitted the model into a 1 x 1 window.
    EXPECT_DOUBLE_EQ(fitted(false), fitted(true));
}

TEST_F(ViewLayers, RenderPassDrawsVisibleLayersAndPassesOverOtherKinds) {
    TZTGraphicsChild view;
    Frame(view, 240, 160);
    view.OpenLayerFile(WriteRedPolyline(dir.File("red.zgr")));
    ASSERT_EQ(view.LayerList.size(), 2u);
    QImage image = view.grabFramebuffer();
    EXPECT_GT(RedPixels(image), 50);

    // A kind value no layer has is never drawn (its pointer is not a layer).
    int notALayer = 0;
    auto other = std::make_unique<TLayerRecord>();
    other->Kind = 8;
    other->Layer = &notALayer;
    view.InsertLayer(std::move(other));
    view.LayerList[0]->Visible = 0;
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
    image = view.grabFramebuffer();
    EXPECT_EQ(RedPixels(image), 0);
    EXPECT_EQ(PixelsUnlike(image, 0xD0D0D0), 0);

    view.LayerList[0]->Visible = 1;
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
    EXPECT_GT(RedPixels(view.grabFramebuffer()), 50);
    view.LayerList[1]->Layer = nullptr;  // not ours to delete
}

TEST_F(ViewLayers, RenderPassDrawsABlockModelAndItsColourBar) {
    TZTGraphicsChild view;
    Frame(view, 300, 200);
    ASSERT_TRUE(WriteExampleBlockModel(dir.File("m.zbm"), 8, 8, 6));
    view.ShowModelText = false;
    view.ShowColourBar = false;
    view.OpenLayerFile(dir.File("m.zbm"));
    ASSERT_NE(view.SelectedBlockModel, nullptr);
    const QImage blocksOnly = view.grabFramebuffer();
    EXPECT_GT(PixelsUnlike(blocksOnly, 0xD0D0D0), 1000);

    // The colour bar stands near the right edge, over the scene.
    view.ShowColourBar = true;
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
    const QImage withBar = view.grabFramebuffer();
    int changed = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 200; x < 300; ++x)
            if (withBar.pixel(x, y) != blocksOnly.pixel(x, y)) ++changed;
    EXPECT_GT(changed, 100);

    // Overlays off (an animation frame): the bar is left out.
    view.OverlaysOn = false;
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
    EXPECT_EQ(view.grabFramebuffer(), blocksOnly);
    view.OverlaysOn = true;

    // Contour display: the surface, and neither bar nor text; above every
    // value no surface, so nothing at all.
    view.ShowModelText = true;
    view.SelectedBlockModel->SetDisplayMode(dmContour);
    view.SelectedBlockModel->SetContourValue(1.0e6f);
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
    EXPECT_EQ(PixelsUnlike(view.grabFramebuffer(), 0xD0D0D0), 0);
    view.SelectedBlockModel->SetContourValue(2.0f);
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
    EXPECT_GT(PixelsUnlike(view.grabFramebuffer(), 0xD0D0D0), 200);
    view.SelectedBlockModel->SetDisplayMode(dmBlock);

    // Hidden, the model leaves a cleared frame.
    view.LayerList[0]->Visible = 0;
    view.ShowColourBar = false;
    view.ShowModelText = false;
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
    EXPECT_EQ(PixelsUnlike(view.grabFramebuffer(), 0xD0D0D0), 0);

    // The feature being digitised is drawn with the overlays off too.
    double ext[6];
    view.SelectedBlockModel->GetVisibleExtent(ext);
    view.DigitisedPoints.resize(2);
    view.DigitisedPoints[0].x = ext[0];
    view.DigitisedPoints[0].y = ext[1];
    view.DigitisedPoints[0].z = ext[5];
    view.DigitisedPoints[1].x = ext[3];
    view.DigitisedPoints[1].y = ext[4];
    view.DigitisedPoints[1].z = ext[5];
    view.OverlaysOn = false;
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
    EXPECT_GT(RedPixels(view.grabFramebuffer()), 20);
}

// Answers every question No, painting the view while each question is up, as
// a real message box lets the window repaint.
class PaintingSink : public MessageSink {
public:
    explicit PaintingSink(TZTGraphicsChild& v) : view(v) {}
    MsgResult Show(const MessageRequest& request) override {
        texts.push_back(request.text);
        selections.push_back(view.SelectedBlockModel);
        view.repaint();
        return MsgResult::No;
    }
    TZTGraphicsChild& view;
    std::vector<std::string> texts;
    std::vector<TCXBlockMem*> selections;
};

TEST_F(ViewLayers, ClosingNeverLeavesTheSelectionOnAClosedModel) {
    TZTGraphicsChild view;
    Frame(view, 200, 150);
    ASSERT_TRUE(WriteExampleBlockModel(dir.File("a.zbm"), 4, 4, 4));
    ASSERT_TRUE(WriteExampleBlockModel(dir.File("b.zbm"), 4, 4, 4));
    view.OpenLayerFile(dir.File("a.zbm"));
    view.OpenLayerFile(dir.File("b.zbm"));
    auto* a = static_cast<TCXBlockMem*>(view.LayerList[0]->Layer);
    auto* b = static_cast<TCXBlockMem*>(view.LayerList[1]->Layer);
    a->Modified = b->Modified = true;
    view.SelectedBlockModel = b;
    view.Layers().Chooser = [](const TLayerSelection& c, TLayerSelection* s, const std::string&, bool,
                               const std::string&) {
        *s = c;
        return true;
    };
    PaintingSink painting(view);
    ScopedMessageSink use(&painting);
    view.CloseBlockModels();
    // b is asked about and closed first; while a's question is up the
    // selection has already moved on to a.
    ASSERT_EQ(painting.texts.size(), 2u);
    EXPECT_EQ(painting.texts[0], "Save File " + dir.File("b.zbm"));
    EXPECT_EQ(painting.selections[0], b);
    EXPECT_EQ(painting.selections[1], a);
    EXPECT_EQ(view.SelectedBlockModel, nullptr);
    EXPECT_EQ(view.LayerList.size(), 1u);
}

TEST_F(ViewLayers, CloseQueryKeepsTheViewOpenOnCancel) {
    TZTGraphicsChild view;
    TCXGraphicsPoint o;
    std::vector<TCXPoint> pts(2);
    view.DefaultGraphicsLayer->AddObject(o, pts);
    auto* drawn = new TGraphicsLayer();
    drawn->AddObject(o, pts);
    drawn->FileName = "sketch";
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkGraphicsLayer;
    record->Layer = drawn;
    record->SetFileName("sketch");
    view.InsertLayer(std::move(record));

    sink.answers = {MsgResult::Cancel};
    QCloseEvent refused;
    QApplication::sendEvent(&view, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save New Graphics Layer File sketch"});
    EXPECT_TRUE(dialogs.shown.empty());

    // No, then the default drawing's dialog (no question) is cancelled: the view closes.
    sink.Clear();
    sink.answers = {MsgResult::No};
    dialogs.answers = {std::nullopt};
    QCloseEvent accepted;
    QApplication::sendEvent(&view, &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_EQ(sink.Texts().size(), 1u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].Filter, kGraphicsFilter);
}

TEST_F(ViewLayers, SaveDefaultGraphicsLayerWritesTheDrawingAndItsTable) {
    TZTGraphicsChild view;
    TCXGraphicsPoint o;
    std::vector<TCXPoint> pts(2);
    view.DefaultGraphicsLayer->AddObject(o, pts);
    dialogs.answers = {std::vector<std::string>{dir.File("drawing")}};
    EXPECT_TRUE(view.SaveDefaultGraphicsLayer());
    EXPECT_TRUE(view.DefaultGraphicsLayer->Objects.empty());
    EXPECT_EQ(frame.last, dir.Path() + "/");
    view.OpenLayerFile(dir.File("drawing.zgr"));
    ASSERT_EQ(view.LayerList.size(), 2u);
    auto* reread = static_cast<TGraphicsLayer*>(view.LayerList[0]->Layer);
    EXPECT_EQ(reread->Objects.size(), 1u);
    EXPECT_NE(reread->Table, nullptr);
}

}  // namespace
}  // namespace zt
