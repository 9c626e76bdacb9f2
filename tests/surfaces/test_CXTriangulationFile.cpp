// The ".ztr" file: exact bytes, round trips, damaged files and failed saves.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/FileSizeLimit.h"
#include "support/LittleEndianBytes.h"
#include "support/TempDir.h"
#include "surfaces/CXTriangulation.h"

namespace zt {
namespace {

using test::F32At;
using test::F64At;
using test::ReadBytes;
using test::U32;
using test::U32At;
using test::WriteBytes;

class ZtrFile : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink scope{&sink};
    test::TempDir dir;

    // Three points, one triangle whose flags hold every bit, a red colour.
    static void Fill(TCXTriangulation& t) {
        t.AddPointXYZ({1.5, 2.5, 3.5});
        TCXTriangulationPoint p;
        p.Flags = 0x77;
        p.X = -4;
        p.Y = 5;
        p.Z = 6;
        t.AddPoint(p);
        t.AddPointXYZ({7, 8, 9});
        TCXTriangulationIndices r;
        r.Flags = 0xFF;
        r.P1 = 0;
        r.P2 = 1;
        r.P3 = 2;
        r.NX = 0.25f;
        r.NY = -0.5f;
        r.NZ = 1.0f;
        t.AddTriangle(r);
        t.SetColour(0x0000FF);
    }

    std::string SavedSample() {
        TCXTriangulation t;
        Fill(t);
        const std::string path = dir.File("s.ztr");
        EXPECT_TRUE(t.SaveToFile(path));
        return ReadBytes(path);
    }
};

TEST_F(ZtrFile, BytesOfASmallSurface) {
    TCXTriangulation t;
    Fill(t);
    const std::string path = dir.File("s.ztr");
    ASSERT_TRUE(t.SaveToFile(path));
    EXPECT_FALSE(t.IsNew);
    EXPECT_FALSE(t.Modified);
    EXPECT_EQ(t.FileName, path);
    const std::string b = ReadBytes(path);
    ASSERT_EQ(b.size(), 16u + 536 + 3 * 32 + 28);
    EXPECT_EQ(b.substr(0, 16), std::string("Calderixon File\0", 16));
    EXPECT_EQ(U32At(b, 16), 536u);
    EXPECT_EQ(b.substr(20, 16), std::string("Version 1.0\0\0\0\0\0", 16));
    EXPECT_EQ(U32At(b, 36), 3u);     // points
    EXPECT_EQ(U32At(b, 40), 1u);     // triangles
    EXPECT_EQ(U32At(b, 44), 4u);     // format tag
    EXPECT_EQ(U32At(b, 48), 0xFFu);  // colour
    for (size_t i = 52; i < 552; ++i) ASSERT_EQ(b[i], 0) << "header byte " << i - 16;
    // Points: flags written as 0, then x, y, z.
    EXPECT_EQ(F64At(b, 552 + 8), 1.5);
    EXPECT_EQ(b[552 + 32], 0);
    EXPECT_EQ(F64At(b, 552 + 32 + 8), -4.0);
    EXPECT_EQ(F64At(b, 552 + 64 + 24), 9.0);
    // The triangle keeps only the hidden bit.
    const size_t tri = 552 + 96;
    EXPECT_EQ(static_cast<unsigned char>(b[tri]), 0x20);
    EXPECT_EQ(U32At(b, tri + 4), 0u);
    EXPECT_EQ(U32At(b, tri + 8), 1u);
    EXPECT_EQ(U32At(b, tri + 12), 2u);
    EXPECT_EQ(F32At(b, tri + 16), 0.25f);
    EXPECT_EQ(F32At(b, tri + 20), -0.5f);
    EXPECT_EQ(F32At(b, tri + 24), 1.0f);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ZtrFile, RoundTripKeepsEveryHeaderByte) {
    std::string b = SavedSample();
    // Fields nothing here uses, a texture and a 16th magic byte that is not NUL.
    b[15] = 'X';
    for (size_t at : {16 + 44, 16 + 48, 16 + 100, 16 + 113, 16 + 116, 16 + 148, 16 + 152, 16 + 156, 16 + 160,
                      16 + 164, 16 + 200, 16 + 535})
        b[at] = static_cast<char>(0x80 | (at & 0x7F));
    b.replace(16 + 36, 8, U32(2) + U32(1));
    b[16 + 112] = 1;  // texture on
    b[16 + 144] = 1;  // offset on
    b[16 + 153] = 1;  // section lines
    const std::string pixels = "\x01\x02\x03\x04\x05\x06\x07\x08";
    b += pixels;
    const std::string in = dir.File("in.ztr"), out = dir.File("out.ztr");
    ASSERT_TRUE(WriteBytes(in, b));

    TCXTriangulation t(in);
    ASSERT_TRUE(t.Loaded());
    EXPECT_EQ(t.FileName, in);
    EXPECT_FALSE(t.IsNew);
    EXPECT_FALSE(t.Modified);
    EXPECT_TRUE(t.GetSectionLineMode());
    EXPECT_EQ(t.Pixels.size(), 8u);
    EXPECT_EQ(t.TriangleAt(0)->Flags, 0);  // read back as 0
    EXPECT_EQ(t.PointAt(1)->X, -4.0);
    ASSERT_TRUE(t.SaveToFile(out));
    std::string again = ReadBytes(out);
    b[15] = '\0';
    b[552 + 96] = 0;  // the hidden bit was not kept by the read
    EXPECT_EQ(again, b);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ZtrFile, MissingAndWrongFiles) {
    const std::string missing = dir.File("none.ztr");
    TCXTriangulation t(missing);
    EXPECT_FALSE(t.Loaded());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Find File - " + missing});
    EXPECT_TRUE(t.FileName.empty());

    sink.Clear();
    const std::string other = dir.File("other.ztr");
    ASSERT_TRUE(WriteBytes(other, "Calderixon Filf" + std::string(600, '\0')));
    TCXTriangulation u(other);
    EXPECT_FALSE(u.Loaded());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"File Is Not A Zentara Triangulation File"});
    EXPECT_EQ(sink.messages[0].type, MsgType::Error);
}

