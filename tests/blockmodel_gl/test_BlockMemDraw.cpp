// Block model drawing on an off-screen GL context: the arrays give the same
// picture as drawing vertex by vertex, and the example model shows its class
// colours and its colour bar.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "blockmodel/BlockMem.h"
#include "blockmodel/BlockModelTestUtil.h"
#include "blockmodel/ColourBar.h"
#include "blockmodel/ExampleModel.h"
#include "datafile/TrianglePlane.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "support/osmesa/FrameSetup.h"
#include "support/osmesa/OsMesaContext.h"

using namespace zt;
using namespace zt::test;

namespace {
constexpr float N = kBlockNullValue;
constexpr int kW = 160, kH = 160;
constexpr uint32_t kBackground = 0x000000;

uint32_t Rgb(int32_t windowsColour) {
    const TRgb c = RgbOf(windowsColour);
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

std::vector<uint32_t> Pixels(OsMesaContext& ctx) {
    ctx.Finish();
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(ctx.Width()) * ctx.Height());
    for (int y = 0; y < ctx.Height(); ++y)
        for (int x = 0; x < ctx.Width(); ++x) out.push_back(ctx.Pixel(x, y));
    return out;
}

// An oblique view of the box [lo, hi] with depth test, lighting from one
// light and colour material, as the view draws a model.
void LitView(OsMesaContext& ctx, const double lo[3], const double hi[3]) {
    glViewport(0, 0, ctx.Width(), ctx.Height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    double r = 0;
    for (int a = 0; a < 3; ++a) r = std::max(r, hi[a] - lo[a]);
    glOrtho(-r, r, -r, r, -4 * r, 4 * r);
    const double centre[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    ObliqueLitView(centre, GL_SMOOTH);
}

std::unique_ptr<TCXBlockMem> Model4x3x2() {
    std::vector<float> v(24);
    for (int i = 0; i < 24; ++i) v[i] = static_cast<float>(i % 7 + 1);
    v[5] = N;
    v[18] = N;
    auto m = MakeModel(4, 3, 2, v, {1, 2, 1, 1.5f}, {1, 1, 2}, {1, 0.5f});
    m->CalcStatistics();
    m->ApplyColourScheme();
    return m;
}

class BlockMemDraw : public ::testing::Test {
protected:
    OsMesaContext ctx{kW, kH};
    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};
};

// The arrays and the call-by-call drawing of one display mode.
void ExpectSamePicture(OsMesaContext& ctx, const std::function<void()>& arrays,
                       const std::function<void()>& immediate) {
    const double lo[3] = {0, 0, 0}, hi[3] = {5.5, 4, 1.5};
    ctx.Clear(kBackground);
    LitView(ctx, lo, hi);
    immediate();
    const std::vector<uint32_t> expected = Pixels(ctx);
    ctx.Clear(kBackground);
    LitView(ctx, lo, hi);
    arrays();
    const std::vector<uint32_t> got = Pixels(ctx);
    int drawn = 0, differ = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        drawn += expected[i] != kBackground;
        differ += expected[i] != got[i];
    }
    EXPECT_GT(drawn, 500);  // the view really shows the model
    EXPECT_EQ(differ, 0);
}
}  // namespace

TEST_F(BlockMemDraw, ArraysDrawTheSamePictureAsImmediateMode) {
    ASSERT_TRUE(ctx.IsValid());
    auto m = Model4x3x2();
    for (uint8_t mode : {dmBlock, dmCutoff, dmInterpolatedFaces}) {
        SCOPED_TRACE(int(mode));
        m->SetDisplayMode(mode);
        m->SetCutoff(3.5f);
        ExpectSamePicture(
            ctx, [&] { m->Draw(); }, [&] { m->DrawImmediate(); });
    }
    // A slanted section through the middle.
    m->SetDisplayMode(dmSection);
    TTrianglePlane plane(2.5, 0, 0, 3.5, 4, 0, 2.0, 0, 1.5);
    ExpectSamePicture(
        ctx, [&] { EXPECT_TRUE(m->DrawSection(&plane)); },
        [&] { EXPECT_TRUE(m->DrawSectionImmediate(&plane)); });
    // Both leave face culling on and the last colour current.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(BlockMemDraw, GeometryOverTheArrayBudgetIsDrawnCallByCall) {
    auto m = Model4x3x2();
    m->BlockCache.MaxVertices = 16;
    m->SectionCache.MaxVertices = 6;
    EXPECT_TRUE(m->BlockDrawCache().Immediate);
    EXPECT_EQ(m->BlockDrawCache().Arrays.VertexCount(), 0u);
    auto immediate = Model4x3x2();
    ExpectSamePicture(
        ctx, [&] { m->Draw(); }, [&] { immediate->Draw(); });
    TTrianglePlane plane(2.5, 0, 0, 3.5, 4, 0, 2.0, 0, 1.5);
    EXPECT_TRUE(m->SectionDrawCache(&plane).Immediate);
    ExpectSamePicture(
        ctx, [&] { EXPECT_TRUE(m->DrawSection(&plane)); },
        [&] { EXPECT_TRUE(immediate->DrawSection(&plane)); });
    // Within the budget again, the arrays come back.
    m->BlockCache.MaxVertices = kMaxCachedVertices;
    m->InvalidateDrawing();
    EXPECT_FALSE(m->BlockDrawCache().Immediate);
    EXPECT_GT(m->BlockDrawCache().Arrays.VertexCount(), 16u);
}

