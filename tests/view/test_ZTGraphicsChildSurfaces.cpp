// Triangulated surfaces in a real view window (xvfb): opening, the render
// pass, colour and section-line mode, saving and closing.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/qt/ColourDialog.h"
#include "support/LittleEndianBytes.h"
#include "support/qt/CountPixels.h"
#include "support/view/ViewFixture.h"
#include "surfaces/CXTriangulation.h"
#include "view/LayerList.h"
#include "view/ZTGraphicsChild.h"

namespace zt {
namespace {

using test::Frame;

constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;

// A square of 100 x 100 from (0, 0) leaning up along x (z = x), in two
// triangles, in the given colour.
std::string WriteLeaningSquare(const std::string& path, uint32_t colour) {
    TCXTriangulation t;
    t.AddPointXYZ({0, 0, 0});
    t.AddPointXYZ({100, 0, 100});
    t.AddPointXYZ({100, 100, 100});
    t.AddPointXYZ({0, 100, 0});
    t.AddTriangle(0, 1, 2);
    t.AddTriangle(0, 2, 3);
    t.CalculateNormals();
    t.SetColour(static_cast<int>(colour));
    EXPECT_TRUE(t.SaveToFile(path));
    return path;
}

// Pixels whose colour is mostly the channel the Windows colour names (lit, so
// darker or lighter than the colour itself, never of another hue).
int PixelsOfHue(const QImage& image, uint32_t colour) {
    return test::CountPixels(image, [colour](QRgb p) {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        const bool red = r > 80 && g < r / 3 && b < r / 3;
        const bool green = g > 80 && r < g / 3 && b < g / 3;
        return (colour == kRed && red) || (colour == kGreen && green);
    });
}

// The colour dialog answered by a function while the guard lives.
struct ScriptedColour {
    explicit ScriptedColour(std::function<bool(TColourDialog&)> f) { SetColourDialogHandler(std::move(f)); }
    ~ScriptedColour() { SetColourDialogHandler(nullptr); }
};

class ViewSurfaces : public test::ViewWindowTest {
protected:
    TCXTriangulation* Surface(size_t i) {
        return view.LayerList[i]->Kind == lkTriangulation
                   ? static_cast<TCXTriangulation*>(view.LayerList[i]->Layer)
                   : nullptr;
    }
    void Render() { view.RenderScene(view.WindowWidth, view.WindowHeight, &view.ViewParams); }
};

TEST_F(ViewSurfaces, OpenTriangulationListsTheFilesThatReadAndDrawsThem) {
    const QImage empty = Frame(view, 240, 180);
    EXPECT_EQ(PixelsOfHue(empty, kRed), 0);
    const std::string good = WriteLeaningSquare(dir.File("pit.ztr"), kRed);
    const std::string bytes = test::ReadBytes(good);
    ASSERT_TRUE(test::WriteBytes(dir.File("cut.ztr"), bytes.substr(0, bytes.size() - 10)));
    dialogs.answers = {std::vector<std::string>{dir.File("cut.ztr"), good}};

    view.OpenTriangulation();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].Filter, "Zentara Triangulation File (*.ztr)|*.ztr");
    EXPECT_EQ(dialogs.shown[0].FilterIndex, 1);
    EXPECT_TRUE(dialogs.shown[0].AllowMultiSelect);
    EXPECT_EQ(sink.messages.size(), 1u);  // the reader's report on the cut file
    ASSERT_EQ(view.LayerList.size(), 2u);
    ASSERT_NE(Surface(0), nullptr);
    EXPECT_STREQ(view.LayerList[0]->FileName, good.c_str());
    EXPECT_EQ(Surface(0)->FileName, good);
    EXPECT_FALSE(Surface(0)->IsNew);
    EXPECT_EQ(frame.last, dir.Path() + "/");
    // Fitted to the surface's box.
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 50.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreY, 50.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreZ, 50.0);

    const QImage shaded = view.grabFramebuffer();
    EXPECT_GT(PixelsOfHue(shaded, kRed), 240 * 180 / 10);

    view.LayerList[0]->Visible = 0;
    Render();
    EXPECT_EQ(view.grabFramebuffer(), empty);
}

TEST_F(ViewSurfaces, ASingleSurfaceFitsTheViewToItsBox) {
    // A box of 600 x 800 x 0: its diagonal is 1000.
    TCXTriangulation t;
    t.AddPointXYZ({100, 200, 5});
    t.AddPointXYZ({700, 200, 5});
    t.AddPointXYZ({700, 1000, 5});
    t.AddTriangle(0, 1, 2);
    ASSERT_TRUE(t.SaveToFile(dir.File("flat.ztr")));
    view.SetWindowSize(1000, 500);
    view.OpenLayerFile(dir.File("flat.ztr"));
    ASSERT_EQ(view.LayerList.size(), 2u);
    // The diagonal of 1000 spans most of the window's height of 500, and no more.
    EXPECT_LE(view.ViewParams.PixelsPerUnitX, 0.5);
    EXPECT_GT(view.ViewParams.PixelsPerUnitX, 0.45);
    EXPECT_DOUBLE_EQ(view.ExtentSize, 1000.0);
    EXPECT_DOUBLE_EQ(view.NearOffset, 1000.0);
    EXPECT_DOUBLE_EQ(view.FarOffset, 1000.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreX, 400.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreY, 600.0);
    EXPECT_DOUBLE_EQ(view.ViewParams.CentreZ, 5.0);
}

