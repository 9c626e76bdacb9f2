#pragma once
// The steps the view's commands on the two triangulation kinds share: the
// selection of one surface, the colour and section-line settings, and the
// section lines the render pass draws.
#include <cstdint>

#include "platform/qt/ColourDialog.h"
#include "view/LayerList.h"
#include "view/ZTGraphicsChild.h"
#include "view/core/SectionPlane.h"

namespace zt {

inline constexpr const char* kSelectTriangulation = "Select a Triangulation File";
inline constexpr const char* kNoTriangulationSelected = "No Triangulation Selected";

// The layer of the kind chosen in the selection step; null when none was
// chosen (the step has said why).
template <typename Surface>
Surface* ChooseSurface(TZTGraphicsChild& view, int16_t kind, const char* caption = kSelectTriangulation) {
    TLayerRecord* r = view.Layers().SelectOne(kind, caption, kNoTriangulationSelected);
    return r ? static_cast<Surface*>(r->Layer) : nullptr;
}

// The colour dialog preset with the surface's colour; redrawn after OK.
template <typename Surface>
void AskSurfaceColour(TZTGraphicsChild& view, Surface* surface) {
    if (!surface) return;
    TColourDialog dialog;
    dialog.Color = static_cast<uint32_t>(surface->GetColour()) & 0x00FFFFFFu;
    if (!dialog.Execute(&view)) return;
    surface->SetColour(static_cast<int>(dialog.Color));
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
}

template <typename Surface>
void ToggleSurfaceSectionLines(TZTGraphicsChild& view, Surface* surface) {
    if (!surface) return;
    surface->SetSectionLineMode(!surface->GetSectionLineMode());
    view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams);
}

// The section lines on the plane through the view centre parallel to the screen.
template <typename Surface>
void DrawSurfaceSection(const TZTGraphicsChild& view, Surface* surface, const TViewParams* params,
                        int height) {
    if (!surface || !params) return;
    TTrianglePlane plane;
    if (!ScreenSectionPlane(view.PickMatrices(), params->CentreX, params->CentreY, params->CentreZ, height,
                            plane))
        return;
    surface->DrawSection(plane);
}

}  // namespace zt
