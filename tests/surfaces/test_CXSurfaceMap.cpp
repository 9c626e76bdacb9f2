// Surface maps: the ".zsm" bytes and round trip, damaged files, failed saves,
// transparency, texture coordinates and the drawing arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "SurfaceMapFixture.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/FileSizeLimit.h"
#include "support/LittleEndianBytes.h"
#include "support/TempDir.h"
#include "surfaces/CXSurfaceMap.h"
#include "surfaces/CXTriangulation.h"

namespace zt {
namespace {

using test::F32At;
using test::F64At;
using test::ReadBytes;
using test::U32;
using test::U32At;
using test::WriteBytes;

// Saves a small map and checks the stream by fixed offsets: a 16-byte tag, a 600-byte header, the
// drape as a nested stream, the pixels, then 80-byte registration points. The same offsets serve
// to cut or patch a good file, so that a reader's refusal can be tied to one section. Later tests
// work in memory on transparency, the flat drape, the drawing arrays and the registration copy. A
// change to the layout or to the small map moves the offsets and breaks the file tests first.
constexpr size_t kDrapeAt = 16 + 600;
// The flat drape as a ".ztr" stream: tag, header, 4 points, 2 triangles.
constexpr size_t kDrapeSize = 16 + 536 + 4 * 32 + 2 * 28;
// The drape starts at 616 and takes 16 + 536 + 128 + 56 = 736 bytes, so the pixels start at 1352
// and, after 4 x 2 texels of 4 bytes, the points start at 1384.
constexpr size_t kPixelsAt = kDrapeAt + kDrapeSize;
constexpr size_t kPointsAt = kPixelsAt + 4 * 2 * 4;

// Catches messages in a list instead of showing them, and gives each test its own directory. The
// sink must be declared before the scope that points to it, so that it is built first and
// destroyed last.
class ZsmFile : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink scope{&sink};
    test::TempDir dir;
};

TEST_F(ZsmFile, BytesOfASmallMap) {
    TCXSurfaceMap m;
    test::FillSmallMap(m);
    const std::string path = dir.File("small.zsm");
    ASSERT_TRUE(m.SaveToFile(path));
    EXPECT_FALSE(m.Modified);
    EXPECT_EQ(m.FileName, path);
    const std::string b = ReadBytes(path);
    ASSERT_EQ(b.size(), kPointsAt + 2 * 80);
    EXPECT_EQ(b.substr(0, 16), std::string("Calderixon File\0", 16));
    EXPECT_EQ(U32At(b, 16), 600u);
    EXPECT_EQ(b.substr(20, 16), std::string("Version 1.01\0\0\0\0", 16));
    // Header fields are counted from the end of the tag, hence the 16 in front of the field's own
    // offset.
    EXPECT_EQ(U32At(b, 16 + 20), 4u);
    EXPECT_EQ(U32At(b, 16 + 24), 2u);
    EXPECT_DOUBLE_EQ(F64At(b, 16 + 56), 1.0 / 8);
    // Corners are three doubles each, so corner 1 begins 24 bytes after corner 0 at 80.
    EXPECT_DOUBLE_EQ(F64At(b, 16 + 80 + 24), 18.0);  // corner 1 x
    EXPECT_DOUBLE_EQ(F64At(b, 16 + 176 + 16), 3.0);  // display offset z
    EXPECT_FLOAT_EQ(F32At(b, 16 + 200), 0.75f);
    EXPECT_EQ(U32At(b, 16 + 208), 2u);  // refreshed from the list
    EXPECT_EQ(static_cast<uint8_t>(b[16 + 212]), paNone);
    EXPECT_EQ(static_cast<uint8_t>(b[16 + 536]), 1);
    // The embedded surface is a whole ".ztr" stream with its 4 points.
    EXPECT_EQ(b.substr(kDrapeAt, 16), std::string("Calderixon File\0", 16));
    EXPECT_EQ(U32At(b, kDrapeAt + 16 + 20), 4u);
    EXPECT_EQ(static_cast<uint8_t>(b[kPixelsAt]), 1);
    // The last of the 32 pixel bytes: 31 * 7 + 1 = 218, which still fits a byte, so a shifted or
    // short block shows here.
    EXPECT_EQ(static_cast<uint8_t>(b[kPixelsAt + 31]), static_cast<uint8_t>(31 * 7 + 1));
    EXPECT_EQ(b.substr(kPointsAt, 5), std::string("0.00\0", 5));
    EXPECT_EQ(b.substr(kPointsAt + 80 + 48, 16), std::string(16, '\0'));  // second point's Northing
}

TEST_F(ZsmFile, RoundTripKeepsEverything) {
    TCXSurfaceMap m;
    test::FillSmallMap(m);
    const std::string path = dir.File("a.zsm"), again = dir.File("b.zsm");
    ASSERT_TRUE(m.SaveToFile(path));
    TCXSurfaceMap r(path);
    ASSERT_TRUE(r.Loaded());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(r.Header->TextureWidth, 4);
    EXPECT_EQ(r.Pixels, m.Pixels);
    EXPECT_EQ(r.RegistrationPoints, m.RegistrationPoints);
    ASSERT_NE(r.Drape, nullptr);
    EXPECT_EQ(r.Drape->GetNumPoints(), 4);
    EXPECT_EQ(r.Drape->GetNumTriangles(), 2);
    // The matrix is rebuilt from the stored angles and scales.
    const TCXVector3D t = r.ProjectToTexture({18, 24, 5});
    EXPECT_NEAR(t.x, 1.0, 1e-12);
    EXPECT_NEAR(t.y, 1.0, 1e-12);
    ASSERT_TRUE(r.SaveToFile(again));
    // Saving what was read must give the same bytes, which also covers header fields that have no
    // check of their own above.
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

TEST_F(ZsmFile, DamagedFilesAreRefused) {
    TCXSurfaceMap m;
    test::FillSmallMap(m);
    const std::string good = dir.File("good.zsm");
    ASSERT_TRUE(m.SaveToFile(good));
    const std::string bytes = ReadBytes(good);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;  // nullptr: read, with what is whole
        size_t points;
    };
    // Overwrites as many bytes as it is given, so the length and the later offsets stay as they
    // were and one field alone is damaged.
    auto patched = [&](size_t at, const std::string& with) {
        std::string b = bytes;
        b.replace(at, with.size(), with);
        return b;
    };
    // The sides need checking before they are multiplied. In 32 bits 0x7FFFFFFF squared times 4
    // wraps to 4 bytes, and sides of -1 and -2 have the positive product 2. The point list is
    // treated more mildly: a cut or overstated list keeps its whole records, and a negative count
    // reads as none.
    const Case cases[] = {
        {"magic", patched(0, "Calderixon Fild"), "File Is Not A Calderixon Surface Map File", 0},
        {"header cut", bytes.substr(0, 16 + 599), "File Is Invalid Length", 0},
        {"drape cut", bytes.substr(0, kDrapeAt + 16 + 536 + 40), "File Is Invalid Length", 0},
        {"pixels cut", bytes.substr(0, kPixelsAt + 31), "Error Reading Texture Data From File", 0},
        {"huge texture", patched(16 + 20, U32(0x7FFFFFFF) + U32(0x7FFFFFFF)), "Error Reading Texture Data From File",
         0},
        {"negative sides", patched(16 + 20, U32(0xFFFFFFFF) + U32(0xFFFFFFFE)),
         "Error Reading Texture Data From File", 0},
        {"last point cut", bytes.substr(0, bytes.size() - 1), nullptr, 1},
        {"huge point count", patched(16 + 208, U32(0x7FFFFFFF)), nullptr, 2},
        {"negative point count", patched(16 + 208, U32(0x80000000)), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.Clear();
        const std::string path = dir.File(std::string(c.name) + ".zsm");
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        TCXSurfaceMap r(path);
        if (c.message) {
            EXPECT_FALSE(r.Loaded());
            ASSERT_FALSE(sink.messages.empty());
            // The last message is the one compared, so an earlier one from a nested reader does
            // not matter.
            EXPECT_EQ(sink.Texts().back(), c.message);
        } else {
            EXPECT_TRUE(r.Loaded());
            EXPECT_TRUE(sink.messages.empty());
            EXPECT_EQ(r.RegistrationPoints.size(), c.points);
        }
    }
    sink.Clear();
    TCXSurfaceMap missing(dir.File("none.zsm"));
    EXPECT_FALSE(missing.Loaded());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"File Does Not Exist"});
}

