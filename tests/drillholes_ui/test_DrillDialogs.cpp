// The drill hole dialogs under the offscreen platform: what they show from
// their blocks, what they store, and what keeps them open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <array>

#include "drillholes/DrillDialogChecks.h"
#include "drillholes/DrillFixture.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/DrillImport.h"
#include "drillholes/ui/CollarSymbol.h"
#include "drillholes/ui/Colourrangedlg.h"
#include "drillholes/ui/Colourtextdlg.h"
#include "drillholes/ui/Cxdownholegraphdlg.h"
#include "drillholes/ui/Cxdrillimportdlg.h"
#include "drillholes/ui/Cxdrilltableimportdlg.h"
#include "drillholes/ui/Cxtracecolourdlg.h"
#include "platform/FileHandle.h"
#include "platform/qt/Settings.h"
#include "support/ScriptedFileDialogs.h"
#include "support/WriteFaults.h"
#include "support/qt/ScriptedColourDialog.h"

namespace zt {
namespace {

class DrillDialogs : public test::DrillTest {
protected:
    void SetUp() override {
        collar = dir.File("pit collars.zda");
        survey = dir.File("survey.zda");
        assay = dir.File("assay.zda");
        rangeFile = dir.File("au.zcr");
        ASSERT_TRUE(test::WriteTable(
            collar, test::CollarFieldsOf(),
            {{"RC001", "5000", "7000", "300", "60"}, {"RC002", "5050", "7000", "302", "45"}}));
        ASSERT_TRUE(test::WriteTable(survey, test::SurveyFieldsOf(), {{"RC001", "0", "90", "-60"}}));
        ASSERT_TRUE(
            test::WriteTable(assay, test::IntervalFieldsOf(),
                             {{"RC001", "0", "4", "0.10", "OX"}, {"RC002", "4", "30", "2.40", "FR"}}));
        TColourRangeFile range;
        range.Data.SetCount(2);
        range.Data.Items[0] = {0x0000FF, {}, 0.0, 1.0, "0", "1"};
        range.Data.Items[1] = {0x00FF00, {}, 1.0, 100.0, "1", "100"};
        ASSERT_TRUE(range.SaveToFile(rangeFile));
        TCXDrillImportDlg::ApplicationDir = dir.Path();
    }
    void TearDown() override { TCXDrillImportDlg::ApplicationDir.clear(); }
    std::unique_ptr<TCXDrillHoleLayer> Layer() {
        TDrillImportParams p = test::ParamsFor(collar, survey, assay);
        SetFieldText(p.Colour.ColourFile, rangeFile);
        auto layer = ImportDrillHoles(p);
        sink.Clear();
        return layer;
    }
    std::string collar, survey, assay, rangeFile;
};

TEST_F(DrillDialogs, GraphDialogRefusesBadNumbersAndKeepsWhatWasStored) {
    auto layer = Layer();
    ASSERT_NE(layer, nullptr);
    TDownHoleGraphParams* block = layer->GetRightGraph();
    block->Scale = 100;
    TCXDownHoleGraphDialog dlg(nullptr, layer.get(), block);
    EXPECT_EQ(dlg.windowTitle(), "Enter Parameters For Down Hole Graph");
    EXPECT_EQ(dlg.ui.GraphTableNameCB->count(), 1);
    EXPECT_EQ(dlg.ui.GraphScaleEdit->text(), "100");
    dlg.ui.GraphOnOffCB->setChecked(true);
    dlg.ui.GraphTableNameCB->setCurrentIndex(0);
    dlg.GraphTableNameCBChange();
    EXPECT_EQ(dlg.ui.GraphFieldNameCB->count(), 5);  // the table's fields in file order
    EXPECT_EQ(dlg.ui.GraphFieldNameCB->currentIndex(), -1);
    dlg.ui.GraphScaleEdit->setText("abc");
    dlg.DownHoleGraphButtonClick();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Scale Must Be a Number"});
    EXPECT_FALSE(dlg.FormCloseQuery());
    EXPECT_TRUE(dlg.FormCloseQuery());  // once only
    EXPECT_EQ(block->Show, 0);          // nothing stored
    // No field: the other values are stored and the dialog stays open.
    sink.Clear();
    dlg.ui.GraphScaleEdit->setText("20");
    dlg.DownHoleGraphButtonClick();
    EXPECT_EQ(sink.Texts(),
              std::vector<std::string>{"You Must Select a Valid Table Field for Down Hole Graph"});
    EXPECT_FALSE(dlg.MayClose());
    EXPECT_EQ(block->Show, 1);
    EXPECT_EQ(block->Scale, 20.0f);
    EXPECT_EQ(FieldText(block->Table), "Assays");
    dlg.FormCloseQuery();
    sink.Clear();
    dlg.ui.GraphFieldNameCB->setCurrentIndex(3);
    dlg.DownHoleGraphButtonClick();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(dlg.MayClose());
    EXPECT_EQ(FieldText(block->Field), "AU");
}

TEST_F(DrillDialogs, TableImportBrowsesPreselectsAndChecks) {
    TDownHoleImportParams block;
    block.FromTo = 1;
    test::ScriptedFileDialogs files({assay});
    TCXDrillTableImportDlg dlg(nullptr, &block);
    EXPECT_EQ(dlg.windowTitle(), "Enter Parameters for Attaching CX Drill Table");
    dlg.BrowseButtonClick();
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].Filter, "Calderixon Data File (*.zda)|*.zda|Micromine Data Files (*.dat)|*.dat");
    EXPECT_EQ(FieldText(block.File), assay);
    EXPECT_EQ(dlg.ui.AssayHoleCB->currentText(), "HOLE");
    EXPECT_EQ(dlg.ui.AssayFromCB->currentText(), "FROM");
    EXPECT_EQ(dlg.ui.AssayToCB->currentText(), "TO");
    EXPECT_EQ(dlg.ui.AssayTableNameEdit->text(), "assay");
    // Depth only needs no from field.
    dlg.ui.AssayFromCB->setCurrentIndex(-1);
    dlg.AttachButtonClick();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"You Must Have Assay From Field For From/To Import"});
    EXPECT_FALSE(dlg.FormCloseQuery());
    sink.Clear();
    dlg.ui.DepthRB->setChecked(true);
    EXPECT_EQ(dlg.ui.AssayToLabel->text(), "Depth Field Name:");
    dlg.AttachButtonClick();
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
    EXPECT_EQ(block.FromTo, 0);
    EXPECT_EQ(FieldText(block.ToField), "TO");
    EXPECT_EQ(FieldText(block.TableName), "assay");
}

