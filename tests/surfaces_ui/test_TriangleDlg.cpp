// The two point triangulation dialogs: their form, the field lists, the
// checks of OK, the points they keep and the surface file they write.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "datafile/CXFile.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/qt/DialogHelp.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/PointTriangulation.h"
#include "surfaces/ui/Triangledialog.h"
#include "surfaces/ui/Trianglenewdialog.h"

namespace zt {
namespace {

using test::ScriptedFileDialogs;
using test::TempDir;

// A ".zda" table of the given field names (numeric, width 12) and records.
std::string WriteTable(const TempDir& dir, const std::string& name, const std::vector<std::string>& fields,
                       const std::vector<std::vector<std::string>>& records) {
    const std::string path = dir.File(name);
    TCXFile t;
    std::vector<TCXFieldDesc> descs;
    for (const auto& f : fields) descs.push_back(TCXFieldDesc::Make(f, 'N', 12, 3));
    EXPECT_TRUE(t.SetFields(descs));
    EXPECT_TRUE(t.CreateNamedFile(path));
    for (size_t r = 0; r < records.size(); ++r) {
        t.ClearRecord();
        for (size_t k = 0; k < records[r].size(); ++k) t.SetFieldText(records[r][k], static_cast<int>(k));
        EXPECT_TRUE(t.WriteRecord(static_cast<int>(r)));
    }
    return path;
}

// Progress windows the dialogs make, recorded.
struct ProgressLog {
    ProgressLog() {
        SetProgressFactory([this](ProgressOwner) -> std::unique_ptr<TProgressForm> {
            auto form = std::make_unique<RecordingProgress>();
            forms.push_back(form.get());
            return form;
        });
    }
    ~ProgressLog() { SetProgressFactory(nullptr); }
    std::vector<RecordingProgress*> forms;  // alive only while the handler runs
};

// Chooses the input file through the Browse button's dialog.
void ChooseInput(TPointTriangulationDialog& dlg, const std::string& path) {
    ScriptedFileDialogs files({path});
    dlg.CXInButtonClick();
}

// Clicks OK on the shown dialog; true when it closed with OK.
bool ClickOK(QDialog& dlg, QPushButton* ok) {
    dlg.show();
    dlg.setResult(0);
    QTest::mouseClick(ok, Qt::LeftButton);
    return !dlg.isVisible() && dlg.result() == QDialog::Accepted;
}

std::vector<TTriCorners> Corners(const TCXTriangulation& s) {
    std::vector<TTriCorners> out;
    for (const auto& t : s.Triangles()) out.push_back({t.P1, t.P2, t.P3});
    return out;
}

TEST(TriangleDlg, StartsWithItsCaptionsAndDefaults) {
    TTriangleDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Create a Triangulated Surface");
    EXPECT_EQ(HelpContextOf(&dlg), 1516);
    EXPECT_EQ(dlg.ui.InputHeading->text(), "Input Calderixon File Name");
    EXPECT_EQ(dlg.ui.OutputHeading->text(), "Output Zentara Triangulation File Name");
    EXPECT_EQ(dlg.ui.XFieldLabel->text(), "X Field Name:");
    EXPECT_EQ(dlg.ui.YFieldLabel->text(), "Y Field Name:");
    EXPECT_EQ(dlg.ui.ZFieldLabel->text(), "Z Field Name:");
    EXPECT_EQ(dlg.ui.ROILabel->text(), "Radius Of Influence:");
    EXPECT_EQ(dlg.ui.ROIUnitLabel->text(), "(m)");
    EXPECT_EQ(dlg.ui.ColourLabel->text(), "Triangulation Colour:");
    EXPECT_EQ(dlg.ui.ProjectionAxisRG->title(), "Projection Axis");
    EXPECT_EQ(dlg.ui.ProjectionAxis0->text(), "East (X)");
    EXPECT_EQ(dlg.ui.ProjectionAxis1->text(), "North (Y)");
    EXPECT_EQ(dlg.ui.ProjectionAxis2->text(), "Plan (Z)");
    EXPECT_EQ(dlg.ProjectionAxisIndex(), 2);
    EXPECT_TRUE(dlg.ui.ROIEdit->text().isEmpty());
    EXPECT_TRUE(dlg.ui.InputCXFileEdit->isReadOnly());
    EXPECT_TRUE(dlg.ui.OutputFileEdit->isReadOnly());
    EXPECT_TRUE(dlg.ui.XFieldCB->isEditable());
    EXPECT_EQ(dlg.ui.XFieldCB->count(), 0);
    EXPECT_EQ(dlg.PanelColour(), 0x000000FFu);
    EXPECT_TRUE(dlg.ui.OKButton->isDefault());
    EXPECT_TRUE(dlg.InputFileName.empty());
    EXPECT_TRUE(dlg.OutputFileName.empty());

    TTriangleNewDlg twin;
    EXPECT_EQ(twin.windowTitle(), "Create a Triangulated Surface");
    EXPECT_EQ(HelpContextOf(&twin), 1516);
    EXPECT_EQ(twin.ui.XFieldLabel->text(), "Easting Field Name:");
    EXPECT_EQ(twin.ui.YFieldLabel->text(), "Northing Field Name:");
    EXPECT_EQ(twin.ui.ZFieldLabel->text(), "RL Field Name:");
    EXPECT_EQ(twin.PanelColour(), 0x000000FFu);
}

TEST(TriangleDlg, BrowsingFillsTheFieldListsAndProposesTheOutputName) {
    TempDir dir;
    const std::string pts = WriteTable(dir, "pts.zda", {"ID", "EAST", "Northing", "RL2", "Z"}, {{"1", "2", "3", "4", "5"}});
    TTriangleDlg dlg;
    {
        ScriptedFileDialogs files({pts});
        dlg.CXInButtonClick();
        ASSERT_EQ(files.shown.size(), 1u);
        EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Open);
        EXPECT_EQ(files.shown[0].Filter, "Calderixon Data File (*.zda)|*.zda|Micromine Data File (*.dat)|*.dat");
    }
    EXPECT_EQ(dlg.InputFileName, pts);
    EXPECT_EQ(dlg.ui.InputCXFileEdit->text(), "pts.zda");
    EXPECT_EQ(dlg.OutputFileName, dir.File("pts.ztr"));
    EXPECT_EQ(dlg.ui.OutputFileEdit->text(), "pts.ztr");
    EXPECT_EQ(dlg.ui.XFieldCB->count(), 5);
    EXPECT_EQ(dlg.ui.XFieldCB->currentText(), "EAST");
    EXPECT_EQ(dlg.ui.YFieldCB->currentText(), "Northing");
    EXPECT_EQ(dlg.ui.ZFieldCB->currentText(), "RL2");

