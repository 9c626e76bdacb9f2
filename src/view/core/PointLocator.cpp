#include "view/core/PointLocator.h"

#include "blockmodel/BlockMem.h"
#include "surfaces/CXSurfaceMap.h"
#include "drillholes/DrillHoleLayer.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "view/core/SectionPlane.h"
#include "view/core/ViewGrid.h"
#include "view/core/ViewModes.h"

namespace zt {

namespace {

constexpr double kNoValue = 1.0e36;

// The picks the two triangulation kinds offer.
template <typename Surface>
bool PickSurface(const Surface& t, TPickKind kind, const TPickMatrices& view, int wx, int wy,
                 TCXVector3D& point, double& value) {
    const double* mv = view.ModelView;
    const double* pj = view.Projection;
    switch (kind) {
        case TPickKind::Vertex:
            return t.PickVertex(mv, pj, view.Viewport, wx, wy, &point, &value);
        case TPickKind::Edge:
            return t.PickEdgePoint(mv, pj, view.Viewport, wx, wy, &point, &value);
        case TPickKind::Surface:
        case TPickKind::Hover:
            return t.PickSurfacePoint(mv, pj, view.Viewport, wx, wy, &point, &value);
        default:
            return false;
    }
}

}  // namespace

bool PickLayerRecord(const TLayerRecord& r, TPickKind kind, const TPickMatrices& view, int wx, int wy,
                     TCXVector3D& point, double& value, TTrianglePlane* sectionPlane) {
    if (r.Layer == nullptr) return false;
    switch (r.Kind) {
        case lkGraphicsLayer: {
            const auto* g = static_cast<const TGraphicsLayer*>(r.Layer);
            if (kind == TPickKind::Vertex || kind == TPickKind::Hover)
                return g->PickVertex(view, wx, wy, &point, &value);
            if (kind == TPickKind::Edge) return g->PickEdgePoint(view, wx, wy, &point, &value);
            return false;
        }
        case lkBlockModel: {
            if (kind != TPickKind::Block && kind != TPickKind::Hover) return false;
            auto* m = static_cast<TCXBlockMem*>(r.Layer);
            if (!m->IsLoaded()) return false;
            switch (m->GetDisplayMode()) {
                case dmContour:
                    return m->PickContour(view.ModelView, view.Projection, view.Viewport, wx, wy, &point,
                                          &value);
                case dmSection:
                    if (!sectionPlane) return false;
                    return m->PickSection(sectionPlane, view.ModelView, view.Projection, view.Viewport, wx,
                                          wy, &point, &value);
                default:
                    return m->PickBlock(view.ModelView, view.Projection, view.Viewport, wx, wy, &point,
                                        &value);
            }
        }
        case lkTriangulation:
            return PickSurface(*static_cast<const TCXTriangulation*>(r.Layer), kind, view, wx, wy, point,
                               value);
        case lkExTriangulation:
            return PickSurface(*static_cast<const TCXExTriangulation*>(r.Layer), kind, view, wx, wy, point,
                               value);
        case lkDrillHoles: {
            // Snapping only: the hover asks drill hole layers for the hole and
            // depth instead (DrillHoleHover).
            auto* d = static_cast<TCXDrillHoleLayer*>(r.Layer);
            std::string hole;
            float depth = 0;
            if (kind == TPickKind::Vertex)
                return d->PickVertex(view.ModelView, view.Projection, view.Viewport, wx, wy, &point, hole,
                                     &depth, &value);
            if (kind == TPickKind::Edge)
                return d->PickEdgePoint(view.ModelView, view.Projection, view.Viewport, wx, wy, &point, hole,
                                        &value);
            return false;
        }
        case lkSurfaceMap: {
            if (kind != TPickKind::SurfaceMap && kind != TPickKind::Hover) return false;
            const auto* m = static_cast<const TCXSurfaceMap*>(r.Layer);
            return m->PickSurfacePoint(view.ModelView, view.Projection, view.Viewport, wx, wy, &point, &value);
        }
        default:
            return false;
    }
}

bool TPointLocator::BestOfLayers(TPickKind kind, int wx, int wy, double& best, TCXVector3D& point) const {
    // The plane of the section display: through the view centre, parallel to the screen.
    TTrianglePlane section;
    const bool haveSection =
        ScreenSectionPlane(view_, params_.CentreX, params_.CentreY, params_.CentreZ, height_, section);
    bool found = false;
    for (const auto& record : layers_) {
        if (!record || !record->Visible || !record->Pickable) continue;
        TCXVector3D p;
        double value = kNoValue;
        if (!PickLayerRecord(*record, kind, view_, wx, wy, p, value, haveSection ? &section : nullptr))
            continue;
        if (value < best) {
            best = value;
            point = p;
            found = true;
        }
    }
    return found;
}

bool TPointLocator::Locate(int mode, int x, int y, TCXPoint& out) const {
    out.Flags = 0;
    const int wy = height_ - y;
    TCXVector3D corners[4];
    double depth = 0.0;
    const bool haveRect = ViewRectangle(view_, params_, width_, height_, corners, depth);
    TCXVector3D plane(params_.CentreX, params_.CentreY, params_.CentreZ);
    if (haveRect) view_.UnProject(x, wy, depth, plane.x, plane.y, plane.z);
    out.x = plane.x;
    out.y = plane.y;
    out.z = plane.z;

    double best = kNoValue;
    TCXVector3D p;
    bool found = false;
    switch (mode) {
        case lmPointOnPlane:
            return true;
        case lmPointOnPoint:
            found = BestOfLayers(TPickKind::Vertex, x, wy, best, p);
            break;
        case lmPointOnLine:
            found = BestOfLayers(TPickKind::Edge, x, wy, best, p);
            break;
        case lmPointOnSurface:
            found = BestOfLayers(TPickKind::Surface, x, wy, best, p);
            break;
        case lmPointOnSurfaceMap:
            found = BestOfLayers(TPickKind::SurfaceMap, x, wy, best, p);
            break;
        case lmPointOnBlock:
            found = BestOfLayers(TPickKind::Block, x, wy, best, p);
            break;
        case lmPointOnGrid:
            if (gridShown_ && gridSpacing_ > 0.0 && haveRect)
                found = SnapToGridNode(view_, corners, gridSpacing_, x, wy, best, p);
            break;
        default:
            break;
    }
    if (found) {
        out.x = p.x;
        out.y = p.y;
        out.z = p.z;
    }
    return found;
}

bool TPointLocator::Hover(int wx, int wy, TCXVector3D& point) const {
    double best = kNoValue;
    return BestOfLayers(TPickKind::Hover, wx, wy, best, point);
}

bool TPointLocator::DrillHoleHover(int wx, int wy, std::string& hole, float& depth) const {
    double best = kNoValue;
    bool found = false;
    for (const auto& record : layers_) {
        if (!record || !record->Visible || !record->Pickable || record->Kind != lkDrillHoles ||
            !record->Layer)
            continue;
        auto* layer = static_cast<TCXDrillHoleLayer*>(record->Layer);
        std::string h;
        float d = 0;
        double distance = kNoValue;
        if (!layer->PickTracePoint(view_.ModelView, view_.Projection, view_.Viewport, wx, wy, h, &d,
                                   &distance))
            continue;
        if (distance < best) {
            best = distance;
            hole = h;
            depth = d;
            found = true;
        }
    }
    return found;
}

}  // namespace zt