TEST_F(ViewSurfaces, ColourAndSectionLineModeChangeThePicture) {
    Frame(view, 240, 180);
    view.OpenLayerFile(WriteLeaningSquare(dir.File("pit.ztr"), kRed));
    ASSERT_EQ(view.LayerList.size(), 2u);
    TCXTriangulation* surface = Surface(0);
    const int shadedPixels = PixelsOfHue(view.grabFramebuffer(), kRed);
    ASSERT_GT(shadedPixels, 1000);

    {
        // Cancelled: nothing changes.
        std::optional<uint32_t> preset;
        ScriptedColour cancel([&](TColourDialog& d) {
            preset = d.Color;
            return false;
        });
        view.SetTriangulationColour();
        EXPECT_EQ(preset, kRed);
        EXPECT_EQ(surface->GetColour(), static_cast<int>(kRed));
        EXPECT_FALSE(surface->Modified);
    }
    {
        ScriptedColour green([](TColourDialog& d) {
            d.Color = kGreen;
            return true;
        });
        view.SetTriangulationColour();
    }
    EXPECT_EQ(surface->GetColour(), static_cast<int>(kGreen));
    EXPECT_TRUE(surface->Modified);
    QImage image = view.grabFramebuffer();
    EXPECT_EQ(PixelsOfHue(image, kRed), 0);
    EXPECT_GT(PixelsOfHue(image, kGreen), 1000);

    // Section lines: where the plane through the view centre parallel to the
    // screen cuts the surface, a line across the window instead of the surface.
    surface->Modified = false;
    view.ToggleTriangulationSectionLineMode();
    EXPECT_TRUE(surface->GetSectionLineMode());
    EXPECT_FALSE(surface->Modified);
    image = view.grabFramebuffer();
    const int linePixels = PixelsOfHue(image, kGreen);
    EXPECT_GT(linePixels, 20);
    EXPECT_LT(linePixels, shadedPixels / 10);

    view.ToggleTriangulationSectionLineMode();
    EXPECT_FALSE(surface->GetSectionLineMode());
    const int filled = PixelsOfHue(view.grabFramebuffer(), kGreen);
    EXPECT_GT(filled, 1000);

    // Wireframe: the triangles' edges only.
    view.ToggleWireframe();
    const int edges = PixelsOfHue(view.grabFramebuffer(), kGreen);
    EXPECT_GT(edges, 100);
    EXPECT_LT(edges, filled / 4);
    view.ToggleWireframe();
    EXPECT_EQ(PixelsOfHue(view.grabFramebuffer(), kGreen), filled);
}

TEST_F(ViewSurfaces, CommandsAskWhichSurfaceWhenThereAreSeveral) {
    view.OpenLayerFile(WriteLeaningSquare(dir.File("a.ztr"), kRed));
    view.OpenLayerFile(WriteLeaningSquare(dir.File("b.ztr"), kRed));
    ASSERT_EQ(view.LayerList.size(), 3u);
    std::vector<std::string> captions;
    view.Layers().Chooser = [&](const TLayerSelection& c, TLayerSelection* s, const std::string& caption,
                                bool multiSelect, const std::string& button) {
        captions.push_back(caption + (multiSelect ? " (several)" : "") + " / " + button);
        s->push_back(c.back());
        return true;
    };
    view.ToggleTriangulationSectionLineMode();
    EXPECT_FALSE(Surface(0)->GetSectionLineMode());
    EXPECT_TRUE(Surface(1)->GetSectionLineMode());
    EXPECT_EQ(captions, std::vector<std::string>{"Select a Triangulation File / Select File"});

    // Confirmed with nothing chosen: told so, nothing changed.
    view.Layers().Chooser = [](const TLayerSelection&, TLayerSelection*, const std::string&, bool,
                               const std::string&) { return true; };
    ScriptedColour never([](TColourDialog&) {
        ADD_FAILURE() << "no colour dialog without a surface";
        return false;
    });
    view.SetTriangulationColour();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"No Triangulation Selected"});
}

