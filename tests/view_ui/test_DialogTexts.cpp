// Every dialog shows its captions and labels whole: no text is cut off by the
// control that holds it or by the dialog around it, no two texts overlap, and a
// dialog is wide enough for its title in the title bar.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "blockmodel/ui/ColourFileEditForm.h"
#include "blockmodel/ui/Colourtypedialog.h"
#include "blockmodel/ui/Contourparametersdialog.h"
#include "blockmodel/ui/Generate3dblockmodeldlg.h"
#include "blockmodel/ui/Importmeshfiledlg.h"
#include "blockmodel/ui/Setclipvaluesdlg.h"
#include "blockmodel/ui/Trimdialog.h"
#include "blockmodel/ui/Ubcexportdlg.h"
#include "drillholes/ColourRangeFile.h"
#include "drillholes/DrillFixture.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImport.h"
#include "drillholes/ui/Colourrangedlg.h"
#include "drillholes/ui/Colourtextdlg.h"
#include "drillholes/ui/Cxdownholegraphdlg.h"
#include "drillholes/ui/Cxdrillimportdlg.h"
#include "drillholes/ui/Cxdrilltableimportdlg.h"
#include "drillholes/ui/Cxtracecolourdlg.h"
#include "drillholes/ui/Deletedownholedialog.h"
#include "platform/NumberText.h"
#include "platform/TempFile.h"
#include "platform/qt/FitToTexts.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/ui/Bitmapregisterdlg.h"
#include "surfaces/ui/Importcxtriangfilesdlg.h"
#include "surfaces/ui/Importgocaddlg.h"
#include "surfaces/ui/Setsurfacemaptransparencydlg.h"
#include "surfaces/ui/Triangledialog.h"
#include "surfaces/ui/Trianglenewdialog.h"
#include "surfaces/ui/Triangpolysdlg.h"
#include "tables/TableStructure.h"
#include "tables/ui/Addincr.h"
#include "tables/ui/Compositedialog.h"
#include "tables/ui/Cxeditstructform.h"
#include "tables/ui/Downholeaggregdlg.h"
#include "tables/ui/Filldowndlg.h"
#include "tables/ui/FindReplaceDialog.h"
#include "tables/ui/Generatecutoffdlg.h"
#include "tables/ui/Ztcxeditchildwin.h"
#include "tables/ui/Ztmergedlg.h"
#include "tables/ui/Ztnumerconv.h"
#include "tables/ui/Ztsimpconvdialog.h"
#include "view/ui/AboutBox.h"
#include "view/ui/CentrePointForm.h"
#include "view/ui/Colourmodedialog.h"
#include "view/LayerList.h"
#include "view/ui/LightingDialog.h"
#include "view/ui/ListFilesDlg.h"
#include "view/ui/Selectfiledialog.h"
#include "view/ui/Setslicewidth.h"
#include "view/ViewCommandValues.h"
#include "view/ui/ViewDirForm.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/LightingParameters.h"

