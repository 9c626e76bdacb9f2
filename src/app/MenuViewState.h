#pragma once
// What the frame's idle handler reads of the first 3D view to set the menu
// items and face buttons.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace zt {

struct TMenuViewState {
    bool BlockModelSelected = false;
    // Of the selected block model:
    int DisplayMode = 0;               // 0 block, 1 cutoff, 2 contour, 4 section, others
    bool ExternalColourArray = false;  // colour source is the external array
    int StretchMode = 0;               // 0 linear, 1 equal area, others log linear
    // Drill clip planes of the view.
    bool FrontClipPlaneOn = false;
    bool BackClipPlaneOn = false;
    bool DrillHoleLayerSelected = false;
    // Kind of every record of the layer list, in order; the last is the default graphics layer's.
    std::vector<int16_t> LayerKinds;
    // Up / down tracking of the surface maps (shown as the item's check mark).
    bool SurfaceMapTracking = false;
    // Whether any surface map is drawn offset from its surface (the same for its item).
    bool SurfaceMapOffsetOn = false;
    bool HasDefaultGraphicsLayer = false;
    bool DefaultGraphicsLayerModified = false;

    // A kind is present when a record of it stands before the last record.
    bool KindPresent(int16_t kind) const {
        if (LayerKinds.size() < 2) return false;
        return std::find(LayerKinds.begin(), LayerKinds.end() - 1, kind) != LayerKinds.end() - 1;
    }
};

}  // namespace zt
