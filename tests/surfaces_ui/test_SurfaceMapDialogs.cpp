// The surface map dialogs under the offscreen platform: bitmap registration
// (with its bitmap window), transparency, and the polygon triangulation dialog.
#include <gtest/gtest.h>

#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <string>

#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/PolygonTriangulation.h"
#include "surfaces/ui/BitmapFile.h"
#include "surfaces/ui/Bitmapdisplayform.h"
#include "surfaces/ui/Bitmapregisterdlg.h"
#include "surfaces/ui/Setsurfacemaptransparencydlg.h"
#include "surfaces/ui/Triangpolysdlg.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

using test::ReadBytes;
using test::ScriptedFileDialogs;
using test::TempDir;

// A bitmap whose pixel (x, y) from the top is red x, green y, blue 7.
std::string WriteBitmap(const TempDir& dir, const std::string& name, int w, int h,
                        QImage::Format format = QImage::Format_RGB888) {
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 7));
    if (format != QImage::Format_RGB888) image = image.convertToFormat(format);
    const std::string path = dir.File(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
}

void SetCell(QTableWidget* g, int row, int column, const char* text) {
    if (!g->item(row, column)) g->setItem(row, column, new QTableWidgetItem);
    g->item(row, column)->setText(text);
}

class RegistrationDialog : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink scope{&sink};
    TempDir dir;
};

TEST_F(RegistrationDialog, BitmapsLoadBottomRowFirst) {
    for (QImage::Format f : {QImage::Format_RGB888, QImage::Format_Indexed8}) {
        const std::string path = WriteBitmap(dir, "b.bmp", 5, 3, f);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(LoadBitmapPixels(path, px, w, h));
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 3);
        ASSERT_EQ(px.size(), 60u);
        // First stored row: the image's bottom row (y 2 from the top).
        EXPECT_EQ(px[4 * 4 + 0], 4);
        EXPECT_EQ(px[4 * 4 + 1], 2);
        EXPECT_EQ(px[4 * 4 + 3], 255);
        EXPECT_EQ(px[(2 * 5) * 4 + 1], 0);
    }
    std::vector<uint8_t> px(3);
    int w = 0, h = 0;
    ASSERT_TRUE(test::WriteBytes(dir.File("junk.bmp"), "BM not really"));
    EXPECT_FALSE(LoadBitmapPixels(dir.File("junk.bmp"), px, w, h));
    EXPECT_TRUE(px.empty());
}

TEST_F(RegistrationDialog, ThreeClickedPointsRegisterAMap) {
    const std::string bmp = WriteBitmap(dir, "photo.bmp", 20, 12);
    TCXSurfaceMap blank;
    TBitmapRegForm dialog(nullptr, blank);
    ScriptedFileDialogs files({bmp});
    dialog.BitmapBrowseButtonClick();
    TCXSurfaceMap& m = dialog.Map();
    // 20 x 12 becomes a 16 x 8 texture without a question.
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(m.Header->TextureWidth, 16);
    EXPECT_EQ(m.Header->TextureHeight, 8);
    EXPECT_EQ(m.FileName, dir.File("photo.zsm"));
    EXPECT_EQ(dialog.ui.MapNameEdit->text(), "photo.zsm");
    EXPECT_TRUE(dialog.ui.CreateSurfaceMapButton->isEnabled());

    // Clicks in the bitmap window: (0, 0) at the bottom left of the image.
    TBitmapDisplayForm* w = dialog.BitmapDisplay;
    const int bottom = w->Picture().height() - 3;
    w->FormMouseDown(0, bottom);
    w->FormMouseDown(16, bottom);
    w->FormMouseDown(0, bottom - 8);
    ASSERT_EQ(m.RegistrationPoints.size(), 3u);
    QTableWidget* g = dialog.ui.StringGrid;
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->item(2, 1)->text(), "16.00");
    EXPECT_EQ(g->item(3, 2)->text(), "8.00");
    const char* world[3][3] = {{"500", "800", "10"}, {"532", "800", "10"}, {"500", "816", "10"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) SetCell(g, r + 1, c + 3, world[r][c]);
    dialog.ui.TransparencyTrackBar->setValue(40);
    dialog.ui.CreateSurfaceMapButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << (sink.messages.empty() ? "" : sink.Texts().back());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_NEAR(m.Header->Corners[2].x, 532, 1e-9);
    EXPECT_NEAR(m.Header->Corners[2].y, 816, 1e-9);
    EXPECT_FLOAT_EQ(m.Header->Transparency, 0.6f);
    EXPECT_EQ(m.Pixels[3], 153);
    EXPECT_EQ(m.Header->AttachedToTriangulation, 0);
    auto taken = dialog.TakeMap();
    ASSERT_TRUE(taken->MakeFlatTriangulation());
    ASSERT_TRUE(taken->SaveToFile(taken->FileName));
    TCXSurfaceMap again(taken->FileName);
    ASSERT_TRUE(again.Loaded());
    EXPECT_EQ(again.RegistrationPoints, taken->RegistrationPoints);
    const TCXVector3D t = again.ProjectToTexture({516, 808, 10});
    EXPECT_NEAR(t.x, 0.5, 1e-9);
    EXPECT_NEAR(t.y, 0.5, 1e-9);
}

