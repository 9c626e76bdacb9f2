// The extended triangulation: its .ztx file, the .ztr import, the rings of
// edges around the points, vertex normals and the attached tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "datafile/CXFile.h"
#include "platform/ByteOrder.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "platform/TempFile.h"
#include "surfaces/CXExTriangulation.h"
#include "support/TempDir.h"

namespace zt {
namespace {

class ExTriangulation : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink scope{&sink};
    test::TempDir dir;

    // The unit square as two triangles around the diagonal (0,0)-(1,1),
    // both counter-clockwise from above.
    static void AddSquare(TCXExTriangulation& t) {
        t.AddPointXYZ({0, 0, 0});
        t.AddPointXYZ({1, 0, 0});
        t.AddPointXYZ({1, 1, 0});
        t.AddPointXYZ({0, 1, 0});
        t.AddTriangle(0, 1, 2);
        t.AddTriangle(0, 2, 3);
    }

    // Four triangles fanned closed around a centre point 4.
    static void AddFan(TCXExTriangulation& t) {
        t.AddPointXYZ({0, 0, 0});
        t.AddPointXYZ({2, 0, 0});
        t.AddPointXYZ({2, 2, 0});
        t.AddPointXYZ({0, 2, 0});
        t.AddPointXYZ({1, 1, 1});
        t.AddTriangle(4, 0, 1);
        t.AddTriangle(4, 1, 2);
        t.AddTriangle(4, 2, 3);
        t.AddTriangle(4, 3, 0);
    }

    // The ring file as written: per point (index, edges, closed).
    struct Ring {
        int32_t Point;
        bool Closed;
        std::vector<EDGE> Edges;
    };
    static std::vector<Ring> RingsOf(TCXExTriangulation& t) {
        std::vector<Ring> out;
        FileHandle& f = t.NeighbourFile;
        f.Seek(0);
        uint8_t word[4];
        if (!f.ReadAll(word, 4)) return out;
        const int32_t n = GetLE<int32_t>(word, 0);
        for (int32_t i = 0; i < n; ++i) {
            uint8_t head[9];
            if (!f.ReadAll(head, 9)) break;
            Ring r{GetLE<int32_t>(head, 0), head[8] != 0, {}};
            for (int32_t k = GetLE<int32_t>(head, 4); k > 0; --k) {
                uint8_t e[8];
                f.ReadAll(e, 8);
                r.Edges.push_back({GetLE<int32_t>(e, 0), GetLE<int32_t>(e, 4)});
            }
            out.push_back(r);
        }
        return out;
    }
};

TEST_F(ExTriangulation, BytesOfASmallSurface) {
    TCXExTriangulation t;
    AddSquare(t);
    t.CalculateNormals();
    t.PointAt(2)->Colour = 0x123456;
    t.PointAt(2)->NZ = 1.0f;
    t.PointAt(1)->Flags = 7;  // never written
    t.TriangleAt(1)->Flags = 0x20 | 0x01;
    t.TriangleAt(1)->Colour = 0x00FF00;
    t.SetColourMode(2);
    t.SetShadingMode(1);
    t.SetColour(0x0000FF);
    const std::string path = dir.File("s.ztx");
    ASSERT_TRUE(t.SaveToFile(path));
    const std::string b = test::ReadBytes(path);
    ASSERT_EQ(b.size(), 16u + 792 + 4 * 48 + 2 * 32);
    EXPECT_EQ(std::string(b.data(), 16), std::string("Calderixon File\0", 16));
    const auto* u = reinterpret_cast<const uint8_t*>(b.data());
    const uint8_t* h = u + 16;
    EXPECT_EQ(GetLE<int32_t>(h, 0), 792);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + 4)), "Version 1.0");
    EXPECT_EQ(GetLE<int32_t>(h, 20), 4);
    EXPECT_EQ(GetLE<int32_t>(h, 24), 4);
    EXPECT_EQ(GetLE<int32_t>(h, 28), 2);
    EXPECT_EQ(GetLE<int32_t>(h, 36), 2);
    EXPECT_EQ(GetLE<uint32_t>(h, 40), 0x0000FFu);
    EXPECT_EQ(GetLE<int32_t>(h, 44), 1);
    EXPECT_EQ(GetLE<float>(h, 328), 1.0f);
    const uint8_t* p2 = h + 792 + 2 * 48;
    EXPECT_EQ(GetLE<double>(p2, 0), 1.0);
    EXPECT_EQ(GetLE<double>(p2, 8), 1.0);
    EXPECT_EQ(GetLE<float>(p2, 32), 1.0f);
    EXPECT_EQ(GetLE<uint32_t>(p2, 36), 0x123456u);
    EXPECT_EQ(GetLE<int16_t>(h + 792 + 48, 40), 0);  // point flags written as 0
    const uint8_t* t1 = h + 792 + 4 * 48 + 32;
    EXPECT_EQ(GetLE<int32_t>(t1, 0), 0);
    EXPECT_EQ(GetLE<int32_t>(t1, 4), 2);
    EXPECT_EQ(GetLE<int32_t>(t1, 8), 3);
    EXPECT_EQ(GetLE<float>(t1, 20), 1.0f);  // normal z of a counter-clockwise triangle
    EXPECT_EQ(GetLE<uint32_t>(t1, 24), 0x00FF00u);
    EXPECT_EQ(GetLE<int16_t>(t1, 28), 0x20);  // only the hidden bit

    TCXExTriangulation back(path);
    ASSERT_TRUE(back.Loaded());
    EXPECT_FALSE(back.IsNew);
    EXPECT_FALSE(back.Modified);
    EXPECT_EQ(back.GetColourMode(), 2);
    EXPECT_EQ(back.GetShadingMode(), 1);
    ASSERT_EQ(back.GetNumTriangles(), 2);
    EXPECT_TRUE(back.Triangles()[1].Hidden());
    EXPECT_EQ(back.Points()[2].Colour, 0x123456u);
    EXPECT_EQ(back.Points()[2].NZ, 1.0f);
    // A loaded surface has its table entries but no tables.
    ASSERT_EQ(back.GetAttachedTables()->size(), 2u);
    EXPECT_EQ((*back.GetAttachedTables())[0]->File, nullptr);
    ASSERT_TRUE(back.SaveToFile(dir.File("again.ztx")));
    EXPECT_EQ(test::ReadBytes(dir.File("again.ztx")), b);
}

