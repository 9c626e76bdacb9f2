/*
 * Lets the user load a bitmap, tie its pixels to coordinates and make a surface map of it,
 * optionally laid onto a triangulation. The dialog edits its own copy of the map, which the
 * display window shares by pointer and TakeMap hands out. OpenBitmap loads and sizes the texture,
 * grid edits travel through the display into the registration points, and the create button checks
 * the input, solves the registration and builds the result. While the dialog itself writes to the
 * grid it sets filling_, so that cellChanged doesn't read a half-filled grid back into the map.
 */
#include "surfaces/ui/Bitmapregisterdlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <cstdint>

#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/DialogHelp.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceMapRegistration.h"
#include "surfaces/SurfaceMapTexture.h"
#include "surfaces/ui/BitmapFile.h"
#include "surfaces/ui/Bitmapdisplayform.h"
#include "surfaces/ui/Setsurfacemaptransparencydlg.h"

namespace zt {

namespace {

// Above this side SizeTexture asks the user before going on.
constexpr int kMaxTextureSide = 1024;

QString NamePart(const std::string& path) { return QString::fromStdString(ExtractFileName(path)); }

// A dot counts only after the last slash: "/a/map.bmp" becomes "/a/map.zsm", while "/a.b/map"
// becomes "/a.b/map.zsm".
std::string WithExtension(const std::string& path, const std::string& ext) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

}  // namespace

TBitmapRegForm::TBitmapRegForm(QWidget* owner, const TCXSurfaceMap& map)
    : TValidatingDialog(owner), map_(map.CopyForRegistration()) {
    ui.setupUi(this);
    InstallHelpContext(this, kHelpContext);
    QTableWidget* g = ui.StringGrid;
    g->setHorizontalHeaderLabels({"Pt", "X", "Y", "Easting", "Northing", "RL"});
    g->verticalHeader()->hide();
    // The real header is hidden because the headings are cells of row 0, which makes the row index
    // equal to the point number.
    g->horizontalHeader()->hide();
    const int widths[6] = {25, 40, 40, 60, 60, 60};
    for (int c = 0; c < 6; ++c) g->setColumnWidth(c, widths[c] + 10);
    g->verticalHeader()->setDefaultSectionSize(15 + 6);
    ResetGrid();
    g->installEventFilter(this);
    // A click in a name edit browses, as its button does.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.BitmapNameEdit, ui.TriangulationEdit, ui.MapNameEdit})
        w->installEventFilter(this);
    // The display keeps the bare pointer, so map_ must not be replaced by another object while the
    // dialog is in use.
    BitmapDisplay = new TBitmapDisplayForm(this, map_.get(), g);
    BitmapDisplay->hide();

    connect(ui.BitmapBrowseButton, &QPushButton::clicked, this, &TBitmapRegForm::BitmapBrowseButtonClick);
    connect(ui.TriangulationBrowseButton, &QPushButton::clicked, this,
            &TBitmapRegForm::TriangulationBrowseButtonClick);
    connect(ui.SurfaceMapBrowseButton, &QPushButton::clicked, this, &TBitmapRegForm::SurfaceMapBrowseButtonClick);
    connect(ui.PlusButton, &QPushButton::clicked, BitmapDisplay, &TBitmapDisplayForm::ZoomIn);
    connect(ui.MinusButton, &QPushButton::clicked, BitmapDisplay, &TBitmapDisplayForm::ZoomOut);
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.CreateSurfaceMapButton, &QPushButton::clicked, this, [this] {
        CreateSurfaceMapButtonClick();
        accept();  // refused while the click cleared the may-close flag
    });
    // Only edits by the user pass; the dialog's own changes come with filling_ set and update the
    // points themselves.
    connect(g, &QTableWidget::cellChanged, this, [this](int, int) {
        if (!filling_) GridEdited();
    });

