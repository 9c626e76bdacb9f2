// The view's OpenGL side: context set-up, resize and paint, the projection and
// model-view transforms and the fixed render state.
#include <QtGui/qopengl.h>

#include <QOpenGLContext>
#include <QResizeEvent>
#include <QTimer>

#include "blockmodel/BlockMem.h"
#include "platform/Messages.h"
#include "view/OpenGLFont.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"

namespace zt {

namespace {

void ChannelsOf(int32_t colour, GLfloat rgb[3]) {
    rgb[0] = static_cast<GLfloat>((colour & 0xFF) / 255.0);
    rgb[1] = static_cast<GLfloat>(((colour >> 8) & 0xFF) / 255.0);
    rgb[2] = static_cast<GLfloat>(((colour >> 16) & 0xFF) / 255.0);
}

void SetLight(GLenum light, uint8_t on, const float* ambient, uint8_t ambientOn, const float* diffuse,
              uint8_t diffuseOn, const float* specular, uint8_t specularOn, const float* position) {
    if (!on) {
        glDisable(light);
        return;
    }
    static const GLfloat kNone[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(light, GL_POSITION, position);
    glLightfv(light, GL_AMBIENT, ambientOn ? ambient : kNone);
    glLightfv(light, GL_DIFFUSE, diffuseOn ? diffuse : kNone);
    glLightfv(light, GL_SPECULAR, specularOn ? specular : kNone);
    glEnable(light);
}

}  // namespace

bool TZTGraphicsChild::HasRenderingContext() const { return context() != nullptr && context()->isValid(); }

bool TZTGraphicsChild::ContextIsCurrent() const {
    return HasRenderingContext() && QOpenGLContext::currentContext() == context();
}

void TZTGraphicsChild::initializeGL() {
    RenderToWindow = true;
    // Should the widget ever get a new context (moved to another top-level
    // window), the font's display lists go with the old one and are rebuilt here.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &TZTGraphicsChild::ReleaseOpenGL,
            Qt::UniqueConnection);
    OverlayFont = std::make_unique<TOpenGLFont>(OverlayFontFace, 14);
    SetViewDistance(WindowWidth, WindowHeight, &ViewParams);
    SetModelView(&ViewParams);
}

void TZTGraphicsChild::ReleaseOpenGL() {
    makeCurrent();
    OverlayFont.reset();
    doneCurrent();
}

void TZTGraphicsChild::resizeEvent(QResizeEvent* event) {
    QOpenGLWidget::resizeEvent(event);
    if (isVisible() && !HasRenderingContext() && !contextFailureReported_) {
        contextFailureReported_ = true;
        QTimer::singleShot(0, this, [] { MessageBoxPlain("ChoosePixelFormat failed", "MessageBox"); });
    }
}

void TZTGraphicsChild::resizeGL(int, int) {
    SetWindowSize(width(), height());
    const QWidget* sub = parentWidget();
    const bool minimised = window()->isMinimized() || (sub != nullptr && sub->isMinimized());
    if (minimised || !RenderToWindow) return;
    const qreal ratio = devicePixelRatioF();
    viewport_[0] = 0;
    viewport_[1] = 0;
    viewport_[2] = std::max(1, static_cast<int>(WindowWidth * ratio + 0.5));
    viewport_[3] = std::max(1, static_cast<int>(WindowHeight * ratio + 0.5));
    glViewport(0, 0, viewport_[2], viewport_[3]);
    SetViewDistance(WindowWidth, WindowHeight, &ViewParams);
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::paintGL() {
    if (!RenderToWindow) return;
    if (TakeRubberBandPaint()) return;  // only the rubber band moved over the kept frame
    inPaint_ = true;
    glViewport(0, 0, viewport_[2], viewport_[3]);
    ApplyProjection();
    ApplyModelView();
    DrawScene(WindowWidth, WindowHeight, &ViewParams);
    inPaint_ = false;
    FramePainted();
}

void TZTGraphicsChild::RenderScene(int width, int height, TViewParams* params) {
    if (RenderToWindow && !inPaint_) {
        // The window's frame is drawn by paintGL, which loads the matrices
        // computed so far.
        framePending_ = true;
        update();
        return;
    }
    DrawScene(width, height, params);
}

void TZTGraphicsChild::SetViewDistance(int width, int height, TViewParams* params) {
    SetEyeDistance(height, *params);
    SetProjection(width, height, params);
}

void TZTGraphicsChild::SetProjection(int width, int height, TViewParams* params) {
    ProjectionMatrix = ComputeProjection(width, height, *params).Matrix;
    if (ContextIsCurrent()) ApplyProjection();
}

void TZTGraphicsChild::SetModelView(TViewParams* params) {
    modelViewStages_ = ComputeModelView(*params);
    ModelViewMatrix = modelViewStages_.Matrix;
    if (ContextIsCurrent()) ApplyModelView();
}

void TZTGraphicsChild::ApplyProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(ProjectionMatrix.data());
    glMatrixMode(GL_MODELVIEW);
}

void TZTGraphicsChild::ApplyModelView() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (!Lighting.FixedDirection) SetupRenderState();  // lights fixed to the viewer
    glLoadMatrixd(modelViewStages_.Eye.data());
    if (!LayerList.empty() && SelectedBlockModel != nullptr &&
        SelectedBlockModel->GetDisplayMode() == dmSliceClip) {
        GLdouble nearPlane[4], farPlane[4];
        SliceClipPlanes(SelectedBlockModel->GetSliceWidth(), nearPlane, farPlane);
        glClipPlane(GL_CLIP_PLANE2, nearPlane);
        glClipPlane(GL_CLIP_PLANE3, farPlane);
    }
    glLoadMatrixd(modelViewStages_.Oriented.data());
    // The drill clip planes, relative to the view centre, about the selected
    // model's current face.
    if (!LayerList.empty() && SelectedBlockModel != nullptr && SelectedDrillHoleLayer != nullptr) {
        GLdouble front[4] = {0, 0, 0, 0}, back[4] = {0, 0, 0, 0};
        int face = 0;
        double f = 0.0;
        if (SelectedModelFace(face, f)) DrillClipPlanes(face, f, ViewParams, DrillClipWidth, front, back);
        if (FrontClipPlaneOn) glClipPlane(GL_CLIP_PLANE0, front);
        if (BackClipPlaneOn) glClipPlane(GL_CLIP_PLANE1, back);
    }
    glLoadMatrixd(modelViewStages_.Matrix.data());
    if (Lighting.FixedDirection) SetupRenderState();  // lights turn with the scene
}

