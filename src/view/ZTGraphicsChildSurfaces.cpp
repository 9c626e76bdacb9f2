// The view's triangulation commands other than open, save and close: the
// surface colour, the section-line mode, and the section lines the render
// pass draws for a surface in that mode.
#include "surfaces/CXTriangulation.h"
#include "view/TriangulationCommands_p.h"
#include "view/ZTGraphicsChild.h"

namespace zt {

void TZTGraphicsChild::SetTriangulationColour() {
    AskSurfaceColour(*this, ChooseSurface<TCXTriangulation>(*this, lkTriangulation));
}

void TZTGraphicsChild::ToggleTriangulationSectionLineMode() {
    ToggleSurfaceSectionLines(*this, ChooseSurface<TCXTriangulation>(*this, lkTriangulation));
}

void TZTGraphicsChild::DrawTriangulationSection(TCXTriangulation* surface, TViewParams* params, int height) {
    DrawSurfaceSection(*this, surface, params, height);
}

}  // namespace zt
