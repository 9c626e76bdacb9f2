// The view's surface map commands in a real view window (xvfb): a map opened
// from its file is drawn, picked and tracked; a bitmap registered in the
// dialog becomes a new map layer that saves and opens again the same; a stack
// of outlines becomes a triangulation layer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "support/qt/CountPixels.h"
#include "support/qt/ModalScript.h"
#include "support/view/ViewFixture.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/ui/Bitmapdisplayform.h"
#include "surfaces/ui/Bitmapregisterdlg.h"
#include "surfaces/ui/Setsurfacemaptransparencydlg.h"
#include "surfaces/ui/Triangpolysdlg.h"
#include "view/ui/CentrePointForm.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/ViewModes.h"

namespace zt {
namespace {

using test::ModalScript;
using test::TempDir;

void Show(TZTGraphicsChild& view) {
    view.resize(200, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.grabFramebuffer();  // the first frame after the context is made is discarded
}

int RedPixels(const QImage& image) {
    return test::CountPixels(image, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; });
}

// A red 2 x 2 map on a flat surface over (0, 0) .. (100, 100).
std::string WriteRedMap(const std::string& path, bool attached = false) {
    TCXSurfaceMap m;
    m.Header->TextureWidth = m.Header->TextureHeight = 2;
    for (int i = 0; i < 4; ++i) m.Pixels.insert(m.Pixels.end(), {255, 0, 0, 255});
    m.Header->Corners[1] = {100, 0, 0};
    m.Header->Corners[2] = {100, 100, 0};
    m.Header->Corners[3] = {0, 100, 0};
    m.Header->TexT = {0.01, 0.01, 1};
    m.Header->MatrixMode = 1;
    m.Header->Transparency = 1.0f;
    m.Header->AttachedToTriangulation = attached ? 1 : 0;
    m.BuildTransform();
    m.MakeFlatTriangulation();
    EXPECT_TRUE(m.SaveToFile(path));
    return path;
}

class ViewSurfaceMaps : public test::ViewSessionTest {};

TEST_F(ViewSurfaceMaps, OpenedMapIsDrawnPickedAndTracked) {
    TZTGraphicsChild view;
    Show(view);
    view.OpenLayerFile(WriteRedMap(dir.File("map.zsm")));
    ASSERT_EQ(view.LayerList.size(), 2u);
    ASSERT_EQ(view.LayerList[0]->Kind, lkSurfaceMap);
    auto* map = static_cast<TCXSurfaceMap*>(view.LayerList[0]->Layer);
    EXPECT_GT(RedPixels(view.grabFramebuffer()), 200 * 200 / 8);

    // Point on Surface Map finds the map under the middle of the view.
    view.SetLocationMode(lmPointOnSurfaceMap);
    TCXPoint p;
    ASSERT_TRUE(view.LocatePoint(100, 100, p));
    EXPECT_NEAR(p.z, 0.0, 1e-6);
    EXPECT_GT(p.x, 0.0);
    EXPECT_LT(p.x, 100.0);

    view.ToggleSurfaceMapUpDownTracking();
    EXPECT_EQ(map->Header->TrackingOn, 1);
    EXPECT_EQ(map->Header->OffsetOn, 1);
    EXPECT_TRUE(view.SurfaceMapTracking());
    view.ToggleSurfaceMapOffset();
    EXPECT_EQ(map->Header->OffsetOn, 0);
    EXPECT_EQ(map->Header->TrackingOn, 0);
    EXPECT_FALSE(view.SurfaceMapTracking());

    {
        // Transparency: the dialog's value reaches every pixel.
        ModalScript script;
        script.Then([](QDialog* d) {
            auto* form = qobject_cast<TSetSurfaceMapTransparencyForm*>(d);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->ui.TransparencyTrackBar->value(), 0);
            form->ui.TransparencyTrackBar->setValue(50);
            form->ui.OKButton->click();
        });
        view.SetSurfaceMapTransparency();
    }
    EXPECT_FLOAT_EQ(map->Header->Transparency, 0.5f);
    EXPECT_EQ(map->Pixels[3], 127);
    EXPECT_EQ(RedPixels(view.grabFramebuffer()), 0);  // blended with the grey background
    {
        // Cancel changes nothing, not even the mark.
        map->Modified = false;
        ModalScript script;
        script.Then([](QDialog* d) {
            auto* form = qobject_cast<TSetSurfaceMapTransparencyForm*>(d);
            ASSERT_NE(form, nullptr);
            form->ui.TransparencyTrackBar->setValue(90);
            form->ui.CancelButton->click();
        });
        view.SetSurfaceMapTransparency();
    }
    EXPECT_FLOAT_EQ(map->Header->Transparency, 0.5f);
    EXPECT_FALSE(map->Modified);

