// Saving the screen to a bitmap and printing it to a PDF page, under X: the
// saved file's header and pixels, and the printed page rendered back with
// pdftoppm, scene and overlay text.
#include <QtGui/qopengl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string_view>
#include <vector>

#include "blockmodel/ui/Colourtypedialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "view/OpenGLFont.h"
#include "view/ZTGraphicsChild.h"
#include "graphics/GraphicsLayer.h"
#include "view/core/PrintLayout.h"

namespace zt {
namespace {

using test::TempDir;

constexpr int32_t kRed = 0x000000FF;  // 0x00BBGGRR

bool IsRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; }
bool IsTextColour(QRgb c) { return qRed(c) > 180 && qGreen(c) > 180 && qBlue(c) < 90; }  // yellow
// On a page rendered back from its file, where a line one pixel wide may be
// spread over two rows of a grey background.
bool IsPageRed(QRgb c) { return qRed(c) - qGreen(c) > 60 && qRed(c) - qBlue(c) > 60; }

// A plan view of a red polyline in the upper half of the window only, so a
// picture upside down shows.
class ScreenDump : public ::testing::Test {
protected:
    ScreenDump() : guard_(&sink) {}

    void Show(int w, int h) {
        auto* layer = new TGraphicsLayer();
        TCXGraphicsPoint o;
        o.Kind = fmPolyline;
        o.Style2.Colour = kRed;
        std::vector<TCXPoint> pts(3);
        pts[0].x = 0;
        pts[0].y = 0;
        pts[1].x = 1000;
        pts[1].y = 0;
        pts[2].x = 1000;
        pts[2].y = 500;
        layer->AddObject(o, pts);
        auto record = std::make_unique<TLayerRecord>();
        record->Kind = lkGraphicsLayer;
        record->Layer = layer;
        record->SetFileName("/data/roads.zgr");
        view.InsertLayer(std::move(record));
        view.resize(w, h);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.grabFramebuffer();  // the first frame after the context is made is discarded
        view.SetPlanView();
        view.FitViewToFirstLayer();
        // Move the centre south so that the line lies in the upper half.
        view.ViewParams.CentreY = -100;
        view.SetModelView(&view.ViewParams);
        view.grabFramebuffer();
    }

