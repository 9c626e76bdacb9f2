// Putting the picture outside the program: the screen saved as a 24-bit
// Windows bitmap, and the screen printed on one page at the printer's
// resolution.
//
// Both draw the scene again into an off-screen framebuffer of the view's own
// GL context, so everything made in that context (the overlay font's display
// lists above all) is there for the off-screen passes; the context itself is
// never released or replaced. The view's camera is put back afterwards.
#include <QtGui/qopengl.h>

#include <QBuffer>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "blockmodel/ui/Colourtypedialog.h"
#include "platform/Cursor.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/ReplacingFile.h"
#include "view/ZTGraphicsChild.h"
#include "view/core/PrintLayout.h"

namespace zt {

// One off-screen drawing session in the view's context: the context made
// current with a framebuffer of the given size bound, render passes that end
// with a flush, and on the way out the camera, the pass mode and the window's
// own framebuffer as they were.
class TZTGraphicsChild::TOffscreenPass {
public:
    TOffscreenPass(TZTGraphicsChild& view, int width, int height)
        : view_(view),
          camera_(static_cast<const TViewCamera&>(view)),
          projection_(view.ProjectionMatrix),
          modelView_(view.ModelViewMatrix),
          stages_(view.modelViewStages_),
          labels_(view.GridLabels),
          renderToWindow_(view.RenderToWindow) {
        if (!view.HasRenderingContext()) return;
        view.makeCurrent();
        current_ = true;
        // Opaque colour, as the window's: no alpha channel to carry into the pictures.
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        format.setInternalTextureFormat(GL_RGB8);
        fbo_ = std::make_unique<QOpenGLFramebufferObject>(std::max(1, width), std::max(1, height), format);
        if (!fbo_->isValid() || !fbo_->bind()) {
            fbo_.reset();
            return;
        }
        view.RenderToWindow = false;
    }
    ~TOffscreenPass() {
        static_cast<TViewCamera&>(view_) = camera_;
        view_.ProjectionMatrix = projection_;
        view_.ModelViewMatrix = modelView_;
        view_.modelViewStages_ = stages_;
        view_.GridLabels = labels_;
        view_.RenderToWindow = renderToWindow_;
        if (!current_) return;
        view_.makeCurrent();
        if (fbo_) fbo_->release();
        fbo_.reset();
        view_.doneCurrent();
    }
    TOffscreenPass(const TOffscreenPass&) = delete;
    TOffscreenPass& operator=(const TOffscreenPass&) = delete;

