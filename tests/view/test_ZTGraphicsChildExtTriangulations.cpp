// Extended triangulations and surface exchange in a real view window (xvfb):
// a TSurf file as another program writes it becomes a surface layer, coloured
// by its points and smoothly shaded, exported again and read back the same;
// Vestrano and triangle data imports, saving and opening .ztx files.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QImage>
#include <QTest>
#include <functional>

#include "app/MainForm.h"
#include "datafile/CXFile.h"
#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "support/qt/CountPixels.h"
#include "support/qt/ModalScript.h"
#include "support/view/ViewFixture.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/ui/Importcxtriangfilesdlg.h"
#include "surfaces/ui/Importgocaddlg.h"
#include "view/ui/Colourmodedialog.h"
#include "view/LayerList.h"
#include "view/LayerTables.h"
#include "view/MainFormFixture.h"
#include "view/ZTGraphicsChild.h"

namespace zt {
namespace {

using test::ModalScript;
using test::TempDir;

// A TSurf file as other programs write them: ids from 0, vertices with
// properties, an ATOM, two TFACEs, blank lines and CR-only line ends.
std::string WriteOthersTSurf(const std::string& path) {
    const std::string text =
        "GOCAD TSurf 1\r"
        "HEADER {\rname:pit\r}\r"
        "PROPERTIES grade\r"
        "TFACE\r"
        "\r"
        "PVRTX 0 0 0 0 1.5\r"
        "PVRTX 1 100 0 10 1.5\r"
        "PVRTX 2 100 100 20 1.5\r"
        "PVRTX 3 0 100 10 1.5\r"
        "TRGL 0 1 2\r"
        "TRGL 0 2 3\r"
        "\r"
        "TFACE\r"
        "ATOM 4 2\r"
        "PVRTX 5 200 100 0 2.0\r"
        "PVRTX 6 200 0 0 2.0\r"
        "TRGL 1 6 5\r"
        "TRGL 1 5 4\r"
        "END\r";
    EXPECT_TRUE(test::WriteBytes(path, text));
    return path;
}

int YellowPixels(const QImage& image) {
    return test::CountPixels(image, [](QRgb p) { return qRed(p) > 60 && qGreen(p) > 60 && qBlue(p) < qRed(p) / 3; });
}

class ViewExtTriangulations : public test::ViewWindowTest {
protected:
    ViewExtTriangulations() {
        view.resize(240, 180);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.grabFramebuffer();
    }
    TCXExTriangulation* Ex(size_t i) {
        return i < view.LayerList.size() && view.LayerList[i]->Kind == lkExTriangulation
                   ? static_cast<TCXExTriangulation*>(view.LayerList[i]->Layer)
                   : nullptr;
    }
    void ImportGocad(const std::string& path, bool extended) {
        ModalScript script;
        script.Then<TImportGoCadForm>([&](TImportGoCadForm& d) {
            d.SetInputFile(path);
            d.ui.OKButton->click();
        });
        if (extended)
            view.ImportGocadExTriangulation();
        else
            view.ImportGocadTriangulation();
    }
};

TEST_F(ViewExtTriangulations, TSurfFromAnotherProgramRoundTrips) {
    const std::string ts = WriteOthersTSurf(dir.File("pit.ts"));
    ImportGocad(ts, true);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    ASSERT_EQ(view.LayerList.size(), 2u);
    TCXExTriangulation* s = Ex(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetNumPoints(), 7);
    ASSERT_EQ(s->GetNumTriangles(), 4);
    EXPECT_EQ(s->Points()[4].X, 100);  // the ATOM repeats vertex 2
    EXPECT_EQ(s->Triangles()[2].P2, 6);
    EXPECT_EQ(s->FileName, dir.File("pit.ztx"));
    EXPECT_STREQ(view.LayerList[0]->FileName, dir.File("pit.ztx").c_str());
    EXPECT_TRUE(s->IsNew);
    EXPECT_EQ(s->GetColour(), 0x00FFFF);
    // Prepared: its two tables are what the layer manager lists.
    TCXTableList* tables = AttachedTables(*view.LayerList[0]);
    ASSERT_NE(tables, nullptr);
    ASSERT_EQ(tables->size(), 2u);
    ASSERT_NE((*tables)[0]->File, nullptr);
    EXPECT_EQ((*tables)[0]->File->RecordCount(), 7);
    EXPECT_NE(s->Points()[0].NZ, 0.0f);  // vertex normals made

    const QImage flat = view.grabFramebuffer();
    EXPECT_GT(YellowPixels(flat), 240 * 180 / 20);

    // Point colours, smooth shading: the same surface, shaded differently.
    {
        ModalScript script;
        script.Then<TColourModeDlg>([](TColourModeDlg& d) {
            EXPECT_EQ(d.ui.ColourModeCB->currentIndex(), 0);
            d.ui.ColourModeCB->setCurrentIndex(2);
            d.ui.NormalModeCB->setCurrentIndex(1);
            d.ui.OKButton->click();
        });
        view.SetExTriangulationColourMode();
    }
    EXPECT_EQ(s->GetColourMode(), 2);
    EXPECT_EQ(s->GetShadingMode(), 1);
    EXPECT_TRUE(s->Geometry().Smooth);
    const QImage smooth = view.grabFramebuffer();
    EXPECT_GT(YellowPixels(smooth), 240 * 180 / 20);
    EXPECT_NE(smooth, flat);

    // Out to TSurf: the dialog proposes the surface's name with ".ts".
    dialogs.answers = {dir.File("out.ts")};
    view.ExportExTriangulationToGocad();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].FileName, "pit.ts");
    EXPECT_EQ(dialogs.shown[0].Filter, "Gocad Surface (TSurf) File (*.ts)|*.ts");
    EXPECT_EQ(dialogs.shown[0].InitialDir, dir.Path() + "/");

