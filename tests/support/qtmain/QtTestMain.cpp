// main() of the test programs that need Qt: settings and home in a temporary
// folder, set before the QApplication exists, so no test touches the user's.
// Programs of tests that need an X server (built with ZT_TEST_NEEDS_X) choose the
// xcb platform themselves; with no X server to reach they skip every test and say
// why, instead of letting Qt abort.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#ifdef ZT_TEST_NEEDS_X
#include <xcb/xcb.h>
#endif

namespace {

#ifdef ZT_TEST_NEEDS_X
// A connection to the X server, held while the tests run: a server that resets when
// its last client leaves (as Xvfb does) must not reset between this probe and Qt's
// own connection.
class XProbe {
public:
    XProbe() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            problem_ = "DISPLAY is not set";
            return;
        }
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) != 0)
            problem_ = std::string("the X server ") + display + " cannot be reached";
    }
    ~XProbe() {
        if (connection_) xcb_disconnect(connection_);
    }
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;
    // Why no X server can be reached, or "".
    const std::string& Problem() const { return problem_; }

private:
    xcb_connection_t* connection_ = nullptr;
    std::string problem_;
};
#endif

class SkipEverything : public ::testing::Environment {
public:
    explicit SkipEverything(std::string why) : why_(std::move(why)) {}
    void SetUp() override { GTEST_SKIP() << why_; }

private:
    std::string why_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zthomeXXXXXX").string();
    if (char* home = ::mkdtemp(pattern.data())) {
        ::setenv("HOME", home, 1);
        ::setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
    }
    std::string skip;
#ifdef ZT_TEST_NEEDS_X
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    const XProbe x;
    skip = x.Problem();
    if (!skip.empty()) skip = "these tests need an X server (run them under xvfb-run): " + skip;
#else
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
    std::unique_ptr<QApplication> app;
    if (skip.empty()) app = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!skip.empty()) ::testing::AddGlobalTestEnvironment(new SkipEverything(skip));
    int rc = RUN_ALL_TESTS();
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return rc;
}
