// The view's surface map commands (open, save, close, bitmap import and
// registration, transparency, offsets and tracking) and the outline
// triangulation command.
#include <memory>
#include <vector>

#include "platform/Cursor.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/ui/Bitmapregisterdlg.h"
#include "surfaces/ui/Setsurfacemaptransparencydlg.h"
#include "surfaces/ui/Triangpolysdlg.h"
#include "view/ui/CentrePointForm.h"
#include "view/LayerList.h"
#include "view/ZTGraphicsChild.h"

namespace zt {

namespace {

constexpr const char* kSelectSurfaceMapCaption = "Select a Surface Map File";
constexpr const char* kNoSurfaceMapSelected = "No Surface Maps Selected";

// The selection step of the single-map commands: the chosen map, or null
// when the user chose nothing usable (the step has said why).
TCXSurfaceMap* ChooseSurfaceMap(TZTGraphicsChild& view) {
    TLayerRecord* r = view.Layers().SelectOne(lkSurfaceMap, kSelectSurfaceMapCaption, kNoSurfaceMapSelected);
    return r ? static_cast<TCXSurfaceMap*>(r->Layer) : nullptr;
}

}  // namespace

bool TZTGraphicsChild::SelectSurfaceMaps(std::vector<TLayerRecord*>* selected, const std::string& caption,
                                         bool multiSelect, const std::string& buttonText) {
    return Layers().Select(lkSurfaceMap, selected, caption, multiSelect, buttonText);
}

bool TZTGraphicsChild::SurfaceMapTracking() const {
    for (const auto& r : LayerList)
        if (r && r->Kind == lkSurfaceMap && r->Layer &&
            static_cast<const TCXSurfaceMap*>(r->Layer)->Header->TrackingOn != 0)
            return true;
    return false;
}

bool TZTGraphicsChild::SurfaceMapOffsetOn() const {
    for (const auto& r : LayerList)
        if (r && r->Kind == lkSurfaceMap && r->Layer &&
            static_cast<const TCXSurfaceMap*>(r->Layer)->Header->OffsetOn != 0)
            return true;
    return false;
}

void TZTGraphicsChild::OpenSurfaceMap() {
    OpenLayerFiles(lkSurfaceMap, LayerKindTexts(lkSurfaceMap)->OpenFilter);
}

void TZTGraphicsChild::CloseSurfaceMaps() {
    if (Layers().Close(lkSurfaceMap)) RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SaveSurfaceMaps() { Layers().Save(lkSurfaceMap); }

void TZTGraphicsChild::SaveSurfaceMapAs() { Layers().SaveAs(lkSurfaceMap); }

void TZTGraphicsChild::ImportSurfaceMap() {
    TCXSurfaceMap blank;
    std::unique_ptr<TCXSurfaceMap> map;
    {
        TBitmapRegForm dialog(this, blank);
        if (dialog.exec() != QDialog::Accepted) return;
        map = dialog.TakeMap();
    }
    if (!map) return;
    map->MakeFlatTriangulation();
    map->New = true;
    map->Drape->PreparePicking();
    const std::string name = map->FileName;
    InsertLayer(lkSurfaceMap, map.release(), name);
    FitViewToFirstLayer();
    UpdateCaption();
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetSurfaceMapTransparency() {
    TCXSurfaceMap* map = ChooseSurfaceMap(*this);
    if (!map) return;
    float transparency = map->Header->Transparency;
    TSetSurfaceMapTransparencyForm dialog(this, &transparency);
    // Cancel leaves the map as it was (and not marked as changed).
    if (dialog.exec() == QDialog::Accepted) map->SetTransparency(transparency);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SurfaceMapRegistration() {
    TCXSurfaceMap* map = ChooseSurfaceMap(*this);
    if (!map) return;
    if (map->Header->AttachedToTriangulation != 0) {
        ErrorDlg("You Cannot Re-register a Bitmap Attached To a Triangulation");
        return;
    }
    std::unique_ptr<TCXSurfaceMap> edited;
    {
        TBitmapRegForm dialog(this, *map);
        if (dialog.exec() != QDialog::Accepted) return;
        edited = dialog.TakeMap();
    }
    if (!edited) return;
    // A map newly draped on a triangulation keeps that surface; otherwise the
    // flat surface follows the new corners.
    if (!edited->Drape) map->Drape.reset();
    map->TakeRegistration(*edited);
    map->MakeFlatTriangulation();
    map->GeometryChanged();
    if (map->Drape) map->Drape->PreparePicking();
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleSurfaceMapUpDownTracking() {
    TCXSurfaceMap* map = ChooseSurfaceMap(*this);
    if (!map) return;
    map->SetTracking(map->Header->TrackingOn == 0);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::ToggleSurfaceMapOffset() {
    TCXSurfaceMap* map = ChooseSurfaceMap(*this);
    if (!map) return;
    map->SetOffsetOn(map->Header->OffsetOn == 0);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::SetSurfaceMapOffset() {
    TCXSurfaceMap* map = ChooseSurfaceMap(*this);
    if (!map) return;
    const TCXVector3D old = map->Header->DisplayOffset;
    TCentrePointForm form(this);
    TCentrePointParams p;
    p.Caption = "Enter Offset For Surface Map";
    p.LabelX = "X Offset";
    p.LabelY = "Y Offset";
    p.LabelZ = "Z Offset";
    p.ShowReset = true;
    p.XText = FormatFixed(old.x, 2);
    p.YText = FormatFixed(old.y, 2);
    p.ZText = FormatFixed(old.z, 2);
    form.SetParams(p);
    if (form.exec() != QDialog::Accepted) return;
    const TCentrePointParams typed = form.Params();
    TCXVector3D v;
    if (!ParseDouble(typed.XText, v.x) || !ParseDouble(typed.YText, v.y) || !ParseDouble(typed.ZText, v.z))
        v = old;
    map->SetOffset(v);
    RenderScene(WindowWidth, WindowHeight, &ViewParams);
}

void TZTGraphicsChild::TriangulatePolygons() {
    auto dialog = std::make_unique<TTriangulatePolygonsDlg>(this);
    if (dialog->exec() != QDialog::Accepted) return;
    ProcessMessages();
    AddNewTriangulationFile(dialog->OutputFileName);
}

}  // namespace zt