TEST_F(ZtrFile, EveryTruncationIsRefusedWithOneMessage) {
    std::string b = SavedSample();
    b.replace(16 + 36, 8, U32(1) + U32(2));  // a 1 x 2 texture
    b += std::string(8, '\x7f');
    const std::string path = dir.File("cut.ztr");
    for (size_t n = 0; n < b.size(); ++n) {
        ASSERT_TRUE(WriteBytes(path, b.substr(0, n)));
        sink.Clear();
        TCXTriangulation t(path);
        ASSERT_FALSE(t.Loaded()) << n;
        ASSERT_EQ(sink.messages.size(), 1u) << n;
        const std::string& text = sink.messages[0].text;
        const char* want = n < 16                   ? "File Is Not A Zentara Triangulation File"
                           : n < 16 + 536 + 96 + 28 ? "File Is Invalid Length"
                                                    : "Error Reading Texture Data From File";
        ASSERT_EQ(text, want) << n;
        ASSERT_TRUE(t.FileName.empty());
    }
    // A cut inside the points keeps the whole points before the cut.
    ASSERT_TRUE(WriteBytes(path, b.substr(0, 552 + 32 + 20)));
    TCXTriangulation t(path);
    EXPECT_EQ(t.GetNumPoints(), 1);
}

TEST_F(ZtrFile, DamagedCountsAndSizesAreRefused) {
    const std::string sample = SavedSample();
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        const char* message;
    };
    const Case cases[] = {
        {"huge point count", 16 + 20, 0x7FFFFFFF, "File Is Invalid Length"},
        {"negative point count", 16 + 20, 0xFFFFFFFF, "File Is Invalid Length"},
        {"huge triangle count", 16 + 24, 0x7FFFFFF0, "File Is Invalid Length"},
        {"negative triangle count", 16 + 24, 0x80000000, "File Is Invalid Length"},
        {"texture width x height x 4 beyond 32 bits", 16 + 36, 0x40000000,
         "Error Reading Texture Data From File"},
        {"corner past the points", 552 + 96 + 8, 3, "Triangle 1 References Invalid Point"},
        {"negative corner", 552 + 96 + 12, 0xFFFFFFFF, "Triangle 1 References Invalid Point"},
    };
    const std::string path = dir.File("bad.ztr");
    for (const Case& c : cases) {
        std::string b = sample;
        b.replace(c.at, 4, U32(c.value));
        if (c.at == 16 + 36) b.replace(16 + 40, 4, U32(0x40000000));
        ASSERT_TRUE(WriteBytes(path, b));
        sink.Clear();
        TCXTriangulation t(path);
        EXPECT_FALSE(t.Loaded()) << c.what;
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{c.message}) << c.what;
    }
    // Sides whose product times 4 passes 64 bits, both signs.
    for (const uint32_t side : {0x7FFFFFFFu, 0x80000000u}) {
        std::string big = sample;
        big.replace(16 + 36, 8, U32(side) + U32(side));
        ASSERT_TRUE(WriteBytes(path, big));
        sink.Clear();
        TCXTriangulation t(path);
        EXPECT_FALSE(t.Loaded()) << side;
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Error Reading Texture Data From File"}) << side;
    }
    // Negative texture sides whose product is positive.
    std::string b = sample;
    b.replace(16 + 36, 8, U32(0xFFFFFFFF) + U32(0xFFFFFFFE));
    b += std::string(8, '\0');
    ASSERT_TRUE(WriteBytes(path, b));
    sink.Clear();
    TCXTriangulation t(path);
    EXPECT_FALSE(t.Loaded());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Error Reading Texture Data From File"});
}