TEST_F(RegistrationDialog, PlanAxisDrapesOnATriangulation) {
    // Ground rising 0.1 m a metre eastwards over (0, 0) .. (200, 200).
    const std::string ground = dir.File("ground.ztr");
    {
        TCXTriangulation t;
        t.AddPointXYZ({0, 0, 0});
        t.AddPointXYZ({200, 0, 20});
        t.AddPointXYZ({200, 200, 20});
        t.AddPointXYZ({0, 200, 0});
        t.AddTriangle(0, 1, 2);
        t.AddTriangle(0, 2, 3);
        t.CalculateNormals();
        ASSERT_TRUE(t.SaveToFile(ground));
    }
    TCXSurfaceMap blank;
    TBitmapRegForm dialog(nullptr, blank);
    ASSERT_TRUE(dialog.OpenBitmap(WriteBitmap(dir, "air.bmp", 16, 16)));
    ScriptedFileDialogs files({ground});
    dialog.TriangulationBrowseButtonClick();
    EXPECT_EQ(dialog.ui.TriangulationEdit->text(), "ground.ztr");
    // Corners (50, 50) .. (150, 150) in plan; no RL needed along Plan.
    QTableWidget* g = dialog.ui.StringGrid;
    g->setRowCount(4);
    const char* rows[3][5] = {{"1", "0", "0", "50", "50"}, {"2", "16", "0", "150", "50"}, {"3", "0", "16", "50", "150"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) SetCell(g, r + 1, c, rows[r][c]);
    dialog.SetProjectionAxis(paPlan);
    dialog.CreateSurfaceMapButtonClick();
    EXPECT_TRUE(dialog.FormCloseQuery()) << (sink.messages.empty() ? "" : sink.Texts().back());
    TCXSurfaceMap& m = dialog.Map();
    EXPECT_EQ(m.Header->AttachedToTriangulation, 1);
    EXPECT_EQ(m.Header->ProjectionAxis, paPlan);
    EXPECT_NEAR(m.Header->Corners[0].z, 5.0, 1e-9);
    EXPECT_NEAR(m.Header->Corners[2].z, 15.0, 1e-9);
    ASSERT_NE(m.Drape, nullptr);
    double e[6];
    ASSERT_TRUE(m.Drape->GetExtents(e));
    EXPECT_NEAR(e[0], 50, 1e-9);
    EXPECT_NEAR(e[3], 150, 1e-9);
    EXPECT_NEAR(e[5], 15, 1e-9);
}

TEST_F(RegistrationDialog, RefusalsKeepTheDialogOpen) {
    TCXSurfaceMap blank;
    {
        TBitmapRegForm dialog(nullptr, blank);
        ScriptedFileDialogs files;  // the browse that follows is cancelled
        dialog.CreateSurfaceMapButtonClick();
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{"You Must Open a Valid Bitmap"});
        EXPECT_FALSE(dialog.MayClose());
        EXPECT_EQ(files.shown.size(), 1u);
    }
    sink.Clear();
    const std::string bmp = WriteBitmap(dir, "p.bmp", 8, 8);
    TBitmapRegForm dialog(nullptr, blank);
    ASSERT_TRUE(dialog.OpenBitmap(bmp));
    struct Case {
        int axis;
        const char* triangulation;
        const char* message;
    };
    const std::string missing = dir.File("none.ztr");
    for (const Case c : {Case{paPlan, "", "If You Do Not Use a Triangulation File You Must Choose a Projection "
                                          "Direction of None"},
                         Case{paPlan, missing.c_str(), "Invalid Triangulation File"},
                         Case{paNone, "", "Less Than Three Valid Registration Points"}}) {
        sink.Clear();
        dialog.SetProjectionAxis(c.axis);
        dialog.Map().TriangulationFile = c.triangulation;
        dialog.CreateSurfaceMapButtonClick();
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.Texts().back(), c.message);
        EXPECT_FALSE(dialog.FormCloseQuery());
        EXPECT_EQ(dialog.Map().Header->MatrixMode, 0);
    }
    // Ctrl+L: the image corners as pixel rows, world cells empty.
    QTest::keyClick(dialog.ui.StringGrid, Qt::Key_L, Qt::ControlModifier);
    QTableWidget* g = dialog.ui.StringGrid;
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->item(3, 1)->text(), "8");
    EXPECT_EQ(g->item(3, 2)->text(), "8");
    EXPECT_EQ(g->item(4, 1)->text(), "0");
    EXPECT_EQ(dialog.Map().RegistrationPoints.size(), 4u);
    // Ctrl+D on row 2 removes it and numbers the rest again.
    g->setCurrentCell(2, 1);
    QTest::keyClick(g, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->item(2, 0)->text(), "2");
    EXPECT_EQ(g->item(2, 1)->text(), "8");
    EXPECT_EQ(dialog.Map().RegistrationPoints.size(), 3u);
}

