#include "view/OpenGLOverlayFont.h"

#include "view/OpenGLFont.h"

namespace zt {

void TOpenGLOverlayFont::Printf(int align, const std::string& text) {
    // The text goes through as it is: a '%' in it is never a format.
    if (font_ != nullptr && font_->Valid) font_->Printf(align, "%s", text.c_str());
}

}  // namespace zt