    // A map that already has a texture is shown at once with its own points and settings, without
    // the sizing that a newly opened bitmap goes through.
    if (!map_->Pixels.empty()) {
        EnableControls();
        ui.MapNameEdit->setText(NamePart(map_->FileName));
        ui.TransparencyTrackBar->setValue(TransparencyPosition(map_->Header->Transparency));
        SetProjectionAxis(map_->Header->ProjectionAxis);
        filling_ = true;
        BitmapDisplay->PointsToGrid();
        filling_ = false;
        BitmapDisplay->UpdateScrollRange();
        BitmapDisplay->DrawImage();
    }
}

TBitmapRegForm::~TBitmapRegForm() = default;

// Leaves map_ null, while the handlers here use it without a test, so call this only when the
// dialog is done.
std::unique_ptr<TCXSurfaceMap> TBitmapRegForm::TakeMap() { return std::move(map_); }

// Columns without a text are blanked, so a call with just a number also clears what the row held
// before.
void TBitmapRegForm::SetRow(int row, const QStringList& texts) {
    QTableWidget* g = ui.StringGrid;
    for (int c = 0; c < 6; ++c) {
        const QString t = c < texts.size() ? texts[c] : QString();
        if (QTableWidgetItem* item = g->item(row, c))
            item->setText(t);
        else
            g->setItem(row, c, new QTableWidgetItem(t));
    }
}

void TBitmapRegForm::ResetGrid() {
    filling_ = true;
    QTableWidget* g = ui.StringGrid;
    g->setRowCount(2);
    SetRow(0, {"Pt", "X", "Y", "Easting", "Northing", "RL"});
    // SetRow must come first, since it creates the items whose flags are set here. Enabled alone
    // makes the headings neither editable nor selectable.
    for (int c = 0; c < 6; ++c) g->item(0, c)->setFlags(Qt::ItemIsEnabled);
    SetRow(1, {"1"});
    filling_ = false;
}

void TBitmapRegForm::EnableControls() {
    BitmapDisplay->show();
    for (QWidget* w : std::initializer_list<QWidget*>{ui.StringGrid, ui.ProjectionAxisRG, ui.PlusButton,
                                                      ui.MinusButton, ui.MapNameEdit, ui.SurfaceMapBrowseButton,
                                                      ui.CreateSurfaceMapButton, ui.TransparencyTrackBar})
        w->setEnabled(true);
    // A map already attached to a triangulation keeps it: the name and its browse button stay
    // disabled.
    const bool free = map_->Header->AttachedToTriangulation == 0;
    ui.TriangulationEdit->setEnabled(free);
    ui.TriangulationBrowseButton->setEnabled(free);
}

// The index of the checked button is itself the axis value, so the order of this array must agree
// with the pa constants and with SetProjectionAxis.
int TBitmapRegForm::ProjectionAxis() const {
    const QRadioButton* items[] = {ui.ProjectionAxis0, ui.ProjectionAxis1, ui.ProjectionAxis2, ui.ProjectionAxis3};
    for (int i = 0; i < 4; ++i)
        if (items[i]->isChecked()) return i;
    return paNone;
}

void TBitmapRegForm::SetProjectionAxis(int axis) {
    QRadioButton* items[] = {ui.ProjectionAxis0, ui.ProjectionAxis1, ui.ProjectionAxis2, ui.ProjectionAxis3};
    // An axis outside 0 to 3 leaves the current choice as it is.
    if (axis >= 0 && axis < 4) items[axis]->setChecked(true);
}

void TBitmapRegForm::BitmapBrowseButtonClick() {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Open;
    dialog.Filter = "Bitmap File (*.bmp)|*.bmp";
    if (!dialog.Execute() || dialog.FileName.empty()) return;
    OpenBitmap(dialog.FileName);
}

