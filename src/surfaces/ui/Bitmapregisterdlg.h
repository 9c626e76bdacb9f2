#pragma once
// "Register a Bitmap": a bitmap becomes a registered surface map. The user
// places registration points (clicks in the bitmap window or typing in the
// grid), types their world coordinates, chooses a projection axis, a
// transparency, optionally a triangulation to drape on, and a ".zsm" name.
//
// The dialog works on a copy of the map: the caller takes the registration
// back (TCXSurfaceMap::TakeRegistration) only after OK, so Cancel leaves the
// map exactly as it was.
#include <memory>
#include <string>

#include "platform/qt/ValidatingDialog.h"
#include "ui_Bitmapregisterdlg.h"

namespace zt {

class TBitmapDisplayForm;
class TCXSurfaceMap;

class TBitmapRegForm : public TValidatingDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1410;

    TBitmapRegForm(QWidget* owner, const TCXSurfaceMap& map);
    ~TBitmapRegForm() override;

    // The map as registered so far (the copy the dialog works on).
    TCXSurfaceMap& Map() { return *map_; }
    // Takes the finished copy away from the dialog.
    std::unique_ptr<TCXSurfaceMap> TakeMap();

    void EnableControls();
    void BitmapBrowseButtonClick();
    // Loads, sizes and shows a bitmap; false when it could not be used.
    bool OpenBitmap(const std::string& path);
    bool LoadBitmapFile(const std::string& path);
    // The texture sides for the loaded bitmap, with the size question;
    // false when the user cancelled (pixels freed).
    bool SizeTexture();
    void TriangulationBrowseButtonClick();
    void SurfaceMapBrowseButtonClick();
    void CreateSurfaceMapButtonClick();
    bool SolveRegistration();
    int ProjectionAxis() const;
    void SetProjectionAxis(int axis);

    // Grid editing.
    void GridEnter();
    void GridDeleteRow();
    void GridCorners();
    void GridEdited();

    TBitmapDisplayForm* BitmapDisplay = nullptr;
    Ui::TBitmapRegForm ui;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ResetGrid();
    void SetRow(int row, const QStringList& texts);
    std::unique_ptr<TCXSurfaceMap> map_;
    bool filling_ = false;
};

}  // namespace zt