namespace zt {
namespace {

// The rectangle of w in the dialog's coordinates.
QRect InDialog(const QWidget* w, const QWidget* dialog) {
    return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

std::string Name(const QWidget* w) {
    return w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
}

// The text a button shows: "&&" is a "&", a single "&" marks the mnemonic.
QString Shown(QString text) {
    text.replace("&&", QChar(0x1));
    text.remove('&');
    text.replace(QChar(0x1), "&");
    return text;
}

// The width the title bar takes for a title: the title in the platform's title font,
// and the window icon, the title bar buttons and the margins beside it.
int TitleNeed(const QString& title) {
    return QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(title) +
           kTitleBarAllowance;
}

// Header sections with a text show it whole: the text with the style's header
// margins on both sides (and the icon, when there is one) within the section.
void ExpectHeaderTextsWhole(const QTableView& view, Qt::Orientation orientation) {
    const QHeaderView* header =
        orientation == Qt::Horizontal ? view.horizontalHeader() : view.verticalHeader();
    if (header->isHidden() || view.model() == nullptr) return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int count = orientation == Qt::Horizontal ? view.model()->columnCount() : view.model()->rowCount();
    for (int i = 0; i < count; ++i) {
        if (header->isSectionHidden(i)) continue;
        const QString text = view.model()->headerData(i, orientation, Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        int need =
            static_cast<int>(std::ceil(QFontMetricsF(header->font()).horizontalAdvance(text))) + 2 * margin;
        if (!view.model()->headerData(i, orientation, Qt::DecorationRole).isNull())
            need += header->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header) + margin;
        const int room = orientation == Qt::Horizontal ? header->sectionSize(i) : header->width();
        EXPECT_LE(need, room) << Name(&view) << (orientation == Qt::Horizontal ? " column " : " row ") << i
                              << " header \"" << text.toStdString() << "\" cut off";
    }
}

// The texts a grid opens with (row numbers, field names) show whole in their cells: the
// style keeps a margin of its focus frame and one pixel on each side, and a grid line.
void ExpectCellTextsWhole(const QTableView& view) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) return;
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int line = view.showGrid() ? 1 : 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view.isColumnHidden(c)) continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const QVariant font = index.data(Qt::FontRole);
            // Cells elide by the text's exact (fractional) width.
            const QFontMetricsF fm(font.isValid() ? font.value<QFont>() : view.font());
            const int need = static_cast<int>(std::ceil(fm.horizontalAdvance(text))) + 2 * margin;
            if (need > view.columnWidth(c) - line) {
                ADD_FAILURE() << Name(&view) << " cell " << r << ", " << c << " \"" << text.toStdString()
                              << "\" cut off: " << need << " wanted, " << view.columnWidth(c) - line
                              << " given";
                break;  // the first cut text of a column is enough
            }
        }
    }
}

// The widgets (by name) the check leaves out by design, such as a grid made to scroll.
using Skips = std::vector<std::string>;

void ExpectTextsWhole(QWidget& d, const Skips& skips = {}) {
    d.show();
    QApplication::processEvents();
    if (d.isWindow() && !d.windowTitle().isEmpty()) {
        EXPECT_LE(TitleNeed(d.windowTitle()), d.width())
            << "title \"" << d.windowTitle().toStdString()
            << "\" cut off in the title bar: " << TitleNeed(d.windowTitle()) << " wanted, " << d.width()
            << " given";
    }
    std::vector<QWidget*> texts;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&d) || w->isWindow()) continue;
        if (std::find(skips.begin(), skips.end(), w->objectName().toStdString()) != skips.end()) continue;
        if (auto* view = qobject_cast<QTableView*>(w)) {
            // A grid shows all its columns at the size it opens with.
            EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0)
                << Name(view) << " needs a horizontal scroll at its opening size: "
                << view->horizontalScrollBar()->maximum() << " pixels more wanted";
            ExpectHeaderTextsWhole(*view, Qt::Horizontal);
            ExpectHeaderTextsWhole(*view, Qt::Vertical);
            ExpectCellTextsWhole(*view);
            continue;
        }
        int need = -1;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
            if (l->wordWrap()) {
                // A wrapped label has the height for its lines at its width.
                EXPECT_LE(l->heightForWidth(l->width()), l->height())
                    << Name(l) << " cuts the lines of \"" << l->text().toStdString() << "\"";
                continue;
            }
            need = l->sizeHint().width();
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            // A push button's size hint has a style minimum: the text itself must fit.
            if (p->text().isEmpty()) continue;
            need = p->fontMetrics().horizontalAdvance(Shown(p->text())) + 8;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            need = b->sizeHint().width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty()) continue;
            need = g->fontMetrics().horizontalAdvance(Shown(g->title())) + 16;
        } else {
            continue;
        }
        SCOPED_TRACE(Name(w));
        EXPECT_LE(need, w->width()) << "text cut off: " << need << " wanted, " << w->width() << " given";
        const QRect r = InDialog(w, &d);
        EXPECT_TRUE(QRect(QPoint(0, 0), d.size()).contains(r)) << "outside the dialog";
        EXPECT_TRUE(QRect(QPoint(0, 0), w->parentWidget()->size()).contains(w->geometry()))
            << "cut by " << Name(w->parentWidget());
        if (!qobject_cast<QGroupBox*>(w)) texts.push_back(w);
    }
    // Texts side by side (in one parent: pages of a tab stand apart) never overlap.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i]->parentWidget() == texts[j]->parentWidget() &&
                         texts[i]->geometry().intersects(texts[j]->geometry()))
                << Name(texts[i]) << " overlaps " << Name(texts[j]);
    d.hide();
}

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    Skips skips = {};
};

