#pragma once
// Walk over the runs and vertices of a graphics object that every consumer
// shares: indices read from a file are taken only where they lie inside the
// layer's arrays.
#include <algorithm>
#include <cstdint>

#include "graphics/GraphicsLayer.h"

namespace zt::graphics_detail {

// Calls f(firstVertex, endVertex) for each run of the object that takes part,
// with the vertex range cut to the vertex array; runs outside the run array
// and empty runs are passed over.
template <typename F>
void ForEachRun(const TGraphicsLayer& layer, const TCXGraphicsPoint& object, F&& f) {
    const int64_t runCount = static_cast<int64_t>(layer.Polygons.size());
    const int64_t vertexCount = static_cast<int64_t>(layer.Points.size());
    const int64_t firstRun = std::max<int64_t>(0, object.FirstPolygon);
    const int64_t endRun = std::min<int64_t>(runCount, int64_t(object.FirstPolygon) + object.PolygonCount);
    for (int64_t r = firstRun; r < endRun; ++r) {
        const TCXPolygon& run = layer.Polygons[static_cast<size_t>(r)];
        if (run.PointCount == 0 || run.FirstPoint >= vertexCount) continue;
        const int64_t first = std::max<int64_t>(0, run.FirstPoint);
        const int64_t end = std::min<int64_t>(vertexCount, int64_t(run.FirstPoint) + run.PointCount);
        if (first < end) f(static_cast<size_t>(first), static_cast<size_t>(end));
    }
}

inline bool IsLineKind(int16_t kind) { return kind == fmPolyline || kind == fmPolygon; }

}  // namespace zt::graphics_detail
