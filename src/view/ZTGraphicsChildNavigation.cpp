// The view in the hand: mouse drags that turn and slide it, the arrow keys,
// zoom, the section steps, the fly-over, the status-bar read-outs and the
// switch of the drawing tools.
//
// Window coordinates of picking are logical pixels: the matrices used for it
// carry a viewport of WindowWidth x WindowHeight, the widget's size, and mouse
// positions arrive in the same units whatever the device pixel ratio; only the
// GL viewport itself is in device pixels.
#include <QtGui/qopengl.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>

#include "platform/Messages.h"
#include "view/EscapeLoopFilter.h"
#include "view/ViewFrame.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/ViewModes.h"
#include "view/core/ViewNavigation.h"

namespace zt {

namespace {

void SetStatus(int panel, const std::string& text) {
    if (TViewFrame* f = ViewFrame()) f->SetStatusText(panel, text);
}

// Client position of a mouse event in logical pixels, truncated as the
// form library's integer positions are.
QPoint ClientPosition(const QMouseEvent* e) {
    const QPointF p = e->position();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

}  // namespace

void TZTGraphicsChild::InitNavigation() {
    setMouseTracking(true);  // the hover read-out follows the mouse without a button
    setFocusPolicy(Qt::StrongFocus);
    // The frame stays in the widget's buffer between paints, so the rubber band
    // can be drawn over it by inverting pixels.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

void TZTGraphicsChild::ShowMouseLocation(const TCXVector3D& p) {
    SetStatus(0, StatusTripleText(p.x, p.y, p.z));
}

void TZTGraphicsChild::ShowViewCentre(double x, double y, double z) {
    SetStatus(1, StatusTripleText(x, y, z));
}

void TZTGraphicsChild::ShowViewDirection() {
    SetStatus(2, StatusTripleText(ViewParams.Bearing, ViewParams.Dip, ViewParams.Tilt));
}

void TZTGraphicsChild::SetPolygonModeLines(bool lines) {
    if (!HasRenderingContext()) return;
    makeCurrent();
    glPolygonMode(GL_FRONT_AND_BACK, lines ? GL_LINE : GL_FILL);
}

void TZTGraphicsChild::RestorePolygonMode() { SetPolygonModeLines(WireframeMode); }

void TZTGraphicsChild::SaveMatricesAndCentreDepth() {
    SavedMatrices = PickMatrices();
    double d = 0.0;
    if (CentreDepthOf(SavedMatrices, ViewParams, d)) CentreDepth = d;
}

void TZTGraphicsChild::mousePressEvent(QMouseEvent* e) {
    const QPoint p = ClientPosition(e);
    FormMouseDown(e->button(), p.x(), p.y());
}

void TZTGraphicsChild::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = ClientPosition(e);
    FormMouseMove(e->buttons(), p.x(), p.y());
}

void TZTGraphicsChild::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = ClientPosition(e);
    FormMouseUp(e->button(), p.x(), p.y());
}

void TZTGraphicsChild::keyPressEvent(QKeyEvent* e) { FormKeyDown(e->key()); }

void TZTGraphicsChild::FormMouseDown(Qt::MouseButton button, int x, int y) {
    if (!LayerList.empty()) {
        if (button == Qt::RightButton) {
            MouseStartX = x;
            MouseStartY = y;
            ShowViewDirection();
            SetPolygonModeLines(true);
            if (Digitising()) LastLocatedPoint = DigitisedPoints.back();
        } else if (button == Qt::MiddleButton) {
            RestorePolygonMode();
        } else if (button == Qt::LeftButton) {
            SaveMatricesAndCentreDepth();
            SavedMatrices.UnProject(x, WindowHeight - y, CentreDepth, CursorPoint.x, CursorPoint.y,
                                    CursorPoint.z);
            if (EditMode == emRotate) {
                PanStart = CursorPoint;
                SetPolygonModeLines(true);
            } else {
                TCXPoint located;
                LocatePoint(x, y, located);
                if (EditMode == emDraw &&
                    (FeatureMode == fmLine || FeatureMode == fmPolyline || FeatureMode == fmPolygon)) {
                    DigitisedPoints.push_back(located);
                    LastLocatedPoint = located;
                }
            }
        }
    }
    OverlaysOn = false;
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::FormMouseMove(Qt::MouseButtons buttons, int x, int y) {
    if (LayerList.empty()) return;
    if (buttons & Qt::RightButton) {
        TurnView(ViewParams, x - MouseStartX, MouseStartY - y);
        MouseStartX = x;
        MouseStartY = y;
        ShowViewDirection();
        SetModelView(&ViewParams);
        RenderScene(WindowWidth, WindowHeight, &ViewParams);
    } else if (!(buttons & Qt::LeftButton)) {
        ShowHoverReadOut(x, y);
        if (Digitising()) {
            TCXPoint located;
            LocatePoint(x, y, located);
            MoveRubberBand(located);
        }
    } else if (EditMode == emRotate) {
        SavedMatrices.UnProject(x, WindowHeight - y, CentreDepth, CursorPoint.x, CursorPoint.y,
                                CursorPoint.z);
        ApplyPanStep(ViewParams, PanStart, CursorPoint);
        ShowViewCentre(ViewParams.CentreX, ViewParams.CentreY, ViewParams.CentreZ);
        PanStart = CursorPoint;
        SetModelView(&ViewParams);
        RenderScene(WindowWidth, WindowHeight, &ViewParams);
    }
}

void TZTGraphicsChild::FormMouseUp(Qt::MouseButton button, int x, int y) {
    if (LayerList.empty()) {
        // Nothing to steer: only the overlays come back.
    } else if (button == Qt::RightButton) {
        RestorePolygonMode();
        ShowViewDirection();
    } else if (button == Qt::LeftButton && EditMode == emRotate) {
        SavedMatrices.UnProject(x, WindowHeight - y, CentreDepth, CursorPoint.x, CursorPoint.y,
                                CursorPoint.z);
        ApplyPanStep(ViewParams, PanStart, CursorPoint);
        PanStart = CursorPoint;
        ShowViewCentre(ViewParams.CentreX, ViewParams.CentreY, ViewParams.CentreZ);
        RestorePolygonMode();
    }
    OverlaysOn = true;
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::FormKeyDown(int key) {
    TArrowKey arrow;
    switch (key) {
        case Qt::Key_Left:
            arrow = TArrowKey::Left;
            break;
        case Qt::Key_Right:
            arrow = TArrowKey::Right;
            break;
        case Qt::Key_Up:
            arrow = TArrowKey::Up;
            break;
        case Qt::Key_Down:
            arrow = TArrowKey::Down;
            break;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            RemoveLastDigitisedPoint();
            return;
        case Qt::Key_Escape:
            FinishDigitisedFeature();
            return;
        default:
            return;
    }
    int dx, dy;
    ArrowKeyOffset(arrow, WindowWidth, WindowHeight, dx, dy);
    SaveMatricesAndCentreDepth();
    TCXVector3D c;
    if (ArrowKeyCentre(SavedMatrices, ViewParams, WindowWidth, WindowHeight, dx, dy, c)) {
        ViewParams.CentreX = c.x;
        ViewParams.CentreY = c.y;
        ViewParams.CentreZ = c.z;
    }
    ShowViewCentre(ViewParams.CentreX, ViewParams.CentreY, ViewParams.CentreZ);
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
    if (Digitising()) {
        const QPoint m = mapFromGlobal(QCursor::pos());
        TCXPoint located;
        LocatePoint(m.x(), m.y(), located);
        LastLocatedPoint = located;
        bandAfterFrame_ = true;
    }
}

void TZTGraphicsChild::ZoomIn() {
    ViewParams.Zoom *= kZoomInFactor;
    UpdatePixelScale();
    SetViewDistance(WindowWidth, WindowHeight, &ViewParams);
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ZoomOut() {
    ViewParams.Zoom *= kZoomOutFactor;
    UpdatePixelScale();
    SetViewDistance(WindowWidth, WindowHeight, &ViewParams);
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::AutoFlyOver() {
    OverlaysOn = false;
    TEscapeLoopFilter filter;
    qApp->installEventFilter(&filter);
    QPointer<TZTGraphicsChild> self(this);
    while (true) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!self) {  // the window went while the loop ran
            qApp->removeEventFilter(&filter);
            return;
        }
        if (filter.Done) break;
        FlyOverStep(ViewParams);
        ShowViewDirection();
        SetModelView(&ViewParams);
        if (isVisible()) {
            framePending_ = true;
            repaint();  // this frame now, not at the next idle pass
        }
    }
    qApp->removeEventFilter(&filter);
    OverlaysOn = true;
    ShowViewDirection();
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::StepSection(bool forward) {
    const bool perspective = PerspectiveMode;
    if (perspective) {
        PerspectiveMode = false;
        SetProjection(WindowWidth, WindowHeight, &ViewParams);
    }
    TCXVector3D c;
    if (SectionStepCentre(PickMatrices(), ViewParams, WindowWidth, WindowHeight, SectionMoveDistance, forward,
                          c)) {
        ViewParams.CentreX = c.x;
        ViewParams.CentreY = c.y;
        ViewParams.CentreZ = c.z;
    }
    ShowViewCentre(ViewParams.CentreX, ViewParams.CentreY, ViewParams.CentreZ);
    if (perspective) {
        PerspectiveMode = true;
        SetProjection(WindowWidth, WindowHeight, &ViewParams);
    }
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SectionForward() { StepSection(true); }
void TZTGraphicsChild::SectionBack() { StepSection(false); }

void TZTGraphicsChild::StatusBarClick(int x) {
    switch (StatusBarTargetAt(x)) {
        case TStatusBarTarget::ViewCentre:
            SetViewCentrePoint();
            break;
        case TStatusBarTarget::ViewDirection:
            SetViewDirection();
            break;
        case TStatusBarTarget::None:
            break;
    }
}

void TZTGraphicsChild::ToggleDrawingMode() {
    TViewFrame* frame = ViewFrame();
    if (!DrawingMode) {
        if (MessageDlg("Drawing On Screen Is Under Development - Continue?", MsgType::Confirmation,
                       MsgButtons::YesAbort) != MsgResult::Yes)
            return;
        DrawingMode = true;
        // The modes follow the buttons shown pressed.
        EditMode = emRotate;
        FeatureMode = fmPoint;
        LocationMode = lmPointOnPlane;
        if (frame) {
            frame->ShowDrawingToolBar(true);
            frame->SetToolButtonDown("RotateModeButton", true);
            frame->SetToolButtonDown("PointButton", true);
            frame->SetToolButtonDown("PointOnPlaneButton", true);
        }
        return;
    }
    if (!ClearDefaultGraphicsLayer()) return;
    DrawingMode = false;
    EditMode = emRotate;
    if (frame) {
        frame->ShowDrawingToolBar(false);
        frame->SetToolButtonDown("RotateModeButton", true);
    }
}

}  // namespace zt