TEST_F(ZsmFile, FailedSaveLeavesTheOldFile) {
    TCXSurfaceMap m;
    test::FillSmallMap(m);
    const std::string path = dir.File("keep.zsm");
    ASSERT_TRUE(m.SaveToFile(path));
    const std::string old = ReadBytes(path);
    // Sides and pixels agree at 512 * 512 * 4 = 1048576 bytes, so the map itself is valid and the
    // save fails only when the pixels run past the 64 KiB limit set below.
    m.Header->TextureWidth = m.Header->TextureHeight = 512;
    m.Pixels.assign(512 * 512 * 4, 0x40);
    m.Modified = true;
    {
        // The limit lives in its own block, so it has ended before the old file is read back and
        // the later saves are tried.
        test::FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.Ok());
        EXPECT_FALSE(m.SaveToFile(path));
    }
    // A failed save must leave the map marked, or the unsaved change would look stored.
    EXPECT_TRUE(m.Modified);
    EXPECT_EQ(ReadBytes(path), old);
    // The empty prefix matches any name, so a temporary file left by the failed save would make
    // the count 2.
    EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), ""), 1);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.Texts().front(), "Error Writing Texture Data To File");

    // Pixels that do not match the header's sides are never written as if they did.
    sink.Clear();
    // 16 bytes against the 1048576 the header calls for.
    m.Pixels.resize(16);
    EXPECT_FALSE(m.SaveToFile(path));
    EXPECT_EQ(ReadBytes(path), old);

    // A map without a drape surface would make a file no reader takes.
    sink.Clear();
    TCXSurfaceMap bare;
    EXPECT_FALSE(bare.SaveToFile(dir.File("bare.zsm")));
    EXPECT_FALSE(FileExists(dir.File("bare.zsm")));
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST(SurfaceMap, TransparencySetsEveryAlpha) {
    struct Case {
        float t;
        uint8_t alpha;
    };
    // The alpha is 255 times the value with the fraction cut off: 0.75 gives 191.25 and so 191,
    // 0.5 gives 127.5 and so 127. Rounding would fail the last case.
    for (const Case c : {Case{0.75f, 191}, Case{1.0f, 255}, Case{0.0f, 0}, Case{0.5f, 127}}) {
        TCXSurfaceMap m;
        test::FillSmallMap(m);
        m.Modified = false;
        EXPECT_TRUE(m.SetTransparency(c.t));
        EXPECT_TRUE(m.Modified);
        for (size_t i = 0; i < m.Pixels.size(); ++i)
            EXPECT_EQ(m.Pixels[i], i % 4 == 3 ? c.alpha : static_cast<uint8_t>(i * 7 + 1)) << i;
    }
    TCXSurfaceMap empty;
    // Without pixels the answer is false, yet the value is still stored in the header.
    EXPECT_FALSE(empty.SetTransparency(0.3f));
    EXPECT_FLOAT_EQ(empty.Header->Transparency, 0.3f);
}

