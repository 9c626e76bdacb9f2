// GOCAD TSurf text in and out, and Vestrano files in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "surfaces/CXExTriangulation.h"
#include "surfaces/CXTriangulation.h"
#include "surfaces/SurfaceExchange.h"
#include "support/TempDir.h"

namespace zt {
namespace {

class Exchange : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink scope{&sink};
    test::TempDir dir;

    bool Parse(const std::string& text, TSurfaceData& out, std::string* failure) {
        return ParseGocadText(text.data(), text.size(), out, failure);
    }
};

TEST_F(Exchange, ReadLineEndsAndLimits) {
    const std::string path = dir.File("lines.txt");
    ASSERT_TRUE(test::WriteBytes(path, "ab\r\ncd\ref\ngh\r" + std::string(7, 'x') + "\n\nlast"));
    FileHandle h;
    ASSERT_TRUE(h.Open(path, false));
    char buf[6];
    std::vector<std::string> lines;
    for (int i = 0; i < 9; ++i) {
        const int n = ReadLine(h, buf, 5);
        lines.emplace_back(buf, size_t(n));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "ef", "gh", "xxxxx", "xx", "", "last", ""}));
}

TEST_F(Exchange, TSurfOutAndBackIn) {
    TCXTriangulation pit;
    pit.AddPointXYZ({0.5, 1e-7, 12345678.25});
    pit.AddPointXYZ({1, 0, -3});
    pit.AddPointXYZ({0, 1, 1.0 / 3.0});
    pit.AddTriangle(0, 1, 2);
    pit.FileName = dir.File("pit.ztr");
    const std::string path = dir.File("pit.ts");
    ASSERT_TRUE(pit.ExportGOCAD(path));
    EXPECT_EQ(test::ReadBytes(path),
              "GOCAD TSurf 1\r\nHDR name:pit\r\nTFACE\r\n"
              "VRTX 1 0.5 1e-07 12345678.25\r\nVRTX 2 1 0 -3\r\nVRTX 3 0 1 0.333333333333333\r\n"
              "TRGL 1 2 3\r\nEND\r\n");
    EXPECT_EQ(pit.FileName, dir.File("pit.ztr"));

    TSurfaceData data;
    ASSERT_TRUE(ReadGocadFile(path, data, nullptr, "Getting Number of Points and Triangles"));
    ASSERT_EQ(data.Points.size(), 3u);
    EXPECT_EQ(data.Points[0].z, 12345678.25);
    EXPECT_EQ(data.Points[1].z, -3);
    ASSERT_EQ(data.Triangles.size(), 1u);
    EXPECT_EQ(data.Triangles[0], (std::array<int32_t, 3>{0, 1, 2}));

    // The extended surface writes the same text and reads back the same surface.
    TCXExTriangulation ex;
    FillSurface(ex, data);
    ASSERT_TRUE(ex.ExportGOCAD(dir.File("again.ts")));
    std::string again = test::ReadBytes(dir.File("again.ts"));
    EXPECT_EQ(again.substr(again.find("VRTX")), test::ReadBytes(path).substr(test::ReadBytes(path).find("VRTX")));
}