TEST_F(DrillDialogs, TraceColourDialogShowsTheBlockAndModeClicksClearTheFile) {
    auto layer = Layer();
    ASSERT_NE(layer, nullptr);
    TTraceColourParams block;
    SetFieldText(block.TableName, "Assays");
    SetFieldText(block.ColourField, "AU");
    SetFieldText(block.ColourFile, rangeFile);
    TCXTraceColourDialog dlg(nullptr, &block, layer.get());
    EXPECT_EQ(dlg.ui.TableNameCB->currentText(), "Assays");
    EXPECT_EQ(dlg.ui.ColourFieldNameCB->currentText(), "AU");
    EXPECT_TRUE(dlg.ui.ColourNumberRB->isChecked());
    EXPECT_EQ(FieldText(block.ColourFile), rangeFile);  // showing is not a click
    dlg.ColourTraceButtonClick();
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
    dlg.ui.ColourCharRB->click();
    EXPECT_EQ(FieldText(block.ColourFile), "");
    EXPECT_TRUE(dlg.ui.ColourFileNameEdit->text().isEmpty());
    dlg.ColourTraceButtonClick();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"You Must Have a Valid Colour File"});
    EXPECT_EQ(block.StringMode, 1);
    EXPECT_FALSE(dlg.FormCloseQuery());
}