    // A chosen output name, then a new input: the output follows the input again.
    {
        ScriptedFileDialogs files({dir.File("other.ztr")});
        dlg.TrianBrowseButtonClick();
        ASSERT_EQ(files.shown.size(), 1u);
        EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Save);
        EXPECT_EQ(files.shown[0].DefaultExt, "ztr");
        EXPECT_TRUE(files.shown[0].OverwritePrompt);
        EXPECT_EQ(files.shown[0].Filter, "Calderixon Triangulation File (*.ztr)|*.ztr");
        EXPECT_EQ(files.shown[0].FileName, "pts.ztr");
        EXPECT_EQ(files.shown[0].InitialDir, dir.Path());
    }
    EXPECT_EQ(dlg.OutputFileName, dir.File("other.ztr"));
    const std::string z = WriteTable(dir, "z.zda", {"X", "Y", "Z"}, {{"1", "2", "3"}});
    ChooseInput(dlg, z);
    EXPECT_EQ(dlg.OutputFileName, dir.File("z.ztr"));
    // No field begins with the prefixes: no selection, empty texts.
    EXPECT_EQ(dlg.ui.ZFieldCB->count(), 3);
    EXPECT_EQ(dlg.ui.ZFieldCB->currentIndex(), -1);
    EXPECT_TRUE(dlg.ui.ZFieldCB->currentText().isEmpty());