    bool Ok() const { return fbo_ != nullptr; }
    // Current again with the framebuffer bound (window messages may have
    // bound the window's own in between).
    void Bind() {
        view_.makeCurrent();
        fbo_->bind();
    }
    // The framebuffer, top row first.
    QImage Image() const { return fbo_->toImage(); }

private:
    TZTGraphicsChild& view_;
    const TViewCamera camera_;
    const TMatrix4 projection_;
    const TMatrix4 modelView_;
    const TModelView stages_;
    const std::vector<TGridLabel> labels_;
    const bool renderToWindow_;
    bool current_ = false;
    std::unique_ptr<QOpenGLFramebufferObject> fbo_;
};

namespace {

// A PDF file written whole (read through a handle open on it): it starts as one and its last line is the end
// marker, so a file cut short by a full disk or a size limit is told.
bool IsCompletePdf(FileHandle& in) {
    if (!in.IsValid()) return false;
    const int64_t size = in.Size();
    if (size < 16) return false;
    char head[5] = {};
    if (in.ReadAt(0, head, sizeof head) != sizeof head || std::memcmp(head, "%PDF-", 5) != 0) return false;
    const int64_t tailSize = std::min<int64_t>(size, 64);
    std::string tail(static_cast<size_t>(tailSize), '\0');
    if (in.ReadAt(size - tailSize, tail.data(), tail.size()) != tail.size()) return false;
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
        tail.pop_back();
    return tail.size() >= 5 && tail.compare(tail.size() - 5, 5, "%%EOF") == 0;
}

// Points a printer that writes a file at another file for a scope.
struct OutputFileRedirect {
    OutputFileRedirect(QPrinter& printer, const std::string& to)
        : printer_(printer), old_(printer.outputFileName()) {
        printer_.setOutputFileName(QString::fromStdString(to));
    }
    ~OutputFileRedirect() { printer_.setOutputFileName(old_); }
    OutputFileRedirect(const OutputFileRedirect&) = delete;
    OutputFileRedirect& operator=(const OutputFileRedirect&) = delete;
    QPrinter& printer_;
    const QString old_;
};

// Hides the view's progress window on every path out.
struct ProgressShown {
    explicit ProgressShown(TProgressForm& form) : form_(form) {}
    ~ProgressShown() { form_.Hide(); }
    TProgressForm& form_;
};

}  // namespace

void TZTGraphicsChild::SaveScreenToBitmap() {
    TFileDialog dialog;
    dialog.kind = TFileDialog::Kind::Save;
    dialog.DefaultExt = "bmp";
    dialog.Filter = "Windows Bitmap File (*.bmp)|*.bmp";
    dialog.FilterIndex = 1;
    dialog.FileName.clear();
    if (!dialog.Execute()) return;
    SaveScreenToBitmapFile(dialog.FileName);
}

bool TZTGraphicsChild::SaveScreenToBitmapFile(const std::string& fileName) {
    WaitCursor wait;
    ProcessMessages();
    const int width = std::max(1, WindowWidth), height = std::max(1, WindowHeight);
    const int w = SaveBitmapWidth(width);
    QImage picture;
    {
        TOffscreenPass pass(*this, width, height);
        if (!pass.Ok()) return false;  // no GL: the view shows nothing either
        glViewport(0, 0, width, height);
        SetViewDistance(width, height, &ViewParams);
        SetModelView(&ViewParams);
        RenderScene(width, height, &ViewParams);
        glFinish();
        // The left w columns, top row first, three bytes a pixel.
        picture = pass.Image().copy(0, 0, w, height).convertToFormat(QImage::Format_RGB888);
    }

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "BMP")) {
        ErrorDlg("Cannot Write To File - " + fileName);
        return false;
    }
    ReplacingFile out;
    if (!out.Begin(fileName)) {
        ErrorDlg("Cannot Create File - " + fileName);
        return false;
    }
    if (!out.File().WriteAll(bytes.constData(), static_cast<size_t>(bytes.size())) || !out.Commit()) {
        ErrorDlg("Cannot Write To File - " + fileName);
        return false;
    }
    return true;
}

void TZTGraphicsChild::GetPrinterResolution(const QPaintDevice& printer) {
    // The size in millimetres from the device's resolution: its own figure
    // is in whole millimetres.
    const double widthPx = std::max(1, printer.width()), heightPx = std::max(1, printer.height());
    double widthMm = printer.widthMM(), heightMm = printer.heightMM();
    if (printer.logicalDpiX() > 0) widthMm = widthPx * 25.4 / printer.logicalDpiX();
    if (printer.logicalDpiY() > 0) heightMm = heightPx * 25.4 / printer.logicalDpiY();
    if (!(widthMm > 0.0)) widthMm = widthPx / kFallbackPixelsPerMillimetre;
    if (!(heightMm > 0.0)) heightMm = heightPx / kFallbackPixelsPerMillimetre;
    PrinterMillimetresPerPixelX = widthMm / widthPx;
    PrinterMillimetresPerPixelY = heightMm / heightPx;
    PrinterPixelsPerMillimetreX = widthPx / widthMm;
    PrinterPixelsPerMillimetreY = heightPx / heightMm;
}

void TZTGraphicsChild::PrintScreen() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintScreenTo(printer);
}

bool TZTGraphicsChild::PrintScreenTo(QPrinter& printer) {
    if (!HasRenderingContext()) return false;
    WaitCursor wait;
    ProgressShown shown(*ProgressForm);
    ProgressForm->SetPosition(0);
    ProgressForm->SetCaption("Printing Screen Dump");
    ProgressForm->Show();
    ProcessMessages();

    const TPrintImageSize image = FitPrintImage(printer.width(), printer.height(), WindowWidth, WindowHeight);
    GLint maxViewport[2] = {kPrintTileSize, kPrintTileSize};
    makeCurrent();
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    doneCurrent();
    const int minimum = MinimumPrintDivisor(image.Width, image.Height, maxViewport[0], maxViewport[1]);
    const TPrintResolutionChoice choice = PrintResolutionChoices(printer.logicalDpiX(), minimum);

    int divisor = minimum;
    {
        TColourTypeDlg dialog(this);
        dialog.setWindowTitle("Select Print Resolution");
        dialog.ui.Label1->setText("Print Resolution:");
        dialog.ui.ColourTypeCB->clear();
        for (const std::string& item : choice.Items) dialog.ui.ColourTypeCB->addItem(QString::fromStdString(item));
        dialog.ui.ColourTypeCB->setCurrentIndex(choice.Selected);
        if (dialog.exec() != QDialog::Accepted) return false;
        divisor = choice.DivisorOf(dialog.ui.ColourTypeCB->currentIndex());
    }
    return PrintScreenAt(printer, divisor);
}