    // And in again: the same surface.
    ImportGocad(dir.File("out.ts"), true);
    ASSERT_EQ(view.LayerList.size(), 3u);
    TCXExTriangulation* again = Ex(1);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetNumPoints(), s->GetNumPoints());
    ASSERT_EQ(again->GetNumTriangles(), s->GetNumTriangles());
    for (int i = 0; i < s->GetNumPoints(); ++i) EXPECT_TRUE(again->Points()[size_t(i)].Position() == s->Points()[size_t(i)].Position());
    for (int i = 0; i < s->GetNumTriangles(); ++i) {
        EXPECT_EQ(again->Triangles()[size_t(i)].P1, s->Triangles()[size_t(i)].P1);
        EXPECT_EQ(again->Triangles()[size_t(i)].P3, s->Triangles()[size_t(i)].P3);
    }
}

TEST_F(ViewExtTriangulations, SavedAsZtxAndOpenedAgain) {
    ImportGocad(WriteOthersTSurf(dir.File("pit.ts")), true);
    ASSERT_NE(Ex(0), nullptr);
    Ex(0)->SetColourMode(1);
    dialogs.answers = {dir.File("saved.ztx")};
    view.SaveExTriangulationAs();
    EXPECT_FALSE(Ex(0)->IsNew);
    EXPECT_EQ(Ex(0)->FileName, dir.File("saved.ztx"));
    EXPECT_STREQ(view.LayerList[0]->FileName, dir.File("saved.ztx").c_str());

    dialogs.answers = {std::vector<std::string>{dir.File("saved.ztx")}};
    view.OpenExTriangulation();
    ASSERT_EQ(view.LayerList.size(), 3u);
    ASSERT_NE(Ex(1), nullptr);
    EXPECT_EQ(Ex(1)->GetColourMode(), 1);
    EXPECT_EQ(Ex(1)->GetNumTriangles(), 4);
    EXPECT_FALSE(Ex(1)->IsNew);

    // Closing both: the saved one goes without a question.
    view.Layers().Chooser = [](const TLayerSelection& c, TLayerSelection* s, const std::string&, bool,
                               const std::string&) {
        *s = c;
        return true;
    };
    view.CloseExTriangulations();
    EXPECT_EQ(view.LayerList.size(), 1u);
}

