#include "surfaces/ui/Triangpolysdlg.h"

#include <QEvent>
#include <algorithm>
#include <memory>

#include "platform/Cursor.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/qt/ColourDialog.h"
#include "platform/qt/DialogHelp.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/PolygonTriangulation.h"
#include "graphics/GraphicsLayer.h"

namespace zt {

namespace {

std::vector<std::vector<TCXVector3D>> Lines(TGraphicsLayer& layer) {
    std::vector<std::vector<TCXVector3D>> out;
    layer.ResetObjectCursor();
    std::vector<TCXPoint*> points;
    while (layer.NextPolyline(&points)) {
        std::vector<TCXVector3D> line;
        line.reserve(points.size());
        for (const TCXPoint* p : points)
            if (p) line.push_back({p->x, p->y, p->z});
        out.push_back(std::move(line));
        points.clear();
    }
    return out;
}

}  // namespace

bool ReadOutlineStack(const std::string& polygons, const std::string& ties, const std::string& splits,
                      TOutlineStack& stack) {
    TGraphicsLayer polygonLayer(polygons);
    if (!polygonLayer.Loaded()) return false;
    polygonLayer.ResetObjectCursor();
    std::vector<TCXPoint*> points;
    while (polygonLayer.NextPolyline(&points)) {
        if (points.size() >= 3) {
            // A closed outline repeats its first point object at the end.
            std::vector<const TCXPoint*> distinct;
            for (const TCXPoint* p : points)
                if (p && std::find(distinct.begin(), distinct.end(), p) == distinct.end()) distinct.push_back(p);
            // A layer that stores the closing vertex as a point of its own
            // repeats the first position instead.
            if (distinct.size() > 3 && distinct.back()->x == distinct.front()->x &&
                distinct.back()->y == distinct.front()->y && distinct.back()->z == distinct.front()->z)
                distinct.pop_back();
            if (distinct.size() >= 3) {
                TPolygon polygon(static_cast<int>(distinct.size()));
                for (const TCXPoint* p : distinct) polygon.Push(p->x, p->y, p->z);
                stack.Polygons.push_back(std::move(polygon));
            }
        }
        points.clear();
    }
    TGraphicsLayer tieLayer(ties);
    if (!tieLayer.Loaded()) return false;
    stack.TieLines = Lines(tieLayer);
    if (!splits.empty()) {
        TGraphicsLayer splitLayer(splits);
        if (!splitLayer.Loaded()) return false;
        stack.SplitLines = Lines(splitLayer);
    }
    return true;
}

TTriangulatePolygonsDlg::TTriangulatePolygonsDlg(QWidget* owner) : TValidatingDialog(owner) {
    ui.setupUi(this);
    InstallHelpContext(this, kHelpContext);
    SetColour(colour_);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.PolygonsFileEdit, ui.TieLineFileEdit,
                                                      ui.SplitLineFileEdit, ui.TriangColourPanel})
        w->installEventFilter(this);
    connect(ui.PolygonsFileButton, &QPushButton::clicked, this, &TTriangulatePolygonsDlg::PolygonsFileButtonClick);
    connect(ui.TieLineFileButton, &QPushButton::clicked, this, &TTriangulatePolygonsDlg::TieLineFileButtonClick);
    connect(ui.SplitLineFileButton, &QPushButton::clicked, this,
            &TTriangulatePolygonsDlg::SplitLineFileButtonClick);
    connect(ui.OutputTriangButton, &QPushButton::clicked, this, &TTriangulatePolygonsDlg::OutputTriangButtonClick);
    connect(ui.CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.TriangulateButton, &QPushButton::clicked, this, [this] {
        TriangulateButtonClick();
        accept();  // refused while the click cleared the may-close flag
    });
}

void TTriangulatePolygonsDlg::SetColour(uint32_t colour) {
    colour_ = colour & 0x00FFFFFFu;
    QPalette pal = ui.TriangColourPanel->palette();
    pal.setColor(QPalette::Window, QColor(colour_ & 0xFF, (colour_ >> 8) & 0xFF, (colour_ >> 16) & 0xFF));
    ui.TriangColourPanel->setPalette(pal);
}

bool TTriangulatePolygonsDlg::Browse(std::string& path, QLineEdit* edit, bool save) {
    TFileDialog dialog;
    dialog.kind = save ? TFileDialog::Kind::Save : TFileDialog::Kind::Open;
    dialog.DefaultExt = save ? "ztr" : "zgr";
    dialog.Filter = save ? "Zentara Triangulation File (*.ztr)|*.ztr" : "Zentara Graphics File (*.zgr)|*.zgr";
    dialog.OverwritePrompt = true;
    const std::string folder = ExtractFileDir(path);
    if (!folder.empty() && DirectoryExists(folder)) dialog.InitialDir = folder;
    if (FileExists(path)) dialog.FileName = ExtractFileName(path);
    if (!dialog.Execute() || dialog.FileName.empty()) return false;
    path = dialog.FileName;
    edit->setText(QString::fromStdString(ExtractFileName(path)));
    return true;
}

void TTriangulatePolygonsDlg::PolygonsFileButtonClick() { Browse(PolygonsFileName, ui.PolygonsFileEdit, false); }
void TTriangulatePolygonsDlg::TieLineFileButtonClick() { Browse(TieLineFileName, ui.TieLineFileEdit, false); }
void TTriangulatePolygonsDlg::SplitLineFileButtonClick() {
    Browse(SplitLineFileName, ui.SplitLineFileEdit, false);
}
void TTriangulatePolygonsDlg::OutputTriangButtonClick() {
    Browse(OutputFileName, ui.TriangulationFileEdit, true);
}

void TTriangulatePolygonsDlg::TriangColourPanelClick() {
    TColourDialog dialog;
    dialog.Color = colour_;
    if (dialog.Execute(this)) SetColour(dialog.Color);
}

void TTriangulatePolygonsDlg::TriangulateButtonClick() {
    auto refuse = [this](const std::string& text) {
        ErrorDlg(text);
        RefuseClose();
    };
    if (PolygonsFileName.empty()) return refuse("You Must Open a Polygons File");
    if (TieLineFileName.empty()) return refuse("You Must Open a Tie Line File");
    if (!FileExists(PolygonsFileName)) return refuse("Invalid Polygons File");
    if (!FileExists(TieLineFileName)) return refuse("Invalid Tie Line File");
    // The view opens the written file after OK: there must be one to write.
    if (OutputFileName.empty()) return refuse("You Must Enter a Triangulation File Name");
    const std::string splits =
        !SplitLineFileName.empty() && FileExists(SplitLineFileName) ? SplitLineFileName : std::string();

    WaitCursor wait;
    TOutlineStack stack;
    if (!ReadOutlineStack(PolygonsFileName, TieLineFileName, splits, stack)) {
        RefuseClose();  // the layer file has said why
        return;
    }
    std::unique_ptr<TCXTriangulation> surface = TriangulateOutlines(stack, colour_);
    if (!surface) return refuse("Fewer Than Two Polygons To Triangulate");
    if (!surface->SaveToFile(OutputFileName)) RefuseClose();  // the save has said why
}

bool TTriangulatePolygonsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui.PolygonsFileEdit) PolygonsFileButtonClick();
        if (watched == ui.TieLineFileEdit) TieLineFileButtonClick();
        if (watched == ui.SplitLineFileEdit) SplitLineFileButtonClick();
        if (watched == ui.TriangColourPanel) TriangColourPanelClick();
    }
    return TValidatingDialog::eventFilter(watched, event);
}

}  // namespace zt