    // A missing input and one that is not a data file empty the lists, with a message.
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    ChooseInput(dlg, dir.File("gone.zda"));
    ASSERT_TRUE(test::WriteBytes(dir.File("junk.zda"), "not a table"));
    ChooseInput(dlg, dir.File("junk.zda"));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Calderixon File Does Not Exist", "File Is Not A Calderixon File"}));
    EXPECT_EQ(dlg.ui.XFieldCB->count(), 0);
}

TEST(TriangleDlg, ARejectedOKSaysWhyAndKeepsTheDialogOpen) {
    TempDir dir;
    const std::string pts = WriteTable(dir, "pts.zda", {"EAST", "NORTH", "RL"}, {{"0", "0", "1"}, {"1", "0", "2"}, {"0", "1", "3"}});
    ASSERT_TRUE(test::WriteBytes(dir.File("junk.zda"), "not a table"));
    struct Case {
        const char* name;
        std::string input, x, output;
        std::string message, caption;
    } cases[] = {
        {"missing input", dir.File("gone.zda"), "EAST", "", "Calderixon File Does Not Exist", "Error"},
        {"not a table", dir.File("junk.zda"), "EAST", "", "File Is Not A Calderixon File", "Error"},
        {"field in other case", pts, "east", "", "Unknown X Input Field", "Input Field Error"},
        {"no output name", pts, "EAST", "-", "Invalid File Name", "Input Field Error"},
        {"bare extension", pts, "EAST", ".ztr", "Invalid File Name", "Input Field Error"},
        {"two points too few", WriteTable(dir, "two.zda", {"EAST", "NORTH", "RL"}, {{"0", "0", "1"}, {"1", "0", "2"}, {"1", "0", "7"}}), "EAST", "",
         kMsgTooFewPoints, "Information"},
        {"on one line", WriteTable(dir, "line.zda", {"EAST", "NORTH", "RL"}, {{"0", "0", "1"}, {"1", "1", "2"}, {"3", "3", "7"}}), "EAST", "",
         kMsgNoTriangles, "Information"},
        {"save fails", pts, "EAST", dir.File("no/such/folder/out.ztr"), "Cannot Create File - " + dir.File("no/such/folder/out.ztr"), "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTriangleDlg dlg;
        ChooseInput(dlg, c.input);
        dlg.ui.XFieldCB->setEditText(QString::fromStdString(c.x));
        dlg.ui.YFieldCB->setEditText("NORTH");
        dlg.ui.ZFieldCB->setEditText("RL");
        if (c.output == "-") dlg.OutputFileName.clear();
        else if (!c.output.empty()) dlg.OutputFileName = c.output;
        else dlg.InputFileName = c.input;
        const std::string out = dlg.OutputFileName;
        RecordingMessageSink sink;
        ScopedMessageSink guard(&sink);
        EXPECT_FALSE(ClickOK(dlg, dlg.ui.OKButton));
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, c.message);
        EXPECT_EQ(sink.messages[0].caption, c.caption);
        EXPECT_FALSE(!out.empty() && FileExists(out)) << "nothing is written";
        // The next close is allowed again.
        EXPECT_TRUE(dlg.MayClose());
        dlg.reject();
    }
}