// The grid, the points and the bitmap name are reset before the file is tried, so a false return
// doesn't bring the former registration back.
bool TBitmapRegForm::OpenBitmap(const std::string& path) {
    ResetGrid();
    map_->RegistrationPoints.clear();
    ui.BitmapNameEdit->setText(NamePart(path));
    map_->BitmapFile = path;
    if (!FileExists(path) || !LoadBitmapFile(path)) return false;
    if (!SizeTexture()) return false;
    EnableControls();
    // Proposes a map file beside the bitmap, replacing any name chosen before.
    map_->FileName = WithExtension(path, ".zsm");
    ui.MapNameEdit->setText(NamePart(map_->FileName));
    BitmapDisplay->UpdateScrollRange();
    BitmapDisplay->DrawImage();
    ui.StringGrid->setFocus();
    return true;
}

bool TBitmapRegForm::LoadBitmapFile(const std::string& path) {
    map_->Pixels.clear();
    // The sizes go into locals and reach the header only on success, so a failed load leaves its
    // former sizes.
    int w = 0, h = 0;
    if (!LoadBitmapPixels(path, map_->Pixels, w, h)) {
        map_->Pixels.clear();
        MessageDlg("Could Not Load Bitmap", MsgType::Plain, MsgButtons::OK);
        return false;
    }
    map_->Header->TextureWidth = w;
    map_->Header->TextureHeight = h;
    return true;
}

bool TBitmapRegForm::SizeTexture() {
    const int w = map_->Header->TextureWidth, h = map_->Header->TextureHeight;
    // Sides are rounded down to powers of two: a 1500 by 700 image becomes 1024 by 512 without a
    // question.
    int nw = TextureSide(w), nh = TextureSide(h);
    if (nw > kMaxTextureSide || nh > kMaxTextureSide) {
        // Counted in 64 bits, since 32768 by 32768 pixels already need 4294967296 bytes, more than
        // an int holds.
        const int64_t bytes = int64_t(nw) * nh * 4;
        const MsgResult answer = MessageDlg("Selected Image Requires " + std::to_string(bytes) +
                                                " Bytes of Memory - Resize?",
                                            MsgType::Error, MsgButtons::YesNoCancel);
        // Yes limits each side on its own, so 4096 by 1024 becomes 1024 by 1024. No goes on with
        // the large size. Any other answer drops the pixels, and the create button then asks for a
        // bitmap.
        if (answer == MsgResult::Yes) {
            nw = std::min(nw, kMaxTextureSide);
            nh = std::min(nh, kMaxTextureSide);
        } else if (answer != MsgResult::No) {
            map_->Pixels.clear();
            return false;
        }
    }
    if (nw != w || nh != h) {
        // Scaling needs the old sizes together with the old pixels, so the header is changed only
        // afterwards.
        map_->Pixels = ScaleImageRGBA(map_->Pixels, w, h, nw, nh);
        map_->Header->TextureWidth = nw;
        map_->Header->TextureHeight = nh;
    }
    return true;
}

void TBitmapRegForm::TriangulationBrowseButtonClick() {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Open;
    dialog.Filter = "Calderixon Triangulation File (*.ztr)|*.ztr";
    dialog.FileName.clear();
    if (!dialog.Execute() || dialog.FileName.empty()) return;
    ui.TriangulationEdit->setText(NamePart(dialog.FileName));
    // A name here is what makes the create step drape the map, and it then requires a projection
    // direction.
    map_->TriangulationFile = dialog.FileName;
    ui.ProjectionAxisRG->setEnabled(true);
}

void TBitmapRegForm::SurfaceMapBrowseButtonClick() {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Save;
    dialog.DefaultExt = "zsm";
    dialog.Filter = "Calderixon Surface Map (*.zsm)|*.zsm";
    dialog.FileName = ExtractFileName(map_->FileName);
    if (!dialog.Execute() || dialog.FileName.empty()) return;
    ui.MapNameEdit->setText(NamePart(dialog.FileName));
    map_->FileName = dialog.FileName;
}