TEST_F(ExTriangulation, CarriedHeaderBytesAndTextureRoundTrip) {
    TCXExTriangulation t;
    AddSquare(t);
    t.Header->Reserved72[5] = 9;
    t.Header->Reserved336[455] = 3;
    t.Header->Reserved324 = -5;
    t.Header->OffsetOn = 1;
    t.Header->DisplayOffset = {10, 20, 30};
    t.Header->TextureWidth = 2;
    t.Header->TextureHeight = 1;
    t.Pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(t.SaveToFile(dir.File("a.ztx")));
    TCXExTriangulation back(dir.File("a.ztx"));
    ASSERT_TRUE(back.Loaded());
    EXPECT_EQ(back.Header->Reserved72[5], 9);
    EXPECT_EQ(back.Header->Reserved336[455], 3);
    EXPECT_EQ(back.Header->Reserved324, -5);
    EXPECT_EQ(back.Header->DisplayOffset.y, 20);
    EXPECT_EQ(back.Pixels, t.Pixels);
}

TEST_F(ExTriangulation, EveryTruncationIsRefused) {
    TCXExTriangulation t;
    AddSquare(t);
    t.Header->TextureWidth = 1;
    t.Header->TextureHeight = 1;
    t.Pixels = {1, 2, 3, 4};
    ASSERT_TRUE(t.SaveToFile(dir.File("whole.ztx")));
    const std::string whole = test::ReadBytes(dir.File("whole.ztx"));
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const std::string path = dir.File("cut.ztx");
        ASSERT_TRUE(test::WriteBytes(path, whole.substr(0, cut)));
        sink.Clear();
        TCXExTriangulation back(path);
        EXPECT_FALSE(back.Loaded()) << cut;
        ASSERT_EQ(sink.messages.size(), 1u) << cut;
        const std::string& text = sink.messages[0].text;
        if (cut < 16)
            EXPECT_EQ(text, "File Is Not A Zentara Triangulation File");
        else if (cut < whole.size() - 4)
            EXPECT_EQ(text, "File Is Invalid Length") << cut;
        else
            EXPECT_EQ(text, "Error Reading Texture Data From File");
    }
}

