// Window / Layer Manager: the layer manager on the view's layer list.
#include "view/ui/ListFilesDlg.h"
#include "view/ZTGraphicsChild.h"

namespace zt {

void TZTGraphicsChild::ShowLayerManager() {
    // The manager changes the list and repaints the view itself.
    TListFilesDlg dialog(Layers(), this, this);
    dialog.exec();
}

}  // namespace zt
