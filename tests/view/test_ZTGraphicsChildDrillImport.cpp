// The drill hole commands with dialogs in a real view window (xvfb): import of
// three tables into a coloured layer, colouring by another field, attaching and
// deleting a down-hole table, the down-hole graph menu check; dialogs answered
// by a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <functional>

#include "drillholes/DrillFixture.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/ui/Colourrangedlg.h"
#include "drillholes/ui/Cxdownholegraphdlg.h"
#include "drillholes/ui/Cxdrillimportdlg.h"
#include "drillholes/ui/Cxdrilltableimportdlg.h"
#include "drillholes/ui/Cxtracecolourdlg.h"
#include "drillholes/ui/Deletedownholedialog.h"
#include "platform/FileHandle.h"
#include "support/ScriptedFileDialogs.h"
#include "support/view/RecordingFrame.h"
#include "view/ZTGraphicsChild.h"

namespace zt {
namespace {

// Answers the next modal dialog of type D with the given steps.
template <typename D>
class Answer {
public:
    explicit Answer(std::function<void(D&)> steps) : steps_(std::move(steps)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            timer_.stop();
            shown = true;
            steps_(*d);
        });
        timer_.start();
    }
    bool shown = false;

private:
    std::function<void(D&)> steps_;
    QTimer timer_;
};

// Pixels where one channel stands out: 0 red, 1 green, 2 blue.
int Pixels(const QImage& image, int channel) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            n += c[channel] > 150 && c[(channel + 1) % 3] < 60 && c[(channel + 2) % 3] < 60;
        }
    return n;
}