TEST_F(ExTriangulation, DamagedCountsAndCornersAreRefused) {
    TCXExTriangulation t;
    AddSquare(t);
    ASSERT_TRUE(t.SaveToFile(dir.File("s.ztx")));
    const std::string whole = test::ReadBytes(dir.File("s.ztx"));
    struct Case {
        size_t at;
        int32_t value;
        const char* message;
    } cases[] = {
        {16 + 24, 0x7FFFFFFF, "File Is Invalid Length"},           // points
        {16 + 24, -1, "File Is Invalid Length"},
        {16 + 28, 1 << 30, "File Is Invalid Length"},             // triangles
        {16 + 792 + 4 * 48 + 4, 4, "Triangle 1 References Invalid Point"},
        {16 + 792 + 4 * 48 + 32, -1, "Triangle 2 References Invalid Point"},
        {16 + 64, 1 << 20, "Error Reading Texture Data From File"},  // width, with height 0: no pixels
    };
    for (const Case& c : cases) {
        std::string bytes = whole;
        uint8_t v[4];
        PutLE(v, 0, c.value);
        std::memcpy(bytes.data() + c.at, v, 4);
        if (c.at == 16 + 64) {  // both sides, more pixels than the file holds
            std::memcpy(bytes.data() + 16 + 68, v, 4);
        }
        ASSERT_TRUE(test::WriteBytes(dir.File("d.ztx"), bytes));
        sink.Clear();
        TCXExTriangulation back(dir.File("d.ztx"));
        EXPECT_FALSE(back.Loaded()) << c.at;
        ASSERT_EQ(sink.Texts(), std::vector<std::string>{c.message}) << c.at;
    }
}

TEST_F(ExTriangulation, ZtrImportTakesTheColourAndDropsHiddenFlags) {
    TCXTriangulation plain;
    plain.AddPointXYZ({0, 0, 0});
    plain.AddPointXYZ({1, 0, 0});
    plain.AddPointXYZ({0, 1, 0});
    plain.AddPointXYZ({1, 1, 1});
    plain.AddTriangle(0, 1, 2);
    plain.AddTriangle(1, 3, 2);
    plain.CalculateNormals();
    plain.TriangleAt(1)->Flags = kTriangleHidden;
    plain.SetColour(0x00AA55);
    plain.Header->OffsetOn = 1;
    plain.Header->DisplayOffset = {5, 6, 7};
    plain.Header->Reserved116 = 0x01020304;
    plain.Header->ReservedBlock[3] = 0x44;
    plain.SetSectionLineMode(true);
    plain.Header->Reserved164 = -3;
    ASSERT_TRUE(plain.SaveToFile(dir.File("p.ztr")));

    TCXExTriangulation t(dir.File("p.ztr"));
    ASSERT_TRUE(t.Loaded());
    EXPECT_TRUE(t.IsNew);
    EXPECT_EQ(t.FileName, dir.File("p.ztx")) << "saved beside the plain file, never over it";
    EXPECT_TRUE(t.Modified);
    EXPECT_EQ(t.GetColour(), 0x00AA55);
    EXPECT_EQ(t.GetColourMode(), 0);
    EXPECT_EQ(t.GetShadingMode(), 0);
    EXPECT_TRUE(t.GetSectionLineMode());
    EXPECT_EQ(t.Header->OffsetOn, 1);
    EXPECT_EQ(t.Header->DisplayOffset.z, 7);
    EXPECT_EQ(t.Header->Reserved280, 0x01020304);
    EXPECT_EQ(t.Header->ReservedBlock[3], 0x44);
    EXPECT_EQ(t.Header->Reserved332, -3);
    ASSERT_EQ(t.GetNumTriangles(), 2);
    for (const auto& tri : t.Triangles()) {
        EXPECT_EQ(tri.Flags, 0);
        EXPECT_EQ(tri.Colour, 0x00AA55u);
    }
    for (const auto& p : t.Points()) EXPECT_EQ(p.Colour, 0x00AA55u);
    EXPECT_FLOAT_EQ(t.Triangles()[0].NZ, 1.0f);
    // Prepared: tables exist, named after the file.
    TCXFile* points = (*t.GetAttachedTables())[0]->File;
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->RecordCount(), 4);
    EXPECT_EQ(points->Header->DescriptionText(), "p.ztr Points File");
}

