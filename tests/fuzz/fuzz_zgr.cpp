// Graphics layer files (.zgr) with their table: opened as the view opens them,
// then drawn, picked, walked, its table read, and saved and opened again.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "datafile/CXFile.h"
#include "graphics/GraphicsLayer.h"

namespace {

// An orthographic view of the extents from above on a 64 x 64 viewport.
zt::TPickMatrices TopView(const double e[6]) {
    zt::TPickMatrices v;
    auto span = [](double a, double b) { return std::isfinite(b - a) && b - a > 0 ? b - a : 1.0; };
    const double sx = span(e[0], e[1]), sy = span(e[2], e[3]), sz = span(e[4], e[5]);
    v.Projection[0] = 2.0 / sx;
    v.Projection[5] = 2.0 / sy;
    v.Projection[10] = -2.0 / (sz + 2.0);
    v.Projection[12] = -(2.0 * e[0] + sx) / sx;
    v.Projection[13] = -(2.0 * e[2] + sy) / sy;
    v.Projection[14] = (e[4] + e[5]) / (sz + 2.0);
    v.Viewport[2] = v.Viewport[3] = 64;
    return v;
}

void Touch(zt::TGraphicsLayer& layer) {
    layer.Geometry();
    double e[6] = {0, 1, 0, 1, 0, 1};
    layer.GetExtents(e);
    const zt::TPickMatrices view = TopView(e);
    for (int p : {0, 20, 32, 63}) {
        zt::TCXVector3D point;
        double distance = 0;
        layer.PickVertex(view, p, 63 - p, &point, &distance);
        layer.PickEdgePoint(view, p, p, &point, &distance);
    }
    layer.ResetObjectCursor();
    std::vector<zt::TCXPoint*> line;
    while (layer.NextPolyline(&line)) {
    }
    if (zt::TCXFile* table = layer.SavedTable()) {
        const int n = std::min(table->RecordCount(), 500);
        for (int i = 0; i < n && table->ReadRecord(i); ++i)
            for (size_t f = 0; f < table->Fields.size(); ++f) table->GetFieldText(static_cast<int>(f));
    }
    // A new object, as the view's digitising adds it.
    zt::TCXGraphicsPoint object;
    object.Kind = zt::fmPolyline;
    zt::TCXPoint a, b;
    b.x = b.y = 1;
    layer.AddObject(object, {a, b});
    layer.Geometry();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zt::fuzz::QuietMessages quiet;
    zt::fuzz::InputFile in(data, size, ".zgr");
    if (!in.Ok()) return 0;
    zt::TGraphicsLayer layer(in.Path());
    if (!layer.Loaded()) return 0;
    Touch(layer);
    const std::string saved = zt::fuzz::ScratchPath("saved.zgr");
    if (layer.SaveToFile(saved)) {
        zt::TGraphicsLayer again(saved);
        if (again.Loaded()) again.Geometry();
    }
    return 0;
}