TEST_F(RegistrationDialog, LargeBitmapAsksAboutItsSize) {
    const std::string bmp = WriteBitmap(dir, "big.bmp", 3000, 2000);
    struct Case {
        MsgResult answer;
        int w, h;
        bool loaded;
    };
    for (const Case c : {Case{MsgResult::Yes, 1024, 1024, true}, Case{MsgResult::No, 2048, 1024, true},
                         Case{MsgResult::Cancel, 0, 0, false}}) {
        sink.Clear();
        sink.answers = {c.answer};
        TCXSurfaceMap blank;
        TBitmapRegForm dialog(nullptr, blank);
        EXPECT_EQ(dialog.OpenBitmap(bmp), c.loaded);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.Texts()[0], "Selected Image Requires 8388608 Bytes of Memory - Resize?");
        if (c.loaded) {
            EXPECT_EQ(dialog.Map().Header->TextureWidth, c.w);
            EXPECT_EQ(dialog.Map().Header->TextureHeight, c.h);
            EXPECT_EQ(dialog.Map().Pixels.size(), size_t(c.w) * c.h * 4);
        } else {
            EXPECT_TRUE(dialog.Map().Pixels.empty());
        }
    }
}

TEST_F(RegistrationDialog, CancelLeavesTheMapByteIdentical) {
    // A registered map as the view holds it, saved once.
    TCXSurfaceMap map;
    map.Header->TextureWidth = map.Header->TextureHeight = 4;
    map.Pixels.assign(64, 90);
    map.Header->Corners[1] = {4, 0, 0};
    map.Header->Corners[2] = {4, 4, 0};
    map.Header->Corners[3] = {0, 4, 0};
    map.Header->TexT = {0.25, 0.25, 1};
    map.Header->MatrixMode = 1;
    map.Header->Transparency = 0.75f;
    map.Header->ProjectionAxis = paNone;
    TRegistrationPoint p;
    TRegistrationPoint::SetText(p.PixelX, "1.00");
    TRegistrationPoint::SetText(p.PixelY, "2.00");
    map.RegistrationPoints = {p};
    map.MakeFlatTriangulation();
    const std::string before = dir.File("before.zsm"), after = dir.File("after.zsm");
    ASSERT_TRUE(map.SaveToFile(before));
    {
        TBitmapRegForm dialog(nullptr, map);
        // The dialog shows the map as it is.
        EXPECT_EQ(dialog.ui.TransparencyTrackBar->value(), 25);
        EXPECT_TRUE(dialog.ui.ProjectionAxis3->isChecked());
        EXPECT_EQ(dialog.ui.StringGrid->item(1, 2)->text(), "2.00");
        // Every kind of edit, then Cancel.
        dialog.BitmapDisplay->FormMouseDown(10, 10);
        QTest::keyClick(dialog.ui.StringGrid, Qt::Key_L, Qt::ControlModifier);
        dialog.ui.TransparencyTrackBar->setValue(90);
        ASSERT_TRUE(dialog.OpenBitmap(WriteBitmap(dir, "other.bmp", 32, 32)));
        dialog.CreateSurfaceMapButtonClick();
        dialog.ui.CancelButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    ASSERT_TRUE(map.SaveToFile(after));
    EXPECT_EQ(ReadBytes(after), ReadBytes(before));
}

TEST_F(RegistrationDialog, BitmapWindowClicksAndZoom) {
    TCXSurfaceMap blank;
    TBitmapRegForm dialog(nullptr, blank);
    ASSERT_TRUE(dialog.OpenBitmap(WriteBitmap(dir, "wide.bmp", 1024, 64)));
    TBitmapDisplayForm* w = dialog.BitmapDisplay;
    // A click beyond the image's right edge gives the texture width exactly.
    for (int i = 0; i < 4; ++i) w->ZoomOut();
    EXPECT_FLOAT_EQ(w->Scale, 16.0f);
    w->ZoomOut();
    EXPECT_FLOAT_EQ(w->Scale, 16.0f);  // not above 16
    w->FormMouseDown(300, 50);
    ASSERT_EQ(dialog.Map().RegistrationPoints.size(), 1u);
    EXPECT_EQ(TRegistrationPoint::Text(dialog.Map().RegistrationPoints[0].PixelX), "1024.00");
    // At scale 16 the 1024 texels fill 64 screen columns of the picture.
    const QImage& pic = w->Picture();
    EXPECT_NE(pic.pixel(63, pic.height() - 3), qRgb(255, 255, 255));
    EXPECT_EQ(pic.pixel(120, pic.height() - 3), qRgb(255, 255, 255));
    for (int i = 0; i < 12; ++i) w->ZoomIn();
    EXPECT_FLOAT_EQ(w->Scale, 0.05f);
    // A point whose X text is not a number keeps its row and has no marker.
    QTableWidget* g = dialog.ui.StringGrid;
    SetCell(g, 1, 1, "abc");
    EXPECT_EQ(g->rowCount(), 2);
    ASSERT_EQ(dialog.Map().RegistrationPoints.size(), 1u);
    // With one empty row the point list is empty.
    SetCell(g, 1, 1, " ");
    EXPECT_TRUE(dialog.Map().RegistrationPoints.empty());
}

TEST(TransparencyDialog, PositionAndValue) {
    float t = 0.75f;
    TSetSurfaceMapTransparencyForm dialog(nullptr, &t);
    EXPECT_EQ(dialog.ui.TransparencyTrackBar->value(), 25);
    dialog.ui.TransparencyTrackBar->setValue(40);
    dialog.ui.CancelButton->click();
    EXPECT_FLOAT_EQ(t, 0.75f);
    dialog.ui.OKButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(t, 0.6f);
    EXPECT_EQ(dialog.windowTitle(), "Set Surface Map Transparency");
}

// --- Polygon triangulation ---

void AddOutline(TGraphicsLayer& layer, int16_t kind, const std::vector<TCXVector3D>& vertices, bool closed) {
    TCXGraphicsPoint o;
    o.Kind = kind;
    std::vector<TCXPoint> pts;
    for (const TCXVector3D& v : vertices) {
        TCXPoint p;
        p.x = v.x, p.y = v.y, p.z = v.z;
        pts.push_back(p);
    }
    if (closed) pts.push_back(pts.front());
    layer.AddObject(o, pts);
}

class PolygonDialog : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink scope{&sink};
    TempDir dir;

    std::string polygons, ties;
    void SetUp() override {
        TGraphicsLayer p, t;
        const std::vector<TCXVector3D> low = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
        const std::vector<TCXVector3D> high = {{0, 0, 10}, {4, 0, 10}, {4, 4, 10}, {0, 4, 10}};
        AddOutline(p, fmPolygon, low, true);
        AddOutline(p, fmPolygon, high, true);
        AddOutline(p, fmPolyline, {{9, 9, 9}, {8, 8, 8}}, false);  // two vertices: left out
        AddOutline(t, fmPolyline, {{0, 0, 0}, {0, 0, 10}}, false);
        polygons = dir.File("outlines.zgr");
        ties = dir.File("ties.zgr");
        ASSERT_TRUE(p.SaveToFile(polygons));
        ASSERT_TRUE(t.SaveToFile(ties));
    }
};