bool TZTGraphicsChild::PrintScreenAt(QPrinter& printer, int divisor) {
    if (!HasRenderingContext()) return false;
    WaitCursor wait;
    ProgressShown shown(*ProgressForm);
    ProgressForm->SetCaption("Printing Screen Dump");
    ProgressForm->Show();

    printer.setDocName("Zentara Screen Dump");
    GetPrinterResolution(printer);
    const TPrintImageSize image = FitPrintImage(printer.width(), printer.height(), WindowWidth, WindowHeight);
    const int m = std::max(1, divisor);
    TViewParams page = PrintPageParams(ViewParams, image.Width, WindowWidth, PixelsPerMillimetreX,
                                       PrinterPixelsPerMillimetreX, PrinterPixelsPerMillimetreY);
    TViewParams tileParams = PrintTileParams(page, m);
    const TPrintTiles tiles = PrintTileGrid(image.Width, image.Height, m);

    TOffscreenPass pass(*this, kPrintTileSize, kPrintTileSize);
    if (!pass.Ok()) return false;
    ProgressForm->SetPosition(0);
    ProgressForm->SetStep(tiles.ProgressStep);

    // A file target is written beside itself and takes the old file's place
    // only once it is whole and on disk; until then the old file stays as it was.
    const std::string file = printer.outputFileName().toStdString();
    const bool pdfFile = !file.empty() && printer.outputFormat() == QPrinter::PdfFormat;
    ReplacingFile out;
    std::optional<OutputFileRedirect> redirect;
    if (pdfFile) {
        if (!out.Begin(file)) {
            ErrorDlg("Cannot Create File - " + file);
            ProgressForm->SetStep(4);
            return false;
        }
        redirect.emplace(printer, out.TempPath());
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        ErrorDlg(file.empty() ? "Cannot Print To " + printer.printerName().toStdString()
                              : "Cannot Create File - " + file);
        ProgressForm->SetStep(4);
        return false;
    }
    // Lines and text one pixel wide: the tiles go into a PDF file unblurred.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The camera of the whole page; the grid and the sections are worked out
    // in the pixels of the image as drawn (the pass puts the window's back).
    SetViewDistance(image.Width, image.Height, &page);
    SetModelView(&page);
    WindowWidth = tiles.Width;
    WindowHeight = tiles.Height;
    for (int i = 0; i < tiles.Rows; ++i) {
        for (int j = 0; j < tiles.Columns; ++j) {
            ProgressForm->StepIt();
            pass.Bind();
            glViewport(-kPrintTileSize * j, -kPrintTileSize * i, tiles.Width, tiles.Height);
            RenderScene(tiles.Width, tiles.Height, &tileParams);
            const QImage tile = pass.Image();
            // Only the part of the tile inside the image reaches the page.
            const int w = std::min(kPrintTileSize, tiles.Width - kPrintTileSize * j);
            const int h = std::min(kPrintTileSize, tiles.Height - kPrintTileSize * i);
            const TPagePoint at = PrintTileOrigin(j, i, m, tiles.Height);
            const QRect source(0, kPrintTileSize - h, w, h);
            const QRect target(at.X, at.Y + (kPrintTileSize - h) * m, w * m, h * m);
            painter.drawImage(target, tile, source);
        }
    }
    const int W = tiles.Width * m, H = tiles.Height * m;
    const int e = kPrintMargin;
    painter.setPen(QPen(Qt::black, 6));
    const QPoint outline[5] = {{e, H + e}, {W + e, H + e}, {W + e, e}, {e, e}, {e, H + e}};
    painter.drawPolyline(outline, 5);
    ProgressForm->SetPosition(100);
    ProgressForm->SetStep(4);
    const bool ended = painter.end();
    if (!pdfFile) {
        if (!ended)
            ErrorDlg(file.empty() ? "Cannot Print To " + printer.printerName().toStdString()
                                  : "Cannot Create File - " + file);
        return ended;
    }
    redirect.reset();
    if (!ended || !IsCompletePdf(out.File()) || !out.Commit()) {
        out.Abandon();
        ErrorDlg("Cannot Create File - " + file);
        return false;
    }
    return true;
}

}  // namespace zt
