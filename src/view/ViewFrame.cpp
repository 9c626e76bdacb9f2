#include "view/ViewFrame.h"

#include "platform/Messages.h"

namespace zt {

namespace {
TViewFrame* g_frame = nullptr;
}

TViewFrame* ViewFrame() { return g_frame; }
void SetViewFrame(TViewFrame* frame) { g_frame = frame; }

bool TViewFrame::OpenTableEditor(TCXTableEntry&) {
    InfoDlg("The Table Editor Is Not Available");
    return false;
}

}  // namespace zt