TEST_F(DrillDialogs, ImportDialogFromBrowsedTablesToALayer) {
    TDrillImportParams view = TDrillImportParams::ViewDefaults();
    {
        // Cancel after a browse keeps the browsed path in the caller's block.
        test::ScriptedFileDialogs files({collar});
        TCXDrillImportDlg dlg(nullptr, &view.Collar, &view.Survey, &view.DownHole, &view.Colour);
        dlg.BrowseTable(TCXDrillImportDlg::Table::Collar);
        dlg.reject();
    }
    EXPECT_EQ(FieldText(view.Collar.File), collar);

    test::ScriptedFileDialogs files({survey, assay, rangeFile});
    TCXDrillImportDlg dlg(nullptr, &view.Collar, &view.Survey, &view.DownHole, &view.Colour);
    EXPECT_EQ(dlg.ui.CollarFileNameEdit->text(), "pit collars.zda");
    EXPECT_EQ(dlg.ui.CollarTDepthCB->currentText(), "DEPTH");
    EXPECT_EQ(dlg.ui.DefaultDipEdit->text(), "-90.0");
    // From/to and the colour mode are two choices, each with one button on.
    EXPECT_TRUE(dlg.ui.FromToRB->isChecked());
    EXPECT_TRUE(dlg.ui.ColourNumberRB->isChecked());
    EXPECT_EQ(dlg.ui.AssayToLabel->text(), "To Field Name:");
    dlg.BrowseTable(TCXDrillImportDlg::Table::Survey);
    dlg.BrowseTable(TCXDrillImportDlg::Table::DownHole);
    EXPECT_EQ(dlg.ui.SurveySDepthCB->currentIndex(), -1);  // "AT" matches no prefix
    EXPECT_EQ(dlg.ui.SurveyAzimCB->currentIndex(), -1);    // nor "AZI"
    EXPECT_EQ(dlg.ui.SurveyDipCB->currentText(), "DIP");
    dlg.ui.SurveySDepthCB->setCurrentText("AT");
    dlg.ui.SurveyAzimCB->setCurrentText("AZI");
    EXPECT_EQ(dlg.ui.AssayTableNameEdit->text(), "assay");
    dlg.ColourBrowseClick();
    EXPECT_EQ(files.shown.back().FilterIndex, 2);
    // No colour field yet.
    dlg.ImportButtonClick();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"You Must Have an Assay Colour Field Name"});
    EXPECT_FALSE(dlg.FormCloseQuery());
    sink.Clear();
    dlg.ui.ColourFieldNameCB->setCurrentText("AU");
    dlg.ui.TraceWidthEdit->setText("inf");
    dlg.ImportButtonClick();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Trace Width Must Be Between 0.001 and 1000"});
    EXPECT_FALSE(dlg.FormCloseQuery());
    sink.Clear();
    dlg.ui.TraceWidthEdit->setText("2");
    dlg.ImportButtonClick();
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
    EXPECT_TRUE(dlg.MayClose());
    EXPECT_EQ(view.Survey.TraceWidth, 2.0f);
    EXPECT_EQ(FieldText(view.Colour.TableName), "assay");
    // The blocks were kept for the next import.
    TDrillImportParams last;
    ASSERT_TRUE(LoadDrillImportParams(LastDrillParamsPath(dir.Path()), last));
    EXPECT_EQ(FieldText(last.Colour.ColourField), "AU");

    // What the dialog stored builds the coloured layer.
    auto layer = ImportDrillHoles({view.Collar, view.Survey, view.DownHole, view.Colour});
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
    EXPECT_EQ(layer->CollarCount(), 2);
    size_t first = 0, count = 0;
    ASSERT_TRUE(layer->HoleTrace(0, first, count));
    EXPECT_EQ(layer->TracePoints[first + 1].Colour, 0x0000FF);
    EXPECT_EQ(layer->GetTraceWidth(), 2.0f);
}

