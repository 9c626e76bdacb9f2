// Every surface file save under write faults: the old file stays as it was,
// nothing is left beside it, and the user is told.
#include <gtest/gtest.h>

#include <string>

#include "SurfaceMapFixture.h"
#include "TriangulationFixture.h"
#include "platform/Messages.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"

namespace zt {
namespace {

class SurfaceWriteFaults : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink scope{&sink};
    test::TempDir dir;
};

// Pixels enough for several writes of the file layer's buffer.
template <typename Header>
void AddTexture(Header& h, std::vector<uint8_t>& pixels, int side) {
    h.TextureWidth = side;
    h.TextureHeight = side;
    pixels.resize(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 13 + 5);
}

// A surface's save under every fault; a failed one tells last that the file was not written.
template <typename Surface>
long SaveUnderFaults(Surface& s, const std::string& path, RecordingMessageSink& sink) {
    return test::ExpectEveryWriteFaultLeavesTheOldFiles(
        {path},
        [&] {
            const bool ok = s.SaveToFile(path);
            if (!ok && !sink.messages.empty()) {
                EXPECT_EQ(sink.messages.back().text, "Cannot Write To File - " + path);
            }
            return ok;
        },
        &sink);
}

TEST_F(SurfaceWriteFaults, SavingATriangulation) {
    // More records than one block of them, and a texture after them.
    TCXTriangulation t;
    test::AddGrid(t, 70, 1.0, [](double x, double y) { return x * y; });
    ASSERT_GT(t.GetNumPoints(), 4096);
    AddTexture(*t.Header, t.Pixels, 128);
    const std::string path = dir.File("s.ztr");
    EXPECT_GT(SaveUnderFaults(t, path, sink), 3);
}

TEST_F(SurfaceWriteFaults, SavingAnExtendedTriangulation) {
    TCXTriangulation plain;
    test::AddGrid(plain, 70, 1.0, [](double x, double y) { return x - y; });
    TCXExTriangulation t;
    for (const TCXTriangulationPoint& p : plain.Points()) t.AddPointXYZ(p.Position());
    for (const TCXTriangulationIndices& tri : plain.Triangles()) t.AddTriangle(tri.P1, tri.P2, tri.P3);
    ASSERT_TRUE(t.CalculateNormals());
    AddTexture(*t.Header, t.Pixels, 128);
    const std::string path = dir.File("s.ztx");
    EXPECT_GT(SaveUnderFaults(t, path, sink), 3);
}

TEST_F(SurfaceWriteFaults, SavingASurfaceMap) {
    TCXSurfaceMap m;
    test::FillSmallMap(m);
    AddTexture(*m.Header, m.Pixels, 200);
    const std::string path = dir.File("m.zsm");
    const long calls = test::ExpectEveryWriteFaultLeavesTheOldFiles({path}, [&] { return m.SaveToFile(path); }, &sink);
    EXPECT_GT(calls, 3);
}

}  // namespace
}  // namespace zt
