// The view's triangulation commands other than open, save and close: the
// surface colour, the section-line mode, and the section lines the render
// pass draws for a surface in that mode.
#include <vector>

#include "platform/Messages.h"
#include "platform/qt/ColourDialog.h"
#include "surfaces/CXTriangulation.h"
#include "view/ZTGraphicsChild.h"
#include "view/core/SectionPlane.h"

namespace zt {

namespace {

constexpr const char* kSelectTriangulationCaption = "Select a Triangulation File";
constexpr const char* kNoTriangulationSelected = "No Triangulation Selected";

// The selection step of the surface commands: the chosen surface, or null
// when the user chose nothing usable (the step has said why).
TCXTriangulation* ChooseTriangulation(TZTGraphicsChild& view) {
    std::vector<TLayerRecord*> chosen;
    if (!view.SelectTriangulations(&chosen, kSelectTriangulationCaption, false, "Select File"))
        return nullptr;
    if (chosen.empty()) {
        InfoDlg(kNoTriangulationSelected);
        return nullptr;
    }
    TLayerRecord* r = chosen.front();
    if (r == nullptr || r->Kind != lkTriangulation || r->Layer == nullptr) return nullptr;
    return static_cast<TCXTriangulation*>(r->Layer);
}

}  // namespace

void TZTGraphicsChild::SetTriangulationColour() {
    TCXTriangulation* surface = ChooseTriangulation(*this);
    if (!surface) return;
    TColourDialog dialog;
    dialog.Color = static_cast<uint32_t>(surface->GetColour()) & 0x00FFFFFFu;
    if (!dialog.Execute(this)) return;
    surface->SetColour(static_cast<int>(dialog.Color));
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleTriangulationSectionLineMode() {
    TCXTriangulation* surface = ChooseTriangulation(*this);
    if (!surface) return;
    surface->SetSectionLineMode(!surface->GetSectionLineMode());
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::DrawTriangulationSection(TCXTriangulation* surface, TViewParams* params, int height) {
    if (!surface || !params) return;
    TTrianglePlane plane;
    if (!ScreenSectionPlane(PickMatrices(), params->CentreX, params->CentreY, params->CentreZ, height, plane))
        return;
    surface->DrawSection(plane);
}

}  // namespace zt