TEST_F(DrillDialogs, ImportParameterFilesSaveAndLoad) {
    TDrillImportParams view = test::ParamsFor(collar, survey, assay);
    SetFieldText(view.Colour.ColourFile, rangeFile);
    const std::string zdi = dir.File("set.zdi");
    test::ScriptedFileDialogs files({zdi, zdi});
    TCXDrillImportDlg dlg(nullptr, &view.Collar, &view.Survey, &view.DownHole, &view.Colour);
    ASSERT_TRUE(dlg.SaveButtonClick());
    EXPECT_EQ(dlg.ParamsFileName(), zdi);
    dlg.NewButtonClick();
    EXPECT_EQ(FieldText(view.Collar.File), "");
    EXPECT_EQ(dlg.windowTitle(), "Enter Parameters for Calderixon Drill Import");
    dlg.LoadButtonClick();
    EXPECT_EQ(FieldText(view.Collar.File), collar);
    EXPECT_EQ(dlg.ui.CollarEastCB->currentText(), "EAST");
    EXPECT_EQ(dlg.windowTitle(), "Enter Parameters for Calderixon Drill Import - set.zdi");
    // A failed save says so and leaves the old file whole.
    test::ExpectEveryWriteFaultLeavesTheOldFiles(
        {zdi}, [&] { return dlg.SaveButtonClick(); }, &sink);
}

// The last import's blocks go to the user's settings folder, never beside
// the program.
TEST_F(DrillDialogs, LastParametersAreKeptInTheSettingsFolder) {
    TCXDrillImportDlg::ApplicationDir.clear();
    const std::string folder = SettingsFolder();
    ASSERT_FALSE(folder.empty());
    const std::string last = LastDrillParamsPath(folder);
    const std::string beside = LastDrillParamsPath(QCoreApplication::applicationDirPath().toStdString());
    DeleteFileAt(last);
    TDrillImportParams view = test::ParamsFor(collar, survey, assay);
    {
        TCXDrillImportDlg dlg(nullptr, &view.Collar, &view.Survey, &view.DownHole, &view.Colour);
        dlg.ImportButtonClick();
    }
    TDrillImportParams back;
    ASSERT_TRUE(LoadDrillImportParams(last, back));
    EXPECT_EQ(FieldText(back.Collar.File), collar);
    EXPECT_FALSE(FileExists(beside));
    // And the next dialog starts from them.
    TDrillImportParams fresh;
    TCXDrillImportDlg dlg(nullptr, &fresh.Collar, &fresh.Survey, &fresh.DownHole, &fresh.Colour);
    EXPECT_EQ(FieldText(fresh.Collar.File), collar);
    EXPECT_TRUE(DeleteFileAt(last));
}

// A browse starts in the folder of the file in its box, else in the folder of
// the last file chosen in any drill dialog's browse.
TEST_F(DrillDialogs, BrowseStartsBesideTheFileInTheBoxElseTheLastFolder) {
    const std::string other = dir.File("other");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(other)));
    const std::string elsewhere = other + "/holes.zda";
    ASSERT_TRUE(test::WriteTable(elsewhere, test::IntervalFieldsOf(), {}));
    TDrillImportParams view;
    SetFieldText(view.Survey.File, survey);
    test::ScriptedFileDialogs files({elsewhere, std::nullopt, std::nullopt, std::nullopt});
    TCXDrillImportDlg dlg(nullptr, &view.Collar, &view.Survey, &view.DownHole, &view.Colour);
    dlg.BrowseTable(TCXDrillImportDlg::Table::Collar);  // chosen in `other`
    dlg.BrowseTable(TCXDrillImportDlg::Table::DownHole);
    dlg.BrowseTable(TCXDrillImportDlg::Table::Survey);
    dlg.ColourBrowseClick();
    ASSERT_EQ(files.shown.size(), 4u);
    EXPECT_EQ(files.shown[1].InitialDir, other);      // empty box: the last folder chosen
    EXPECT_EQ(files.shown[2].InitialDir, dir.Path());  // the survey file's own folder
    EXPECT_EQ(files.shown[2].FileName, "survey.zda");
    EXPECT_EQ(files.shown[3].InitialDir, other);
    // The other dialogs share the last folder.
    TDownHoleImportParams block;
    TCXDrillTableImportDlg table(nullptr, &block);
    table.BrowseButtonClick();
    ASSERT_EQ(files.shown.size(), 5u);
    EXPECT_EQ(files.shown[4].InitialDir, other);
}

