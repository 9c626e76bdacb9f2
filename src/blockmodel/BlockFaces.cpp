#include "blockmodel/BlockFaces.h"

#include <GL/gl.h>

namespace zt {

const int BlockFaceCorners[6][4] = {
    {0, 1, 2, 3},  // west
    {1, 5, 6, 2},  // south
    {5, 4, 7, 6},  // east
    {4, 0, 3, 7},  // north
    {2, 6, 7, 3},  // top
    {0, 4, 5, 1},  // bottom
};

const float BlockFaceNormals[6][3] = {
    {-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
    {0.0f, 1.0f, 0.0f},  {0.0f, 0.0f, 1.0f},  {0.0f, 0.0f, -1.0f},
};

const int BlockFaceDrawOrder[6] = {0, 1, 5, 2, 3, 4};

void TBlockDrawArrays::Clear() {
    Positions.clear();
    Normals.clear();
    Colours.clear();
}

void TBlockDrawArrays::Reserve(size_t vertices) {
    Positions.reserve(vertices * 3);
    if (PerVertexNormals) Normals.reserve(vertices * 3);
    Colours.reserve(vertices * 4);
}

void TBlockDrawArrays::AddVertex(double x, double y, double z, TRgb c) {
    Positions.push_back(static_cast<float>(x));
    Positions.push_back(static_cast<float>(y));
    Positions.push_back(static_cast<float>(z));
    Colours.insert(Colours.end(), {c.r, c.g, c.b, 255});
}

void TBlockDrawArrays::AddAxisNormal(const float n[3]) {
    for (int k = 0; k < 3; ++k) Normals.push_back(n[k] > 0.0f ? int8_t{127} : n[k] < 0.0f ? int8_t{-128} : 0);
}

void TBlockDrawArrays::Submit() const {
    const size_t n = VertexCount();
    if (n == 0) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, Positions.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, Colours.data());
    if (PerVertexNormals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_BYTE, 0, Normals.data());
    } else {
        glNormal3d(Normal[0], Normal[1], Normal[2]);
    }
    glDrawArrays(Primitive == Quads ? GL_QUADS : GL_TRIANGLES, 0, static_cast<GLsizei>(n));
    if (PerVertexNormals) glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // After glDrawArrays the current colour and normal are undefined; leave
    // those of the last vertex, as one call per vertex would.
    const uint8_t* c = Colours.data() + (n - 1) * 4;
    glColor3ub(c[0], c[1], c[2]);
    if (PerVertexNormals) {
        const int8_t* v = Normals.data() + (n - 1) * 3;
        auto f = [](int8_t b) { return b > 0 ? 1.0f : b < 0 ? -1.0f : 0.0f; };
        glNormal3f(f(v[0]), f(v[1]), f(v[2]));
    }
}

void TBlockDrawCache::Reset() {
    Valid = false;
    Immediate = false;
    Arrays.Clear();
    Arrays.Positions.shrink_to_fit();
    Arrays.Normals.shrink_to_fit();
    Arrays.Colours.shrink_to_fit();
}

}  // namespace zt