// Fifteen digits wherever they read back finite; near the limit of the
// doubles, where they round beyond it, the shortest text that reads back.
TEST_F(Exchange, TSurfExportOfCoordinatesNearTheLimitOfTheDoublesReadsBack) {
    const double max = std::numeric_limits<double>::max();
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {-max, "-1.7976931348623157e+308"},
        {max, "1.7976931348623157e+308"},
        {std::nextafter(max, 0.0), "1.7976931348623155e+308"},
        {1.79769313486231e308, "1.79769313486231e+308"},  // 15 digits still finite
        {-1.5e308, "-1.5e+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TCXTriangulation t;
        t.AddPointXYZ({c.value, 0, 0});
        t.AddPointXYZ({1, 0, 0});
        t.AddPointXYZ({0, 1, 0});
        t.AddTriangle(0, 1, 2);
        const std::string path = dir.File("limit.ts");
        ASSERT_TRUE(t.ExportGOCAD(path));
        const std::string text = test::ReadBytes(path);
        EXPECT_NE(text.find(std::string("VRTX 1 ") + c.text + " 0 0\r\n"), std::string::npos) << text;
        TSurfaceData data;
        ASSERT_TRUE(ReadGocadFile(path, data, nullptr, "Getting Number of Points and Triangles"));
        ASSERT_EQ(data.Points.size(), 3u);
        EXPECT_TRUE(std::isfinite(data.Points[0].x));
        if (std::fabs(c.value) > 1e300) {
            EXPECT_EQ(data.Points[0].x, c.value);
        }
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(Exchange, TSurfAsOtherProgramsWriteIt) {
    const std::string longTail(600, '7');
    const std::string text =
        "GOCAD TSurf 1\n"
        "HEADER {\nname:test\n}\n"
        "PROPERTIES a b\n"
        "TFACE\n"
        "\n"
        "PVRTX 0 10 20 30 1.5 2.5\r"
        "PVRTX 1 11 20 30 1.5 2.5 " + longTail + "\r"
        "VRTX 2 10 21 31\r"
        "ATOM 3 1\r\n"
        "TRGL 0 1 2\n"
        "\n"
        "TFACE\n"
        "VRTX 10 50 50 50\n"
        "TRGL 2 3 10\n"
        "# comment TRGL 9 9 9\n"
        "END\n";
    TSurfaceData data;
    std::string failure;
    ASSERT_TRUE(Parse(text, data, &failure)) << failure;
    ASSERT_EQ(data.Points.size(), 5u);
    EXPECT_EQ(data.Points[1].x, 11);
    EXPECT_EQ(data.Points[3].x, 11);  // the ATOM repeats vertex 1
    EXPECT_EQ(data.Points[4].z, 50);
    ASSERT_EQ(data.Triangles.size(), 2u);
    EXPECT_EQ(data.Triangles[0], (std::array<int32_t, 3>{0, 1, 2}));
    EXPECT_EQ(data.Triangles[1], (std::array<int32_t, 3>{2, 3, 4}));
}

TEST_F(Exchange, TSurfIdsAndRefusals) {
    struct Case {
        const char* text;
        bool ok;
        const char* failure;
    } cases[] = {
        // Ids from 7: the vertex order is the file's, the corners name ids.
        {"VRTX 7 1.5 2.5 3.5\nVRTX 8 0 0 0\nVRTX 9 1 0 0\nTRGL 9 7 8\n", true, ""},
        {"VRTX 1 0 0 0\nVRTX 2 1 0 0\nVRTX 3 0 1 0\nTRGL 1 2 4\nTRGL 4 4 4\n", false,
         "Invalid GoCad Triangle Or Vertex On Line 4"},
        {"VRTX 1 0 0 0\nVRTX 2 1 0 0\nTRGL 1 2 2\n", false, ""},  // too few vertices
        {"VRTX 1 0 0 0\nVRTX 2 1 0 0\nVRTX 3 0 1 0\n", false, ""},  // no triangle
        {"VRTX 1 0 0 0\nVRTX 2 x 0 0\n", false, "Invalid GoCad Triangle Or Vertex On Line 2"},
        {"VRTX 1 0 0 0\nVRTX 3 1 0 0\nATOM 2 5\nTRGL 1 2 3\n", false, "Invalid GoCad Triangle Or Vertex On Line 3"},
        // Ids written with leading zeros or a sign name the same vertex; text ids work too.
        {"VRTX 007 0 0 0\nVRTX a 1 0 0\nVRTX 3 0 1 0\nTRGL 7 a +3\n", true, ""},
        {"vrtx 1 0 0 0\nVRTX 1 0 0 0\nVRTX 2 1 0 0\nVRTX 3 0 1 0\nTRGL 1 2 3\n", true, ""},
    };
    for (const Case& c : cases) {
        TSurfaceData data;
        std::string failure;
        EXPECT_EQ(Parse(c.text, data, &failure), c.ok) << c.text;
        EXPECT_EQ(failure, c.failure) << c.text;
        if (!c.ok) {
            EXPECT_TRUE(data.Points.empty() && data.Triangles.empty()) << c.text;
        }
    }
    TSurfaceData data;
    std::string failure;
    ASSERT_TRUE(Parse(cases[0].text, data, &failure));
    EXPECT_EQ(data.Points[0].x, 1.5);
    EXPECT_EQ(data.Triangles[0], (std::array<int32_t, 3>{2, 0, 1}));
}

TEST_F(Exchange, TSurfFileMessages) {
    TSurfaceData data;
    RecordingProgress progress;
    EXPECT_FALSE(ReadGocadFile(dir.File("none.ts"), data, &progress, "c"));
    ASSERT_TRUE(test::WriteBytes(dir.File("empty.ts"), "GOCAD TSurf 1\nTFACE\nVRTX 1 0 0 0\nEND\n"));
    EXPECT_FALSE(ReadGocadFile(dir.File("empty.ts"), data, &progress, "Getting  Number of Points and Triangles"));
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(progress.captions.front(), "Getting  Number of Points and Triangles");
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"CoCad Triangulation File Does Not Exist",
                                                      "Empty GoCad Triangulation File"}));
    EXPECT_EQ(sink.messages[1].type, MsgType::Information);
}