// A colour file saved in the editor opened from a dialog's file box is put
// into that box (and the block), whichever dialog and mode.
TEST_F(DrillDialogs, ColourFileSavedInTheEditorIsTakenByTheDialog) {
    auto layer = Layer();
    ASSERT_NE(layer, nullptr);
    // Saves a one-row file under `name` from the editor shown modally.
    auto saveFromEditor = [](const std::string& name, bool* shown) {
        QTimer::singleShot(0, [name, shown] {
            auto* editor = qobject_cast<TColourGridEditor*>(QApplication::activeModalWidget());
            *shown = editor != nullptr;
            if (!editor) return;
            test::ScriptedFileDialogs files({name});
            editor->SetCellText(1, 2, "0");
            if (qobject_cast<TColourRangeEditForm*>(editor)) editor->SetCellText(1, 3, "1");
            editor->SaveAsButtonClick();
            editor->reject();
        });
    };
    struct Case {
        bool trace, strings;
        const char* file;
    } cases[] = {{false, false, "new.zcr"}, {false, true, "new.zct"}, {true, false, "also.zcr"}, {true, true, "also.zct"}};
    for (const Case& c : cases) {
        const std::string made = dir.File(c.file);
        bool shown = false;
        TTraceColourParams block;
        SetFieldText(block.TableName, "Assays");
        SetFieldText(block.ColourField, "AU");
        block.StringMode = c.strings ? 1 : 0;
        saveFromEditor(made, &shown);
        QLineEdit* box;
        std::unique_ptr<QDialog> dlg;
        TDrillImportParams view;
        view.Colour = block;
        if (c.trace) {
            auto* trace = new TCXTraceColourDialog(nullptr, &block, layer.get());
            dlg.reset(trace);
            box = trace->ui.ColourFileNameEdit;
            trace->ColourFileNameDblClick();
        } else {
            auto* import = new TCXDrillImportDlg(nullptr, &view.Collar, &view.Survey, &view.DownHole, &view.Colour);
            dlg.reset(import);
            box = import->ui.ColourFileNameEdit;
            import->ColourFileNameDblClick();
        }
        ASSERT_TRUE(shown) << c.file;
        ASSERT_TRUE(FileExists(made)) << c.file;
        EXPECT_EQ(box->text().toStdString(), c.file);
        EXPECT_EQ(FieldText(c.trace ? block.ColourFile : view.Colour.ColourFile), made);
    }
    // An editor closed without a save leaves the box as it was.
    TTraceColourParams block;
    SetFieldText(block.ColourFile, rangeFile);
    TCXTraceColourDialog trace(nullptr, &block, layer.get());
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget()) static_cast<QDialog*>(w)->reject();
    });
    trace.ColourFileNameDblClick();
    EXPECT_EQ(FieldText(block.ColourFile), rangeFile);
    EXPECT_EQ(trace.ui.ColourFileNameEdit->text().toStdString(), "au.zcr");
}

// --- The colour file editors ---

class ColourEditors : public DrillDialogs {
protected:
    test::ScriptedColourDialog colours;
};

