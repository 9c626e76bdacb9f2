// Start-up to the first painted frame of the 3D view. Needs an X server:
//   xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb build/bench/bench_startup
//
// BM_ProcessStartToFirstFrame: a fresh process (this program, started again)
//   from fork to the view's first swapped frame: loading, the application
//   object, the X connection, the frame, the GL context and the first paint.
// BM_FrameToFirstFrame: in this process, a new frame window shown until its
//   view's first frame (what remains once the application runs).
// BM_BareGLWidgetToFirstFrame: the reference: a bare QOpenGLWidget of the same
//   size shown until its first swapped frame (the GL context and one cleared
//   frame); the ratio frame / reference is printed as a counter and a line.
// BM_EmptyWindowToFirstPaint: a bare widget without a GL context until its
//   first paint event, for comparison.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QOpenGLWidget>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/MainForm.h"
#include "platform/qt/QtPlatform.h"
#include "view/ZTGraphicsChild.h"

namespace {

constexpr const char* kChildFlag = "--zt-first-frame-child";
char g_self[4096];

// Shows a new frame and runs the loop until its view has swapped one frame.
// Returns false on a time-out.
bool ShowFrameUntilFirstFrame() {
    zt::TMainForm frame;
    frame.resize(1024, 768);
    frame.show();  // makes the view
    zt::TZTGraphicsChild* view = frame.FindGraphicsChild();
    if (!view) return false;
    QEventLoop loop;
    bool painted = false;
    QObject::connect(view, &QOpenGLWidget::frameSwapped, &loop, [&] {
        painted = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return painted;
}

class PaintProbe : public QWidget {
public:
    bool painted = false;
    QEventLoop* loop = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        painted = true;
        if (loop) loop->quit();
    }
};

class BareGLWidget : public QOpenGLWidget {
protected:
    void paintGL() override {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

bool ShowBareGLWidgetUntilFirstFrame() {
    BareGLWidget w;
    QEventLoop loop;
    bool swapped = false;
    QObject::connect(&w, &QOpenGLWidget::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    w.resize(1024, 768);
    w.show();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return swapped;
}

bool ShowEmptyWindowUntilFirstPaint() {
    PaintProbe w;
    QEventLoop loop;
    w.loop = &loop;
    w.resize(1024, 768);
    w.show();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (!w.painted) loop.exec();
    return w.painted;
}

double g_frameSeconds = 0, g_emptySeconds = 0, g_bareGLSeconds = 0;

void BM_FrameToFirstFrame(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!ShowFrameUntilFirstFrame()) {
            state.SkipWithError("the view painted no frame");
            return;
        }
        double s = t.nsecsElapsed() * 1e-9;
        state.SetIterationTime(s);
        total += s;
        QApplication::processEvents();  // let the closed frame go
    }
    g_frameSeconds = total / static_cast<double>(state.iterations());
    if (g_bareGLSeconds > 0) state.counters["ratio_to_bare_gl_widget"] = g_frameSeconds / g_bareGLSeconds;
    if (g_emptySeconds > 0) state.counters["ratio_to_empty_window"] = g_frameSeconds / g_emptySeconds;
}

void BM_BareGLWidgetToFirstFrame(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!ShowBareGLWidgetUntilFirstFrame()) {
            state.SkipWithError("the bare GL widget swapped no frame");
            return;
        }
        double s = t.nsecsElapsed() * 1e-9;
        state.SetIterationTime(s);
        total += s;
        QApplication::processEvents();
    }
    g_bareGLSeconds = total / static_cast<double>(state.iterations());
}

void BM_EmptyWindowToFirstPaint(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!ShowEmptyWindowUntilFirstPaint()) {
            state.SkipWithError("no paint event");
            return;
        }
        double s = t.nsecsElapsed() * 1e-9;
        state.SetIterationTime(s);
        total += s;
        QApplication::processEvents();
    }
    g_emptySeconds = total / static_cast<double>(state.iterations());
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        auto t0 = std::chrono::steady_clock::now();
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execl(g_self, g_self, kChildFlag, fd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char byte = 0;
        ssize_t got = read(fds[0], &byte, 1);
        auto t1 = std::chrono::steady_clock::now();
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (got != 1 || byte != 'F') {
            state.SkipWithError("the child painted no frame");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

// Order matters: the references first, so the frame's ratio can be printed.
BENCHMARK(BM_BareGLWidgetToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EmptyWindowToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FrameToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The child: the program's start-up, reporting its first frame through the pipe.
int RunChild(int argc, char** argv, int fd) {
    QApplication app(argc, argv);
    zt::InstallQtPlatform();
    bool ok = ShowFrameUntilFirstFrame();
    char byte = ok ? 'F' : 'X';
    (void)!write(fd, &byte, 1);
    close(fd);
    _exit(ok ? 0 : 1);  // teardown is not start-up
}

}  // namespace

int main(int argc, char** argv) {
    // Settings in a folder of our own: the run neither reads nor writes the user's.
    static char config[] = "/tmp/ztbenchXXXXXX";
    if (mkdtemp(config)) setenv("XDG_CONFIG_HOME", config, 1);
    ssize_t n = readlink("/proc/self/exe", g_self, sizeof g_self - 1);
    g_self[n > 0 ? n : 0] = '\0';
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) {
        int child_argc = 1;
        return RunChild(child_argc, argv, std::atoi(argv[2]));
    }
    QApplication app(argc, argv);
    zt::InstallQtPlatform();
    benchmark::Initialize(&argc, argv);
    std::printf("reference: a bare QOpenGLWidget of the same size shown until its first swapped frame\n");
    benchmark::RunSpecifiedBenchmarks();
    if (g_bareGLSeconds > 0 && g_frameSeconds > 0)
        std::printf("frame to first frame / bare GL widget to first frame = %.2f\n", g_frameSeconds / g_bareGLSeconds);
    benchmark::Shutdown();
    return 0;
}