TEST_F(ZtrFile, ManyCornersOutOfRangeGiveOneMessage) {
    TCXTriangulation t;
    t.AddPointXYZ({0, 0, 0});
    for (int i = 0; i < 50; ++i) t.AddTriangle(0, 5, 9);
    const std::string path = dir.File("many.ztr");
    ASSERT_TRUE(t.SaveToFile(path));
    TCXTriangulation u(path);
    EXPECT_FALSE(u.Loaded());
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST_F(ZtrFile, FailedSaveLeavesTheOldFile) {
    const std::string old = SavedSample();
    const std::string path = dir.File("s.ztr");
    TCXTriangulation big;
    for (int i = 0; i < 20000; ++i) big.AddPointXYZ({double(i), 0, 0});
    sink.Clear();
    {
        test::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        EXPECT_FALSE(big.SaveToFile(path));
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), ""), 1);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.back().text, "Cannot Write To File - " + path);
    EXPECT_TRUE(big.Modified);
    EXPECT_TRUE(big.IsNew);
    EXPECT_TRUE(big.FileName.empty());

    sink.Clear();
    const std::string nowhere = dir.File("no/such/folder.ztr");
    EXPECT_FALSE(big.SaveToFile(nowhere));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Create File - " + nowhere});
}

TEST_F(ZtrFile, AHeaderClaimingPixelsItHasNotIsNotWritten) {
    const std::string old = SavedSample();
    const std::string path = dir.File("s.ztr");
    struct Case {
        int32_t width, height;
        size_t pixels;
    };
    const Case cases[] = {{2, 2, 0}, {2, 2, 15}, {0x7FFFFFFF, 0x7FFFFFFF, 0}, {INT32_MIN, INT32_MIN, 16}};
    for (const Case& c : cases) {
        TCXTriangulation t;
        t.AddPointXYZ({1, 2, 3});
        t.Header->TextureWidth = c.width;
        t.Header->TextureHeight = c.height;
        t.Pixels.assign(c.pixels, 0x80);
        sink.Clear();
        EXPECT_FALSE(t.SaveToFile(path)) << c.width << " x " << c.height;
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages.front().text, "Error Writing Texture Data To File");
        EXPECT_EQ(ReadBytes(path), old);
    }
}

TEST_F(ZtrFile, StreamsSitInsideOtherFiles) {
    TCXTriangulation t;
    Fill(t);
    const std::string path = dir.File("outer.bin");
    {
        FileHandle h;
        ASSERT_TRUE(h.Create(path));
        ASSERT_TRUE(h.WriteAll("head", 4));
        ASSERT_TRUE(t.WriteToHandle(h));
        ASSERT_TRUE(h.WriteAll("tail", 4));
        ASSERT_TRUE(h.Close());
    }
    FileHandle h;
    ASSERT_TRUE(h.Open(path, false));
    ASSERT_TRUE(h.Seek(4));
    TCXTriangulation u(h);
    ASSERT_TRUE(u.Loaded());
    EXPECT_EQ(u.GetNumPoints(), 3);
    EXPECT_EQ(u.GetNumTriangles(), 1);
    char tail[4];
    ASSERT_TRUE(h.ReadAll(tail, 4));
    EXPECT_EQ(std::string(tail, 4), "tail");
}

}  // namespace
}  // namespace zt