    {
        // Offset with letters in one edit: the old offset stays, the map is marked.
        map->Modified = false;
        ModalScript script;
        script.Then([](QDialog* d) {
            auto* form = qobject_cast<TCentrePointForm*>(d);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), "Enter Offset For Surface Map");
            TCentrePointParams p = form->Params();
            EXPECT_EQ(p.XText, "0.00");
            p.XText = "12";
            p.YText = "abc";
            form->SetParams(p);
            form->accept();
        });
        view.SetSurfaceMapOffset();
    }
    EXPECT_EQ(map->Header->DisplayOffset, TCXVector3D(0, 0, 0));
    EXPECT_TRUE(map->Modified);
    EXPECT_TRUE(sink.messages.empty());
}

int GreenPixels(const QImage& image) {
    return test::CountPixels(image, [](QRgb p) { return qGreen(p) > 100 && qRed(p) < 60 && qBlue(p) < 60; });
}

// A map draped on a surface shows over that surface, whichever of the two
// layers comes first; moved below it by its offset it is hidden again.
TEST_F(ViewSurfaceMaps, ADrapedMapShowsOverItsOwnSurface) {
    const std::string map = WriteRedMap(dir.File("draped.zsm"));
    TCXTriangulation ground;
    ground.AddPointXYZ({0, 0, 0});
    ground.AddPointXYZ({100, 0, 0});
    ground.AddPointXYZ({100, 100, 0});
    ground.AddPointXYZ({0, 100, 0});
    ground.AddTriangle(0, 1, 2);
    ground.AddTriangle(0, 2, 3);
    ground.SetColour(0x00FF00);  // green
    const std::string surface = dir.File("ground.ztr");
    ASSERT_TRUE(ground.SaveToFile(surface));
    for (const bool mapFirst : {false, true}) {
        SCOPED_TRACE(mapFirst ? "map opened first" : "surface opened first");
        TZTGraphicsChild view;
        Show(view);
        view.OpenLayerFile(mapFirst ? map : surface);
        view.OpenLayerFile(mapFirst ? surface : map);
        ASSERT_EQ(view.LayerList.size(), 3u);
        view.SetPlanView();
        const size_t m = view.LayerList[0]->Kind == lkSurfaceMap ? 0 : 1;
        ASSERT_EQ(view.LayerList[m]->Kind, lkSurfaceMap);
        view.LayerList[m]->Visible = 0;
        EXPECT_GT(GreenPixels(view.grabFramebuffer()), 200 * 200 / 8) << "the surface alone";
        view.LayerList[m]->Visible = 1;
        const QImage both = view.grabFramebuffer();
        EXPECT_GT(RedPixels(both), 200 * 200 / 8);
        EXPECT_EQ(GreenPixels(both), 0);

        // The offset commands still move the map: below its surface it is hidden.
        auto* layer = static_cast<TCXSurfaceMap*>(view.LayerList[m]->Layer);
        layer->SetOffset({0, 0, -20});
        layer->SetOffsetOn(true);
        view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
        EXPECT_EQ(RedPixels(view.grabFramebuffer()), 0);
        layer->SetOffsetOn(false);
        view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
        EXPECT_GT(RedPixels(view.grabFramebuffer()), 200 * 200 / 8);
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ViewSurfaceMaps, AttachedMapIsNotRegisteredAgain) {
    TZTGraphicsChild view;
    view.OpenLayerFile(WriteRedMap(dir.File("attached.zsm"), true));
    ASSERT_EQ(view.LayerList.size(), 2u);
    view.SurfaceMapRegistration();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"You Cannot Re-register a Bitmap Attached To a Triangulation"});
    // Tracking still works on it.
    view.ToggleSurfaceMapUpDownTracking();
    EXPECT_TRUE(view.SurfaceMapTracking());
}