TEST_F(ExTriangulation, RingsOfASmallSurface) {
    TCXExTriangulation t;
    AddSquare(t);
    t.AddPointXYZ({5, 5, 5});  // used by no triangle
    ASSERT_TRUE(t.BuildNeighbourFile());
    const std::vector<Ring> rings = RingsOf(t);
    ASSERT_EQ(rings.size(), 5u);
    // Corner 0 is in both triangles: its opposite edges (1,2) and (2,3) chain open.
    EXPECT_EQ(rings[0].Edges, (std::vector<EDGE>{{1, 2}, {2, 3}}));
    EXPECT_FALSE(rings[0].Closed);
    EXPECT_EQ(rings[1].Edges, (std::vector<EDGE>{{2, 0}}));
    // Corner 2: (0,1) from the first triangle, (3,0) from the second goes in front.
    EXPECT_EQ(rings[2].Edges, (std::vector<EDGE>{{3, 0}, {0, 1}}));
    EXPECT_TRUE(rings[4].Edges.empty());
    EXPECT_FALSE(rings[4].Closed);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rings[size_t(i)].Point, i);

    // The index gives each point's block; the ring read through it matches.
    std::vector<EDGE> ring;
    EXPECT_EQ(t.ReadNeighbourRing(2, ring), 2);
    EXPECT_EQ(ring, rings[2].Edges);
    EXPECT_EQ(t.ReadNeighbourRing(4, ring), 0);
    sink.Clear();
    EXPECT_EQ(t.ReadNeighbourRing(5, ring), 0);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Could Not Read Index File"});
    // First block right after the count.
    t.RingIndexFile.Seek(0);
    uint8_t word[4];
    ASSERT_TRUE(t.RingIndexFile.ReadAll(word, 4));
    EXPECT_EQ(GetLE<int32_t>(word, 0), 4);
}

