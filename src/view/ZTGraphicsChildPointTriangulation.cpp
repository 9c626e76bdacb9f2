// The view's Triangulate Points commands: a dialog writes a surface file from
// the points of a data file, and the view opens it as a new layer.
#include <memory>

#include "platform/Progress.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/ui/Triangledialog.h"
#include "surfaces/ui/Trianglenewdialog.h"
#include "view/ZTGraphicsChild.h"
#include "view/core/GraphicsLayer.h"

namespace zt {

void TZTGraphicsChild::AddNewTriangulationFile(const std::string& fileName) {
    auto surface = std::make_unique<TCXTriangulation>(fileName);
    // A file that could not be read has been reported and is not listed.
    if (!surface->Loaded()) return;
    surface->FileName = fileName;
    surface->IsNew = true;
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkTriangulation;
    record->Visible = 1;
    record->Pickable = 1;
    record->SetFileName(surface->FileName);
    record->Layer = surface.release();
    InsertLayer(std::move(record));
    FitViewToFirstLayer();
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::TriangulatePoints() {
    auto dialog = std::make_unique<TTriangleDlg>(this);
    if (dialog->exec() != QDialog::Accepted) return;
    ProcessMessages();
    AddNewTriangulationFile(dialog->OutputFileName);
}

void TZTGraphicsChild::TriangulatePointsNew() {
    auto dialog = std::make_unique<TTriangleNewDlg>(this);
    // The points are seen through this view's projection at the moment of OK.
    dialog->SetViewTransform([this](double modelView[16], double projection[16], int viewport[4]) {
        const TPickMatrices m = PickMatrices();
        for (int k = 0; k < 16; ++k) modelView[k] = m.ModelView[k], projection[k] = m.Projection[k];
        for (int k = 0; k < 4; ++k) viewport[k] = m.Viewport[k];
    });
    if (dialog->exec() != QDialog::Accepted) return;
    ProcessMessages();
    AddNewTriangulationFile(dialog->OutputFileName);
}

}  // namespace zt
