// Printing the view. Needs an X server:
//   xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb build/bench/bench_print
//
// The view (800 x 600) holds the example block model bundled with the program.
// BM_PrintA4Pdf600Dpi: the view printed on an A4 page of a PDF file at
//   600 dpi, divisor 1: every 1024 x 1024 tile drawn off screen, read back
//   and put on the page, the frame drawn, the file written.
// BM_RenderSamePixelsOnce: the limit: the same image (the page's image size,
//   the same camera) drawn once into one off-screen framebuffer of that size
//   and read back. The ratio print / limit is printed after the run.
#include <QtGui/qopengl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QPrinter>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "blockmodel/ExampleModel.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "platform/qt/QtPlatform.h"
#include "view/ZTGraphicsChild.h"
#include "view/core/PrintLayout.h"

namespace {

using namespace zt;

constexpr int kDpi = 600;


std::unique_ptr<QPrinter> A4Pdf(const std::string& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setResolution(kDpi);
    return printer;
}

struct Scene {
    Scene() {
        view.resize(800, 600);
        view.show();
        QElapsedTimer waited;
        waited.start();
        while (!(view.windowHandle() && view.windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        view.grabFramebuffer();
        // The model bundled with the program, written afresh.
        if (!WriteBundledExampleModel(example.path)) return;
        view.OpenLayerFile(example.path);
        ok = view.SelectedBlockModel != nullptr;
        view.grabFramebuffer();
    }
    struct TempPath {
        std::string path = MakeTempFileName() + ".zbm";
        ~TempPath() { DeleteFileAt(path); }
    } example;  // outlives the view that holds it open
    TZTGraphicsChild view;
    bool ok = false;
};

// Made at first use, gone before the application object.
std::unique_ptr<Scene> g_scene;
Scene& TheScene() {
    if (!g_scene) g_scene = std::make_unique<Scene>();
    return *g_scene;
}

void BM_PrintA4Pdf600Dpi(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) return state.SkipWithError("the example model did not open");
    const std::string pdf = MakeTempFileName() + ".pdf";
    long long bytes = 0;
    for (auto _ : state) {
        auto printer = A4Pdf(pdf);
        if (!s.view.PrintScreenAt(*printer, 1)) return state.SkipWithError("printing failed");
        printer.reset();  // the file is complete
        bytes = static_cast<long long>(std::filesystem::file_size(pdf));
    }
    auto printer = A4Pdf(pdf);
    const TPrintImageSize image = FitPrintImage(printer->width(), printer->height(), 800, 600);
    const TPrintTiles tiles = PrintTileGrid(image.Width, image.Height, 1);
    state.counters["image_w"] = image.Width;
    state.counters["image_h"] = image.Height;
    state.counters["tiles"] = tiles.Columns * tiles.Rows;
    state.counters["pdf_MB"] = double(bytes) / 1e6;
    DeleteFileAt(pdf);
}

void BM_RenderSamePixelsOnce(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) return state.SkipWithError("the example model did not open");
    TZTGraphicsChild& v = s.view;
    auto printer = A4Pdf(MakeTempFileName() + ".pdf");
    v.GetPrinterResolution(*printer);
    const TPrintImageSize image = FitPrintImage(printer->width(), printer->height(), v.WindowWidth, v.WindowHeight);
    const TViewParams saved = v.ViewParams;
    TViewParams page = PrintPageParams(v.ViewParams, image.Width, v.WindowWidth, v.PixelsPerMillimetreX,
                                       v.PrinterPixelsPerMillimetreX, v.PrinterPixelsPerMillimetreY);
    v.makeCurrent();
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    format.setInternalTextureFormat(GL_RGB8);
    QOpenGLFramebufferObject fbo(image.Width, image.Height, format);
    if (!fbo.isValid()) return state.SkipWithError("no framebuffer of the image's size");
    const int windowWidth = v.WindowWidth, windowHeight = v.WindowHeight;
    v.RenderToWindow = false;
    for (auto _ : state) {
        fbo.bind();
        glViewport(0, 0, image.Width, image.Height);
        v.SetViewDistance(image.Width, image.Height, &page);
        v.SetModelView(&page);
        v.WindowWidth = image.Width;
        v.WindowHeight = image.Height;
        v.RenderScene(image.Width, image.Height, &page);
        const QImage picture = fbo.toImage();
        benchmark::DoNotOptimize(picture.constBits());
    }
    fbo.release();
    v.RenderToWindow = true;
    v.WindowWidth = windowWidth;
    v.WindowHeight = windowHeight;
    v.ViewParams = saved;
    v.SetViewDistance(windowWidth, windowHeight, &v.ViewParams);
    v.SetModelView(&v.ViewParams);
    v.doneCurrent();
    state.counters["pixels_M"] = double(image.Width) * image.Height / 1e6;
}

BENCHMARK(BM_PrintA4Pdf600Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RenderSamePixelsOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Settings in a folder of our own: the run neither reads nor writes the user's.
    static char config[] = "/tmp/ztbenchXXXXXX";
    if (mkdtemp(config)) setenv("XDG_CONFIG_HOME", config, 1);
    QApplication app(argc, argv);
    zt::InstallQtPlatform();
    benchmark::Initialize(&argc, argv);
    zt::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_PrintA4Pdf600Dpi", "BM_RenderSamePixelsOnce");
    std::fflush(stdout);
    g_scene.reset();
    benchmark::Shutdown();
    return 0;
}