// A plain .ztr opened as an extended surface is saved beside itself as .ztx:
// accepting the offered name leaves the .ztr as it was, still a triangulation.
TEST_F(ViewExtTriangulations, APlainFileOpenedAsExtendedIsSavedBesideItNeverOverIt) {
    TCXTriangulation plain;
    plain.AddPointXYZ({0, 0, 0});
    plain.AddPointXYZ({100, 0, 5});
    plain.AddPointXYZ({100, 100, 10});
    plain.AddPointXYZ({0, 100, 5});
    plain.AddTriangle(0, 1, 2);
    plain.AddTriangle(0, 2, 3);
    const std::string ztr = dir.File("topography.ztr"), ztx = dir.File("topography.ztx");
    ASSERT_TRUE(plain.SaveToFile(ztr));
    const std::string before = test::ReadBytes(ztr);

    dialogs.answers = {std::vector<std::string>{ztr}};
    view.OpenExTriangulation();
    ASSERT_NE(Ex(0), nullptr);
    EXPECT_TRUE(Ex(0)->IsNew);
    EXPECT_EQ(Ex(0)->FileName, ztx);
    EXPECT_STREQ(view.LayerList[0]->FileName, ztx.c_str());

    // Save: "Save New Triangulation File" names the .ztx; its dialog offers it.
    view.Layers().Chooser = [](const TLayerSelection& c, TLayerSelection* s, const std::string&, bool,
                               const std::string&) {
        *s = c;
        return true;
    };
    sink.answers = {MsgResult::Yes};
    dialogs.shown.clear();
    dialogs.answers = {ztx};
    view.SaveExTriangulations();
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.front().text, "Save New Triangulation File " + ztx);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].FileName, "topography.ztx");
    EXPECT_FALSE(Ex(0)->IsNew);
    EXPECT_EQ(test::ReadBytes(ztr), before);
    TCXTriangulation reread(ztr);
    EXPECT_TRUE(reread.Loaded());
    EXPECT_EQ(reread.GetNumTriangles(), 2);
    TCXExTriangulation extended(ztx);
    EXPECT_TRUE(extended.Loaded());
    EXPECT_EQ(extended.GetNumTriangles(), 2);
}

TEST_F(ViewExtTriangulations, PlainImportsAndTheirRefusals) {
    // A TSurf naming a vertex it lacks: one message, nothing added.
    ASSERT_TRUE(test::WriteBytes(dir.File("bad.ts"), "VRTX 1 0 0 0\nVRTX 2 1 0 0\nVRTX 3 0 1 0\nTRGL 1 2 7\n"));
    ImportGocad(dir.File("bad.ts"), false);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Invalid GoCad Triangle Or Vertex On Line 4"});
    EXPECT_EQ(view.LayerList.size(), 1u);

    // A good one into a plain triangulation, named ".ztr".
    sink.Clear();
    ImportGocad(WriteOthersTSurf(dir.File("pit.ts")), false);
    ASSERT_EQ(view.LayerList.size(), 2u);
    ASSERT_EQ(view.LayerList[0]->Kind, lkTriangulation);
    auto* plain = static_cast<TCXTriangulation*>(view.LayerList[0]->Layer);
    EXPECT_EQ(plain->GetNumTriangles(), 4);
    EXPECT_EQ(plain->FileName, dir.File("pit.ztr"));

    // Vestrano into both kinds.
    std::string trn(400, '\0');
    trn += "$$$$$$$$DATAPTS:";
    auto i32 = [&](int32_t v) {
        uint8_t w[4];
        PutLE(w, 0, v);
        trn.append(reinterpret_cast<char*>(w), 4);
    };
    auto f64 = [&](double v) {
        uint8_t w[8];
        PutLE(w, 0, v);
        trn.append(reinterpret_cast<char*>(w), 8);
    };
    i32(3);
    for (double p : {0.0, 0.0, 1.0, 0.0, 50.0, 2.0, 50.0, 0.0, 3.0}) f64(p);  // Y, X, Z
    trn += std::string(16, '\0');
    i32(1);
    for (int32_t c : {1, 2, 3}) i32(c);
    ASSERT_TRUE(test::WriteBytes(dir.File("v.trn"), trn));
    dialogs.answers = {dir.File("v.trn"), dir.File("v.trn")};
    view.ImportVestranoTriangulationFile();
    view.ImportVestranoExTriangulationFile();
    ASSERT_EQ(view.LayerList.size(), 4u);
    EXPECT_EQ(dialogs.shown[0].Filter, "Vestrano Triangulation File (*.trn)|*.trn");
    EXPECT_STREQ(view.LayerList[1]->FileName, dir.File("v.ztr").c_str());
    ASSERT_NE(Ex(2), nullptr);
    EXPECT_EQ(Ex(2)->FileName, dir.File("v.ztx"));
    EXPECT_EQ(Ex(2)->Points()[1].X, 50);
    EXPECT_EQ(Ex(2)->GetColour(), 0x00FFFF);
}