TEST_F(PolygonDialog, TiedOutlinesBecomeASurfaceFile) {
    TOutlineStack stack;
    ASSERT_TRUE(ReadOutlineStack(polygons, ties, "", stack));
    ASSERT_EQ(stack.Polygons.size(), 2u);
    EXPECT_EQ(stack.Polygons[0].Count, 4);  // the closing repeat is gone

    TTriangulatePolygonsDlg dialog;
    EXPECT_EQ(dialog.Colour(), 0xFFFF00u);
    ScriptedFileDialogs files({polygons, ties, dir.File("band.ztr")});
    dialog.PolygonsFileButtonClick();
    dialog.TieLineFileButtonClick();
    dialog.OutputTriangButtonClick();
    EXPECT_EQ(dialog.ui.PolygonsFileEdit->text(), "outlines.zgr");
    EXPECT_EQ(files.shown[0].Filter, "Zentara Graphics File (*.zgr)|*.zgr");
    EXPECT_EQ(files.shown[2].DefaultExt, "ztr");
    dialog.ui.TriangulateButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.messages.empty()) << sink.Texts().front();
    TCXTriangulation out(dialog.OutputFileName);
    ASSERT_TRUE(out.Loaded());
    EXPECT_EQ(out.GetNumPoints(), 8);
    EXPECT_EQ(out.GetNumTriangles(), 8);
    EXPECT_EQ(static_cast<uint32_t>(out.GetColour()), 0xFFFF00u);
}

TEST_F(PolygonDialog, RefusalsWriteNothing) {
    TGraphicsLayer single;
    AddOutline(single, fmPolygon, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true);
    const std::string one = dir.File("one.zgr");
    ASSERT_TRUE(single.SaveToFile(one));
    const std::string out = dir.File("out.ztr");
    struct Case {
        std::string polygons, ties, output;
        const char* message;
    };
    const Case cases[] = {
        {"", ties, out, "You Must Open a Polygons File"},
        {polygons, "", out, "You Must Open a Tie Line File"},
        {dir.File("gone.zgr"), ties, out, "Invalid Polygons File"},
        {polygons, dir.File("gone.zgr"), out, "Invalid Tie Line File"},
        {polygons, ties, "", "You Must Enter a Triangulation File Name"},
        {one, ties, out, "Fewer Than Two Polygons To Triangulate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        sink.Clear();
        TTriangulatePolygonsDlg dialog;
        dialog.PolygonsFileName = c.polygons;
        dialog.TieLineFileName = c.ties;
        dialog.OutputFileName = c.output;
        dialog.ui.TriangulateButton->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{c.message});
        EXPECT_FALSE(FileExists(out));
    }
}

}  // namespace
}  // namespace zt
