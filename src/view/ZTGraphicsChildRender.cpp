// The render pass: every visible layer in list order, the feature being
// digitised, the grid and the window-coordinate overlays.
#include <QtGui/qopengl.h>

#include "blockmodel/BlockMem.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"

namespace zt {

namespace {

// Only the outermost window pass draws; a pass started from message handling
// inside another returns at once.
bool renderGuard = false;

void SetColour(int32_t colour) {
    glColor3ub(static_cast<GLubyte>(colour & 0xFF), static_cast<GLubyte>((colour >> 8) & 0xFF),
               static_cast<GLubyte>((colour >> 16) & 0xFF));
}

}  // namespace

bool TZTGraphicsChild::DrawLayer(const TLayerRecord& record, int height, TViewParams* params) {
    // The one place that draws by layer kind. Extended triangulations and
    // surface maps are not part of this build: their records are passed over,
    // as are the kind values never stored.
    bool sectionDrawn = false;
    switch (record.Kind) {
        case lkBlockModel: {
            auto* model = static_cast<TCXBlockMem*>(record.Layer);
            if (!model->IsLoaded()) break;
            const uint8_t mode = model->GetDisplayMode();
            if (mode == dmSliceClip) {
                glEnable(GL_CLIP_PLANE2);
                glEnable(GL_CLIP_PLANE3);
            }
            if (mode == dmSection) {
                DrawBlockModelSection(model, params, height);
                sectionDrawn = true;
            } else if (mode == dmContour) {
                model->DrawContour();
            } else {
                model->Draw();
            }
            glDisable(GL_CLIP_PLANE2);
            glDisable(GL_CLIP_PLANE3);
            break;
        }
        case lkTriangulation: {
            auto* surface = static_cast<TCXTriangulation*>(record.Layer);
            if (surface->GetSectionLineMode())
                DrawTriangulationSection(surface, params, height);
            else
                surface->Draw();
            break;
        }
        case lkExTriangulation: {
            auto* surface = static_cast<TCXExTriangulation*>(record.Layer);
            if (surface->GetSectionLineMode())
                DrawExTriangulationSection(surface, params, height);
            else
                surface->Draw();
            break;
        }
        case lkDrillHoles:
            DrawDrillHoleLayer(static_cast<TCXDrillHoleLayer*>(record.Layer), params);
            break;
        case lkGraphicsLayer:
            static_cast<TGraphicsLayer*>(record.Layer)->Draw();
            break;
        case lkSurfaceMap:
            static_cast<TCXSurfaceMap*>(record.Layer)->Draw();
            break;
        default:
            break;
    }
    return sectionDrawn;
}

void TZTGraphicsChild::DrawScene(int width, int height, TViewParams* params) {
    if (!ContextIsCurrent()) return;
    if (RenderToWindow) {
        if (renderGuard) return;
        renderGuard = true;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Surface maps come after every other layer: a map draped on a surface
    // lies at that surface's depth and is blended over what is already drawn.
    bool sectionDrawn = false;
    for (const bool maps : {false, true}) {
        for (size_t i = 0; i < LayerList.size(); ++i) {
            const TLayerRecord* record = LayerList[i].get();
            if (record == nullptr || !record->Visible || record->Layer == nullptr) continue;
            if ((record->Kind == lkSurfaceMap) != maps) continue;
            if (DrawLayer(*record, height, params)) sectionDrawn = true;
        }
    }

    DrawDigitisedPoints();

    if (OverlaysOn) {
        if (ShowGrid) {
            if (sectionDrawn || OverlayGrid) glDisable(GL_DEPTH_TEST);
            DrawGrid();
        }
        glDisable(GL_DEPTH_TEST);
        const bool modelOverlays = SelectedBlockModel != nullptr && (ShowColourBar || ShowModelText);
        const bool drillOverlays = SelectedDrillHoleLayer != nullptr && ShowDrillLegend;
        if (modelOverlays || drillOverlays || ShowGrid) {
            glLineWidth(1.0f);
            GLint shadeModel = GL_FLAT;
            glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glLoadIdentity();
            glOrtho(0.0, width, 0.0, height, 0.0, 100.0);
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glLoadIdentity();
            glShadeModel(GL_SMOOTH);

            if (SelectedBlockModel != nullptr) DrawBlockModelOverlays(width, height);
            if (drillOverlays) DrawDrillHoleLegend(width, height);
            if (ShowGrid) {
                SetColour(TextColour);
                DrawGridLabels();
            }

            glShadeModel(static_cast<GLenum>(shadeModel));
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
            glPopMatrix();
        }
        glEnable(GL_DEPTH_TEST);
    }

    // In the window the widget presents the frame when paintGL returns.
    if (!RenderToWindow) glFlush();
    renderGuard = false;
}

}  // namespace zt
