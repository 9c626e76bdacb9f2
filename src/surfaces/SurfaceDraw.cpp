// GL state the surfaces share when they draw.
#include <GL/gl.h>

#include "surfaces/SurfaceDraw_p.h"

namespace zt::surfacedraw {

void ColourOf(uint32_t colour) {
    glColor3ub(static_cast<GLubyte>(colour & 0xFF), static_cast<GLubyte>((colour >> 8) & 0xFF),
               static_cast<GLubyte>((colour >> 16) & 0xFF));
}

void DeleteTexture(uint32_t& name) {
    if (name != 0) {
        const GLuint texture = name;
        glDeleteTextures(1, &texture);
        name = 0;
    }
}

uint32_t NewTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return name;
}

void MakeTexture(uint32_t& name, int32_t w, int32_t h, const std::vector<uint8_t>& pixels) {
    DeleteTexture(name);
    if (w <= 0 || h <= 0 || static_cast<int64_t>(pixels.size()) != int64_t(w) * h * 4) return;
    name = NewTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, 4, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

void BeginSurface(bool textured, uint32_t texture, uint32_t colour, bool smooth) {
    if (textured) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        glBindTexture(GL_TEXTURE_2D, texture);
    } else {
        ColourOf(colour);
    }
    glShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
    glDisable(GL_CULL_FACE);
    glLineWidth(1);
}

void EndSurface() {
    glEnable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void DrawSegments(const std::vector<TSectionSegment>& segments, uint32_t colour) {
    glLineWidth(1);
    ColourOf(colour);
    glBegin(GL_LINES);
    for (const TSectionSegment& s : segments) {
        glVertex3d(s.A.x, s.A.y, s.A.z);
        glVertex3d(s.B.x, s.B.y, s.B.z);
    }
    glEnd();
}

}  // namespace zt::surfacedraw