    RecordingMessageSink sink;
    TZTGraphicsChild view;
    TempDir dir;

private:
    ScopedMessageSink guard_;
};

uint32_t U32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
uint16_t U16(const std::vector<char>& b, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}
std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ScreenDump, TheBitmapIsA24BitWindowsBitmapOfTheWindowCutToAMultipleOfFour) {
    Show(203, 120);
    ASSERT_EQ(view.WindowWidth, 203);
    const QImage window = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);

    const std::string path = dir.File("shot.bmp");
    test::ScriptedFileDialogs dialogs({path});
    view.SaveScreenToBitmap();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const TFileDialog& d = dialogs.shown[0];
    EXPECT_EQ(d.kind, TFileDialog::Kind::Save);
    EXPECT_EQ(d.DefaultExt, "bmp");
    EXPECT_EQ(d.Filter, "Windows Bitmap File (*.bmp)|*.bmp");
    EXPECT_EQ(d.FilterIndex, 1);
    EXPECT_EQ(d.FileName, "");
    EXPECT_TRUE(sink.messages.empty());

    const std::vector<char> b = ReadAll(path);
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 2), b.size());
    const uint32_t offset = U32(b, 10);
    EXPECT_EQ(U32(b, 14), 40u);                        // BITMAPINFOHEADER
    EXPECT_EQ(static_cast<int32_t>(U32(b, 18)), 200);  // 203 cut to a multiple of 4
    EXPECT_EQ(static_cast<int32_t>(U32(b, 22)), 120);  // rows bottom-up, the height whole
    EXPECT_EQ(U16(b, 26), 1);
    EXPECT_EQ(U16(b, 28), 24);
    EXPECT_EQ(U32(b, 30), 0u);  // no compression
    ASSERT_EQ(b.size(), offset + 200u * 3u * 120u);

    // Every pixel is the window's, the top of the bitmap the top of the window.
    int red = 0, redTop = 0, wrong = 0;
    for (int y = 0; y < 120; ++y) {
        const size_t row = offset + static_cast<size_t>(119 - y) * 600;
        for (int x = 0; x < 200; ++x) {
            const auto* p = reinterpret_cast<const unsigned char*>(b.data() + row + x * 3);
            const QRgb saved = qRgb(p[2], p[1], p[0]);  // blue, green, red
            if (saved != (window.pixel(x, y) | 0xFF000000u)) ++wrong;
            if (IsRed(saved)) {
                ++red;
                if (y < 60) ++redTop;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(red, 100);
    EXPECT_EQ(redTop, red);

    // Cancel writes nothing.
    test::ScriptedFileDialogs cancel({std::nullopt});
    view.SaveScreenToBitmap();
    EXPECT_EQ(cancel.shown.size(), 1u);
}

TEST_F(ScreenDump, AWindowNarrowerThanFourPixelsStillGivesAPicture) {
    Show(100, 40);
    view.SetWindowSize(3, 40);
    const std::string path = dir.File("narrow.bmp");
    ASSERT_TRUE(view.SaveScreenToBitmapFile(path));
    QImage saved(QString::fromStdString(path));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.width(), 3);
    EXPECT_EQ(saved.height(), 40);
    EXPECT_EQ(saved.pixel(1, 20) & 0xFFFFFFu, 0xD0D0D0u);
}

TEST_F(ScreenDump, ABitmapThatCannotBeCreatedIsReported) {
    Show(80, 60);
    const std::string missing = dir.File("no/such/folder/shot.bmp");
    EXPECT_FALSE(view.SaveScreenToBitmapFile(missing));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Cannot Create File - " + missing}));
    EXPECT_FALSE(FileExists(missing));
    EXPECT_TRUE(view.RenderToWindow);
}

// Answers the print resolution dialog once it is up: records what it offers
// and picks an item (or cancels with -1).
struct ResolutionAnswer {
    explicit ResolutionAnswer(int pick) {
        QTimer::singleShot(0, [this, pick] { Answer(pick); });
    }
    void Answer(int pick) {
        auto* d = qobject_cast<TColourTypeDlg*>(QApplication::activeModalWidget());
        if (d == nullptr) {
            QTimer::singleShot(5, [this, pick] { Answer(pick); });
            return;
        }
        shown = true;
        caption = d->windowTitle().toStdString();
        label = d->ui.Label1->text().toStdString();
        for (int i = 0; i < d->ui.ColourTypeCB->count(); ++i)
            items.push_back(d->ui.ColourTypeCB->itemText(i).toStdString());
        selected = d->ui.ColourTypeCB->currentIndex();
        if (pick < 0) {
            d->reject();
            return;
        }
        d->ui.ColourTypeCB->setCurrentIndex(pick);
        d->accept();
    }
    bool shown = false;
    std::string caption, label;
    std::vector<std::string> items;
    int selected = -2;
};

std::unique_ptr<QPrinter> PdfPrinter(const std::string& path, int dpi) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setResolution(dpi);
    return printer;
}

// The first page of a PDF file as pixels, at the given resolution.
QImage RenderPdf(const std::string& pdf, int dpi) {
    const QString prefix = QString::fromStdString(pdf + ".page");
    const int rc = QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile",
                                                  QString::fromStdString(pdf), prefix});
    EXPECT_EQ(rc, 0) << "pdftoppm (poppler-utils) missing or failed";
    return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