void ExpectEveryTextWhole(const std::vector<DialogCase>& dialogs) {
    for (const DialogCase& c : dialogs) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> d = c.make();
        ASSERT_NE(d, nullptr);
        ExpectTextsWhole(*d, c.skips);
    }
}

template <typename Form, typename Params>
std::function<std::unique_ptr<QWidget>()> Relabelled(Params p) {
    return [p] {
        auto f = std::make_unique<Form>();
        f->SetParams(p);
        return f;
    };
}

TEST(DialogTexts, EveryViewAndModelDialogShowsItsTextsWhole) {
    TLightingParameters lighting;
    TViewParams view;
    view.CentreX = -1125000.25;
    view.CentreY = 7654321.75;
    view.CentreZ = -1234.5;
    view.Bearing = 359.99;
    view.Dip = -89.99;
    view.Tilt = -179.99;
    TLayerSelection none;
    TLayerSelection result;
    const auto selectFile = [&](const char* caption, const char* button) {
        return [&, caption, button] {
            // As the view's layer chooser opens it.
            auto d = std::make_unique<TSelectZTFileDlg>(nullptr, true, &result, &none);
            d->setWindowTitle(caption);
            d->ui.SelectButton->setText(button);
            return std::unique_ptr<QWidget>(std::move(d));
        };
    };
    TCentrePointParams offset;
    offset.Caption = "Enter Offset For Surface Map";
    offset.LabelX = "X Offset";
    offset.LabelY = "Y Offset";
    offset.LabelZ = "Z Offset";
    offset.XText = offset.YText = offset.ZText = "0.00";
    const std::vector<DialogCase> dialogs = {
        {"about", [] { return std::make_unique<TAboutBox>(); }},
        {"view direction",
         [&] {
             auto f = std::make_unique<TViewDirForm>();
             f->SetParams(DirectionDialogTexts(view));
             f->adjustSize();  // as the view does before it centres the form over itself
             return f;
         }},
        {"centre", Relabelled<TCentrePointForm>(CentreDialogTexts(view))},
        {"axis scales",
         [] {
             auto f = std::make_unique<TCentrePointForm>(nullptr, 1.0);
             f->SetParams(AxisScaleDialogTexts(1.0, 1.0, 1.0));
             return f;
         }},
        {"surface map offset", Relabelled<TCentrePointForm>(offset)},
        {"lighting", [&] { return std::make_unique<TLightingDialog>(nullptr, &lighting); }},
        {"select file", selectFile("Select File", "Select")},
        {"select files to close", selectFile("Select Extended Triangulation Files To Close", "Close")},
        {"select a model to trim and export",
         selectFile("Select a Block Model File To Trim and Export", "Select")},
        {"slice width", Relabelled<TSetSliceWidthDialog>(SliceWidthDialogTexts(10.0))},
        {"section move", Relabelled<TSetSliceWidthDialog>(SectionMoveDialogTexts(10.0))},
        {"grid spacing", Relabelled<TSetSliceWidthDialog>(GridSpacingDialogTexts(100.0))},
        {"model slice width", Relabelled<TSetSliceWidthDialog>(TSliceWidthParams{"", "", "10.00"})},
        {"cutoff", Relabelled<TSetSliceWidthDialog>(
                       TSliceWidthParams{"Set Block Cutoff Value", "Set Block Cutoff:", "1.0000"})},
        {"drill clip offset", Relabelled<TSetSliceWidthDialog>(
                                  TSliceWidthParams{"Set Drill Clip Offset in m", "Offset Width", "10.00"})},
        {"drill trace width", Relabelled<TSetSliceWidthDialog>(
                                  TSliceWidthParams{"Set Drill Trace Width in m", "TraceWidth", "2"})},
        {"colour mode", [] { return std::make_unique<TColourModeDlg>(); }},
        {"colour file", [] { return std::make_unique<TColourFileEditForm>(); }},
        {"colour type", [] { return std::make_unique<TColourTypeDlg>(); }},
        {"print resolution",
         [] {
             // As the view's print command relabels it.
             auto d = std::make_unique<TColourTypeDlg>();
             d->setWindowTitle("Select Print Resolution");
             d->ui.Label1->setText("Print Resolution:");
             d->ui.ColourTypeCB->clear();
             for (const char* item : {"600 dpi", "300 dpi", "150 dpi"}) d->ui.ColourTypeCB->addItem(item);
             return d;
         }},
        {"contour", [] { return std::make_unique<TSetContourParamsDlg>(); }},
        {"generate model", [] { return std::make_unique<TGenerate3DModelDlg>(); }},
        {"import mesh", [] { return std::make_unique<TImportMeshFileForm>(); }},
        {"clip values", [] { return std::make_unique<TMinMaxValueForm>(); }},
        {"trim", [] { return std::make_unique<TTrimDlg>(); }},
        {"UBC export", [] { return std::make_unique<TUBCExportForm>(); }},
        {"centre, long labels given",
         [] {
             auto f = std::make_unique<TCentrePointForm>(nullptr, 1.0);
             TCentrePointParams p;
             p.LabelX = "Scale Along The East Axis Of The Model";
             p.LabelY = "Y";
             p.ShowReset = true;
             f->SetParams(p);
             return f;
         }},
    };
    ExpectEveryTextWhole(dialogs);
}

