#include <QtGui/qopengl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "blockmodel/BlockMem.h"
#include "support/view/ViewFixture.h"
#include "view/ui/LightingDialog.h"
#include "view/OpenGLFont.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"

namespace zt {
namespace {

using test::Frame;

TEST(ZTGraphicsChild, NewViewHoldsOnlyTheDefaultGraphicsLayer) {
    TZTGraphicsChild view;
    EXPECT_EQ(view.windowTitle(), "3D Viewer");
    ASSERT_EQ(view.LayerList.size(), 1u);
    const TLayerRecord& r = *view.LayerList.front();
    EXPECT_EQ(r.Kind, lkGraphicsLayer);
    EXPECT_STREQ(r.FileName, "Default Graphic Layer");
    EXPECT_EQ(r.Visible, 1);
    EXPECT_EQ(r.Pickable, 1);
    EXPECT_EQ(r.EditTarget, 0);
    EXPECT_EQ(r.Locked, 0);
    ASSERT_NE(view.DefaultGraphicsLayer, nullptr);
    EXPECT_EQ(r.Layer, view.DefaultGraphicsLayer);
    EXPECT_EQ(view.DefaultGraphicsLayer->FileName, "Default Graphics Layer");

    EXPECT_EQ(view.BackgroundColour, 0xD0D0D0);
    EXPECT_EQ(view.TextColour, 0x0000FFFF);
    EXPECT_TRUE(view.RenderToWindow);
    EXPECT_TRUE(view.PerspectiveMode);
    EXPECT_EQ(view.OverlayFontFace, "Courier New");
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 10000.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.Bearing, 20.0);
    EXPECT_GT(view.PixelsPerMillimetreX, 0.0);
    EXPECT_NEAR(view.ViewParams.PixelsPerUnitX, 0.08 * view.PixelsPerMillimetreX, 1e-12);
    EXPECT_EQ(view.Lighting.Light1On, 1);
    ASSERT_NE(view.ProgressForm, nullptr);

    view.UpdateCaption();
    EXPECT_EQ(view.windowTitle(), "");
}

TEST(ZTGraphicsChild, EmptyViewIsClearedToTheBackgroundColour) {
    TZTGraphicsChild view;
    QImage image = Frame(view, 240, 160);
    ASSERT_TRUE(view.HasRenderingContext());
    ASSERT_FALSE(image.isNull());
    for (QPoint p : {QPoint(0, 0), QPoint(120, 80), QPoint(239, 159)})
        EXPECT_EQ(image.pixel(p) & 0xFFFFFF, 0xD0D0D0u) << p.x() << "," << p.y();
    EXPECT_EQ(view.WindowWidth, 240);
    EXPECT_EQ(view.WindowHeight, 160);
    ASSERT_NE(view.OverlayFont, nullptr);
    EXPECT_TRUE(view.OverlayFont->Valid);

    view.BackgroundColour = 0x00336699;  // 0x00BBGGRR
    view.SetModelView(&view.ViewParams);
    image = view.grabFramebuffer();
    EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0x996633u);
}

TEST(ZTGraphicsChild, ResizeKeepsTheCameraInStepWithTheWindow) {
    TZTGraphicsChild view;
    Frame(view, 300, 200);
    const double eye = view.EyeDistance;
    EXPECT_NEAR(eye, 200 / view.ViewParams.PixelsPerUnitY / view.FrustumFactor, 1e-6);
    EXPECT_DOUBLE_EQ(view.NearPlane, std::max(10.0, eye - view.NearOffset));
    view.resize(300, 400);
    view.grabFramebuffer();
    EXPECT_EQ(view.WindowHeight, 400);
    EXPECT_NEAR(view.EyeDistance, 2 * eye, 1e-6);
    // The CPU copy of the model-view puts the view centre straight ahead.
    auto c = TransformPoint(view.ModelViewMatrix, view.ViewParams.CentreX, view.ViewParams.CentreY,
                            view.ViewParams.CentreZ);
    EXPECT_NEAR(c[0], 0.0, 1e-9);
    EXPECT_NEAR(c[1], 0.0, 1e-9);
    EXPECT_NEAR(c[2], -view.EyeDistance, 1e-9);
}

TEST(ZTGraphicsChild, ViewWithoutContextCallsAreHarmless) {
    // Never shown: no context exists; every camera and drawing call must work
    // on the CPU side only and draw nothing.
    TZTGraphicsChild view;
    EXPECT_FALSE(view.HasRenderingContext());
    view.SetViewDistance(800, 600, &view.ViewParams);
    view.SetModelView(&view.ViewParams);
    view.SetupRenderState();
    view.RenderScene(800, 600, &view.ViewParams);
    view.RenderToWindow = false;
    view.RenderScene(800, 600, &view.ViewParams);
    view.RenderToWindow = true;
    EXPECT_TRUE(std::isfinite(view.EyeDistance));
    EXPECT_EQ(view.OverlayFont, nullptr);
}