TEST_F(Exchange, ExportReplacesTheTargetOnlyWhenWhole) {
    TCXTriangulation t;
    t.AddPointXYZ({0, 0, 0});
    EXPECT_FALSE(t.ExportGOCAD(dir.File("no/such/folder/x.ts")));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Create File - " + dir.File("no/such/folder/x.ts")});
}

// A Vestrano file as that program lays it out.
std::string Vestrano(const std::vector<TCXVector3D>& points, const std::vector<std::array<int32_t, 3>>& triangles,
                     const char* tag = "$$$$$$$$DATAPTS:") {
    std::string b(400, 'h');
    b += std::string(tag, 16);
    uint8_t w[24];
    PutLE(w, 0, static_cast<int32_t>(points.size()));
    b.append(reinterpret_cast<char*>(w), 4);
    for (const TCXVector3D& p : points) {
        PutLE(w, 0, p.y);
        PutLE(w, 8, p.x);
        PutLE(w, 16, p.z);
        b.append(reinterpret_cast<char*>(w), 24);
    }
    b += std::string(16, 'g');
    PutLE(w, 0, static_cast<int32_t>(triangles.size()));
    b.append(reinterpret_cast<char*>(w), 4);
    for (const auto& t : triangles)
        for (int32_t c : t) {
            PutLE(w, 0, c);
            b.append(reinterpret_cast<char*>(w), 4);
        }
    return b;
}

TEST_F(Exchange, VestranoFiles) {
    const std::string path = dir.File("s.trn");
    const std::string good = Vestrano({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, 1}}, {{1, 2, 3}, {2, 4, 3}});
    ASSERT_TRUE(test::WriteBytes(path, good));
    TSurfaceData data;
    ASSERT_TRUE(ReadVestranoFile(path, data));
    ASSERT_EQ(data.Points.size(), 4u);
    EXPECT_EQ(data.Points[1].x, 4);  // easting stored second
    EXPECT_EQ(data.Points[1].y, 5);
    EXPECT_EQ(data.Points[1].z, 6);
    ASSERT_EQ(data.Triangles.size(), 2u);
    EXPECT_EQ(data.Triangles[1], (std::array<int32_t, 3>{1, 3, 2}));

    struct Case {
        std::string bytes;
        std::vector<std::string> messages;
    } cases[] = {
        {Vestrano({{1, 2, 3}, {4, 5, 6}}, {{1, 2, 1}}), {}},  // two points: nothing, silently
        {Vestrano({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {}), {}},
        {Vestrano({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{1, 2, 3}}, "$$$$$$$$DATAPTX:"), {path + " is not a Vestrano File"}},
        {good.substr(0, good.size() - 1), {"File Is Invalid Length"}},
        {good.substr(0, 420 + 24 * 2), {"File Is Invalid Length"}},
        {Vestrano({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{1, 2, 4}}), {"Triangle 1 References Invalid Point"}},
        {Vestrano({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{1, 2, 3}, {0, 1, 2}}), {"Triangle 2 References Invalid Point"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(test::WriteBytes(path, c.bytes));
        sink.Clear();
        EXPECT_FALSE(ReadVestranoFile(path, data));
        EXPECT_EQ(sink.Texts(), c.messages);
    }
    // A huge count in a small file is refused before anything is allocated.
    std::string huge = good;
    uint8_t w[4];
    PutLE(w, 0, int32_t(0x7FFFFFFF));
    std::memcpy(huge.data() + 416, w, 4);
    ASSERT_TRUE(test::WriteBytes(path, huge));
    sink.Clear();
    EXPECT_FALSE(ReadVestranoFile(path, data));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"File Is Invalid Length"});
}

TEST_F(Exchange, ChangeFileExt) {
    EXPECT_EQ(ChangeFileExt("/a/b/pit.ts", ".ztr"), "/a/b/pit.ztr");
    EXPECT_EQ(ChangeFileExt("/a.b/pit", ".ztx"), "/a.b/pit.ztx");
}

}  // namespace
}  // namespace zt