TEST_F(BlockMemDraw, AModelThatDidNotLoadDrawsNothing) {
    TempDir dir;
    const std::string path = dir.File("broken.zbm");
    {
        auto m = Model4x3x2();
        ASSERT_TRUE(m->SaveToFile(path));
    }
    std::string bytes = ReadBytes(path);
    bytes.resize(2248 + 9 * 4 + 10);  // header, widths and a few values
    ASSERT_TRUE(WriteBytes(path, bytes));
    TCXBlockMem m(path.c_str());
    ASSERT_FALSE(m.IsLoaded());
    m.ColourArray.assign(53, 0x0000FF00);  // whatever colours it holds
    std::fill(m.ClassIndex.begin(), m.ClassIndex.end(), 3);

    ctx.Clear(kBackground);
    const double lo[3] = {0, 0, 0}, hi[3] = {5.5, 4, 1.5};
    LitView(ctx, lo, hi);
    m.Draw();
    m.DrawImmediate();
    TTrianglePlane plane(2.5, 0, 0, 2.5, 4, 0, 2.5, 0, 1.5);
    EXPECT_FALSE(m.DrawSection(&plane));
    ctx.SetPixelProjection();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    m.DrawColourBar(kW, kH);
    ctx.Finish();
    EXPECT_EQ(ctx.CountPixels(kBackground), kW * kH);
}

namespace {
// Records where and how each label would be printed.
class RecordingFont : public TOverlayFont {
public:
    struct Call {
        int x, y, align;
        std::string text;
        uint32_t colour;
    };
    void Printf(int align, const std::string& text) override {
        GLint pos[4];
        GLfloat colour[4];
        glGetIntegerv(GL_CURRENT_RASTER_POSITION, pos);
        glGetFloatv(GL_CURRENT_RASTER_COLOR, colour);
        auto b = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
        calls.push_back(
            {pos[0], pos[1], align, text, (b(colour[0]) << 16) | (b(colour[1]) << 8) | b(colour[2])});
    }
    std::vector<Call> calls;
};
}  // namespace

TEST(BlockMemDrawExample, TheExampleModelShowsItsColoursAndItsColourBar) {
    constexpr int W = 400, H = 400;
    OsMesaContext ctx(W, H);
    ASSERT_TRUE(ctx.IsValid());
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    TempDir dir;
    const std::string path = dir.File("orebody.zbm");
    ASSERT_TRUE(WriteExampleBlockModel(path));
    TCXBlockMem m(path.c_str());
    ASSERT_TRUE(m.IsLoaded());
    ASSERT_EQ(m.ColourArray.size(), 53u);

    // The model from above and the side, unlit so that each face shows its
    // class colour exactly.
    ctx.Clear(kBackground);
    double ext[6];
    m.GetVisibleExtent(ext);
    glViewport(0, 0, W, H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-400, 400, -400, 400, -2000, 2000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(-50, 1, 0, 0);
    glRotated(-30, 0, 0, 1);
    glTranslated(-(ext[0] + ext[3]) / 2, -(ext[1] + ext[4]) / 2, -(ext[2] + ext[5]) / 2);
    glEnable(GL_DEPTH_TEST);
    m.Draw();

    // The colour bar over the scene, in window coordinates.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, W, 0, H, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    m.DrawColourBar(W, H);
    RecordingFont font;
    m.DrawColourBarLabels(W, H, 0x00FFFFFF, &font);
    ctx.Finish();

    // Each class in its colour on the bar, bottom to top.
    const float h = 300.0f / 53;
    for (int k = 0; k < 53; ++k) {
        const int y = static_cast<int>(50 + (k + 0.5f) * h);
        EXPECT_EQ(ctx.Pixel(W - 90, y), Rgb(m.ColourArray[k])) << k;
    }
    // The model shows many of the classes' colours, and nothing else but the
    // background outside the bar.
    std::set<uint32_t> palette, seen;
    for (int32_t c : m.ColourArray) palette.insert(Rgb(c));
    int modelPixels = 0, foreign = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W - 110; ++x) {
            const uint32_t p = ctx.Pixel(x, y);
            if (p == kBackground) continue;
            ++modelPixels;
            if (palette.count(p))
                seen.insert(p);
            else
                ++foreign;
        }
    EXPECT_GT(modelPixels, W * H / 8);
    EXPECT_GE(seen.size(), 6u);
    EXPECT_EQ(foreign, 0);

    // The labels at their raster positions in the text colour.
    ASSERT_EQ(font.calls.size(), 8u);
    EXPECT_EQ(font.calls[0].x, W - 110);
    EXPECT_EQ(font.calls[0].y, 50);
    EXPECT_EQ(font.calls[0].align, -1);
    EXPECT_EQ(font.calls[0].text, ColourBarValueText(m.GetDataMin()));
    EXPECT_EQ(font.calls[1].y, 350);
    EXPECT_EQ(font.calls[1].text, ColourBarValueText(m.GetDataMax()));
    EXPECT_EQ(font.calls[2].x, W - 70);
    EXPECT_EQ(font.calls[2].align, 1);
    for (const auto& c : font.calls) EXPECT_EQ(c.colour, 0xFFFFFFu);
}