TEST_F(ViewSurfaceMaps, RegisteredBitmapBecomesAMapThatSavesAndOpensTheSame) {
    QImage image(32, 16, QImage::Format_RGB888);
    image.fill(qRgb(255, 0, 0));
    const std::string bmp = dir.File("photo.bmp");
    ASSERT_TRUE(image.save(QString::fromStdString(bmp), "BMP"));
    TZTGraphicsChild view;
    Show(view);
    {
        ModalScript script;
        script.Then([&](QDialog* d) {
            auto* form = qobject_cast<TBitmapRegForm*>(d);
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(form->OpenBitmap(bmp));
            TBitmapDisplayForm* w = form->BitmapDisplay;
            const int bottom = w->Picture().height() - 3;
            w->FormMouseDown(0, bottom);
            w->FormMouseDown(32, bottom);
            w->FormMouseDown(0, bottom - 16);
            const char* world[3][3] = {{"1000", "2000", "50"}, {"1064", "2000", "50"}, {"1000", "2032", "50"}};
            QTableWidget* g = form->ui.StringGrid;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) g->setItem(r + 1, c + 3, new QTableWidgetItem(world[r][c]));
            form->ui.TransparencyTrackBar->setValue(0);
            form->ui.CreateSurfaceMapButton->click();
        });
        view.ImportSurfaceMap();
    }
    ASSERT_EQ(view.LayerList.size(), 2u);
    ASSERT_EQ(view.LayerList[0]->Kind, lkSurfaceMap);
    auto* map = static_cast<TCXSurfaceMap*>(view.LayerList[0]->Layer);
    EXPECT_TRUE(map->New);
    EXPECT_EQ(map->FileName, dir.File("photo.zsm"));
    ASSERT_NE(map->Drape, nullptr);
    double e[6];
    ASSERT_TRUE(map->GetExtents(e));
    EXPECT_DOUBLE_EQ(e[3], 1064.0);
    EXPECT_DOUBLE_EQ(e[4], 2032.0);
    EXPECT_GT(RedPixels(view.grabFramebuffer()), 200 * 200 / 8);

    // Save: a new map asks for its name first.
    sink.answers = {MsgResult::Yes};
    dialogs.answers = {dir.File("saved.zsm")};
    view.SaveSurfaceMaps();
    EXPECT_FALSE(map->New);
    EXPECT_FALSE(map->Modified);
    const std::string saved = test::ReadBytes(dir.File("saved.zsm"));
    ASSERT_FALSE(saved.empty());
    view.OpenLayerFile(dir.File("saved.zsm"));
    ASSERT_EQ(view.LayerList.size(), 3u);
    auto* again = static_cast<TCXSurfaceMap*>(view.LayerList[1]->Layer);
    EXPECT_EQ(again->Pixels, map->Pixels);
    EXPECT_EQ(again->RegistrationPoints, map->RegistrationPoints);
    ASSERT_TRUE(again->SaveToFile(dir.File("again.zsm")));
    EXPECT_EQ(test::ReadBytes(dir.File("again.zsm")), saved);
}

TEST_F(ViewSurfaceMaps, TriangulatedOutlinesBecomeALayer) {
    TGraphicsLayer polygons, ties;
    for (double z : {0.0, 10.0}) {
        TCXGraphicsPoint o;
        o.Kind = fmPolygon;
        std::vector<TCXPoint> pts(4);
        const double xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        for (int i = 0; i < 4; ++i) pts[i].x = xy[i][0], pts[i].y = xy[i][1], pts[i].z = z;
        polygons.AddObject(o, pts);
    }
    TCXGraphicsPoint tie;
    tie.Kind = fmPolyline;
    std::vector<TCXPoint> t(2);
    t[1].z = 10;
    ties.AddObject(tie, t);
    ASSERT_TRUE(polygons.SaveToFile(dir.File("p.zgr")));
    ASSERT_TRUE(ties.SaveToFile(dir.File("t.zgr")));

    TZTGraphicsChild view;
    Show(view);
    {
        ModalScript script;
        script.Then([&](QDialog* d) {
            auto* form = qobject_cast<TTriangulatePolygonsDlg*>(d);
            ASSERT_NE(form, nullptr);
            form->PolygonsFileName = dir.File("p.zgr");
            form->TieLineFileName = dir.File("t.zgr");
            form->OutputFileName = dir.File("band.ztr");
            form->ui.TriangulateButton->click();
        });
        view.TriangulatePolygons();
    }
    ASSERT_EQ(view.LayerList.size(), 2u);
    ASSERT_EQ(view.LayerList[0]->Kind, lkTriangulation);
    auto* surface = static_cast<TCXTriangulation*>(view.LayerList[0]->Layer);
    EXPECT_EQ(surface->GetNumTriangles(), 8);
    EXPECT_TRUE(surface->IsNew);
}

}  // namespace
}  // namespace zt
