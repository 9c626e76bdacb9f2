// The View menu's commands: display switches, colours, the text font, preset
// and typed viewing directions, the view centre, axis scales, the view slice,
// the section step, the grid and its labels, and zoom to all data extents.
#include <QtGui/qopengl.h>

#include <QFontDialog>
#include <algorithm>
#include <cmath>

#include "blockmodel/BlockFaces.h"
#include "blockmodel/BlockMem.h"
#include "blockmodel/ColourBar.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/qt/ColourDialog.h"
#include "view/ui/CentrePointForm.h"
#include "view/LayerList.h"
#include "view/OpenGLFont.h"
#include "view/ui/Setslicewidth.h"
#include "view/ViewCommandValues.h"
#include "view/ui/ViewDirForm.h"
#include "view/ViewFrame.h"
#include "view/ZTGraphicsChild.h"

namespace zt {

namespace {

void CheckItem(const char* name, bool on) {
    if (TViewFrame* f = ViewFrame()) f->SetMenuItemChecked(name, on);
}

// The colour dialog preset with colour; true with the chosen one in it.
bool AskColour(QWidget* parent, int32_t& colour) {
    TColourDialog dialog;
    dialog.Color = static_cast<uint32_t>(colour) & 0x00FFFFFFu;
    if (!dialog.Execute(parent)) return false;
    colour = static_cast<int32_t>(dialog.Color);
    return true;
}

// A typed value stored, or refused: a number the view cannot draw is named to
// the user (one that does not parse is passed over in silence).
bool ApplyTyped(bool stored, const std::string& refusal) {
    if (!stored && !refusal.empty()) ErrorDlg(refusal);
    return stored;
}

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
    if (!ShowGrid) GridLabels.clear();
    CheckItem("ShowGrid1", ShowGrid);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleOverlayGrid() {
    OverlayGrid = !OverlayGrid;
    CheckItem("OverlayGrid1", OverlayGrid);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetBackgroundColour() {
    if (!AskColour(this, BackgroundColour)) return;
    if (HasRenderingContext()) {
        makeCurrent();
        const TRgb c = RgbOf(BackgroundColour);
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0.0f);
    }
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetTextColour() {
    if (!AskColour(this, TextColour)) return;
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
    std::string refusal;
    TViewDirForm form(this);
    form.SetParams(DirectionDialogTexts(ViewParams));
    form.adjustSize();
    const QPoint topLeft = mapToGlobal(QPoint((width() - form.width()) / 2, (height() - form.height()) / 2));
    form.move(topLeft);
    if (form.exec() != QDialog::Accepted) return;
    if (!ApplyTyped(ApplyDirectionTexts(form.Params(), ViewParams, &refusal), refusal)) return;
    ShowViewDirection();
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetViewCentrePoint() {
    TCentrePointForm form(this);
    form.SetParams(CentreDialogTexts(ViewParams));
    std::string refusal;
    if (form.exec() == QDialog::Accepted)
        ApplyTyped(ApplyCentreTexts(form.Params(), ViewParams, &refusal), refusal);
    SetViewDistance(WindowWidth, WindowHeight, &ViewParams);
    ShowViewCentre(ViewParams.CentreX, ViewParams.CentreY, ViewParams.CentreZ);
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::RescaleAxes() {
    TCentrePointForm form(this, 1.0);
    form.SetParams(AxisScaleDialogTexts(AxisScaleX, AxisScaleY, AxisScaleZ));
    if (form.exec() != QDialog::Accepted) return;
    std::string refusal;
    ApplyTyped(ApplyAxisScaleTexts(form.Params(), AxisScaleX, AxisScaleY, AxisScaleZ, &refusal), refusal);
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetViewSliceWidth() {
    TSetSliceWidthDialog dialog(this);
    dialog.SetParams(SliceWidthDialogTexts(ViewSliceWidth));
    std::string refusal;
    if (dialog.exec() == QDialog::Accepted)
        ApplyTyped(ApplySliceWidthText(dialog.Params().ValueText, ViewSliceWidth, SliceNearOffset,
                                       SliceFarOffset, &refusal),
                   refusal);
    SetProjection(WindowWidth, WindowHeight, &ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetSectionMoveDistance() {
    TSetSliceWidthDialog dialog(this);
    dialog.SetParams(SectionMoveDialogTexts(SectionMoveDistance));
    std::string refusal;
    if (dialog.exec() == QDialog::Accepted)
        ApplyTyped(
            ApplyPositiveText(dialog.Params().ValueText, SectionMoveDistance, &kSectionMoveRange, &refusal),
            refusal);
}

void TZTGraphicsChild::SetGridSpacing() {
    TSetSliceWidthDialog dialog(this);
    dialog.SetParams(GridSpacingDialogTexts(GridSpacing));
    if (dialog.exec() == QDialog::Accepted) {
        ApplyAnyText(dialog.Params().ValueText, GridSpacing);
        if (!(GridSpacing > 0.0)) GridLabels.clear();  // no grid, so no labels of an old one
    }
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ZoomToExtents() {
    TExtentsBox box;
    for (const auto& record : LayerList) {
        double e[6];
        if (record && LayerExtents(*record, e)) box.Merge(e);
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
    GridLabels.clear();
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
}

std::vector<TGridLabel> TZTGraphicsChild::GridLabelsToPrint() const {
    if (!OverlayFont || !OverlayFont->Valid) return {};
    // Only labels clear of each other and of the colour bar are printed: a
    // dense grid gives far more crossings than the window can show texts.
    std::vector<TWindowBox> blocked;
    const TOpenGLFont& font = *OverlayFont;
    const int textHeight = font.Glyphs ? font.Glyphs->Height : 1;
    if (SelectedBlockModel != nullptr && ShowColourBar && SelectedBlockModel->GetDisplayMode() != dmContour) {
        const TColourBarLayout bar = ColourBarLayout(*SelectedBlockModel, WindowWidth, WindowHeight);
        for (const TColourBarQuad& q : bar.Quads)
            blocked.push_back({static_cast<int>(std::floor(std::min(q.x0, q.x1))),
                               static_cast<int>(std::floor(std::min(q.y0, q.y1))),
                               static_cast<int>(std::ceil(std::max(q.x0, q.x1))),
                               static_cast<int>(std::ceil(std::max(q.y0, q.y1)))});
        for (const TColourBarLabel& l : bar.Labels)
            blocked.push_back(TextBox(l.x, l.y, l.align, font.TextWidth(l.text), textHeight));
    }
    return PlaceGridLabels(
        GridLabels, WindowWidth, WindowHeight, [&](const std::string& text) { return font.TextWidth(text); },
        textHeight, blocked);
}

void TZTGraphicsChild::DrawGridLabels() {
    // Labels of a grid that is no longer drawn are never shown.
    if (!ShowGrid || !(GridSpacing > 0.0) || !OverlayFont) return;
    const std::vector<TGridLabel> placed = GridLabelsToPrint();
    for (const TGridLabel& l : placed) {
        glRasterPos2i(static_cast<int>(l.X), static_cast<int>(l.Y));
        OverlayFont->Printf(GridLabelAlignment(l.Edge), "%s", GridLabelText(l).c_str());
    }
}

}  // namespace zt
