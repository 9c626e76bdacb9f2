#pragma once
// What the off-screen drawing tests and benchmarks share around a frame: the
// oblique lit view a block model is looked at through, a scope that moves the
// scene out of view, and the clear-draw-finish loop of a timed frame.
#include <GL/gl.h>

namespace zt::test {

// Model-view turned 60 degrees down about x and 35 about z, looking at
// `centre`, with depth test, back faces culled and one directional light
// feeding colour material; the projection is the caller's.
inline void ObliqueLitView(const double centre[3], GLenum shadeModel) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(-60, 1, 0, 0);
    glRotated(-35, 0, 0, 1);
    glTranslated(-centre[0], -centre[1], -centre[2]);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const float dir[4] = {0.3f, -0.5f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, dir);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glShadeModel(shadeModel);
}

// For its lifetime the model-view is moved far along z, so that everything
// drawn is clipped away before rasterisation: what is left is submission.
class OutOfView {
public:
    OutOfView() {
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslated(0, 0, 1e6);
    }
    ~OutOfView() {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
    OutOfView(const OutOfView&) = delete;
    OutOfView& operator=(const OutOfView&) = delete;
};

// One whole frame: clear, draw, wait for the drawing to end.
template <typename Draw>
void DrawFrame(Draw&& draw) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    glFinish();
}

// One frame per benchmark iteration.
template <typename State, typename Draw>
void TimeFrames(State& state, Draw&& draw) {
    for (auto _ : state) DrawFrame(draw);
}

}  // namespace zt::test