TEST_F(ColourEditors, RangeEditorRoundTripsTheFileBytes) {
    const std::string path = dir.File("grade.zcr");
    {
        test::ScriptedFileDialogs files({path});
        TColourRangeEditForm form;
        EXPECT_EQ(form.windowTitle(), "Enter Numeric Range Colour File ");
        EXPECT_EQ(form.ui.StringGrid->rowCount(), 32);
        form.NewColourButtonClick();
        EXPECT_EQ(form.RowColour(2), 0xFF0000u);
        form.SetCellText(1, 2, "abc");  // dropped with its colour; rows below move up
        form.SetCellText(1, 3, "1");
        form.SetCellText(2, 2, "0");
        form.SetCellText(2, 3, "0.5");
        form.SetCellText(3, 2, "0.5");
        form.SetCellText(3, 3, "100");
        EXPECT_TRUE(form.Modified());
        ASSERT_TRUE(form.SaveButtonClick());
        EXPECT_FALSE(form.Modified());
        EXPECT_EQ(form.windowTitle(), "Colour Range File - grade.zcr");
        EXPECT_EQ(form.CellText(1, 2), "0");
        EXPECT_EQ(form.RowColour(1), 0xFF0000u);
        EXPECT_EQ(form.RowColour(2), 0xFFFF00u);
        EXPECT_EQ(form.RowColour(3), 0u);
    }
    TColourRangeFile file(path);
    ASSERT_TRUE(file.Loaded);
    EXPECT_EQ(file.Data.Count, 2);
    int colour = 0;
    ASSERT_TRUE(file.GetColour(0.7f, &colour));
    EXPECT_EQ(colour, 0xFFFF00);
    const std::string bytes = test::ReadBytes(path);
    ASSERT_EQ(bytes.size(), TColourRangeData::kSize);
    // Opened on the file, changed and saved: the same bytes but the change.
    TColourRangeEditForm again(nullptr, path);
    EXPECT_EQ(again.CellText(2, 3), "100");
    EXPECT_FALSE(again.Modified());
    ASSERT_TRUE(again.SaveButtonClick());
    EXPECT_EQ(test::ReadBytes(path), bytes);
    colours.answer = 0x00AA00;
    again.SwatchClick(1);
    EXPECT_TRUE(again.Modified());
    ASSERT_TRUE(again.SaveButtonClick());
    std::string changed = bytes;
    changed[112] = 0x00, changed[113] = char(0xAA), changed[114] = 0x00;
    EXPECT_EQ(test::ReadBytes(path), changed);
    // Nothing valid: told, and the file stays as it was.
    again.NewButtonClick();
    again.SetCellText(1, 2, "x");
    sink.Clear();
    EXPECT_FALSE(again.SaveToFile(path));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"No Valid Data in Colour Range File"});
    EXPECT_EQ(test::ReadBytes(path), changed);
    // A write that fails is told and leaves the old file whole.
    again.SetCellText(1, 2, "0");
    again.SetCellText(1, 3, "1");
    test::ExpectEveryWriteFaultLeavesTheOldFiles(
        {path}, [&] { return again.SaveToFile(path); }, &sink);
}

TEST_F(ColourEditors, TextEditorRoundTripsAndRefusesDamagedFiles) {
    const std::string path = dir.File("rock.zct");
    test::ScriptedFileDialogs files({path, path});
    TColourTextEditForm form;
    EXPECT_EQ(form.ui.StringGrid->columnCount(), 3);
    form.SetCellText(1, 2, "OX");
    form.SetCellText(2, 2, "  ");
    form.SetCellText(3, 2, "FR*");
    colours.answer = 0x0000FF;
    form.SwatchClick(3);
    ASSERT_TRUE(form.SaveAsButtonClick());
    EXPECT_EQ(form.windowTitle(), "Colour Text File - rock.zct");
    EXPECT_EQ(form.CellText(2, 2), "FR*");
    TColourTextFile file(path);
    ASSERT_EQ(file.Data.Count, 2);
    int colour = 0;
    ASSERT_TRUE(file.GetColour("FRESH", &colour));
    EXPECT_EQ(colour, 0x0000FF);
    const std::string bytes = test::ReadBytes(path);
    ASSERT_EQ(bytes.size(), TColourTextData::kSize);
    // Loaded back: same grid, saved again gives the same bytes.
    form.NewButtonClick();
    form.LoadButtonClick();
    EXPECT_EQ(form.CellText(1, 2), "OX");
    EXPECT_EQ(form.RowColour(2), 0x0000FFu);
    ASSERT_TRUE(form.SaveButtonClick());
    EXPECT_EQ(test::ReadBytes(path), bytes);
    // A count of 33 items is refused: the grid has 32 rows.
    std::string bad = bytes;
    bad[108] = 33;
    ASSERT_TRUE(test::WriteBytes(dir.File("bad.zct"), bad));
    sink.Clear();
    EXPECT_FALSE(form.LoadFromFile(dir.File("bad.zct")));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Invalid Colour Text File"});
    EXPECT_EQ(form.FileName(), path);
}

TEST_F(ColourEditors, OkAsksToSaveAndCancelKeepsTheFormOpen) {
    TColourRangeEditForm form;
    form.SetCellText(1, 2, "0");
    form.SetCellText(1, 3, "1");
    sink.answers = {MsgResult::Cancel};
    form.OKButtonClick();
    EXPECT_FALSE(form.FormCloseQuery());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save File ?"});
    sink.Clear();
    sink.answers = {MsgResult::No};
    form.OKButtonClick();
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_FALSE(form.Modified());
}

// --- Collar symbols ---

