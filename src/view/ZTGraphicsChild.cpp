#include "view/ZTGraphicsChild.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>

#include "blockmodel/BlockMem.h"
#include "drillholes/DrillHoleLayer.h"
#include "platform/FileHandle.h"
#include "platform/Progress.h"
#include "view/LayerList.h"
#include "view/ui/LightingDialog.h"
#include "view/OpenGLFont.h"
#include "graphics/GraphicsLayer.h"

namespace zt {

namespace {

QSurfaceFormat ViewSurfaceFormat() {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setAlphaBufferSize(0);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(0);
    return f;
}

}  // namespace

TZTGraphicsChild::TZTGraphicsChild(QWidget* parent) : QOpenGLWidget(parent) {
    setWindowTitle(QStringLiteral("3D Viewer"));
    setFormat(ViewSurfaceFormat());
    setMinimumSize(1, 1);

    ProgressForm = CreateProgressForm(static_cast<QWidget*>(this));
    ProgressForm->SetStep(4);

    GetScreenResolution();
    FrustumFactor = DefaultFrustumFactor();
    SetDefaultView();
    SetDefaultLighting();

    auto layer = std::make_unique<TGraphicsLayer>();
    layer->FileName = "Default Graphics Layer";
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkGraphicsLayer;
    record->Visible = 1;
    record->Pickable = 1;
    record->SetFileName(kDefaultGraphicLayerName);
    DefaultGraphicsLayer = layer.release();
    record->Layer = DefaultGraphicsLayer;
    LayerList.push_back(std::move(record));
    ConnectLayerList();

    InitNavigation();

    // The context itself is made when the window is first shown; until then,
    // and for good when it cannot be made, nothing is drawn.
    RenderToWindow = true;
}

TZTGraphicsChild::~TZTGraphicsChild() {
    // Layers and the font may hold GL objects of this window's context.
    const bool haveContext = HasRenderingContext();
    if (context() != nullptr)
        QObject::disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, nullptr);
    if (haveContext) makeCurrent();
    for (auto it = LayerList.rbegin(); it != LayerList.rend(); ++it) {
        DeleteLayerObject(**it);
        it->reset();
    }
    LayerList.clear();
    DefaultGraphicsLayer = nullptr;
    SelectedBlockModel = nullptr;
    SelectedDrillHoleLayer = nullptr;
    OverlayFont.reset();
    if (haveContext) doneCurrent();
    RenderToWindow = false;
    ProgressForm.reset();
}

void TZTGraphicsChild::DeleteLayerObject(TLayerRecord& record) { DeleteLayer(record); }

void TZTGraphicsChild::UpdateCaption() {
    std::string caption;
    if (!LayerList.empty()) {
        if (SelectedBlockModel != nullptr) caption = ExtractFileName(SelectedBlockModel->FileName);
        if (SelectedDrillHoleLayer != nullptr)
            caption += " - " + ExtractFileName(SelectedDrillHoleLayer->FileName);
    }
    setWindowTitle(QString::fromStdString(caption));
}

void TZTGraphicsChild::GetScreenResolution() {
    QScreen* s = screen();
    if (s == nullptr) s = QGuiApplication::primaryScreen();
    if (s == nullptr) {
        SetScreenResolution(0, 0, 0, 0);
        return;
    }
    const QSizeF mm = s->physicalSize();
    const QSize px = s->size();
    SetScreenResolution(mm.width(), mm.height(), px.width(), px.height());
}

void TZTGraphicsChild::SetDefaultView() { TViewCamera::SetDefaultView(ViewParams); }

void TZTGraphicsChild::UpdatePixelScale() { TViewCamera::UpdatePixelScale(ViewParams); }

void TZTGraphicsChild::SetDefaultLighting() { zt::SetDefaultLighting(Lighting); }

void TZTGraphicsChild::SetLighting() {
    TLightingParameters copy = Lighting;
    TLightingDialog dialog(this, &copy);
    if (dialog.exec() != QDialog::Accepted) return;
    Lighting = copy;
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::FitViewToFirstLayer() {
    if (LayerList.size() != 2) return;
    double ext[6] = {0, 0, 0, 0, 0, 0};
    if (!LayerExtents(*LayerList.front(), ext))
        for (double& e : ext) e = 0.0;
    // A view not shown yet has had no resize (its size is still the 1 x 1 of
    // construction): fit to the size it will open with.
    if (WindowWidth == 1 && WindowHeight == 1) SetWindowSize(width(), height());
    FitToExtents(ext, ViewParams);
    SetViewDistance(WindowWidth, WindowHeight, &ViewParams);
    // The status bar follows the new centre, as after Zoom to All Data Extents.
    ShowViewCentre(ViewParams.CentreX, ViewParams.CentreY, ViewParams.CentreZ);
    ShowViewDirection();
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

}  // namespace zt