struct PageCount {
    int red = 0, text = 0, black = 0;
    QRect redBox, blackBox;
};
PageCount Count(const QImage& page) {
    PageCount c;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (IsPageRed(p)) {
                ++c.red;
                c.redBox |= QRect(x, y, 1, 1);
            }
            if (IsTextColour(p)) ++c.text;
            if (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40) {
                ++c.black;
                c.blackBox |= QRect(x, y, 1, 1);
            }
        }
    return c;
}

TEST_F(ScreenDump, APrintedPageHoldsTheSceneAndItsOverlayTextAndTheViewIsAsItWas) {
    Show(400, 300);
    // Grid labels are the overlay text: drawn with the font's display lists.
    view.GridSpacing = 250;
    view.ToggleGrid();
    const QImage window = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(Count(window).text, 20) << "the window shows no grid labels to print";
    const TViewParams before = view.ViewParams;
    const TMatrix4 projection = view.ProjectionMatrix;
    QOpenGLContext* context = view.context();

    const std::string_view kDct = "/DCTDecode";
    for (int divisor : {1, 2}) {
        const std::string pdf = dir.File("page" + std::to_string(divisor) + ".pdf");
        auto printer = PdfPrinter(pdf, 100);
        ResolutionAnswer answer(divisor - 1);
        ASSERT_TRUE(view.PrintScreenTo(*printer)) << divisor;
        ASSERT_TRUE(answer.shown);
        EXPECT_EQ(answer.caption, "Select Print Resolution");
        EXPECT_EQ(answer.label, "Print Resolution:");
        EXPECT_EQ(answer.items, (std::vector<std::string>{"100", "50", "33", "25", "20", "16"}));
        EXPECT_EQ(answer.selected, 1);
        EXPECT_EQ(view.ProgressForm->Caption(), "Printing Screen Dump");

        // The tiles are kept whole: no lossy (JPEG) image in the file to blur
        // lines and text one pixel wide.
        const std::vector<char> bytes = ReadAll(pdf);
        EXPECT_EQ(std::search(bytes.begin(), bytes.end(), kDct.begin(), kDct.end()), bytes.end()) << divisor;

        const QImage page = RenderPdf(pdf, 100);
        ASSERT_FALSE(page.isNull());
        const PageCount c = Count(page);
        EXPECT_GT(c.red, 200) << divisor;
        EXPECT_GT(c.text, 50) << "overlay text lost, divisor " << divisor;
        EXPECT_GT(c.black, 1000) << "frame missing, divisor " << divisor;
        // The frame keeps the window's aspect; the line spans the image as it
        // spans the window, in the upper half.
        EXPECT_NEAR(double(c.blackBox.height()) / c.blackBox.width(), 0.75, 0.02) << divisor;
        EXPECT_GT(c.redBox.width(), c.blackBox.width() / 2) << divisor;
        EXPECT_LT(c.redBox.bottom(), c.blackBox.center().y()) << divisor;

        // The view is left as it was: camera, context, font, drawing to the window.
        EXPECT_EQ(view.context(), context);
        EXPECT_EQ(view.WindowWidth, 400);
        EXPECT_EQ(view.WindowHeight, 300);
        EXPECT_EQ(std::memcmp(&view.ViewParams, &before, sizeof before), 0);
        EXPECT_EQ(view.ProjectionMatrix, projection);
        EXPECT_TRUE(view.RenderToWindow);
        view.makeCurrent();
        EXPECT_TRUE(view.OverlayFont && glIsList(view.OverlayFont->Glyphs->ListBase + 'A'));
        view.doneCurrent();
    }
    EXPECT_GT(view.PrinterPixelsPerMillimetreX, 100 / 25.4 - 0.01);
    EXPECT_LT(view.PrinterPixelsPerMillimetreX, 100 / 25.4 + 0.01);
    EXPECT_NEAR(view.PrinterMillimetresPerPixelY * view.PrinterPixelsPerMillimetreY, 1.0, 1e-12);
    const QImage after = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(after, window);
    EXPECT_TRUE(sink.messages.empty());
}

