// The view's drill hole commands that need no dialog of the drill hole
// subsystem: the selected layer, the legend, the drill clip planes and their
// width, the trace width; and the drill hole layer's part of the render pass.
#include <QtGui/qopengl.h>

#include "blockmodel/ColourBar.h"
#include "drillholes/DrillHoleLayer.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "view/LayerList.h"
#include "view/OpenGLFont.h"
#include "view/ui/Setslicewidth.h"
#include "view/ViewFrame.h"
#include "view/ZTGraphicsChild.h"

namespace zt {

namespace {

void CheckItem(const char* name, bool on) {
    if (TViewFrame* frame = ViewFrame()) frame->SetMenuItemChecked(name, on);
}

void SetColour(int32_t colour) {
    glColor3ub(static_cast<GLubyte>(colour & 0xFF), static_cast<GLubyte>((colour >> 8) & 0xFF),
               static_cast<GLubyte>((colour >> 16) & 0xFF));
}

// The view's bitmap font as the legend prints with it.
class LegendFont : public TDrillLegendFont {
public:
    explicit LegendFont(const TOpenGLFont* font) : font_(font) {}
    void Printf(int align, const std::string& text) override {
        // The text goes through as it is: a '%' in it is never a format.
        if (font_ != nullptr && font_->Valid) font_->Printf(align, "%s", text.c_str());
    }

private:
    const TOpenGLFont* font_;
};

// The layer of the first chosen record, or null (told when nothing was chosen).
TCXDrillHoleLayer* ChosenLayer(const std::vector<TLayerRecord*>& chosen, const char* noneText) {
    if (chosen.empty()) {
        InfoDlg(noneText);
        return nullptr;
    }
    const TLayerRecord* r = chosen.front();
    if (r == nullptr || r->Kind != lkDrillHoles || r->Layer == nullptr) return nullptr;
    return static_cast<TCXDrillHoleLayer*>(r->Layer);
}

}  // namespace

void TZTGraphicsChild::SetSelectedDrillHoleLayer() {
    std::vector<TLayerRecord*> chosen;
    if (!SelectDrillHoleLayers(&chosen, "Select a Drill Hole Layer File", false, "Select File")) return;
    TCXDrillHoleLayer* layer = ChosenLayer(chosen, "No Drill Hole Layer Selected");
    if (layer == nullptr) {
        ValidateSelectedDrillHoleLayer();
        return;
    }
    SelectedDrillHoleLayer = layer;
    UpdateCaption();
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleDrillHoleColourLegend() {
    ShowDrillLegend = !ShowDrillLegend;
    CheckItem("ShowDrillHoleColourLegend1", ShowDrillLegend);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleFrontClipPlane() {
    FrontClipPlaneOn = !FrontClipPlaneOn;
    CheckItem("SetFrontClipPlaneOn1", FrontClipPlaneOn);
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleBackClipPlane() {
    BackClipPlaneOn = !BackClipPlaneOn;
    CheckItem("SetBackClipPlaneOn1", BackClipPlaneOn);
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetClipPlaneWidth() {
    TSetSliceWidthDialog dialog(this);
    dialog.SetParams(
        {"Set Drill Clip Offset in m", "Offset Width", FixedPrecisionText(DrillClipWidth, 7, 2)});
    if (dialog.exec() == QDialog::Accepted) {
        double width;
        if (ParseDouble(dialog.Params().ValueText, width)) DrillClipWidth = width;
    }
    SetModelView(&ViewParams);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetTraceWidth() {
    const TLayerRecord* r = Layers().SelectOne(lkDrillHoles, "Select a Drill Hole Layer File",
                                               "No Drill Hole Layers Selected", true);
    if (r == nullptr) return;
    auto* layer = static_cast<TCXDrillHoleLayer*>(r->Layer);
    float width = layer->GetTraceWidth();
    TSetSliceWidthDialog dialog(this);
    // Seven digits show a single-precision width as it was typed.
    dialog.SetParams({"Set Drill Trace Width in m", "TraceWidth", FormatGeneral(width, 7)});
    if (dialog.exec() != QDialog::Accepted) return;
    double typed;
    if (ParseDouble(dialog.Params().ValueText, typed)) width = static_cast<float>(typed);
    layer->SetTraceWidth(width);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::DrawDrillHoleLayer(TCXDrillHoleLayer* layer, TViewParams* params) {
    if (FrontClipPlaneOn) glEnable(GL_CLIP_PLANE0);
    if (BackClipPlaneOn) glEnable(GL_CLIP_PLANE1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    const double width = layer->GetTraceWidth() * params->PixelsPerUnitX;
    // GL refuses a width that is not above 0 and keeps the last one: 1 then.
    glLineWidth(width > 0.0 ? static_cast<GLfloat>(width) : 1.0f);
    layer->DrawTraces();
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glLineWidth(1.0f);
    if (OverlaysOn) {
        // The graphs' failures were told when their settings were applied.
        TDownHoleGraphParams* right = layer->GetRightGraph();
        if (right->Show) {
            SetColour(right->Colour);
            layer->DrawDownHoleGraph(right, params->PixelsPerUnitX, 0);
        }
        TDownHoleGraphParams* left = layer->GetLeftGraph();
        if (left->Show) {
            SetColour(left->Colour);
            layer->DrawDownHoleGraph(left, params->PixelsPerUnitX, 1);
        }
    }
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_CLIP_PLANE1);
}

void TZTGraphicsChild::DrawDrillHoleLegend(int /*width*/, int height) {
    TCXDrillHoleLayer* layer = SelectedDrillHoleLayer;
    if (layer == nullptr) return;
    // Flat on the screen, the legend shows its colours as they are.
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    layer->DrawLegendColours(0, height);
    LegendFont font(OverlayFont.get());
    layer->DrawLegendText(0, height, TextColour, &font);
    glPopAttrib();
}

}  // namespace zt