TEST_F(ExTriangulation, ClosedAndTwoChainRings) {
    TCXExTriangulation fan;
    AddFan(fan);
    ASSERT_TRUE(fan.BuildNeighbourFile());
    const std::vector<Ring> rings = RingsOf(fan);
    EXPECT_TRUE(rings[4].Closed);
    EXPECT_EQ(rings[4].Edges, (std::vector<EDGE>{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
    EXPECT_FALSE(rings[0].Closed);

    // One triangle of the fan turned the other way: two chains, not closed.
    TCXExTriangulation flipped;
    AddFan(flipped);
    std::swap(flipped.TriangleAt(1)->P2, flipped.TriangleAt(1)->P3);
    std::swap(flipped.TriangleAt(3)->P2, flipped.TriangleAt(3)->P3);
    ASSERT_TRUE(flipped.BuildNeighbourFile());
    EXPECT_FALSE(RingsOf(flipped)[4].Closed);
    EXPECT_EQ(RingsOf(flipped)[4].Edges.size(), 4u);
}

TEST_F(ExTriangulation, VertexNormalsFromTheRings) {
    TCXExTriangulation fan;
    AddFan(fan);
    fan.AddPointXYZ({9, 9, 9});  // alone: keeps a zero normal
    fan.CalculateNormals();
    ASSERT_TRUE(fan.BuildNeighbourFile());
    fan.CalculateVertexNormals();
    const auto& centre = fan.Points()[4];
    EXPECT_NEAR(centre.NX, 0.0, 1e-6);
    EXPECT_NEAR(centre.NY, 0.0, 1e-6);
    EXPECT_NEAR(centre.NZ, 1.0, 1e-6);
    // A corner between two faces leaning different ways takes a normal between them.
    const auto& corner = fan.Points()[0];
    EXPECT_GT(corner.NZ, 0.5f);
    EXPECT_NEAR(std::sqrt(corner.NX * corner.NX + corner.NY * corner.NY + corner.NZ * corner.NZ), 1.0, 1e-6);
    EXPECT_EQ(fan.Points()[5].NX, 0.0f);
    EXPECT_EQ(fan.Points()[5].NZ, 0.0f);
}

TEST_F(ExTriangulation, PrepareMakesTablesThatGoWithTheSurface) {
    std::string pointsPath, trianglesPath;
    {
        TCXExTriangulation t;
        AddFan(t);
        t.FileName = "/some/where/fan.ztx";
        t.SetColour(0x00FFFF);
        t.CalculateNormals();
        t.Prepare();
        TCXFile* points = (*t.GetAttachedTables())[0]->File;
        TCXFile* triangles = (*t.GetAttachedTables())[1]->File;
        ASSERT_NE(points, nullptr);
        ASSERT_NE(triangles, nullptr);
        ASSERT_EQ(points->RecordCount(), 5);
        ASSERT_TRUE(points->ReadRecord(4));
        EXPECT_EQ(points->GetFieldText(0), "1.000");
        EXPECT_EQ(points->GetFieldText(2), "1.000");
        EXPECT_EQ(points->Fields[0].Role, roleEast);
        EXPECT_EQ(points->Fields[1].Role, roleNorth);
        EXPECT_EQ(points->Header->DescriptionText(), "fan.ztx Points File");
        ASSERT_EQ(triangles->RecordCount(), 4);
        ASSERT_TRUE(triangles->ReadRecord(3));
        EXPECT_EQ(triangles->GetFieldText(0), "3");
        EXPECT_EQ(triangles->Fields[0].NameText(), "TRIANGLE");
        EXPECT_EQ((*t.GetAttachedTables())[1]->NameText(), "Triangles");
        for (const auto& p : t.Points()) EXPECT_EQ(p.Colour, 0x00FFFFu);
        pointsPath = (*t.GetAttachedTables())[0]->PathText();
        trianglesPath = (*t.GetAttachedTables())[1]->PathText();
        EXPECT_TRUE(FileExists(pointsPath));

        // Asked before replacing; No keeps the old table.
        sink.answers = {MsgResult::No};
        EXPECT_FALSE(t.CreatePointsTable());
        EXPECT_EQ(sink.messages.back().text, "CX Points Table Found - Replace Existing Table");
        EXPECT_EQ((*t.GetAttachedTables())[0]->File, points);
        sink.answers = {MsgResult::Yes};
        EXPECT_TRUE(t.CreatePointsTable());
        EXPECT_FALSE(FileExists(pointsPath));  // the replaced table's file is gone
        pointsPath = (*t.GetAttachedTables())[0]->PathText();
    }
    EXPECT_FALSE(FileExists(pointsPath));
    EXPECT_FALSE(FileExists(trianglesPath));
}

TEST_F(ExTriangulation, WorkFilesLeaveNothingInTheTemporaryFolder) {
    test::TempDir tmp;
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    setenv("TMPDIR", tmp.Path().c_str(), 1);
    {
        TCXExTriangulation t;
        AddFan(t);
        t.Prepare();
        // The ring files have no names on disk at all: only the two tables are there.
        EXPECT_EQ(test::CountFilesWithPrefix(tmp.Path(), "AAA"), 2);
        EXPECT_TRUE(t.NeighbourFile.IsValid());
    }
    EXPECT_EQ(test::CountFilesWithPrefix(tmp.Path(), "AAA"), 0);
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST_F(ExTriangulation, FailedSaveLeavesTheOldFile) {
    TCXExTriangulation t;
    AddSquare(t);
    const std::string path = dir.File("keep.ztx");
    ASSERT_TRUE(test::WriteBytes(path, "old"));
    t.Header->TextureWidth = 4;  // claims pixels it has not
    t.Header->TextureHeight = 4;
    EXPECT_FALSE(t.SaveToFile(path));
    EXPECT_EQ(test::ReadBytes(path), "old");
    EXPECT_EQ(sink.Texts(),
              (std::vector<std::string>{"Error Writing Texture Data To File", "Cannot Write To File - " + path}));
}

}  // namespace
}  // namespace zt
