// Locating points under the mouse, the hover read-out, digitising into the
// default graphics layer and the rubber band joining the last point to the mouse.
#include <QtGui/qopengl.h>

#include "view/ViewFrame.h"
#include "view/ZTGraphicsChild.h"
#include "view/core/Digitising.h"
#include "view/core/PointLocator.h"
#include "view/core/ViewModes.h"
#include "view/core/ViewNavigation.h"

namespace zt {

bool TZTGraphicsChild::Digitising() const { return IsDigitising(EditMode, FeatureMode, DigitisedPoints); }

bool TZTGraphicsChild::LocatePoint(int x, int y, TCXPoint& out) {
    const TPickMatrices view = PickMatrices();
    TPointLocator locator(LayerList, view, ViewParams, WindowWidth, WindowHeight);
    locator.SetGrid(ShowGrid, GridSpacing);
    return locator.Locate(LocationMode, x, y, out);
}

void TZTGraphicsChild::ShowHoverReadOut(int x, int y) {
    const TPickMatrices view = PickMatrices();
    TPointLocator locator(LayerList, view, ViewParams, WindowWidth, WindowHeight);
    TCXVector3D p;
    TViewFrame* frame = ViewFrame();
    if (locator.Hover(x, WindowHeight - y, p))
        ShowMouseLocation(p);
    else if (frame)
        frame->SetStatusText(0, "");
    std::string hole;
    float depth = 0;
    const bool onHole = locator.DrillHoleHover(x, WindowHeight - y, hole, depth);
    if (frame) frame->SetStatusText(3, onHole ? DrillHoleStatusText(hole, depth) : std::string());
}

void TZTGraphicsChild::RemoveLastDigitisedPoint() {
    if (!Digitising()) return;
    DigitisedPoints.pop_back();
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
    if (!DigitisedPoints.empty()) bandAfterFrame_ = true;
}

void TZTGraphicsChild::FinishDigitisedFeature() {
    if (!DrawingMode || DefaultGraphicsLayer == nullptr) return;
    FinishFeature(FeatureMode, DigitisedPoints, DefaultGraphicsLayer);
    bandAfterFrame_ = false;
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::DrawDigitisedPoints() {
    if (DigitisedPoints.empty()) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glColor3ub(255, 0, 0);
    glBegin(GL_LINE_STRIP);
    for (const TCXPoint& p : DigitisedPoints) glVertex3d(p.x, p.y, p.z);
    glEnd();
    glPopAttrib();
}

void TZTGraphicsChild::MoveRubberBand(const TCXPoint& end) {
    LastLocatedPoint = end;
    newBandEnd_ = end;
    rubberBandPending_ = true;
    update();
}

void TZTGraphicsChild::DrawBandLines(const TCXPoint* ends, int count) {
    glViewport(0, 0, viewport_[2], viewport_[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(ProjectionMatrix.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(ModelViewMatrix.data());
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Inverting: the same line drawn twice gives the pixels back.
    glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ZERO);
    glColor3ub(255, 255, 255);
    glBegin(GL_LINES);
    for (int i = 0; i < count; ++i) {
        glVertex3d(bandFrom_.x, bandFrom_.y, bandFrom_.z);
        glVertex3d(ends[i].x, ends[i].y, ends[i].z);
    }
    glEnd();
    glPopAttrib();
    glFlush();
}

bool TZTGraphicsChild::TakeRubberBandPaint() {
    if (!rubberBandPending_ || framePending_ || !Digitising()) return false;
    const TCXPoint& from = DigitisedPoints.back();
    if (rubberBandShown_ && (from.x != bandFrom_.x || from.y != bandFrom_.y || from.z != bandFrom_.z)) {
        // The kept frame shows a band from another point: a full frame, then the band.
        return false;
    }
    rubberBandPending_ = false;
    TCXPoint ends[2];
    int n = 0;
    if (rubberBandShown_) ends[n++] = bandEnd_;
    bandFrom_ = from;
    ends[n++] = newBandEnd_;
    DrawBandLines(ends, n);
    bandEnd_ = newBandEnd_;
    rubberBandShown_ = true;
    return true;
}

void TZTGraphicsChild::FramePainted() {
    framePending_ = false;
    rubberBandShown_ = false;
    const bool band = (bandAfterFrame_ || rubberBandPending_) && Digitising();
    bandAfterFrame_ = false;
    rubberBandPending_ = false;
    if (!band) return;
    bandFrom_ = DigitisedPoints.back();
    bandEnd_ = LastLocatedPoint;
    DrawBandLines(&bandEnd_, 1);
    rubberBandShown_ = true;
}

}  // namespace zt
