// The ".zgr" file: exact bytes, round trips, damaged files and failed saves.
#include <sys/stat.h>

#include <cstring>

#include "datafile/CXFile.h"
#include "platform/FileHandle.h"
#include "support/FileSizeLimit.h"
#include "graphics/GraphicsLayerFixture.h"

namespace zt {
namespace {

using test::AddShape;
using test::ReadBytes;
using test::Vertex;
using test::WriteBytes;

// Byte image of a file, built field by field.
struct Bytes {
    std::string b;
    Bytes& Text16(const std::string& t) {
        std::string f(16, '\0');
        f.replace(0, t.size(), t);
        b += f;
        return *this;
    }
    template <typename T>
    Bytes& Put(T v) {
        char c[sizeof v];
        std::memcpy(c, &v, sizeof v);
        b.append(c, sizeof v);
        return *this;
    }
    Bytes& I32(int32_t v) { return Put(v); }
    Bytes& Style(float a, float c, int32_t colour) { return Put(a).Put(c).I32(colour).I32(0).I32(0); }
};

int32_t Int32At(const std::string& bytes, size_t at) {
    int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}
void SetInt32At(std::string& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// One polyline of four vertices, no table.
void MakeFourVertexPolyline(TGraphicsLayer& layer) {
    layer.Init();
    AddShape(layer, fmPolyline,
             {Vertex(1, 2, 3), Vertex(4, 5, 6), Vertex(7, 8, 9, TCXPoint::kHidden), Vertex(1, 2, 3)},
             0x000000FF);
}

using GraphicsLayerFile = test::GraphicsLayerTest;

TEST_F(GraphicsLayerFile, OnePolylineWithoutTableIsThe457ByteLayout) {
    TGraphicsLayer layer;
    MakeFourVertexPolyline(layer);
    const std::string path = dir.File("line.zgr");
    ASSERT_TRUE(layer.SaveToFile(path));

    Bytes e;
    e.Text16("Calderixon File").Text16("1.0.0");
    e.b += '\0';  // no table
    e.Text16("GPoints Start").I32(1);
    e.Put<int16_t>(2).Put<int16_t>(0).I32(0).Put(1.0).Put(2.0).Put(3.0);
    e.Style(1, 1, 0xFF).Style(1, 1, 0xFF).Style(1, 1, 0).I32(0).I32(1).I32(0);
    e.Text16("GPoints End").Text16("Polygons Start").I32(1);
    e.b += std::string(4, '\0');
    e.I32(0).I32(4);
    e.Text16("Polygons End").Text16("Points Start").I32(4);
    const double xyz[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3}};
    for (int i = 0; i < 4; ++i) {
        e.b += static_cast<char>(i == 2 ? 0x20 : 0);
        e.b += std::string(7, '\0');
        e.Put(xyz[i][0]).Put(xyz[i][1]).Put(xyz[i][2]);
    }
    e.Text16("Points End").Text16("Fonts Start").I32(0).Text16("Fonts End").Text16("Texts Start").I32(0);
    e.Text16("Texts End");
    ASSERT_EQ(e.b.size(), 457u);

    const std::string written = ReadBytes(path);
    EXPECT_EQ(written.size(), 457u);
    EXPECT_EQ(written, e.b);
    EXPECT_EQ(layer.FileName, path);
    EXPECT_FALSE(layer.New);
    EXPECT_FALSE(layer.Modified);

    TGraphicsLayer back(path);
    ASSERT_TRUE(back.Loaded());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(back.FileName, path);
    EXPECT_FALSE(back.New);
    EXPECT_FALSE(back.Modified);
    EXPECT_EQ(back.Version, "1.0.0");
    EXPECT_EQ(back.Table, nullptr);
    ASSERT_EQ(back.Objects.size(), 1u);
    EXPECT_EQ(back.Objects[0].Kind, fmPolyline);
    EXPECT_EQ(back.Objects[0].Style2.Colour, 0xFF);
    EXPECT_EQ(back.Objects[0].X, 1.0);
    ASSERT_EQ(back.Polygons.size(), 1u);
    EXPECT_EQ(back.Polygons[0].FirstPoint, 0);
    EXPECT_EQ(back.Polygons[0].PointCount, 4);
    ASSERT_EQ(back.Points.size(), 4u);
    EXPECT_TRUE(back.Points[2].Hidden());
    EXPECT_EQ(back.Points[1].Position(), TCXVector3D(4, 5, 6));
}

TEST_F(GraphicsLayerFile, EveryFieldAndListIsCarriedThrough) {
    TGraphicsLayer layer;
    layer.Init();
    TCXGraphicsPoint o;
    o.Kind = 17;  // unknown kinds are kept
    o.Flags = 0x1234;
    o.Reserved1 = 99;
    o.Style1 = {2.5f, -1.0f, 0x00ABCDEF, 7, 8};
    o.Style3 = {3.0f, 4.0f, 5, 6, -7};
    o.Reserved2 = -4;
    layer.AddObject(o, {Vertex(1e6, -2e6, 0.125)});
    layer.Points[0].Reserved[3] = 7;  // fill bytes are kept as they stand
    layer.Polygons[0].Reserved[1] = 9;
    layer.Fonts = {"Arial", std::string("\0x\xE9", 3)};
    layer.Texts = {"", "Pit Outline"};
    layer.Version = "a version text longer than fifteen";
    const std::string path = dir.File("all.zgr");
    ASSERT_TRUE(layer.SaveToFile(path));

    TGraphicsLayer back(path);
    ASSERT_TRUE(back.Loaded());
    EXPECT_EQ(back.Version, "a version text");  // cut to 15 on writing, trimmed on reading
    const TCXGraphicsPoint& b = back.Objects.at(0);
    EXPECT_EQ(b.Kind, 17);
    EXPECT_EQ(b.Flags, 0x1234);
    EXPECT_EQ(b.Reserved1, 99);
    EXPECT_EQ(b.Style1.Value1, 2.5f);
    EXPECT_EQ(b.Style1.Colour, 0x00ABCDEF);
    EXPECT_EQ(b.Style1.Extra2, 8);
    EXPECT_EQ(b.Style3.Extra2, -7);
    EXPECT_EQ(b.Reserved2, -4);
    EXPECT_EQ(back.Fonts, layer.Fonts);
    EXPECT_EQ(back.Texts, layer.Texts);
    EXPECT_EQ(back.Points.at(0).x, 1e6);
    EXPECT_EQ(back.Points[0].Reserved[3], 7);
    EXPECT_EQ(back.Polygons.at(0).Reserved[1], 9);
}

TEST_F(GraphicsLayerFile, TheDefaultTableIsSavedWithTheLayerAndReadBackAsItsTable) {
    const std::string first = dir.File("first.zgr"), second = dir.File("second.zgr");
    {
        TGraphicsLayer layer;
        ASSERT_NE(layer.Tables.at(0)->File, nullptr);
        const std::string tablePath = layer.Tables[0]->PathText();
        layer.Tables[0]->File->WorkingFileSize();  // on disk
        const std::string tableBytes = ReadBytes(tablePath);
        ASSERT_FALSE(tableBytes.empty());
        AddShape(layer, fmPolygon, {Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(1, 1, 0), Vertex(0, 0, 0)});
        ASSERT_TRUE(layer.SaveToFile(first));

        const std::string bytes = ReadBytes(first);
        ASSERT_GT(bytes.size(), 33u + 48 + tableBytes.size());
        EXPECT_EQ(bytes[32], 1);
        EXPECT_EQ(bytes.substr(33, 16), std::string("Table Starts\0\0\0\0", 16));
        EXPECT_EQ(Int32At(bytes, 49), static_cast<int32_t>(tableBytes.size()));
        EXPECT_EQ(bytes.substr(69, tableBytes.size()), tableBytes);
        EXPECT_EQ(bytes.substr(69 + tableBytes.size(), 32),
                  std::string("Table Ends\0\0\0\0\0\0Table Ends\0\0\0\0\0\0", 32));
    }
    TGraphicsLayer back(first);
    ASSERT_TRUE(back.Loaded());
    ASSERT_NE(back.Table, nullptr);
    ASSERT_TRUE(back.Table->IsOpen);
    ASSERT_EQ(back.Table->Fields.size(), 5u);
    EXPECT_EQ(back.Table->Fields[0].NameText(), "EAST");
    EXPECT_EQ(back.Table->Fields[1].Role, roleNorth);
    EXPECT_EQ(back.Table->Fields[4].Type, 'C');
    EXPECT_EQ(back.TableTempName, back.Table->TempName);
    ASSERT_TRUE(back.SaveToFile(second));
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));