TEST(TriangleDlg, OKWritesThePlanSurfaceOfTheDistinctPoints) {
    TempDir dir;
    // A square with its centre; a repeat of (2, 0) with another RL, a blank,
    // a non-numeric and two non-finite coordinates, which are skipped.
    const std::string pts = WriteTable(dir, "pts.zda", {"EAST", "NORTH", "RL"},
                                       {{"0", "0", "10"},
                                        {"2", "0", "11"},
                                        {"2", "0", "99"},
                                        {"2", "2", "12"},
                                        {"", "5", "5"},
                                        {"0", "2", "13"},
                                        {"1", "abc", "1"},
                                        {"nan", "1", "1"},
                                        {"1", "inf", "1"},
                                        {"1", "1", "14"}});
    TTriangleDlg dlg;
    ChooseInput(dlg, pts);
    dlg.SetPanelColour(0x00123456);
    ProgressLog progress;
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    ASSERT_TRUE(ClickOK(dlg, dlg.ui.OKButton));
    EXPECT_TRUE(sink.messages.empty());

    TCXTriangulation s(dlg.OutputFileName);
    ASSERT_TRUE(s.Loaded());
    ASSERT_EQ(s.GetNumPoints(), 5);
    EXPECT_EQ(s.PointAt(1)->Z, 11.0) << "the first of the repeated points stays";
    EXPECT_EQ(s.PointAt(4)->X, 1.0);
    const std::vector<TTriCorners> expect{{0, 1, 4}, {0, 4, 3}, {1, 2, 4}, {2, 3, 4}};
    EXPECT_TRUE(Corners(s) == expect);
    EXPECT_EQ(s.GetColour(), 0x00123456);
    for (const auto& t : s.Triangles()) {
        EXPECT_NEAR(t.NX * t.NX + t.NY * t.NY + t.NZ * t.NZ, 1.0, 1e-5) << "normals are computed";
        EXPECT_GT(t.NZ, 0.0f) << "counter-clockwise in plan";
    }
}

TEST(TriangleDlg, TheProjectionAxisAndRadiusChooseThePlane) {
    TempDir dir;
    // Two points on one vertical line: both stay in an east section, where the
    // points form a triangle in (Y, Z); a far point is kept out by the radius.
    const std::string pts = WriteTable(dir, "pts.zda", {"EAST", "NORTH", "RL"},
                                       {{"5", "0", "0"}, {"5", "0", "4"}, {"7", "3", "0"}, {"9", "300", "300"}});
    TTriangleDlg dlg;
    ChooseInput(dlg, pts);
    dlg.SetProjectionAxisIndex(0);
    dlg.ui.ROIEdit->setText("10");
    ASSERT_TRUE(ClickOK(dlg, dlg.ui.OKButton));
    TCXTriangulation s(dlg.OutputFileName);
    ASSERT_EQ(s.GetNumPoints(), 4);
    const std::vector<TTriCorners> expect{{0, 2, 1}};
    EXPECT_TRUE(Corners(s) == expect);

    // In plan the vertical pair is one point, and with no radius (not a
    // number) the far point joins.
    dlg.SetProjectionAxisIndex(2);
    dlg.ui.ROIEdit->setText("ten");
    ASSERT_TRUE(ClickOK(dlg, dlg.ui.OKButton));
    TCXTriangulation plan(dlg.OutputFileName);
    ASSERT_EQ(plan.GetNumPoints(), 3);
    EXPECT_EQ(plan.GetNumTriangles(), 1);
}

TEST(TriangleDlg, ProgressShowsEachPhaseInTurn) {
    TempDir dir;
    std::vector<std::vector<std::string>> records;
    for (int k = 0; k < 100; ++k) records.push_back({std::to_string(k % 10), std::to_string(k / 10), "1"});
    const std::string pts = WriteTable(dir, "grid.zda", {"EAST", "NORTH", "RL"}, records);
    TTriangleDlg dlg;
    ChooseInput(dlg, pts);
    std::vector<std::string> captions;
    int steps = 0;
    SetProgressFactory([&](ProgressOwner) -> std::unique_ptr<TProgressForm> {
        struct Form : RecordingProgress {
            std::vector<std::string>* out;
            int* stepsOut;
            ~Form() override { *out = captions, *stepsOut = steps; }
        };
        auto f = std::make_unique<Form>();
        f->out = &captions;
        f->stepsOut = &steps;
        return f;
    });
    ASSERT_TRUE(ClickOK(dlg, dlg.ui.OKButton));
    SetProgressFactory(nullptr);
    EXPECT_EQ(captions, (std::vector<std::string>{kPhaseLoading, kPhaseFindingDuplicates, kPhaseDeletingDuplicates,
                                                  kPhaseAddingPoints, kPhaseTriangulating, kPhaseNormals,
                                                  kPhaseWriting}));
    // One step on entering each phase and one every 4 items of the 100 in the
    // first four phases (99 for the duplicate search).
    EXPECT_EQ(steps, 7 + 25 + 25 + 25 + 25);
}