TEST(SurfaceMap, NewHeaderAndFlatDrape) {
    TCXSurfaceMap m;
    EXPECT_STREQ(m.Header->Version, "Version 1.01");
    EXPECT_EQ(m.Header->Size, 600);
    EXPECT_FALSE(m.BuildTransform());  // planar mode
    // Corner 0 keeps its default; with these three it makes a 2 x 3 rectangle, split so that the
    // second triangle ends at corner 3.
    m.Header->Corners[1] = {2, 0, 0};
    m.Header->Corners[2] = {2, 3, 0};
    m.Header->Corners[3] = {0, 3, 0};
    ASSERT_TRUE(m.MakeFlatTriangulation());
    ASSERT_NE(m.Drape, nullptr);
    EXPECT_EQ(m.Drape->GetNumTriangles(), 2);
    EXPECT_EQ(m.Drape->TriangleAt(1)->P3, 3);
    EXPECT_FLOAT_EQ(m.Drape->TriangleAt(0)->NZ, 1.0f);
    // A second call keeps the surface and only marks the map.
    const TCXTriangulation* drape = m.Drape.get();
    m.Modified = false;
    EXPECT_TRUE(m.MakeFlatTriangulation());
    EXPECT_EQ(m.Drape.get(), drape);
    EXPECT_TRUE(m.Modified);
}