    // A drawn object adds a blank record to the layer's table.
    const int records = back.Table->RecordCount();
    AddShape(back, fmPolyline, {Vertex(5, 5, 5), Vertex(6, 6, 6)});
    EXPECT_EQ(back.Table->RecordCount(), records + 1);
}

TEST_F(GraphicsLayerFile, TheDefaultTableHoldsOneRecordPerObjectAndKeepsThemInTheFile) {
    const std::string path = dir.File("drawn.zgr");
    {
        TGraphicsLayer layer;
        TCXFile& table = *layer.Tables.at(0)->File;
        EXPECT_EQ(table.RecordCount(), 1);  // the blank record it is made with
        for (int i = 1; i <= 3; ++i) {
            AddShape(layer, fmPolyline, {Vertex(i, 0, 0), Vertex(i, 1, 0)});
            EXPECT_EQ(table.RecordCount(), i);
        }
        ASSERT_TRUE(layer.SaveToFile(path));
    }
    TGraphicsLayer back(path);
    ASSERT_TRUE(back.Loaded());
    ASSERT_NE(back.Table, nullptr);
    EXPECT_EQ(back.Objects.size(), 3u);
    EXPECT_EQ(back.Table->RecordCount(), 3);
}

TEST_F(GraphicsLayerFile, TemporaryFilesOfTablesGoWithTheLayer) {
    const std::string path = dir.File("t.zgr");
    EXPECT_EQ(TempFiles(), 0);
    {
        TGraphicsLayer layer;  // its default table
        EXPECT_EQ(TempFiles(), 1);
        AddShape(layer, fmPolyline, {Vertex(0, 0, 0), Vertex(1, 1, 1)});
        ASSERT_TRUE(layer.SaveToFile(path));
    }
    EXPECT_EQ(TempFiles(), 0);
    {
        TGraphicsLayer loaded(path);  // the embedded table's working copy
        ASSERT_TRUE(loaded.Loaded());
        EXPECT_EQ(TempFiles(), 1);
        EXPECT_TRUE(FileExists(loaded.TableTempName));
    }
    EXPECT_EQ(TempFiles(), 0);
    {
        TGraphicsLayer layer;
        layer.Init();  // a fresh entry without a table
        EXPECT_EQ(TempFiles(), 0);
        EXPECT_EQ(layer.Tables.size(), 1u);
        EXPECT_EQ(layer.Tables[0]->File, nullptr);
    }
}