TEST_F(ViewExtTriangulations, TriangleDataImport) {
    auto table = [&](const std::string& name, const std::vector<std::string>& fields,
                     const std::vector<std::vector<double>>& rows) {
        TCXFile t;
        std::vector<TCXFieldDesc> descs;
        for (const std::string& f : fields) descs.push_back(TCXFieldDesc::Make(f, 'N', 12, 3));
        EXPECT_TRUE(t.SetFields(descs));
        EXPECT_TRUE(t.CreateNamedFile(dir.File(name)));
        for (size_t r = 0; r < rows.size(); ++r) {
            t.ClearRecord();
            for (size_t f = 0; f < rows[r].size(); ++f) t.SetFieldNumber(rows[r][f], int(f));
            t.WriteRecord(int(r));
        }
        return dir.File(name);
    };
    const std::string points =
        table("pts.zda", {"East", "North", "RL"}, {{0, 0, 0}, {100, 0, 5}, {100, 100, 10}, {0, 100, 5}});
    const std::string tris = table("tri.zda", {"ID1", "ID2", "ID3"}, {{1, 2, 3}, {1, 3, 4}});
    {
        ModalScript script;
        script.Then<TImportCXTriangFilesForm>([&](TImportCXTriangFilesForm& d) { d.ui.CancelButton->click(); });
        view.ImportCXTriangulationFilesEx();
    }
    EXPECT_EQ(view.LayerList.size(), 1u);
    {
        ModalScript script;
        script.Then<TImportCXTriangFilesForm>([&](TImportCXTriangFilesForm& d) {
            EXPECT_EQ(d.ImportMode, 1);
            d.SetPointsFile(points);
            d.SetTrianglesFile(tris);
            EXPECT_EQ(d.ui.CXPointsEastingCB->currentText(), "East");
            EXPECT_EQ(d.ui.CXTrianglesCorner3CB->currentText(), "ID3");
            EXPECT_EQ(d.OutputFileName, dir.File("pts.ztx"));
            d.ui.OKButton->click();
        });
        view.ImportCXTriangulationFilesEx();
    }
    ASSERT_EQ(view.LayerList.size(), 2u);
    ASSERT_NE(Ex(0), nullptr);
    EXPECT_EQ(Ex(0)->GetNumTriangles(), 2);
    EXPECT_EQ(Ex(0)->GetColour(), 0x0080FF);
    EXPECT_TRUE(Ex(0)->IsNew);
}

TEST(ExtTriangulationMenus, ItemsFollowTheListAndReachTheView) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    QSettings("Pavorin", "Zentara").clear();
    TempDir dir;
    const std::string path = dir.File("fan.ztx");
    {
        TCXExTriangulation t;
        t.AddPointXYZ({0, 0, 0});
        t.AddPointXYZ({10, 0, 0});
        t.AddPointXYZ({0, 10, 5});
        t.AddTriangle(0, 1, 2);
        ASSERT_TRUE(t.SaveToFile(path));
    }
    TMainForm form;
    form.SetCommandLineWord(path);
    ASSERT_NO_FATAL_FAILURE(test::ShowFrame(form));
    TZTGraphicsChild* view = form.FindGraphicsChild();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->LayerList.size(), 2u);
    ASSERT_EQ(view->LayerList[0]->Kind, lkExTriangulation);
    form.UpdateMenus();
    for (const char* item : {"OpenTriangulation2", "CloseTriangulation2", "SaveTriangulation2", "SaveTriangulationAs2",
                             "TriangulationColour2", "SetColourMode2", "SectionLineMode2",
                             "ExportTriangulationToGocad2", "ImportGocadTriangulation2",
                             "ImportVestranoTriangulationFile2", "ImportCalderixonTriangulationFiles2"})
        EXPECT_TRUE(form.MenuItem(item)->isEnabled()) << item;
    EXPECT_FALSE(form.MenuItem("CloseTriangulation1")->isEnabled());
    auto* surface = static_cast<TCXExTriangulation*>(view->LayerList[0]->Layer);
    form.MenuItem("SectionLineMode2")->trigger();
    EXPECT_TRUE(surface->GetSectionLineMode());
    form.MenuItem("CloseTriangulation2")->trigger();  // not modified: no question
    EXPECT_EQ(view->LayerList.size(), 1u);
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace zt