TEST(SurfaceMap, ArraysCarryTextureCoordinatesThatIgnoreTheOffset) {
    TCXSurfaceMap m;
    test::FillSmallMap(m);
    // Hiding the first triangle leaves corners 0, 2 and 3, which gives three vertices and six
    // texture values.
    m.Drape->TriangleAt(0)->Flags = kTriangleHidden;
    const TSurfaceMapGeometry& g = m.Geometry();
    ASSERT_EQ(g.VertexCount(), 3u);  // the hidden triangle is left out
    ASSERT_EQ(g.TexCoords.size(), 6u);
    const float expect[6] = {0, 0, 1, 1, 0, 1};  // corners 0, 2, 3
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(g.TexCoords[i], expect[i], 1e-6) << i;
    EXPECT_FLOAT_EQ(g.Vertices[0], 10.0f);

    m.SetTracking(true);
    // Tracking needs the offset: switching tracking on switches the offset on too, and switching
    // the offset off below ends tracking.
    EXPECT_EQ(m.Header->OffsetOn, 1);
    const TSurfaceMapGeometry& moved = m.Geometry();
    // The offset moves x from 10 to 11 and lifts z to 8, but the texture values come from the
    // unmoved points, so the picture stays fixed to the surface.
    EXPECT_FLOAT_EQ(moved.Vertices[0], 11.0f);
    EXPECT_FLOAT_EQ(moved.Vertices[2], 8.0f);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(moved.TexCoords[i], expect[i], 1e-6) << i;
    m.SetOffsetOn(false);
    EXPECT_EQ(m.Header->TrackingOn, 0);
    EXPECT_FLOAT_EQ(m.Geometry().Vertices[0], 10.0f);

    // Planar mode: the axes of the header.
    m.Header->MatrixMode = 0;
    // Distances are measured from (10, 20): (14 - 10) * 0.125 = 0.5 and (21 - 20) * 0.5 = 0.5.
    m.Header->TexS = {0.125, 0, 0};
    m.Header->TexT = {0, 0.5, 0};
    double s = 0, t = 0;
    m.TextureCoordinates({14, 21, 5}, &s, &t);
    EXPECT_DOUBLE_EQ(s, 0.5);
    EXPECT_DOUBLE_EQ(t, 0.5);
}

TEST(SurfaceMap, RegistrationCopyLeavesTheMapUntilTakenBack) {
    TCXSurfaceMap m;
    test::FillSmallMap(m);
    auto copy = m.CopyForRegistration();
    EXPECT_EQ(copy->Drape, nullptr);
    // Header, pixels and points of the copy are all changed, so sharing any of them with the map
    // would show in the checks before it is taken back.
    copy->Pixels.assign(4, 0);
    copy->Header->TextureWidth = copy->Header->TextureHeight = 1;
    copy->RegistrationPoints.clear();
    EXPECT_EQ(m.Header->TextureWidth, 4);
    EXPECT_EQ(m.Pixels.size(), 32u);
    EXPECT_EQ(m.RegistrationPoints.size(), 2u);
    const TCXTriangulation* drape = m.Drape.get();
    // Header and pixels come over from the copy, while a copy with no drape must not clear the
    // map's own.
    m.TakeRegistration(*copy);
    EXPECT_EQ(m.Header->TextureWidth, 1);
    EXPECT_EQ(m.Pixels.size(), 4u);
    EXPECT_EQ(m.Drape.get(), drape);  // the copy had no surface of its own
}

}  // namespace
}  // namespace zt