bool TBitmapRegForm::SolveRegistration() {
    // Rereads the grid so that the solution rests on what it shows now.
    BitmapDisplay->GridToPoints();
    std::string message;
    // Solving works on a copy of the header, so a failure leaves the map's header untouched.
    TCXSurfaceMapHeader solved = *map_->Header;
    const bool ok = zt::SolveRegistration(map_->RegistrationPoints, ProjectionAxis(), map_->Header->TextureWidth,
                                          map_->Header->TextureHeight, solved, &message);
    if (!ok) {
        ErrorDlg(message);
        return false;
    }
    *map_->Header = solved;
    return true;
}

// Works through the checks in order and stops at the first that fails. Each failure calls
// RefuseClose, because the button's handler calls accept afterwards whatever happened here.
void TBitmapRegForm::CreateSurfaceMapButtonClick() {
    const int axis = ProjectionAxis();
    auto refuse = [this](const char* text) {
        ErrorDlg(text);
        RefuseClose();
    };
    if (map_->Pixels.empty()) {
        refuse("You Must Open a Valid Bitmap");
        // After the message the file dialog opens at once, but the user still has to press the
        // create button again.
        BitmapBrowseButtonClick();
        return;
    }
    if (map_->FileName.empty()) {
        refuse("You Must Enter a Surface Map File Name");
        SurfaceMapBrowseButtonClick();
        return;
    }
    // A triangulation name and a projection direction go together: either both are given or
    // neither is.
    const bool draping = !map_->TriangulationFile.empty();
    if (!draping && axis != paNone) {
        refuse("If You Do Not Use a Triangulation File You Must Choose a Projection Direction of None");
        ui.ProjectionAxisRG->setFocus();
        return;
    }
    if (draping && !FileExists(map_->TriangulationFile)) {
        refuse("Invalid Triangulation File");
        return;
    }
    if (draping && axis == paNone) {
        refuse("If You Use a Triangulation File You Must Choose a Projection Direction");
        ui.ProjectionAxisRG->setFocus();
        return;
    }
    // The solver has already shown its message, so only the closing is refused here.
    if (!SolveRegistration()) {
        RefuseClose();
        ui.StringGrid->setFocus();
        return;
    }
    map_->BuildTransform();
    map_->SetTransparency(TransparencyOfPosition(ui.TransparencyTrackBar->value()));
    map_->Header->ProjectionAxis = static_cast<uint8_t>(axis);
    // Without a triangulation the map is complete at this point, with the corners as solved.
    if (!draping) {
        map_->Header->AttachedToTriangulation = 0;
        return;
    }
    auto surface = std::make_unique<TCXTriangulation>(map_->TriangulationFile);
    if (!surface->Loaded()) {  // the surface has said why
        RefuseClose();
        return;
    }
    // The corners come down onto the surface along the projection axis.
    const int u = axis == paEast ? 1 : 0, v = axis == paPlan ? 1 : 2;
    // Only the coordinate along the axis is replaced. For paPlan, u = 0 and v = 1 select x and y,
    // and z comes from the surface. A corner for which no elevation is found keeps its solved
    // position.
    for (TCXVector3D& corner : map_->Header->Corners) {
        TCXVector3D found[1];
        int count = 0;
        if (!surface->ElevationAtPoint(corner, found, &count, u, v)) continue;
        if (axis == paEast) corner.x = found[0].x;
        if (axis == paNorth) corner.y = found[0].y;
        if (axis == paPlan) corner.z = found[0].z;
    }
    // Must follow the loop above, because the clipping takes the corners as moved onto the
    // surface.
    map_->Drape = surface->ClipToPolygon(map_->Header->Corners, 4, static_cast<unsigned char>(axis));
    map_->Header->AttachedToTriangulation = 1;
    // The corners may have changed since the first call, so the transform is built again.
    map_->BuildTransform();
}

// --- Grid editing ---