TEST_F(GraphicsLayerFile, MagicIsTheFirstFifteenCharactersTrimmed) {
    TGraphicsLayer layer;
    MakeFourVertexPolyline(layer);
    const std::string path = dir.File("m.zgr");
    ASSERT_TRUE(layer.SaveToFile(path));
    const std::string good = ReadBytes(path);
    struct Case {
        std::string magic;  // 16 bytes
        bool opens;
    };
    const Case cases[] = {
        {std::string("Calderixon File\0", 16), true},
        {"Calderixon FileX", true},  // the 16th byte is not part of it
        {"Calderixon File ", true},  // blank instead of NUL
        {std::string("Calderixon Fil\0\0", 16), false},
        {"calderixon file ", false},
        {std::string("Zentara File\0\0\0\0", 16), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magic);
        sink.Clear();
        std::string bytes = good;
        bytes.replace(0, 16, c.magic);
        ASSERT_TRUE(WriteBytes(path, bytes));
        TGraphicsLayer back(path);
        EXPECT_EQ(back.Loaded(), c.opens);
        if (!c.opens) {
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_EQ(sink.messages[0].text, "File Is Not A Zentara Graphics File");
            EXPECT_EQ(sink.messages[0].type, MsgType::Error);
        }
    }
}

TEST_F(GraphicsLayerFile, AFileThatFailsToReadIsReportedAndNotBound) {
    const std::string missing = dir.File("missing.zgr");
    {
        TGraphicsLayer layer(missing);
        EXPECT_FALSE(layer.Loaded());
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Find File - " + missing});
    }
    sink.Clear();
    TGraphicsLayer good;
    MakeFourVertexPolyline(good);
    const std::string path = dir.File("locked.zgr");
    ASSERT_TRUE(good.SaveToFile(path));
    {
        FileHandle other;
        ASSERT_TRUE(other.Open(path, false));
        TGraphicsLayer layer(path);
        EXPECT_FALSE(layer.Loaded());
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Open File - " + path});
    }
    sink.Clear();
    std::string bytes = ReadBytes(path);
    bytes.resize(300);  // inside the vertices
    ASSERT_TRUE(WriteBytes(path, bytes));
    TGraphicsLayer layer(path);
    EXPECT_FALSE(layer.Loaded());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Invalid Graphics Layer File"});
    EXPECT_EQ(layer.FileName, "");  // a later save cannot replace the user's file
    EXPECT_TRUE(layer.New);
    EXPECT_FALSE(layer.Modified);
}

