// The view's Triangulate Points commands: a dialog writes a surface file from
// the points of a data file, and the view opens it as a new layer, a
// triangulation or an extended triangulation.
#include <memory>

#include "platform/Progress.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/ui/Triangledialog.h"
#include "surfaces/ui/Trianglenewdialog.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"

namespace zt {

namespace {

// The points are seen through the view's projection at the moment of OK.
void SeeThroughView(TTriangleNewDlg& dialog, const TZTGraphicsChild& view) {
    dialog.SetViewTransform([&view](double modelView[16], double projection[16], int viewport[4]) {
        const TPickMatrices m = view.PickMatrices();
        for (int k = 0; k < 16; ++k) modelView[k] = m.ModelView[k], projection[k] = m.Projection[k];
        for (int k = 0; k < 4; ++k) viewport[k] = m.Viewport[k];
    });
}

std::unique_ptr<TCXExTriangulation> OpenWrittenSurface(const std::string& fileName) {
    auto surface = std::make_unique<TCXExTriangulation>(fileName);
    // A file that could not be read has been reported and is not listed.
    if (!surface->Loaded()) return nullptr;
    surface->IsNew = true;
    surface->PreparePicking();
    return surface;
}

}  // namespace

void TZTGraphicsChild::AddNewTriangulationFile(const std::string& fileName) {
    auto surface = std::make_unique<TCXTriangulation>(fileName);
    // A file that could not be read has been reported and is not listed.
    if (!surface->Loaded()) return;
    surface->FileName = fileName;
    surface->IsNew = true;
    AddSurfaceLayer(lkTriangulation, surface.release(), fileName);
}

void TZTGraphicsChild::TriangulatePoints() {
    auto dialog = std::make_unique<TTriangleDlg>(this);
    if (dialog->exec() != QDialog::Accepted) return;
    ProcessMessages();
    AddNewTriangulationFile(dialog->OutputFileName);
}

void TZTGraphicsChild::TriangulatePointsNew() {
    auto dialog = std::make_unique<TTriangleNewDlg>(this);
    SeeThroughView(*dialog, *this);
    if (dialog->exec() != QDialog::Accepted) return;
    ProcessMessages();
    AddNewTriangulationFile(dialog->OutputFileName);
}

void TZTGraphicsChild::TriangulatePointsEx() {
    auto dialog = std::make_unique<TTriangleDlg>(this);
    if (dialog->exec() != QDialog::Accepted) return;
    ProcessMessages();
    if (auto surface = OpenWrittenSurface(dialog->OutputFileName)) {
        const std::string name = surface->FileName;
        AddSurfaceLayer(lkExTriangulation, surface.release(), name);
    }
}

void TZTGraphicsChild::TriangulatePointsNewEx() {
    auto dialog = std::make_unique<TTriangleNewDlg>(this);
    SeeThroughView(*dialog, *this);
    if (dialog->exec() != QDialog::Accepted) return;
    ProcessMessages();
    if (auto surface = OpenWrittenSurface(dialog->OutputFileName)) {
        const std::string name = surface->FileName;
        AddSurfaceLayer(lkExTriangulation, surface.release(), name);
    }
    UpdateCaption();
}

}  // namespace zt