void TBitmapRegForm::GridEnter() {
    QTableWidget* g = ui.StringGrid;
    const int row = g->currentRow();
    // Enter on the last row appends one: with 5 rows and row 4 current, row 5 is added and
    // numbered 5. On other rows it just moves down.
    if (row == g->rowCount() - 1) {
        filling_ = true;
        g->setRowCount(row + 2);
        SetRow(row + 1, {QString::number(row + 1)});
        filling_ = false;
        // Column 0 holds the point number, so the cursor goes to column 1 at the least.
        g->setCurrentCell(row + 1, std::max(1, g->currentColumn()));
    } else {
        g->setCurrentCell(row + 1, g->currentColumn());
    }
}

void TBitmapRegForm::GridDeleteRow() {
    QTableWidget* g = ui.StringGrid;
    int row = g->currentRow();
    filling_ = true;
    if (g->rowCount() > 2 && row >= 1) {
        // The cursor leaves the last row before that row is removed.
        if (row == g->rowCount() - 1) g->setCurrentCell(row - 1, g->currentColumn());
        g->removeRow(row);
        // Later rows have moved up by one, so they are renumbered to match their index again.
        for (int r = 1; r < g->rowCount(); ++r) g->item(r, 0)->setText(QString::number(r));
    } else {
        // The last remaining point row is blanked, not removed. GridToPoints needs two rows and
        // takes a single blank one as no points.
        SetRow(1, {"1"});
    }
    filling_ = false;
    // The edits above were hidden from cellChanged by filling_, so points and picture are brought
    // up to date here.
    BitmapDisplay->GridToPoints();
    BitmapDisplay->DrawImage();
}

// Fills the grid with the four texture corners, going round from the origin: for 1024 by 512 these
// are (0, 0), (1024, 0), (1024, 512) and (0, 512). Former rows are overwritten or dropped, and
// their coordinates are cleared.
void TBitmapRegForm::GridCorners() {
    if (map_->Pixels.empty()) return;
    const QString w = QString::number(map_->Header->TextureWidth), h = QString::number(map_->Header->TextureHeight);
    filling_ = true;
    ui.StringGrid->setRowCount(5);
    SetRow(1, {"1", "0", "0"});
    SetRow(2, {"2", w, "0"});
    SetRow(3, {"3", w, h});
    SetRow(4, {"4", "0", h});
    filling_ = false;
    BitmapDisplay->GridToPoints();
    BitmapDisplay->DrawImage();
}

void TBitmapRegForm::GridEdited() {
    // One changed cell rereads the whole grid, so the point list matches it row by row.
    BitmapDisplay->GridToPoints();
    BitmapDisplay->DrawImage();
}

bool TBitmapRegForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui.BitmapNameEdit) BitmapBrowseButtonClick();
        // An event filter sees the mouse event before a disabled widget discards it, so the
        // enabled state has to be tested here.
        if (watched == ui.TriangulationEdit && ui.TriangulationEdit->isEnabled()) TriangulationBrowseButtonClick();
        if (watched == ui.MapNameEdit && ui.MapNameEdit->isEnabled()) SurfaceMapBrowseButtonClick();
    }
    if (watched == ui.StringGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            GridEnter();
            // Returning true keeps the key from the grid and from the dialog, where Enter could
            // otherwise press a default button.
            return true;
        }
        if (ctrl && (key->key() == Qt::Key_D || key->key() == Qt::Key_Y)) {
            GridDeleteRow();
            return true;
        }
        if (ctrl && key->key() == Qt::Key_L) {
            GridCorners();
            return true;
        }
    }
    return TValidatingDialog::eventFilter(watched, event);
}

// Serves Ctrl+L when the focus is outside the grid; inside it the event filter has already taken
// the key.
void TBitmapRegForm::keyPressEvent(QKeyEvent* event) {
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_L) {
        GridCorners();
        return;
    }
    TValidatingDialog::keyPressEvent(event);
}

}  // namespace zt
