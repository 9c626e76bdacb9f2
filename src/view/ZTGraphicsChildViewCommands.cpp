// The View menu's commands: display switches, colours, the text font, preset
// and typed viewing directions, the view centre, axis scales, the view slice,
// the section step, the grid and its labels, and zoom to all data extents.
#include <QtGui/qopengl.h>

#include <QColorDialog>
#include <QFontDialog>

#include "blockmodel/BlockMem.h"
#include "platform/NumberText.h"
#include "view/CentrePointForm.h"
#include "view/OpenGLFont.h"
#include "view/Setslicewidth.h"
#include "view/ViewCommandValues.h"
#include "view/ViewDirForm.h"
#include "view/ViewFrame.h"
#include "view/ZTGraphicsChild.h"
#include "view/core/GraphicsLayer.h"

namespace zt {

namespace {

void CheckItem(const char* name, bool on) {
    if (TViewFrame* f = ViewFrame()) f->SetMenuItemChecked(name, on);
}

QColor ToQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int32_t FromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace

void TZTGraphicsChild::ToggleWireframe() {
    WireframeMode = !WireframeMode;
    RestorePolygonMode();
    CheckItem("WireframeMode1", WireframeMode);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::TogglePerspective() {
    PerspectiveMode = !PerspectiveMode;
    CheckItem("PerspectiveProjectionMode1", PerspectiveMode);
    SetViewDistance(WindowWidth, WindowHeight, &ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleViewSliceMode() {
    if (!(ViewSliceWidth > 0.0)) SetViewSliceWidth();
    if (!(ViewSliceWidth > 0.0)) return;
    ViewSliceMode = !ViewSliceMode;
    CheckItem("SetSliceModeOn1", ViewSliceMode);
    SetProjection(WindowWidth, WindowHeight, &ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleColourBar() {
    ShowColourBar = !ShowColourBar;
    CheckItem("ColourBar1", ShowColourBar);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleModelText() {
    ShowModelText = !ShowModelText;
    CheckItem("ShowText1", ShowModelText);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleGrid() {
    ShowGrid = !ShowGrid;
    if (!ShowGrid) GridLabelCount = 0;
    CheckItem("ShowGrid1", ShowGrid);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleOverlayGrid() {
    OverlayGrid = !OverlayGrid;
    CheckItem("OverlayGrid1", OverlayGrid);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetBackgroundColour() {
    const QColor c = QColorDialog::getColor(ToQColor(BackgroundColour), this);
    if (!c.isValid()) return;
    BackgroundColour = FromQColor(c);
    if (HasRenderingContext()) {
        makeCurrent();
        glClearColor(c.red() / 255.0f, c.green() / 255.0f, c.blue() / 255.0f, 0.0f);
    }
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetTextColour() {
    const QColor c = QColorDialog::getColor(ToQColor(TextColour), this);
    if (!c.isValid()) return;
    TextColour = FromQColor(c);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetTextFont() {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, QFont(QString::fromStdString(OverlayFontFace)), this);
    if (!ok) return;
    OverlayFontFace = chosen.family().toStdString();
    if (!HasRenderingContext()) return;  // the font is made with the context
    makeCurrent();
    OverlayFont.reset();
    OverlayFont = std::make_unique<TOpenGLFont>(OverlayFontFace, 14);
}

void TZTGraphicsChild::SetPresetDirection(double bearing, double dip, double tilt) {
    ViewParams.Bearing = bearing;
    ViewParams.Dip = dip;
    ViewParams.Tilt = tilt;
    ShowViewDirection();
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetPlanView() { SetPresetDirection(0.0, -90.0, 0.0); }
void TZTGraphicsChild::SetNorthingSection() { SetPresetDirection(0.0, 0.0, 0.0); }
void TZTGraphicsChild::SetEastingSection() { SetPresetDirection(90.0, 0.0, 0.0); }
void TZTGraphicsChild::SetSouthingSection() { SetPresetDirection(180.0, 0.0, 0.0); }
void TZTGraphicsChild::SetWestingSection() { SetPresetDirection(270.0, 0.0, 0.0); }
void TZTGraphicsChild::SetBottomView() { SetPresetDirection(0.0, 90.0, 0.0); }

void TZTGraphicsChild::SetViewDirection() {
    TViewDirForm form(this);
    form.SetParams(DirectionDialogTexts(ViewParams));
    form.adjustSize();
    const QPoint topLeft = mapToGlobal(QPoint((width() - form.width()) / 2, (height() - form.height()) / 2));
    form.move(topLeft);
    if (form.exec() != QDialog::Accepted) return;
    if (!ApplyDirectionTexts(form.Params(), ViewParams)) return;
    ShowViewDirection();
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetViewCentrePoint() {
    TCentrePointForm form(this);
    form.SetParams(CentreDialogTexts(ViewParams));
    if (form.exec() == QDialog::Accepted) ApplyCentreTexts(form.Params(), ViewParams);
    SetViewDistance(WindowWidth, WindowHeight, &ViewParams);
    ShowViewCentre(ViewParams.CentreX, ViewParams.CentreY, ViewParams.CentreZ);
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::RescaleAxes() {
    TCentrePointForm form(this, 1.0);
    form.SetParams(AxisScaleDialogTexts(AxisScaleX, AxisScaleY, AxisScaleZ));
    if (form.exec() != QDialog::Accepted) return;
    ApplyAxisScaleTexts(form.Params(), AxisScaleX, AxisScaleY, AxisScaleZ);
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetViewSliceWidth() {
    TSetSliceWidthDialog dialog(this);
    dialog.SetParams(SliceWidthDialogTexts(ViewSliceWidth));
    if (dialog.exec() == QDialog::Accepted)
        ApplySliceWidthText(dialog.Params().ValueText, ViewSliceWidth, SliceNearOffset, SliceFarOffset);
    SetProjection(WindowWidth, WindowHeight, &ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetSectionMoveDistance() {
    TSetSliceWidthDialog dialog(this);
    dialog.SetParams(SectionMoveDialogTexts(SectionMoveDistance));
    if (dialog.exec() == QDialog::Accepted) ApplyPositiveText(dialog.Params().ValueText, SectionMoveDistance);
}

void TZTGraphicsChild::SetGridSpacing() {
    TSetSliceWidthDialog dialog(this);
    dialog.SetParams(GridSpacingDialogTexts(GridSpacing));
    if (dialog.exec() == QDialog::Accepted) {
        ApplyAnyText(dialog.Params().ValueText, GridSpacing);
        if (!(GridSpacing > 0.0)) GridLabelCount = 0;  // no grid, so no labels of an old one
    }
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ZoomToExtents() {
    TExtentsBox box;
    for (const auto& record : LayerList) {
        if (!record || record->Layer == nullptr) continue;
        double e[6];
        switch (record->Kind) {
            case lkBlockModel:
                static_cast<const TCXBlockMem*>(record->Layer)->GetVisibleExtent(e);
                box.Merge(e);
                break;
            case lkGraphicsLayer:
                if (static_cast<const TGraphicsLayer*>(record->Layer)->GetExtents(e)) box.Merge(e);
                break;
            default:  // drill holes, triangulations, surface maps: once they are built
                break;
        }
    }
    if (box.Empty()) return;
    FitToExtents(box.Extents, ViewParams);
    SetViewDistance(WindowWidth, WindowHeight, &ViewParams);
    ShowViewCentre(ViewParams.CentreX, ViewParams.CentreY, ViewParams.CentreZ);
    ShowViewDirection();
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::DrawGrid() {
    GridLabelCount = 0;
    if (!ShowGrid || !(GridSpacing > 0.0)) return;
    TCXVector3D corners[4];
    double depth;
    if (!ViewRectangle(PickMatrices(), ViewParams, WindowWidth, WindowHeight, corners, depth)) return;
    std::vector<double> vertices;
    std::vector<TGridLabel> labels;
    GridCrossings(corners, WindowWidth, WindowHeight, GridSpacing, vertices, labels);
    if (vertices.empty()) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glColor3ub(128, 128, 128);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        glVertex3d(vertices[i], vertices[i + 1], vertices[i + 2]);
    glEnd();
    glPopAttrib();
    GridLabels = std::move(labels);
    GridLabelCount = static_cast<int32_t>(GridLabels.size());
}

void TZTGraphicsChild::DrawGridLabels() {
    // Labels of a grid that is no longer drawn are never shown.
    if (!ShowGrid || !(GridSpacing > 0.0) || !OverlayFont) return;
    const int count = std::min<int>(GridLabelCount, static_cast<int>(GridLabels.size()));
    for (int i = 0; i < count; ++i) {
        const TGridLabel& l = GridLabels[static_cast<size_t>(i)];
        glRasterPos2i(static_cast<int>(l.X), static_cast<int>(l.Y));
        OverlayFont->Printf(GridLabelAlignment(l.Edge), "%s", GridLabelText(l).c_str());
    }
}

}  // namespace zt