void TZTGraphicsChild::SetupRenderState() {
    if (!ContextIsCurrent()) return;
    GLfloat rgb[3];
    ChannelsOf(BackgroundColour, rgb);
    glClearColor(rgb[0], rgb[1], rgb[2], 0.0f);

    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    static const GLfloat kSpecular[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kSpecular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);

    const TLightingParameters& l = Lighting;
    if (l.Light1On || l.Light2On)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    SetLight(GL_LIGHT0, l.Light1On, l.Light1Ambient, l.Light1AmbientOn, l.Light1Diffuse, l.Light1DiffuseOn,
             l.Light1Specular, l.Light1SpecularOn, l.Light1Position);
    SetLight(GL_LIGHT1, l.Light2On, l.Light2Ambient, l.Light2AmbientOn, l.Light2Diffuse, l.Light2DiffuseOn,
             l.Light2Specular, l.Light2SpecularOn, l.Light2Position);

    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_FLAT);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
}

TPickMatrices TZTGraphicsChild::PickMatrices() const {
    TPickMatrices m;
    for (int i = 0; i < 16; ++i) {
        m.ModelView[i] = ModelViewMatrix[static_cast<size_t>(i)];
        m.Projection[i] = ProjectionMatrix[static_cast<size_t>(i)];
    }
    m.Viewport[0] = 0;
    m.Viewport[1] = 0;
    m.Viewport[2] = WindowWidth;
    m.Viewport[3] = WindowHeight;
    return m;
}

}  // namespace zt
