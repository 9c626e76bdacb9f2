// TCXTriangulation: the texture object made from the surface's pixels.
#include <GL/gl.h>

#include "surfaces/CXTriangulation.h"

namespace zt {

void TCXTriangulation::DeleteTexture() {
    if (TextureName != 0) {
        const GLuint name = TextureName;
        glDeleteTextures(1, &name);
        TextureName = 0;
    }
}

void TCXTriangulation::MakeTexture() {
    DeleteTexture();
    textureStale_ = false;
    const int32_t w = Header->TextureWidth, h = Header->TextureHeight;
    if (w <= 0 || h <= 0 || static_cast<int64_t>(Pixels.size()) != int64_t(w) * h * 4) return;
    GLuint name = 0;
    glGenTextures(1, &name);
    TextureName = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
}

}  // namespace zt