// As a user prints from the frame: File / Print Screen, Yes to the question,
// the system print dialog set to print to a PDF file, the resolution chosen.
TEST_F(ScreenDump, PrintScreenThroughTheSystemPrintDialogWritesThePdfFile) {
    Show(400, 300);
    const std::string pdf = dir.File("from the dialog.pdf");
    bool dialogShown = false, toFile = false;
    std::function<void()> answerPrint;
    answerPrint = [&] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (d == nullptr) return QTimer::singleShot(5, answerPrint);
        dialogShown = true;
        // The dialog's own choice of printer and file name, as a user sets them.
        for (auto* printers : d->findChildren<QComboBox*>("printers")) {
            for (int i = 0; i < printers->count(); ++i)
                if (printers->itemText(i).contains("PDF")) {
                    printers->setCurrentIndex(i);
                    toFile = true;
                }
        }
        for (auto* name : d->findChildren<QLineEdit*>("filename")) name->setText(QString::fromStdString(pdf));
        d->accept();
    };
    QTimer::singleShot(0, answerPrint);
    // The coarsest resolution offered (a sixth of the printer's): lines one
    // pixel wide at it show on a page rendered back at that resolution.
    ResolutionAnswer resolution(5);  // waits for its dialog, which comes next
    view.PrintScreen();
    ASSERT_TRUE(dialogShown);
    EXPECT_TRUE(resolution.shown);
    ASSERT_TRUE(toFile) << "the print dialog offers no PDF file";
    ASSERT_TRUE(FileExists(pdf));
    ASSERT_EQ(resolution.items.size(), 6u);
    const int dpi = std::stoi(resolution.items[5]);
    const PageCount c = Count(RenderPdf(pdf, dpi));
    EXPECT_GT(c.red, 100);
    EXPECT_GT(c.black, 1000);
    EXPECT_TRUE(sink.messages.empty());
}

// At 300 dpi the image takes 3 x 2 tiles: the polyline crosses their seams
// unbroken and in line, so every tile landed where it belongs.
TEST_F(ScreenDump, TilesJoinWithoutGapsOrSteps) {
    Show(400, 300);
    // The polyline's diagonal across the window's width (wider than the fit,
    // which shows it whole inside the height), so that its runs cross two
    // seams; its corner in the lower half, its vertical run across the middle.
    view.ViewParams.Zoom *= 400.0 / 300.0;
    view.ViewParams.CentreY = 250;
    view.SetModelView(&view.ViewParams);
    const std::string pdf = dir.File("tiled.pdf");
    auto printer = PdfPrinter(pdf, 300);
    const TPrintImageSize image = FitPrintImage(printer->width(), printer->height(), 400, 300);
    const TPrintTiles tiles = PrintTileGrid(image.Width, image.Height, 1);
    ASSERT_EQ(tiles.Columns, 3);
    ASSERT_EQ(tiles.Rows, 2);
    ASSERT_TRUE(view.PrintScreenAt(*printer, 1));
    const QImage page = RenderPdf(pdf, 300);
    ASSERT_FALSE(page.isNull());

    // The horizontal segment: the row holding the most red; the vertical one:
    // the column holding the most.
    std::vector<int> perRow(page.height()), perColumn(page.width());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (IsPageRed(page.pixel(x, y))) {
                ++perRow[y];
                ++perColumn[x];
            }
    const int row = int(std::max_element(perRow.begin(), perRow.end()) - perRow.begin());
    const int column = int(std::max_element(perColumn.begin(), perColumn.end()) - perColumn.begin());
    auto redNear = [&](int x, int y) {
        for (int d = -2; d <= 2; ++d)
            if (IsPageRed(page.pixel(x, y + d)) || IsPageRed(page.pixel(x + d, y))) return true;
        return false;
    };
    int left = column, top = row;
    while (left > 0 && redNear(left - 1, row)) --left;
    while (top > 0 && redNear(column, top - 1)) --top;
    // The segments run unbroken from the corner past the seams between the tiles
    // (x = 1024 and 2048, y = 824 from the image's top, plus the margin).
    const int seamY = kPrintMargin + tiles.Height - kPrintTileSize;
    EXPECT_LT(left, kPrintMargin + kPrintTileSize - 20);
    EXPECT_GT(column, kPrintMargin + 2 * kPrintTileSize + 20);
    EXPECT_LT(top, seamY - 20);
    EXPECT_GT(row, seamY + 20);
    // And nothing red off the two lines: no step at a seam.
    int off = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (IsPageRed(page.pixel(x, y)) && std::abs(y - row) > 2 && std::abs(x - column) > 2) ++off;
    EXPECT_EQ(off, 0);
}

