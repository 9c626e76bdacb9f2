#pragma once
// A bitmap font for OpenGL overlay text: 256 display lists, one glyph bitmap per
// byte value (the bytes are Windows-1252 text), printed at the current raster
// position. Needs a current OpenGL context to build, print and delete.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zt {

class TOpenGLFont {
public:
    struct TGlyphBlock {
        uint32_t ListBase = 0;
        int32_t Widths[256] = {};  // advance of each byte value in pixels
        int32_t Height = 0;        // ascent less internal leading, in pixels
    };

    // A font of the given cell height in pixels. When no display lists can be
    // had, the font is not Valid and prints nothing.
    TOpenGLFont(const std::string& faceName, int height);
    ~TOpenGLFont();
    TOpenGLFont(const TOpenGLFont&) = delete;
    TOpenGLFont& operator=(const TOpenGLFont&) = delete;

    bool Valid = false;
    std::unique_ptr<TGlyphBlock> Glyphs;

    // Draws the bytes from the current raster position, which advances.
    void Print(std::string_view text) const;
    // printf-style text (at most 1,023 bytes, "C" number format), moved so that
    // its middle lies at the raster position's height and it ends there
    // (align < 0), is centred on it (align = 0) or starts there (align > 0).
    void Printf(int align, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    // Sum of the advances of the bytes.
    int TextWidth(std::string_view text) const;

    // The character a Windows-1252 byte stands for.
    static char16_t CharacterOf(uint8_t byte);
};

}  // namespace zt