// A valid file with every section filled: a table, two objects, fonts and texts.
std::string FullFile(const std::string& path) {
    TGraphicsLayer layer;
    AddShape(layer, fmPolyline, {Vertex(0, 0, 0), Vertex(1, 1, 1), Vertex(2, 1, 0)});
    AddShape(layer, fmPoint, {Vertex(5, 5, 5)});
    layer.Fonts = {"Arial"};
    layer.Texts = {"North", "Pit"};
    EXPECT_TRUE(layer.SaveToFile(path));
    return ReadBytes(path);
}

TEST_F(GraphicsLayerFile, EveryTruncationIsRefusedWithTheReadersMessage) {
    const std::string path = dir.File("full.zgr");
    const std::string full = FullFile(path);
    ASSERT_GT(full.size(), 600u);
    const size_t tableEnd = 33 + 16 + 4 + 16 + static_cast<size_t>(Int32At(full, 49)) + 32;
    ASSERT_EQ(full.substr(tableEnd, 13), "GPoints Start");
    const std::string cut = dir.File("cut.zgr");
    for (size_t len = 0; len < full.size(); ++len) {
        SCOPED_TRACE(len);
        sink.Clear();
        ASSERT_TRUE(WriteBytes(cut, full.substr(0, len)));
        {
            TGraphicsLayer layer(cut);
            EXPECT_FALSE(layer.Loaded());
            EXPECT_EQ(layer.FileName, "");
            ASSERT_EQ(sink.messages.size(), 1u);
            const std::string& text = sink.messages[0].text;
            if (len < 16)
                EXPECT_EQ(text, "File Is Not A Zentara Graphics File");
            else
                EXPECT_EQ(text, "Invalid Graphics Layer File");
            EXPECT_EQ(sink.messages[0].type, MsgType::Error);
        }
        EXPECT_EQ(TempFiles(), 0);  // no working copy left behind
    }
    sink.Clear();
    TGraphicsLayer whole(path);
    EXPECT_TRUE(whole.Loaded());
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(GraphicsLayerFile, AbsurdCountsAndSizesAreRefusedWithoutAllocating) {
    const std::string path = dir.File("full.zgr");
    const std::string full = FullFile(path);
    const size_t tableSize = 49;
    const size_t objects = 33 + 16 + 4 + 16 + static_cast<size_t>(Int32At(full, tableSize)) + 32 + 16;
    const size_t runs = objects + 4 + 2 * 104 + 32;
    const size_t vertices = runs + 4 + 2 * 12 + 32;
    const size_t fonts = vertices + 4 + 4 * 32 + 32;
    const size_t firstFontLength = fonts + 4;
    const size_t texts = firstFontLength + 4 + 5 + 32;
    ASSERT_EQ(Int32At(full, objects), 2);
    ASSERT_EQ(Int32At(full, runs), 2);
    ASSERT_EQ(Int32At(full, vertices), 4);
    ASSERT_EQ(Int32At(full, fonts), 1);
    ASSERT_EQ(Int32At(full, firstFontLength), 5);
    ASSERT_EQ(Int32At(full, texts), 2);

    struct Case {
        size_t at;
        int32_t value;
        const char* message;
    };
    const Case cases[] = {
        {objects, 0, "File Is Empty or Invalid"},
        {objects, -1, "File Is Empty or Invalid"},
        {objects, INT32_MAX, "Invalid Graphics Layer File"},
        {runs, INT32_MAX, "Invalid Graphics Layer File"},
        {runs, 0x10000000, "Invalid Graphics Layer File"},
        {vertices, INT32_MAX, "Invalid Graphics Layer File"},
        {fonts, INT32_MAX, "Invalid Graphics Layer File"},
        {firstFontLength, INT32_MAX, "Invalid Graphics Layer File"},
        {firstFontLength, -1, "Invalid Graphics Layer File"},
        {texts, 0x40000000, "Invalid Graphics Layer File"},
        {tableSize, INT32_MAX, "Invalid Graphics Layer File"},
        {tableSize, -100, "Invalid Graphics Layer File"},
    };
    const std::string bad = dir.File("bad.zgr");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at << " = " << c.value);
        sink.Clear();
        std::string bytes = full;
        SetInt32At(bytes, c.at, c.value);
        ASSERT_TRUE(WriteBytes(bad, bytes));
        {
            TGraphicsLayer layer(bad);
            EXPECT_FALSE(layer.Loaded());
            EXPECT_EQ(sink.Texts(), std::vector<std::string>{c.message});
        }
        EXPECT_EQ(TempFiles(), 0);
    }
}