TEST_F(ScreenDump, APdfFileThatCannotBeCreatedIsReportedAndTheViewIsAsItWas) {
    Show(200, 150);
    const std::string pdf = dir.File("no/such/folder/page.pdf");
    auto printer = PdfPrinter(pdf, 100);
    EXPECT_FALSE(view.PrintScreenAt(*printer, 2));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Cannot Create File - " + pdf}));
    EXPECT_FALSE(FileExists(pdf));
    EXPECT_TRUE(view.RenderToWindow);
    EXPECT_EQ(view.WindowWidth, 200);
    EXPECT_GT(Count(view.grabFramebuffer()).red, 20);
}

// A PDF that does not fit on the disk: the old file stays byte for byte, no
// part-written file is left beside it, and the user is told.
TEST_F(ScreenDump, APdfCutShortByAFullDiskLeavesTheOldFileAndIsReported) {
    Show(200, 150);
    const std::string pdf = dir.File("page.pdf");
    const std::string old = "%PDF-1.4 the old page, still whole\n%%EOF\n";
    ASSERT_TRUE(test::WriteBytes(pdf, old));
    const std::set<std::string> before = test::FolderNames(dir.Path());
    auto printer = PdfPrinter(pdf, 100);
    bool printed = true;
    {
        test::FileSizeLimit limit(512);  // the page takes well over a kilobyte
        ASSERT_TRUE(limit.Ok());
        printed = view.PrintScreenAt(*printer, 2);
    }
    EXPECT_FALSE(printed);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Cannot Create File - " + pdf}));
    EXPECT_EQ(test::ReadBytes(pdf), old);
    EXPECT_EQ(test::FolderNames(dir.Path()), before);
    EXPECT_EQ(printer->outputFileName().toStdString(), pdf);
    EXPECT_TRUE(view.RenderToWindow);

    // With room again the same printer replaces it with a whole page.
    sink.Clear();
    ASSERT_TRUE(view.PrintScreenAt(*printer, 2));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(test::FolderNames(dir.Path()), before);
    EXPECT_GT(Count(RenderPdf(pdf, 100)).red, 20);
}

// Every failed write or sync of the finished file on its way to disk.
TEST_F(ScreenDump, EveryWriteFaultOfThePdfLeavesTheOldFile) {
    Show(120, 90);
    const std::string pdf = dir.File("faults.pdf");
    auto printer = PdfPrinter(pdf, 72);
    test::ExpectEveryWriteFaultLeavesTheOldFiles(
        {pdf}, [&] { return view.PrintScreenAt(*printer, 2); }, &sink);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Cannot Create File - " + pdf}));
}

TEST_F(ScreenDump, CancelInTheResolutionChoicePrintsNothing) {
    Show(200, 150);
    const std::string pdf = dir.File("cancelled.pdf");
    auto printer = PdfPrinter(pdf, 100);
    ResolutionAnswer answer(-1);
    EXPECT_FALSE(view.PrintScreenTo(*printer));
    EXPECT_TRUE(answer.shown);
    EXPECT_FALSE(FileExists(pdf));
    EXPECT_TRUE(view.RenderToWindow);
}

}  // namespace
}  // namespace zt