TEST(CollarSymbol, EightShapesAsDrawnPixels) {
    auto draw = [](int16_t kind) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TSymbol().DrawSymbol(painter, 0x000000, 10.0f, 0x0000FF, 20, 20, kind);
        painter.end();
        return image;
    };
    auto ink = [](const QImage& im, int x, int y) { return im.pixel(x, y) != qRgb(255, 255, 255); };
    auto red = [](const QImage& im, int x, int y) { return im.pixel(x, y) == qRgb(255, 0, 0); };
    // Circle: (14, 14) to (26, 26), filled red inside.
    QImage c = draw(1);
    auto bounds = [&ink](const QImage& im) {
        int x0 = 99, x1 = -1, y0 = 99, y1 = -1;
        for (int yy = 0; yy < im.height(); ++yy)
            for (int xx = 0; xx < im.width(); ++xx)
                if (ink(im, xx, yy))
                    x0 = std::min(x0, xx), x1 = std::max(x1, xx), y0 = std::min(y0, yy),
                    y1 = std::max(y1, yy);
        return std::array<int, 4>{x0, y0, x1, y1};
    };
    // The corners given are the window canvas's: right and bottom lie outside.
    EXPECT_EQ(bounds(c), (std::array<int, 4>{14, 14, 25, 25}));
    EXPECT_EQ(bounds(draw(2)), (std::array<int, 4>{15, 15, 25, 25}));
    EXPECT_TRUE(red(c, 20, 20));
    EXPECT_TRUE(ink(c, 14, 20));
    EXPECT_TRUE(ink(c, 25, 20));
    EXPECT_FALSE(ink(c, 13, 20));
    EXPECT_FALSE(ink(c, 26, 20));
    EXPECT_FALSE(ink(c, 15, 15));  // a circle's corner stays clear
    // Square: (15, 15) to (26, 26).
    QImage s = draw(2);
    EXPECT_TRUE(ink(s, 15, 15));
    EXPECT_TRUE(ink(s, 25, 25));
    EXPECT_FALSE(ink(s, 14, 15));
    EXPECT_FALSE(ink(s, 26, 26));
    // Plus and cross in the brush colour, centre and arm ends.
    QImage p = draw(3);
    EXPECT_TRUE(red(p, 20, 20));
    EXPECT_TRUE(red(p, 15, 20));
    EXPECT_TRUE(red(p, 20, 15));
    EXPECT_FALSE(ink(p, 16, 16));
    QImage x = draw(4);
    EXPECT_TRUE(red(x, 20, 20));
    EXPECT_TRUE(red(x, 16, 16));
    EXPECT_TRUE(red(x, 24, 15));
    EXPECT_FALSE(ink(x, 20, 15));
    // Triangle up: apex at (20, 14), base on y = 26; triangle down the other way.
    QImage up = draw(5);
    EXPECT_TRUE(ink(up, 20, 15));
    EXPECT_FALSE(ink(up, 20, 13));
    EXPECT_TRUE(ink(up, 16, 25));
    EXPECT_FALSE(ink(up, 16, 16));
    QImage down = draw(6);
    EXPECT_TRUE(ink(down, 16, 16));
    EXPECT_FALSE(ink(down, 16, 25));
    EXPECT_TRUE(ink(down, 20, 24));
    // Diamond: corners on the axes, corners of the box clear.
    QImage d = draw(7);
    EXPECT_TRUE(red(d, 20, 20));
    EXPECT_TRUE(ink(d, 15, 20));
    EXPECT_FALSE(ink(d, 16, 16));
    // Hexagon: wide at the middle, flat top and bottom.
    QImage h = draw(8);
    EXPECT_TRUE(ink(h, 14, 20));
    EXPECT_TRUE(ink(h, 20, 15));
    EXPECT_FALSE(ink(h, 14, 16));
    // Other kinds draw nothing.
    for (int16_t k : {0, 9, -1}) {
        QImage none = draw(k);
        bool any = false;
        for (int yy = 0; yy < 40; ++yy)
            for (int xx = 0; xx < 40; ++xx) any |= ink(none, xx, yy);
        EXPECT_FALSE(any) << k;
    }
}

}  // namespace
}  // namespace zt