// The data range read-outs of the clip values dialog hold any float value in the
// general number format, as the block model commands fill them.
TEST(DialogTexts, ClipValuesShowTheWidestDataRange) {
    TMinMaxValueForm form;
    form.show();
    const float values[] = {0.13752028346f,   -0.000123456789f, -1.17549435e-38f,
                            -3.40282347e+38f, -12345.678f,      -9.87654321e-5f};
    for (float v : values) {
        const std::string text = FormatGeneral(v);
        form.SetParams({"0.0000", "1.0000", text, text});
        for (QLabel* shown : {form.ui.MinimumValueST, form.ui.MaximumValueST}) {
            EXPECT_EQ(shown->text().toStdString(), text);
            EXPECT_LE(shown->sizeHint().width(), shown->width()) << Name(shown) << " cuts " << text;
        }
    }
    ExpectTextsWhole(form);
}

class LayerDialogTexts : public test::DrillTest {
protected:
    std::unique_ptr<TCXDrillHoleLayer> DrillLayer() {
        const std::string collar = dir.File("collars.zda"), survey = dir.File("survey.zda"),
                          assay = dir.File("assay.zda");
        EXPECT_TRUE(
            test::WriteTable(collar, test::CollarFieldsOf(), {{"RC001", "5000", "7000", "300", "60"}}));
        EXPECT_TRUE(test::WriteTable(survey, test::SurveyFieldsOf(), {{"RC001", "0", "90", "-60"}}));
        EXPECT_TRUE(test::WriteTable(assay, test::IntervalFieldsOf(), {{"RC001", "0", "4", "0.10", "OX"}}));
        auto layer = ImportDrillHoles(test::ParamsFor(collar, survey, assay));
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    // A colour range file as the drill hole commands open it in its editor.
    std::string RangeFile() {
        const std::string path = dir.File("au grades.zcr");
        TColourRangeFile range;
        range.Data.SetCount(3);
        range.Data.Items[0] = {0x0000FF, {}, 0.0, 0.5, "0", "0.5"};
        range.Data.Items[1] = {0x00FF00, {}, 0.5, 12.75, "0.5", "12.75"};
        range.Data.Items[2] = {0xFF0000, {}, 12.75, 99999.99, "12.75", "99999.99"};
        EXPECT_TRUE(range.SaveToFile(path));
        return path;
    }
    // A down-hole table as the table editor holds it, read from a file of the folder.
    std::unique_ptr<TCXFile> Table() {
        const std::string path = dir.File("assay table.zda");
        EXPECT_TRUE(test::WriteTable(path, test::IntervalFieldsOf(),
                                     {{"RC001", "0", "4", "0.10", "OX"}, {"RC001", "4", "8", "2.40", "FR"}}));
        auto t = std::make_unique<TCXFile>();
        EXPECT_TRUE(t->Open(path, MakeTempFileName()));
        return t;
    }
};

TEST_F(LayerDialogTexts, EveryDrillHoleSurfaceAndTableDialogShowsItsTextsWhole) {
    TCXDrillImportDlg::ApplicationDir = dir.Path();
    auto layer = DrillLayer();
    ASSERT_NE(layer, nullptr);
    auto table = Table();
    const std::string tableName = dir.File("assay table.zda");
    TCollarImportParams collar;
    TSurveyImportParams survey;
    TDownHoleImportParams downHole;
    TTraceColourParams colour;
    TTraceColourParams traceColour;
    TCXSurfaceMap blankMap;
    TCXTriangulation surface;
    TCXExTriangulation exSurface;
    float transparency = 0.5f;
    TNewStructure structure;
    std::unique_ptr<TCXTableEntry> entry;
    TLayerRecords records;
    auto def = std::make_unique<TLayerRecord>();
    def->Kind = lkGraphicsLayer;
    def->Layer = new TGraphicsLayer();
    def->SetFileName(kDefaultGraphicLayerName);
    records.push_back(std::move(def));
    TLayerList list(records);
    const std::vector<DialogCase> dialogs = {
        {"drill import",
         [&] { return std::make_unique<TCXDrillImportDlg>(nullptr, &collar, &survey, &downHole, &colour); }},
        {"drill import, depths and a new set",
         [&] {
             auto d = std::make_unique<TCXDrillImportDlg>(nullptr, &collar, &survey, &downHole, &colour);
             d->ui.DepthRB->setChecked(true);
             d->NewButtonClick();
             d->ui.DepthRB->setChecked(true);
             return d;
         }},
        {"drill table import", [&] { return std::make_unique<TCXDrillTableImportDlg>(nullptr, &downHole); }},
        {"drill table import, depths",
         [&] {
             auto d = std::make_unique<TCXDrillTableImportDlg>(nullptr, &downHole);
             d->ui.DepthRB->setChecked(true);
             return d;
         }},
        {"delete table", [] { return std::make_unique<TDeleteTableDlg>(); }},
        {"trace colour",
         [&] { return std::make_unique<TCXTraceColourDialog>(nullptr, &traceColour, layer.get()); }},
        {"down hole graph",
         [&] {
             return std::make_unique<TCXDownHoleGraphDialog>(nullptr, layer.get(), layer->GetRightGraph());
         }},
        {"colour ranges", [] { return std::make_unique<TColourRangeEditForm>(); }},
        {"colour ranges of a file",
         [&] { return std::make_unique<TColourRangeEditForm>(nullptr, RangeFile()); }},
        {"colour texts", [] { return std::make_unique<TColourTextEditForm>(); }},
        {"bitmap registration", [&] { return std::make_unique<TBitmapRegForm>(nullptr, blankMap); }},
        {"surface map transparency",
         [&] { return std::make_unique<TSetSurfaceMapTransparencyForm>(nullptr, &transparency); }},
        {"triangulate polygons", [] { return std::make_unique<TTriangulatePolygonsDlg>(); }},
        {"point triangulation", [] { return std::make_unique<TTriangleDlg>(); }},
        {"point triangulation, new", [] { return std::make_unique<TTriangleNewDlg>(); }},
        {"GoCad import", [] { return std::make_unique<TImportGoCadForm>(nullptr, false); }},
        {"GoCad import, extended", [] { return std::make_unique<TImportGoCadForm>(nullptr, true); }},
        {"table import", [&] { return std::make_unique<TImportCXTriangFilesForm>(nullptr, &surface); }},
        {"table import, extended",
         [&] { return std::make_unique<TImportCXTriangFilesForm>(nullptr, &exSurface); }},
        {"composite", [&] { return std::make_unique<TCompositeDlg>(nullptr, table.get(), tableName); }},
        {"cutoff file",
         [&] { return std::make_unique<TGenerateCutoffFileForm>(nullptr, table.get(), tableName); }},
        {"down hole aggregation",
         [&] { return std::make_unique<TDownHoleAggregForm>(nullptr, tableName, table.get()); }},
        {"merge", [&] { return std::make_unique<TZTMergeDialog>(nullptr, table.get(), std::string()); }},
        {"simple conversion", [&] { return std::make_unique<TZTSimpleConvertDialog>(nullptr, table.get()); }},
        {"numeric conversion", [&] { return std::make_unique<TZTNumConvForm>(nullptr, table.get()); }},
        {"field structure", [&] { return std::make_unique<TCXFileEditStructForm>(&structure, table.get()); }},
        {"fill down", Relabelled<TFillDownDialog>(TFillDownParams{false, "A", "1", true})},
        {"add down", Relabelled<TFillDownDialog>(TFillDownParams{true, "A", "1", true})},
        {"add increment",
         Relabelled<TAddIncrDialog>(TAddIncrParams{"Enter Add Increment", "Add Increment:", "1"})},
        {"go to line", Relabelled<TAddIncrDialog>(TAddIncrParams{"Go To Line Number", "Line Number", ""})},
        {"find", [] { return std::make_unique<TFindReplaceDialog>(nullptr, false); }},
        {"replace", [] { return std::make_unique<TFindReplaceDialog>(nullptr, true); }},
        {"layer manager", [&] { return std::make_unique<TListFilesDlg>(list, nullptr); }},
        {"table editor",
         [&] {
             entry = std::make_unique<TCXTableEntry>(ttDownHole, lkDrillHoles, nullptr, 2, "Assays", "",
                                                     Table().release());
             return std::make_unique<TZTCXEditChild>(nullptr, entry.get());
         },
         // The editor shows tables of any width and scrolls them by design.
         {"StringGrid"}},
    };
    ExpectEveryTextWhole(dialogs);
    for (auto& r : records) DeleteLayer(*r);
    TCXDrillImportDlg::ApplicationDir.clear();
}

TEST(DialogTexts, AFormWhoseTextsFitKeepsItsSizeAndPlaces) {
    QDialog d;
    d.resize(300, 120);
    auto* label = new QLabel("Short", &d);
    label->setGeometry(10, 10, 120, 20);
    auto* button = new QPushButton("Ok", &d);
    button->setGeometry(140, 10, 75, 25);
    FitToTexts(&d);
    EXPECT_EQ(d.size(), QSize(300, 120));
    EXPECT_EQ(label->geometry(), QRect(10, 10, 120, 20));
    EXPECT_EQ(button->geometry(), QRect(140, 10, 75, 25));

    // A longer text widens its label, moves the button beside it along and grows the form.
    label->setText("A label far longer than the room it was drawn with");
    FitToTexts(&d);
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_GT(button->x(), label->geometry().right());
    EXPECT_EQ(button->y(), 10);
    EXPECT_GT(d.width(), button->geometry().right());
    EXPECT_EQ(d.height(), 120);
}

TEST(DialogTexts, AFormTooNarrowForItsTitleGrowsAndKeepsItsControlsCentred) {
    QDialog d;
    d.setWindowTitle("Ok");
    d.resize(200, 100);
    auto* button = new QPushButton("Ok", &d);
    button->setGeometry(60, 60, 80, 25);
    FitToTexts(&d);
    EXPECT_EQ(d.size(), QSize(200, 100));  // a short title fits as drawn
    EXPECT_EQ(button->geometry(), QRect(60, 60, 80, 25));

    // A title given later grows the form, fixed size or not, by what the title bar needs.
    d.setFixedSize(d.size());
    const QString title = "A Title Far Longer Than The Form It Was Drawn With";
    d.setWindowTitle(title);
    EXPECT_EQ(d.width(), TitleNeed(title));
    EXPECT_EQ(d.height(), 100);
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    // The button moved along by half the growth: still in the middle.
    EXPECT_EQ(button->x(), 60 + (TitleNeed(title) - 200) / 2);
    EXPECT_EQ(button->y(), 60);
    // A shorter title again leaves the form as it is.
    d.setWindowTitle("Ok");
    EXPECT_EQ(d.width(), TitleNeed(title));
}

}  // namespace
}  // namespace zt