class ViewDrillImport : public test::DrillTest {
protected:
    void SetUp() override {
        collar = dir.File("pit.zda");
        survey = dir.File("survey.zda");
        assay = dir.File("assay.zda");
        ASSERT_TRUE(test::WriteTable(
            collar, test::CollarFieldsOf(),
            {{"RC001", "5000", "7000", "300", "60"}, {"RC002", "5040", "7000", "300", "60"}}));
        ASSERT_TRUE(test::WriteTable(survey, test::SurveyFieldsOf(), {{"RC001", "0", "0", "-90"}}));
        ASSERT_TRUE(test::WriteTable(assay, test::IntervalFieldsOf(),
                                     {{"RC001", "0", "60", "0.5", "FR"}, {"RC002", "0", "60", "5", "OX"}}));
        TColourRangeFile range;  // blue below 1, red above
        range.Data.SetCount(2);
        range.Data.Items[0] = {0xFF0000, {}, -1.0, 1.0, "-1", "1"};
        range.Data.Items[1] = {0x0000FF, {}, 1.0, 100.0, "1", "100"};
        ASSERT_TRUE(range.SaveToFile(dir.File("au.zcr")));
        TColourTextFile text;  // everything green
        text.Data.SetCount(1);
        text.Data.Items[0].Colour = 0x00FF00;
        SetFieldText(text.Data.Items[0].Text, "*");
        ASSERT_TRUE(text.SaveToFile(dir.File("rock.zct")));
        TCXDrillImportDlg::ApplicationDir = dir.Path();
        const TDrillImportParams p = test::ParamsFor(collar, survey, assay, "assay");
        view.CollarParams = p.Collar;
        view.SurveyParams = p.Survey;
        view.DownHoleParams = p.DownHole;
        view.TraceColourParams = p.Colour;
        SetFieldText(view.TraceColourParams.ColourFile, dir.File("au.zcr"));
        view.resize(300, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.grabFramebuffer();
    }
    void TearDown() override { TCXDrillImportDlg::ApplicationDir.clear(); }
    TCXDrillHoleLayer* Layer() {
        return view.LayerList.size() > 1 && view.LayerList[0]->Kind == lkDrillHoles
                   ? static_cast<TCXDrillHoleLayer*>(view.LayerList[0]->Layer)
                   : nullptr;
    }
    std::string collar, survey, assay;
    test::ScriptedFileDialogs dialogs;
    test::RecordingFrame frame;
    TZTGraphicsChild view;
};

TEST_F(ViewDrillImport, ThreeTablesBecomeAColouredLayerThatIsRecolouredAndChanged) {
    {
        Answer<TCXDrillImportDlg> answer([](TCXDrillImportDlg& d) { d.ui.ImportButton->click(); });
        view.ImportCXFilesToDrillHoleLayer();
        EXPECT_TRUE(answer.shown);
    }
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"2 Collars Loaded and Indexed"});
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(Layer()->FileName, dir.File("pit.zdl"));
    EXPECT_STREQ(view.LayerList[0]->FileName, dir.File("pit.zdl").c_str());
    EXPECT_EQ(view.SelectedDrillHoleLayer, Layer());
    EXPECT_EQ(view.windowTitle().toStdString(), " - pit.zdl");
    const QImage graded = view.grabFramebuffer();
    EXPECT_GT(Pixels(graded, 2), 20);
    EXPECT_GT(Pixels(graded, 0), 20);

    // Coloured again by the rock field through the string colour file.
    sink.Clear();
    Layer()->Modified = false;
    {
        Answer<TCXTraceColourDialog> answer([this](TCXTraceColourDialog& d) {
            d.ui.ColourCharRB->click();
            d.ui.ColourFieldNameCB->setCurrentText("ROCK");
            SetFieldText(view.TraceColourParams.ColourFile, dir.File("rock.zct"));
            d.ui.ColourTraceButton->click();
        });
        view.ColourDrillHoleTrace();
        EXPECT_TRUE(answer.shown);
    }
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
    EXPECT_TRUE(Layer()->Modified);
    const QImage rock = view.grabFramebuffer();
    EXPECT_EQ(Pixels(rock, 0), 0);
    EXPECT_GT(Pixels(rock, 1), 20);

    // A colour range file made in the editor colours the traces by grade: all
    // green above 0.
    const std::string madeFile = dir.File("made.zcr");
    dialogs.answers = {madeFile};
    {
        Answer<TColourRangeEditForm> answer([](TColourRangeEditForm& f) {
            f.SetCellText(1, TColourRangeEditForm::ColMinimum, "0");
            f.SetCellText(1, TColourRangeEditForm::ColMaximum, "1000");
            f.SetRowColour(1, 0x00FF00);
            f.SaveAsButtonClick();
            f.ui.OKButton->click();
        });
        view.EditColourRangeFile();
        EXPECT_TRUE(answer.shown);
    }
    ASSERT_TRUE(FileExists(madeFile));
    {
        Answer<TCXTraceColourDialog> answer([this, &madeFile](TCXTraceColourDialog& d) {
            d.ui.ColourNumberRB->click();
            d.ui.ColourFieldNameCB->setCurrentText("AU");
            SetFieldText(view.TraceColourParams.ColourFile, madeFile);
            d.ui.ColourTraceButton->click();
        });
        view.ColourDrillHoleTrace();
    }
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
    const QImage made = view.grabFramebuffer();
    EXPECT_EQ(Pixels(made, 0), 0);
    EXPECT_EQ(Pixels(made, 2), 0);
    EXPECT_GT(Pixels(made, 1), 20);

    // Attach the assays once more under another name, then delete them.
    Layer()->Modified = false;
    dialogs.answers = {assay};
    {
        Answer<TCXDrillTableImportDlg> answer([](TCXDrillTableImportDlg& d) {
            d.BrowseButtonClick();
            d.ui.AssayTableNameEdit->setText("second");
            d.ui.AttachButton->click();
        });
        view.AttachDownHoleFile();
        EXPECT_TRUE(answer.shown);
    }
    EXPECT_EQ(view.DownHoleParams.FromTo, 1);
    EXPECT_EQ(Layer()->GetTableNames(), (std::vector<std::string>{"assay", "second"}));
    EXPECT_TRUE(Layer()->Modified);
    Layer()->Modified = false;
    {
        Answer<TDeleteTableDlg> answer([](TDeleteTableDlg& d) {
            EXPECT_EQ(d.ui.TableNameComboBox->currentIndex(), 0);
            d.ui.TableNameComboBox->setCurrentIndex(1);
            d.ui.OKButton->click();
        });
        view.DeleteDownHoleFile();
        EXPECT_TRUE(answer.shown);
    }
    EXPECT_EQ(Layer()->GetTableNames(), std::vector<std::string>{"assay"});
    EXPECT_TRUE(Layer()->Modified);

    // The right graph: its menu item follows the block's show flag.
    {
        Answer<TCXDownHoleGraphDialog> answer([](TCXDownHoleGraphDialog& d) {
            d.ui.GraphOnOffCB->setChecked(true);
            d.ui.GraphTableNameCB->setCurrentIndex(0);
            d.GraphTableNameCBChange();
            d.ui.GraphFieldNameCB->setCurrentText("AU");
            d.ui.DownHoleGraphButton->click();
        });
        view.ShowRightDownHoleGraph();
        EXPECT_TRUE(answer.shown);
    }
    EXPECT_TRUE(frame.checks["ShowRightDownHoleGraph1"]);
    EXPECT_EQ(Layer()->GetRightGraph()->Show, 1);
    EXPECT_TRUE(sink.messages.empty()) << ::testing::PrintToString(sink.Texts());
}

TEST_F(ViewDrillImport, AttachOfAFileThatIsGoneAttachesNothing) {
    {
        Answer<TCXDrillImportDlg> answer([](TCXDrillImportDlg& d) { d.ui.ImportButton->click(); });
        view.ImportCXFilesToDrillHoleLayer();
    }
    ASSERT_NE(Layer(), nullptr);
    Layer()->Modified = false;
    sink.Clear();
    dialogs.answers = {assay};
    {
        Answer<TCXDrillTableImportDlg> answer([this](TCXDrillTableImportDlg& d) {
            d.BrowseButtonClick();
            // Chosen, then gone before the attach.
            SetFieldText(view.DownHoleParams.File, dir.File("gone.zda"));
            d.accept();
        });
        view.AttachDownHoleFile();
    }
    EXPECT_EQ(Layer()->GetTableNames(), std::vector<std::string>{"assay"});
    EXPECT_FALSE(Layer()->Modified);
}

}  // namespace
}  // namespace zt