TEST_F(ViewSurfaces, CommandsWithoutASurfaceSayNoneIsLoaded) {
    ScriptedColour never([](TColourDialog&) {
        ADD_FAILURE() << "no colour dialog without a surface";
        return false;
    });
    view.SetTriangulationColour();
    view.ToggleTriangulationSectionLineMode();
    view.CloseTriangulations();
    view.SaveTriangulationAs();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>(4, "No Triangulations Loaded"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ViewSurfaces, SaveAsWritesTheSameBytesAndCloseAsksAboutChanges) {
    const std::string original = WriteLeaningSquare(dir.File("pit.ztr"), kRed);
    view.OpenLayerFile(original);
    ASSERT_EQ(view.LayerList.size(), 2u);

    const std::string copy = dir.File("copy.ztr");
    dialogs.answers = {copy};
    view.SaveTriangulationAs();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, TFileDialog::Kind::Save);
    EXPECT_EQ(dialogs.shown[0].Filter, "Zentara Triangulation File (*.ztr)|*.ztr");
    EXPECT_EQ(dialogs.shown[0].DefaultExt, "ztr");
    EXPECT_EQ(dialogs.shown[0].InitialDir, dir.Path() + "/");
    EXPECT_EQ(dialogs.shown[0].FileName, "pit.ztr");
    EXPECT_EQ(test::ReadBytes(copy), test::ReadBytes(original));
    EXPECT_EQ(Surface(0)->FileName, copy);
    EXPECT_STREQ(view.LayerList[0]->FileName, copy.c_str());

    // Save writes the file again under its name without a question.
    Surface(0)->SetColour(static_cast<int>(kGreen));
    view.SaveTriangulations();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(Surface(0)->Modified);
    EXPECT_EQ(test::U32At(test::ReadBytes(copy), 16 + 32), kGreen);

    // Closing a changed surface asks; No closes it unsaved.
    Surface(0)->SetColour(static_cast<int>(kRed));
    sink.answers = {MsgResult::No};
    view.CloseTriangulations();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save File " + copy});
    EXPECT_EQ(view.LayerList.size(), 1u);
    EXPECT_EQ(test::U32At(test::ReadBytes(copy), 16 + 32), kGreen);
}

TEST_F(ViewSurfaces, ANewSurfaceIsSavedUnderANameWhenTheViewCloses) {
    auto* drawn = new TCXTriangulation();
    drawn->AddPointXYZ({0, 0, 0});
    drawn->AddPointXYZ({1, 0, 0});
    drawn->AddPointXYZ({0, 1, 0});
    drawn->AddTriangle(0, 1, 2);
    drawn->IsNew = true;
    drawn->FileName = "contour";
    auto record = std::make_unique<TLayerRecord>();
    record->Kind = lkTriangulation;
    record->Layer = drawn;
    record->Visible = record->Pickable = 1;
    record->SetFileName("contour");
    view.InsertLayer(std::move(record));

    const std::string path = dir.File("contour.ztr");
    sink.answers = {MsgResult::Yes};
    dialogs.answers = {path};
    EXPECT_TRUE(view.QuerySaveLayers());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save New Triangulation File contour"});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].DefaultExt, "ztr");
    EXPECT_FALSE(drawn->IsNew);
    EXPECT_EQ(drawn->FileName, path);
    TCXTriangulation reread(path);
    EXPECT_TRUE(reread.Loaded());
    EXPECT_EQ(reread.GetNumTriangles(), 1);
}

// The bundled ground surface over the bundled ore body, as a new user opens them.
TEST_F(ViewSurfaces, TheExampleGroundLiesOverTheExampleModelAndTurnsWithIt) {
    const std::filesystem::path examples = std::filesystem::path(ZT_SOURCE_DIR) / "examples";
    Frame(view, 300, 240);
    // Copies: an open layer holds its file locked, and other tests open the
    // examples at the same time.
    view.OpenLayerFile(test::PrivateCopy((examples / "orebody.zbm").string()));
    view.OpenLayerFile(test::PrivateCopy((examples / "topography.ztr").string()));
    ASSERT_EQ(view.LayerList.size(), 3u);
    ASSERT_NE(Surface(1), nullptr);
    EXPECT_TRUE(sink.messages.empty());
    double ground[6], model[6];
    ASSERT_TRUE(LayerExtents(*view.LayerList[1], ground));
    ASSERT_TRUE(LayerExtents(*view.LayerList[0], model));
    for (int k = 0; k < 2; ++k) {
        EXPECT_LT(ground[k], model[k]);
        EXPECT_GT(ground[k + 3], model[k + 3]);
    }
    const uint32_t grass = static_cast<uint32_t>(Surface(1)->GetColour());
    auto grassPixels = [&](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qGreen(p) > qRed(p) + 30 && qGreen(p) > qBlue(p) + 30) ++n;
            }
        return n;
    };
    // From above the ground hides the model.
    const QImage plan = view.grabFramebuffer();
    EXPECT_GT(grassPixels(plan), 300 * 240 / 3) << std::hex << grass;

    // Turned to look in from the south, slightly down: the ground's edge and the model below it.
    view.ViewParams.Dip = -15;
    view.SetModelView(&view.ViewParams);
    Render();
    const QImage oblique = view.grabFramebuffer();
    EXPECT_NE(oblique, plan);
    const int shaded = grassPixels(oblique);
    EXPECT_GT(shaded, 500);

    // Its section on the plane through the view centre parallel to the screen: a line.
    Surface(1)->SetSectionLineMode(true);
    Render();
    const int lines = grassPixels(view.grabFramebuffer());
    EXPECT_GT(lines, 50);
    EXPECT_LT(lines, shaded);
}

}  // namespace
}  // namespace zt
