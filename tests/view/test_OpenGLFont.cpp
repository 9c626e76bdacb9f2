#include <QtGui/qopengl.h>
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <memory>
#include <vector>

#include "view/OpenGLFont.h"

namespace zt {
namespace {

// A compatibility context with a 400 x 100 window-coordinate target.
class OpenGLFontTest : public ::testing::Test {
protected:
    static constexpr int kW = 400, kH = 100;

    void SetUp() override {
        QSurfaceFormat f;
        f.setProfile(QSurfaceFormat::CompatibilityProfile);
        context_.setFormat(f);
        ASSERT_TRUE(context_.create());
        surface_.setFormat(context_.format());
        surface_.create();
        ASSERT_TRUE(context_.makeCurrent(&surface_));
        fbo_ = std::make_unique<QOpenGLFramebufferObject>(kW, kH);
        ASSERT_TRUE(fbo_->bind());
        glViewport(0, 0, kW, kH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kW, 0, kH, 0, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        font_ = std::make_unique<TOpenGLFont>("Courier New", 14);
    }
    void TearDown() override {
        font_.reset();
        fbo_.reset();
        context_.doneCurrent();
    }

    void Clear() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3ub(255, 255, 0);
    }
    // Bounding box of the lit pixels: x0, y0, x1, y1 (GL window coordinates).
    std::vector<int> InkBox() {
        std::vector<unsigned char> px(kW * kH * 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        std::vector<int> box = {kW, kH, -1, -1};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (px[(y * kW + x) * 4] > 128) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return box;
    }
    std::array<double, 2> RasterPosition() {
        GLfloat p[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, p);
        return {p[0], p[1]};
    }

    QOpenGLContext context_;
    QOffscreenSurface surface_;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
    std::unique_ptr<TOpenGLFont> font_;
};

TEST_F(OpenGLFontTest, BuildsAGlyphPerByteWithTheirWidths) {
    ASSERT_TRUE(font_->Valid);
    ASSERT_NE(font_->Glyphs, nullptr);
    EXPECT_GT(font_->Glyphs->Height, 4);
    EXPECT_LE(font_->Glyphs->Height, 14);
    const int m = font_->Glyphs->Widths['M'];
    EXPECT_GT(m, 0);
    EXPECT_EQ(font_->Glyphs->Widths['i'], m);   // a fixed-pitch face
    EXPECT_EQ(font_->Glyphs->Widths[0xB0], m);  // the degree sign has its own entry
    EXPECT_EQ(font_->Glyphs->Widths[0x80], m);  // the euro sign of Windows-1252
    EXPECT_EQ(font_->TextWidth("12\xB0"), 3 * m);
    EXPECT_EQ(TOpenGLFont::CharacterOf(0x80), u'\u20AC');
    EXPECT_EQ(TOpenGLFont::CharacterOf(0xE9), u'\u00E9');
    EXPECT_EQ(TOpenGLFont::CharacterOf(0x81), u'\u0081');
    for (int b = 0; b < 256; ++b) EXPECT_TRUE(glIsList(font_->Glyphs->ListBase + b)) << b;
}

TEST_F(OpenGLFontTest, PrintfPlacesTextByItsAlignment) {
    const int w = font_->TextWidth("MMMMMM");
    const int half = font_->Glyphs->Height / 2;
    struct Case {
        int align;
        int startX;
    } cases[] = {{0, 200 - w / 2}, {-1, 200 - w}, {1, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        Clear();
        glRasterPos2i(200, 50);
        font_->Printf(c.align, "%s", "MMMMMM");
        // The raster position ends after the text, on the shifted baseline.
        auto p = RasterPosition();
        EXPECT_NEAR(p[0], c.startX + w, 1e-3);
        EXPECT_NEAR(p[1], 50 - half, 1e-3);
        auto box = InkBox();
        ASSERT_GE(box[2], 0) << "nothing drawn";
        EXPECT_NEAR(box[0], c.startX, 2);
        EXPECT_NEAR(box[2], c.startX + w - 1, 3);
        EXPECT_NEAR((box[1] + box[3]) / 2.0, 50.0, 2.5);  // middle of the capitals at the given height
    }
}

TEST_F(OpenGLFontTest, EmptyTextOnlyMovesDownAndFormattingIsBounded) {
    glRasterPos2i(100, 60);
    font_->Printf(0, "%s", "");
    auto p = RasterPosition();
    EXPECT_NEAR(p[0], 100, 1e-3);
    EXPECT_NEAR(p[1], 60 - font_->Glyphs->Height / 2, 1e-3);

    // A text longer than the buffer is cut at 1,023 bytes.
    std::string longText(3000, 'x');
    glRasterPos2i(0, 60);
    font_->Printf(1, "%s", longText.c_str());
    p = RasterPosition();
    EXPECT_NEAR(p[0], 1023.0 * font_->Glyphs->Widths['x'], 1e-2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    Clear();
    glRasterPos2i(200, 50);
    font_->Printf(1, "%.2f", 12.5);
    EXPECT_NEAR(RasterPosition()[0], 200 + font_->TextWidth("12.50"), 1e-3);
}

TEST_F(OpenGLFontTest, DeletingTheFontFreesItsLists) {
    const GLuint base = font_->Glyphs->ListBase;
    font_.reset();
    EXPECT_FALSE(glIsList(base + 'A'));
}

}  // namespace
}  // namespace zt
