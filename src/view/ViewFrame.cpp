#include "view/ViewFrame.h"

namespace zt {

namespace {
TViewFrame* g_frame = nullptr;
}

TViewFrame* ViewFrame() { return g_frame; }
void SetViewFrame(TViewFrame* frame) { g_frame = frame; }

}  // namespace zt
