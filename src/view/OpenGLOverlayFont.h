#pragma once
// The view's bitmap font as the block model's overlays print with it.
#include <string>

#include "blockmodel/ColourBar.h"

namespace zt {

class TOpenGLFont;

class TOpenGLOverlayFont : public TOverlayFont {
public:
    // font may be null or not Valid: then nothing is printed.
    explicit TOpenGLOverlayFont(const TOpenGLFont* font) : font_(font) {}
    void Printf(int align, const std::string& text) override;

private:
    const TOpenGLFont* font_;
};

}  // namespace zt
