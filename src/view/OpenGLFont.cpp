#include "view/OpenGLFont.h"

#include <QtGui/qopengl.h>
#include <locale.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace zt {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the five unassigned ones stand for themselves.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// glBitmap with a null pointer is refused inside display lists on some drivers,
// even for an empty bitmap.
const GLubyte kEmptyBitmap[4] = {0, 0, 0, 0};

locale_t CNumericLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

bool IsPrintable(char16_t c) { return c >= 0x20 && !(c >= 0x7F && c < 0xA0); }

}  // namespace

char16_t TOpenGLFont::CharacterOf(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
    return byte;
}

TOpenGLFont::TOpenGLFont(const std::string& faceName, int height) {
    Valid = true;
    Glyphs = std::make_unique<TGlyphBlock>();
    Glyphs->ListBase = glGenLists(256);
    if (Glyphs->ListBase == 0) {
        Glyphs.reset();
        Valid = false;
        return;
    }

    // The cell height (ascent plus descent) of the font is the height asked for.
    if (height < 1) height = 1;
    QFont font(QString::fromStdString(faceName));
    font.setStyleHint(QFont::TypeWriter, QFont::NoAntialias);
    font.setFixedPitch(true);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    int pixelSize = height;
    font.setPixelSize(pixelSize);
    while (pixelSize > 1) {
        QFontMetrics fm(font);
        if (fm.ascent() + fm.descent() <= height) break;
        font.setPixelSize(--pixelSize);
    }
    const QFontMetrics fm(font);
    const int internalLeading = std::max(0, fm.ascent() + fm.descent() - pixelSize);
    Glyphs->Height = std::max(1, fm.ascent() - internalLeading);

    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<GLubyte> bits;
    for (int b = 0; b < 256; ++b) {
        const char16_t c = CharacterOf(static_cast<uint8_t>(b));
        const QChar ch(c);
        const int advance = IsPrintable(c) ? fm.horizontalAdvance(ch) : 0;
        Glyphs->Widths[b] = advance;

        glNewList(Glyphs->ListBase + b, GL_COMPILE);
        const QRect box = IsPrintable(c) ? fm.boundingRect(ch) : QRect();
        if (box.isEmpty()) {
            glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(advance), 0.0f, kEmptyBitmap);
        } else {
            // The glyph drawn into a 1-bit image with a pixel of margin; the
            // baseline point sits at (ox, oy) from the image's top left.
            const int w = box.width() + 2, h = box.height() + 2;
            const int ox = -box.left() + 1, oy = -box.top() + 1;
            QImage image(w, h, QImage::Format_Grayscale8);
            image.fill(0);
            {
                QPainter painter(&image);
                painter.setFont(font);
                painter.setPen(Qt::white);
                painter.drawText(ox, oy, QString(ch));
            }
            const int rowBytes = (w + 7) / 8;
            bits.assign(static_cast<size_t>(rowBytes) * h, 0);
            for (int row = 0; row < h; ++row) {
                const uchar* line = image.constScanLine(row);
                GLubyte* out = bits.data() + static_cast<size_t>(h - 1 - row) * rowBytes;  // bottom row first
                for (int x = 0; x < w; ++x)
                    if (line[x] >= 128) out[x / 8] |= static_cast<GLubyte>(0x80u >> (x % 8));
            }
            glBitmap(w, h, static_cast<GLfloat>(ox), static_cast<GLfloat>(h - oy),
                     static_cast<GLfloat>(advance), 0.0f, bits.data());
        }
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}

TOpenGLFont::~TOpenGLFont() {
    Valid = false;
    if (Glyphs) {
        if (Glyphs->ListBase != 0) glDeleteLists(Glyphs->ListBase, 256);
        Glyphs.reset();
    }
}

int TOpenGLFont::TextWidth(std::string_view text) const {
    if (!Glyphs) return 0;
    int total = 0;
    for (char c : text) total += Glyphs->Widths[static_cast<uint8_t>(c)];
    return total;
}

void TOpenGLFont::Print(std::string_view text) const {
    if (!Valid || text.empty()) return;
    glPushAttrib(GL_LIST_BIT);
    glListBase(Glyphs->ListBase);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

void TOpenGLFont::Printf(int align, const char* format, ...) const {
    if (!Valid) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const locale_t previous = uselocale(CNumericLocale());
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    uselocale(previous);
    va_end(args);
    if (n < 0) n = 0;
    const std::string_view text(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));

    const int total = TextWidth(text);
    const int dy = -(Glyphs->Height / 2);
    int dx = 0;
    if (align < 0)
        dx = -total;
    else if (align == 0)
        dx = -(total / 2);
    glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(dx), static_cast<GLfloat>(dy), kEmptyBitmap);
    Print(text);
}

}  // namespace zt
