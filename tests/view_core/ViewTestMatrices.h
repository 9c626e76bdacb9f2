#pragma once
// Pick matrices of a camera as the view computes them, for the view's
// navigation and picking tests.
#include "graphics/GraphicsLayer.h"
#include "view/core/ViewParams.h"

namespace zt::test {

inline TPickMatrices CameraMatrices(TViewCamera& camera, const TViewParams& params, int width, int height) {
    camera.SetWindowSize(width, height);
    camera.SetEyeDistance(height, params);
    const TMatrix4 projection = camera.ComputeProjection(width, height, params).Matrix;
    const TMatrix4 modelView = camera.ComputeModelView(params).Matrix;
    TPickMatrices m;
    for (int i = 0; i < 16; ++i) {
        m.Projection[i] = projection[static_cast<size_t>(i)];
        m.ModelView[i] = modelView[static_cast<size_t>(i)];
    }
    m.Viewport[2] = width;
    m.Viewport[3] = height;
    return m;
}

// glOrtho(0, w, 0, h, -10, 10) with an identity model-view: world x, y are
// window pixels, z = 0 lies at depth 0.5.
inline TPickMatrices WindowPixelMatrices(int w, int h) {
    TPickMatrices v;
    const TMatrix4 p = OrthoMatrix(0, w, 0, h, -10, 10);
    for (int i = 0; i < 16; ++i) v.Projection[i] = p[static_cast<size_t>(i)];
    v.Viewport[2] = w;
    v.Viewport[3] = h;
    return v;
}

}  // namespace zt::test