TEST_F(GraphicsLayerFile, AFailedSaveReportsAndLeavesTheOldFileWhole) {
    const std::string path = dir.File("keep.zgr");
    ASSERT_TRUE(WriteBytes(path, "the user's old layer"));
    TGraphicsLayer layer;
    layer.Init();
    std::vector<TCXPoint> many;
    for (int i = 0; i < 5000; ++i) many.push_back(Vertex(i, i, i));
    AddShape(layer, fmPolyline, many);

    bool saved = true;
    {
        // Writes beyond 4 KiB fail (EFBIG) for the length of the save.
        test::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        saved = layer.SaveToFile(path);
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Cannot Write Graphics Layer File",
                                                      "Cannot Write To File - " + path}));
    EXPECT_EQ(ReadBytes(path), "the user's old layer");
    EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), ""), 1);  // no temporary file left
    EXPECT_TRUE(layer.Modified);
    EXPECT_EQ(layer.FileName, "");

    sink.Clear();
    const std::string nowhere = dir.File("no/such/folder/x.zgr");
    EXPECT_FALSE(layer.SaveToFile(nowhere));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Create File - " + nowhere});

    sink.Clear();
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(layer.SaveToFile(path));  // and the same save succeeds without the limit
    EXPECT_EQ(ReadBytes(path).size(), 457u - 4 * 32 + 5000 * 32);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the replaced file's permissions stay
}

}  // namespace
}  // namespace zt