TEST(ZTGraphicsChild, FitViewToFirstLayerFitsAGraphicsLayerAndIgnoresASecondLayer) {
    TZTGraphicsChild view;
    view.SetWindowSize(1000, 500);
    auto* layer = new TGraphicsLayer();
    TCXGraphicsPoint a;
    a.X = 100;
    a.Y = 200;
    a.Z = 0;
    layer->Objects.push_back(a);
    TCXGraphicsPoint b;
    b.X = 700;
    b.Y = 1000;
    b.Z = 0;
    layer->Objects.push_back(b);
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkGraphicsLayer;
    record->Layer = layer;
    view.LayerList.insert(view.LayerList.begin(), std::move(record));

    view.FitViewToFirstLayer();
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 400.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreY, 600.0);
    EXPECT_DOUBLE_EQ(view.ExtentSize, 1000.0);
    // The diagonal of 1000 spans most of the window's height of 500, and no more.
    EXPECT_LE(view.ViewParams.PixelsPerUnitX, 0.5);
    EXPECT_GT(view.ViewParams.PixelsPerUnitX, 0.45);
    EXPECT_DOUBLE_EQ(view.NearOffset, 1000.0);

    // A third record: the view stays where it is.
    auto second = std::make_unique<TLayerRecord>();
    second->Kind = lkGraphicsLayer;
    second->Layer = new TGraphicsLayer();
    view.LayerList.insert(view.LayerList.begin(), std::move(second));
    view.ViewParams.CentreX = 5.0;
    view.FitViewToFirstLayer();
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 5.0);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

bool FontListsExist(TZTGraphicsChild& view) {
    view.makeCurrent();
    const bool ok =
        view.OverlayFont && view.OverlayFont->Valid && glIsList(view.OverlayFont->Glyphs->ListBase + 'A');
    view.doneCurrent();
    return ok;
}

TEST(ZTGraphicsChild, OffscreenTargetsInTheViewContextKeepTheFont) {
    TZTGraphicsChild view;
    Frame(view, 200, 100);
    ASSERT_TRUE(FontListsExist(view));
    QOpenGLContext* const context = view.context();
    {
        // What printing does: draw into an off-screen buffer of the same context.
        view.makeCurrent();
        QOpenGLFramebufferObject fbo(320, 240, QOpenGLFramebufferObject::Depth);
        ASSERT_TRUE(fbo.bind());
        view.RenderToWindow = false;
        view.RenderScene(320, 240, &view.ViewParams);
        view.RenderToWindow = true;
        EXPECT_EQ(fbo.toImage().pixel(5, 5) & 0xFFFFFF, 0xD0D0D0u);
        fbo.release();
        view.doneCurrent();
    }
    EXPECT_EQ(view.context(), context);
    EXPECT_TRUE(FontListsExist(view));
    EXPECT_EQ(view.grabFramebuffer().pixel(5, 5) & 0xFFFFFF, 0xD0D0D0u);
}

TEST(ZTGraphicsChild, NewContextAfterMovingToAnotherWindowRebuildsTheFont) {
    QWidget first, second;
    auto* view = new TZTGraphicsChild(&first);
    view->resize(160, 120);
    first.resize(160, 120);
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    view->grabFramebuffer();
    ASSERT_TRUE(FontListsExist(*view));
    bool oldContextGone = false;
    QObject::connect(view->context(), &QOpenGLContext::aboutToBeDestroyed,
                     [&oldContextGone] { oldContextGone = true; });

    view->setParent(&second);
    view->show();
    second.resize(160, 120);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    QImage image = view->grabFramebuffer();
    EXPECT_EQ(image.pixel(3, 3) & 0xFFFFFF, 0xD0D0D0u);
    EXPECT_TRUE(FontListsExist(*view));
    EXPECT_TRUE(oldContextGone);  // and the old font's lists with it
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// Acts on the lighting dialog once SetLighting has it up.
void OnLightingDialog(std::function<void(TLightingDialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<TLightingDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
    });
}

TEST(ZTGraphicsChild, SetLightingKeepsTheEditedCopyOnlyOnOk) {
    TZTGraphicsChild view;
    OnLightingDialog([](TLightingDialog& d) {
        d.ui.Light2OnCB->setChecked(true);
        d.ui.FixedLightCheckBox->setChecked(true);
        QTest::mouseClick(d.ui.CancelButton, Qt::LeftButton);
    });
    view.SetLighting();
    EXPECT_EQ(view.Lighting.Light2On, 0);
    EXPECT_EQ(view.Lighting.FixedDirection, 0);
    EXPECT_FLOAT_EQ(view.Lighting.Light1Ambient[0], 0.7f);

    OnLightingDialog([](TLightingDialog& d) {
        d.ui.Light2OnCB->setChecked(true);
        d.ui.L1XUpDown->setValue(-5);
        QTest::mouseClick(d.ui.OKButton, Qt::LeftButton);
    });
    view.SetLighting();
    EXPECT_EQ(view.Lighting.Light2On, 1);
    EXPECT_FLOAT_EQ(view.Lighting.Light1Position[0], -0.5f);
    EXPECT_FLOAT_EQ(view.Lighting.Light1Ambient[0], 178.0f / 255.0f);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST(ZTGraphicsChild, CaptionNamesTheSelectedModelAndTheViewDeletesItsLayers) {
    TZTGraphicsChild view;
    const float w[2] = {10.0f, 10.0f};
    auto* model = new TCXBlockMem(1000.0, 2000.0, 0.0, 2, w, 2, w, 2, w);
    model->FileName = "/data/pit.zbm";
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkBlockModel;
    record->Layer = model;
    view.LayerList.insert(view.LayerList.begin(), std::move(record));

    view.SelectedBlockModel = model;
    view.UpdateCaption();
    EXPECT_EQ(view.windowTitle(), "pit.zbm");
    view.SelectedBlockModel = nullptr;
    view.UpdateCaption();
    EXPECT_EQ(view.windowTitle(), "");

    // One data layer: fitting centres on the model's visible extent (20 x 20 x 20).
    view.SetWindowSize(400, 300);
    view.FitViewToFirstLayer();
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 1010.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreY, 2010.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreZ, 10.0);
    EXPECT_NEAR(view.ExtentSize, std::sqrt(3.0) * 20.0, 1e-9);
    // The model is deleted with the view (the sanitizer build checks it is freed once).
}

}  // namespace
}  // namespace zt