// The progress window stands centred over the dialog, wherever the frame and
// the dialog are on the screen (the dialog's place already holds the frame's).
TEST(TriangleDlg, TheProgressWindowStandsCentredOverTheDialog) {
    TempDir dir;
    const std::string pts =
        WriteTable(dir, "pts.zda", {"EAST", "NORTH", "RL"}, {{"0", "0", "1"}, {"1", "0", "1"}, {"0", "1", "1"}});
    QWidget frame;
    frame.setGeometry(300, 200, 900, 700);
    frame.show();
    TTriangleDlg dlg(&frame);
    dlg.move(420, 260);
    ChooseInput(dlg, pts);
    int top = 0, left = 0, height = 0, width = 0;
    SetProgressFactory([&](ProgressOwner) -> std::unique_ptr<TProgressForm> {
        struct Form : RecordingProgress {
            int *t, *l, *h, *w;
            ~Form() override { *t = top, *l = left, *h = Height(), *w = Width(); }
        };
        auto f = std::make_unique<Form>();
        f->t = &top, f->l = &left, f->h = &height, f->w = &width;
        return f;
    });
    ASSERT_TRUE(ClickOK(dlg, dlg.ui.OKButton));
    SetProgressFactory(nullptr);
    const QRect client(dlg.mapToGlobal(QPoint(0, 0)), dlg.size());
    EXPECT_NEAR(left + width / 2.0, client.center().x(), 2);
    EXPECT_NEAR(top + height / 2.0, client.center().y(), 2);
}

TEST(TriangleNewDlg, KeepsPointsThatDifferInAnyCoordinateAndTriangulatesInTheWindow) {
    TempDir dir;
    const std::string pts = WriteTable(dir, "pts.zda", {"EASTING", "NORTHING", "RL"},
                                       {{"0", "0", "0"},
                                        {"4", "0", "0"},
                                        {"4", "0", "0"},
                                        {"0", "4", "0"},
                                        {"0", "4", "3"},
                                        {"3", "3", "1"}});
    TTriangleNewDlg dlg;
    ChooseInput(dlg, pts);
    EXPECT_EQ(dlg.ui.XFieldCB->currentText(), "EASTING");
    // Looking down on plan through an orthographic box of [-10, 10] onto a
    // 100 x 100 viewport.
    dlg.SetViewTransform([](double mv[16], double pr[16], int vp[4]) {
        for (int k = 0; k < 16; ++k) mv[k] = pr[k] = k % 5 == 0 ? 1.0 : 0.0;
        pr[0] = pr[5] = 0.1, pr[10] = -0.1;
        vp[0] = vp[1] = 0, vp[2] = vp[3] = 100;
    });
    ASSERT_TRUE(ClickOK(dlg, dlg.ui.OKButton));
    TCXTriangulation s(dlg.OutputFileName);
    ASSERT_EQ(s.GetNumPoints(), 5) << "only the exact repeat goes";
    EXPECT_EQ(s.PointAt(2)->Z, 0.0);
    EXPECT_EQ(s.PointAt(3)->Z, 3.0) << "one line of sight, two points";
    std::vector<double> wx, wy;
    for (const auto& p : s.Points()) wx.push_back(50 + 5 * p.X), wy.push_back(50 + 5 * p.Y);
    const std::vector<TTriCorners> expect = WindowTriangles(wx.data(), wy.data(), 5);
    ASSERT_FALSE(expect.empty());
    EXPECT_TRUE(Corners(s) == expect);

    // Fewer than 3 distinct points: nothing written, the dialog stays open.
    const std::string two = WriteTable(dir, "two.zda", {"EASTING", "NORTHING", "RL"}, {{"1", "1", "1"}, {"1", "1", "1"}, {"2", "1", "1"}});
    ChooseInput(dlg, two);
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    EXPECT_FALSE(ClickOK(dlg, dlg.ui.OKButton));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{kMsgTooFewPoints}));
    EXPECT_FALSE(FileExists(dir.File("two.ztr")));
}

}  // namespace
}  // namespace zt
