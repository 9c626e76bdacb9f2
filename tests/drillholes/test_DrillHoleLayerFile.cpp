// The ".zdl" layer file: exact bytes, round trips, damaged files and failed saves.
#include <climits>
#include <cstring>

#include "datafile/LayerKind.h"
#include "drillholes/DrillHoleLayer.h"
#include "drillholes/FixedText.h"
#include "drillholes/DrillFixture.h"
#include "support/FileSizeLimit.h"
#include "support/LittleEndianBytes.h"
#include "support/WriteFaults.h"

namespace zt {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Byte image of a file, built field by field.
struct Bytes {
    std::string b;
    Bytes& Text(const std::string& t, size_t n) {
        std::string f(n, '\0');
        f.replace(0, t.size(), t);
        b += f;
        return *this;
    }
    Bytes& Text16(const std::string& t) { return Text(t, 16); }
    template <typename T>
    Bytes& Put(T v) {
        char c[sizeof v];
        std::memcpy(c, &v, sizeof v);
        b.append(c, sizeof v);
        return *this;
    }
    Bytes& I32(int32_t v) { return Put(v); }
    Bytes& Zero(size_t n) {
        b += std::string(n, '\0');
        return *this;
    }
};

TCXDrillHoleCollar Collar(const std::string& hole, double e, double n, double rl, float depth) {
    TCXDrillHoleCollar c;
    c.SetHole(hole);
    c.East = e, c.North = n, c.RL = rl, c.TotalDepth = depth;
    return c;
}

TDrillTracePoint Point(float depth, double e, double n, double z, int32_t colour, uint8_t flags = 0) {
    TDrillTracePoint p;
    p.Depth = depth, p.East = e, p.North = n, p.Z = z, p.Colour = colour, p.Flags = flags;
    return p;
}

class DrillHoleLayerFile : public test::DrillTest {
protected:
    std::string Table(const std::string& name, int rows) {
        test::Rows r;
        for (int i = 0; i < rows; ++i)
            r.push_back({"DH" + std::to_string(i % 3), std::to_string(i), std::to_string(i + 1), "0.5", "GRANITE"});
        const std::string path = dir.File(name + ".zda");
        EXPECT_TRUE(test::WriteTable(path, test::IntervalFieldsOf(), r));
        return path;
    }
    // A layer with a collar and a survey table, `downHole` down-hole tables,
    // two collars, three trace points and both colour records.
    void Fill(TCXDrillHoleLayer& layer, int downHole, bool survey = true) {
        layer.Tables[0]->SetFile(new TCXFile(Table("collar", 2)));
        if (survey) layer.Tables[1]->SetFile(new TCXFile(Table("survey", 4)));
        for (int i = 0; i < downHole; ++i) {
            const std::string name = "Assay" + std::to_string(i);
            AddTableEntry(layer.Tables, ttDownHole, lkDrillHoles, &layer, name, "", new TCXFile(Table(name, 5 + i)));
        }
        layer.AddCollar(Collar("DH0", 100, 200, 50, 30));
        layer.AddCollar(Collar("DH1", 110, 210, 51, 40));
        layer.Collars[1].DownHoleRows[2] = {3, 4};
        layer.TracePoints = {Point(0, 100, 200, 50, 0), Point(10, 100, 200, 40, 0x808080, 0x80),
                             Point(0, 110, 210, 51, 0xFF)};
        layer.Collars[0].TracePointCount = 2;
        layer.Collars[1].FirstTracePoint = 2;
        layer.Collars[1].TracePointCount = 1;
        layer.SetTraceWidth(2.5f);
        layer.Settings.Bytes[100] = 7;  // reserved bytes travel as they are
        layer.ColourMode = 1;
        layer.RangeFile->Data.SetCount(1);
        layer.RangeFile->Data.Items[0] = {0xFF, {}, 0.0, 1.0, "0", "1"};
        layer.TextFile->Data.SetCount(2);
        SetFieldText(layer.TextFile->Data.Items[1].Text, "GRAN*");
        layer.TextFile->Data.Items[1].Colour = 0x1234;
    }
    std::string SavedFile(int downHole = 3) {
        TCXDrillHoleLayer layer;
        Fill(layer, downHole);
        const std::string path = dir.File("layer.zdl");
        EXPECT_TRUE(layer.SaveToFile(path));
        return path;
    }
};

TEST_F(DrillHoleLayerFile, LayerWithoutTablesIsTheExactLayout) {
    TCXDrillHoleLayer layer;
    TCXDrillHoleCollar c = Collar("DH1", 1.5, 2.5, 3.5, 25);
    c.Colour = 0x00FF00;
    c.CollarRowCount = 1;
    c.TracePointCount = 1;
    layer.AddCollar(c);
    layer.TracePoints = {Point(0, 1.5, 2.5, 3.5, 0x00FF00)};
    layer.SetTraceWidth(1.0f);
    const std::string path = dir.File("plain.zdl");
    ASSERT_TRUE(layer.SaveToFile(path));

    Bytes e;
    e.Text16("Calderixon File").Text16("1.0.0");
    std::string settings(3668, '\0');
    settings.replace(24, 4, test::F32(1.0f));
    e.b += settings;
    e.Text16("Tables Start").I32(0).I32(0).I32(0).Text16("Tables End");
    e.Text16("Collars Start").I32(1);
    e.I32(0).Put<int16_t>(0).Zero(2).Put(1.5).Put(2.5).Put(3.5).Put(25.0f).Put(0.0f).Put(-90.0f);
    e.Text("DH1", 16).I32(0x00FF00).Put<int16_t>(1).Zero(2).Put(1.5f).I32(0).Put(0.35f);
    e.I32(0).I32(1).I32(0).I32(0).I32(0).I32(1).Zero(80).Zero(16);
    e.Text16("Collars End").Text16("Traces Start").I32(1);
    e.Zero(4).Put(0.0f).Put(1.5).Put(2.5).Put(3.5).I32(0x00FF00).Zero(4);
    e.Text16("Traces End").Put<uint8_t>(0).Text16("Col Range Start").Zero(1904).Text16("Col Range End");
    e.Text16("Col Text Start").Zero(3440).Text16("Col Text End");
    ASSERT_EQ(e.b.size(), 3716u + 12 + 16 + 16 + 4 + 200 + 16 + 16 + 4 + 40 + 16 + 1 + 16 + 1904 + 32 + 3440 + 16);
    const std::string written = ReadBytes(path);
    EXPECT_EQ(written, e.b);
    EXPECT_EQ(written.substr(16, 16), std::string("1.0.0") + std::string(11, '\0'));
    EXPECT_FALSE(layer.IsNew);
    EXPECT_FALSE(layer.Modified);
    EXPECT_EQ(layer.FileName, path);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(DrillHoleLayerFile, TablesCollarsTracesAndColoursReadBack) {
    const std::string path = SavedFile(3);
    TCXDrillHoleLayer back(path);
    ASSERT_TRUE(back.Loaded()) << ::testing::PrintToString(sink.Texts());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(back.FileName, path);
    EXPECT_FALSE(back.IsNew);
    EXPECT_FALSE(back.Modified);
    EXPECT_EQ(back.Version, "1.0.0");
    EXPECT_EQ(back.GetTraceWidth(), 2.5f);
    EXPECT_EQ(back.Settings.Bytes[100], 7);

    ASSERT_EQ(back.Tables.size(), 5u);
    EXPECT_EQ(back.Tables[0]->NameText(), "Collar Table");
    EXPECT_EQ(back.Tables[1]->NameText(), "Survey Table");
    EXPECT_EQ(back.GetTableNames(), (std::vector<std::string>{"Assay0", "Assay1", "Assay2"}));
    for (size_t i = 0; i < back.Tables.size(); ++i) {
        const TCXTableEntry& e = *back.Tables[i];
        EXPECT_EQ(e.TableKind, i == 0 ? ttCollar : i == 1 ? ttSurvey : ttDownHole);
        EXPECT_EQ(e.OwnerKind, lkDrillHoles);
        EXPECT_EQ(e.Owner, &back);
        EXPECT_EQ(e.Index, static_cast<int>(i));
        ASSERT_TRUE(e.File && e.File->IsOpen);
        EXPECT_EQ(e.PathText(), e.File->TempName);  // the restored working copy
    }
    TCXFile* assay2 = back.Tables[4]->File;
    ASSERT_EQ(assay2->RecordCount(), 7);
    ASSERT_TRUE(assay2->ReadRecord(6));
    EXPECT_EQ(assay2->GetFieldText(0), "DH0");
    EXPECT_EQ(assay2->GetFieldText(2), "7");
    EXPECT_EQ(assay2->GetFieldText(4), "GRANITE");

    ASSERT_EQ(back.CollarCount(), 2);
    EXPECT_EQ(back.Collars[1].HoleText(), "DH1");
    EXPECT_EQ(back.Collars[1].North, 210.0);
    EXPECT_EQ(back.Collars[1].TotalDepth, 40.0f);
    EXPECT_EQ(back.Collars[1].DownHoleRows[2].First, 3);
    EXPECT_EQ(back.Collars[1].DownHoleRows[2].Count, 4);
    ASSERT_EQ(back.TracePoints.size(), 3u);
    EXPECT_EQ(back.TracePoints[1].Flags, 0x80);
    EXPECT_EQ(back.TracePoints[1].Depth, 10.0f);
    EXPECT_EQ(back.TracePoints[1].Z, 40.0);
    EXPECT_EQ(back.TracePoints[2].Colour, 0xFF);
    EXPECT_EQ(back.ColourMode, 1);
    EXPECT_EQ(back.RangeFile->Data.Count, 1);
    EXPECT_EQ(back.RangeFile->Data.Items[0].Maximum, 1.0);
    int colour = 0;
    EXPECT_TRUE(back.TextFile->GetColour("GRANITE", &colour));
    EXPECT_EQ(colour, 0x1234);

    // Saved again, the file is the same bytes.
    const std::string again = dir.File("again.zdl");
    ASSERT_TRUE(back.SaveToFile(again));
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

// Whatever a layer holds, what it saves its own reader takes: each embedded
// block with the values nearest to what the reader refuses.
TEST_F(DrillHoleLayerFile, EveryBlockWrittenReadsBack) {
    struct Case {
        const char* block;
        void (*change)(TCXDrillHoleLayer&);
        int32_t rangeCount, textCount;  // as read back
    } cases[] = {
        {"colour ranges, negative count", [](TCXDrillHoleLayer& l) { l.RangeFile->Data.Count = -5; }, 0, 2},
        {"colour ranges, count beyond 32", [](TCXDrillHoleLayer& l) { l.RangeFile->Data.Count = 33; }, 32, 2},
        {"colour ranges, 32 items", [](TCXDrillHoleLayer& l) { l.RangeFile->Data.Count = 32; }, 32, 2},
        {"colour texts, negative count", [](TCXDrillHoleLayer& l) { l.TextFile->Data.Count = INT32_MIN; }, 1, 0},
        {"colour texts, count beyond 32", [](TCXDrillHoleLayer& l) { l.TextFile->Data.Count = 1000; }, 1, 32},
        {"colour mode", [](TCXDrillHoleLayer& l) { l.ColourMode = 0xFF; }, 1, 2},
        {"settings", [](TCXDrillHoleLayer& l) { std::memset(l.Settings.Bytes, 0xFF, sizeof l.Settings.Bytes); }, 1,
         2},
        {"no collars and no traces",
         [](TCXDrillHoleLayer& l) {
             l.ClearCollars();
             l.TracePoints.clear();
         },
         1, 2},
    };
    for (const Case& c : cases) {
        TCXDrillHoleLayer layer;
        Fill(layer, 1);
        c.change(layer);
        const std::string path = dir.File("block.zdl");
        ASSERT_TRUE(layer.SaveToFile(path)) << c.block;
        sink.Clear();
        TCXDrillHoleLayer back(path);
        ASSERT_TRUE(back.Loaded()) << c.block << ": " << ::testing::PrintToString(sink.Texts());
        EXPECT_TRUE(sink.messages.empty()) << c.block;
        EXPECT_EQ(back.RangeFile->Data.Count, c.rangeCount) << c.block;
        EXPECT_EQ(back.TextFile->Data.Count, c.textCount) << c.block;
        EXPECT_EQ(back.CollarCount(), layer.CollarCount()) << c.block;
        EXPECT_EQ(back.ColourMode, layer.ColourMode) << c.block;
        EXPECT_EQ(std::memcmp(back.Settings.Bytes, layer.Settings.Bytes, sizeof layer.Settings.Bytes), 0) << c.block;
    }
    // Ten down-hole tables, the most a layer attaches.
    TCXDrillHoleLayer layer;
    Fill(layer, kMaxDownHoleTables);
    const std::string path = dir.File("ten.zdl");
    ASSERT_TRUE(layer.SaveToFile(path));
    TCXDrillHoleLayer back(path);
    ASSERT_TRUE(back.Loaded()) << ::testing::PrintToString(sink.Texts());
    EXPECT_EQ(back.GetTableNames().size(), size_t{kMaxDownHoleTables});
}

TEST_F(DrillHoleLayerFile, MissingSurveyTableAndNoCollarsReadBack) {
    TCXDrillHoleLayer layer;
    Fill(layer, 0, /*survey=*/false);
    layer.ClearCollars();
    layer.TracePoints.clear();
    const std::string path = dir.File("nocollars.zdl");
    ASSERT_TRUE(layer.SaveToFile(path));
    const std::string bytes = ReadBytes(path);
    // The survey block is its length 0 alone, followed by the down-hole count 0.
    const int32_t collarLength = static_cast<int32_t>(test::U32At(bytes, 3716));
    const size_t survey = 3716 + 4 + 16 + 16 + static_cast<size_t>(collarLength) + 16;
    EXPECT_EQ(test::U32At(bytes, survey), 0u);
    EXPECT_EQ(test::U32At(bytes, survey + 4), 0u);
    EXPECT_EQ(bytes.substr(survey + 8, 10), "Tables End");

    TCXDrillHoleLayer back(path);
    ASSERT_TRUE(back.Loaded()) << ::testing::PrintToString(sink.Texts());
    EXPECT_EQ(back.CollarCount(), 0);
    EXPECT_TRUE(back.TracePoints.empty());
    ASSERT_EQ(back.Tables.size(), 2u);
    EXPECT_NE(back.Tables[0]->File, nullptr);
    EXPECT_EQ(back.Tables[1]->File, nullptr);
    EXPECT_EQ(back.Tables[1]->NameText(), "Survey Table");
}

TEST_F(DrillHoleLayerFile, EveryTruncationIsRefusedAndLeavesNothingBehind) {
    const std::string whole = ReadBytes(SavedFile(2));
    const std::string path = dir.File("cut.zdl");
    for (size_t length = 0; length < whole.size(); ++length) {
        ASSERT_TRUE(WriteBytes(path, whole.substr(0, length)));
        sink.Clear();
        TCXDrillHoleLayer layer(path);
        ASSERT_FALSE(layer.Loaded()) << length;
        ASSERT_EQ(sink.messages.size(), 1u) << length;
        const std::string& text = sink.messages[0].text;
        ASSERT_TRUE(text == "Invalid Drill Hole File" || (length < 16 && text == "File Is Not A Calderixon Drill Hole File"))
            << length << ": " << text;
        // Never a layer: empty, bound to no file, so a save cannot overwrite the user's file.
        ASSERT_EQ(layer.Tables.size(), 2u);
        ASSERT_EQ(layer.Tables[0]->File, nullptr);
        ASSERT_EQ(layer.CollarCount(), 0);
        ASSERT_TRUE(layer.FileName.empty());
        ASSERT_TRUE(layer.IsNew);
        ASSERT_EQ(TempFilesLeft(), 0) << length;
    }
}

TEST_F(DrillHoleLayerFile, DamagedCountsAreRefusedWithTheirMessages) {
    const std::string whole = ReadBytes(SavedFile(1));
    // Offsets of the counts in this file.
    size_t at = 3716;
    const size_t collarBlock = at;
    at += 4 + 32 + test::U32At(whole, at) + 16;
    const size_t surveyBlock = at;
    at += 4 + 32 + test::U32At(whole, at) + 16;
    const size_t downHoleCount = at;
    at += 4;
    at += 4 + 32 + test::U32At(whole, at) + 16;
    const size_t collarCount = at + 32;
    const size_t traceCount = collarCount + 4 + 2 * 200 + 32;
    const size_t rangeCount = traceCount + 4 + 3 * 40 + 16 + 1 + 16 + 108;
    const size_t textCount = rangeCount - 108 + 1904 + 32 + 108;
    ASSERT_EQ(test::U32At(whole, collarCount), 2u);
    ASSERT_EQ(test::U32At(whole, traceCount), 3u);
    ASSERT_EQ(test::U32At(whole, rangeCount), 1u);
    ASSERT_EQ(test::U32At(whole, textCount), 2u);

    struct Case {
        const char* what;
        size_t at;
        int32_t value;
        const char* message;
    } cases[] = {
        {"collar table longer than the file", collarBlock, 1 << 30, "Invalid Drill Hole File"},
        {"survey table longer than the file", surveyBlock, INT32_MAX, "Invalid Drill Hole File"},
        {"eleven down-hole tables", downHoleCount, 11, "Invalid Drill Hole File"},
        {"negative down-hole table count", downHoleCount, -1, "Invalid Drill Hole File"},
        {"negative collar count", collarCount, -5, "File Is Empty or Invalid"},
        {"more collars than bytes", collarCount, 1 << 24, "Invalid Drill Hole File"},
        {"more trace points than bytes", traceCount, 1 << 26, "Invalid Drill Hole File"},
        {"negative trace point count", traceCount, -1, "Invalid Drill Hole File"},
        {"33 colour ranges", rangeCount, 33, "Invalid Drill Hole File"},
        {"33 colour texts", textCount, 33, "Invalid Drill Hole File"},
    };
    const std::string path = dir.File("damaged.zdl");
    for (const Case& c : cases) {
        std::string bytes = whole;
        bytes.replace(c.at, 4, test::U32(static_cast<uint32_t>(c.value)));
        ASSERT_TRUE(WriteBytes(path, bytes));
        sink.Clear();
        TCXDrillHoleLayer layer(path);
        EXPECT_FALSE(layer.Loaded()) << c.what;
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(layer.CollarCount(), 0) << c.what;
        EXPECT_EQ(TempFilesLeft(), 0) << c.what;
    }

    // A damaged working copy inside a table block (its header) is refused too.
    std::string bytes = whole;
    bytes[collarBlock + 4 + 32] = 'X';  // the embedded table's magic
    bytes.replace(collarBlock + 4 + 32 + 144, 4, test::U32(0x7FFFFFFF));  // its field count
    ASSERT_TRUE(WriteBytes(path, bytes));
    sink.Clear();
    TCXDrillHoleLayer layer(path);
    EXPECT_FALSE(layer.Loaded());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Invalid Drill Hole File"});
    EXPECT_EQ(TempFilesLeft(), 0);
}

TEST_F(DrillHoleLayerFile, MagicIsTrimmedAndOtherFilesAreRefused) {
    std::string whole = ReadBytes(SavedFile(0));
    const std::string path = dir.File("magic.zdl");
    whole.replace(0, 16, std::string("Calderixon File "));  // blank-padded, no NUL
    ASSERT_TRUE(WriteBytes(path, whole));
    EXPECT_TRUE(TCXDrillHoleLayer(path).Loaded());

    whole.replace(0, 16, std::string("Calderixon Data") + '\0');
    ASSERT_TRUE(WriteBytes(path, whole));
    sink.Clear();
    TCXDrillHoleLayer other(path);
    EXPECT_FALSE(other.Loaded());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"File Is Not A Calderixon Drill Hole File"});

    // A missing file reads as an empty layer bound to that name.
    sink.Clear();
    TCXDrillHoleLayer missing(dir.File("none.zdl"));
    EXPECT_TRUE(missing.Loaded());
    EXPECT_EQ(missing.FileName, dir.File("none.zdl"));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(DrillHoleLayerFile, FailedLoadLeavesAnOpenLayerAsItWas) {
    const std::string good = SavedFile(1);
    TCXDrillHoleLayer layer(good);
    ASSERT_TRUE(layer.Loaded());
    const std::string damaged = dir.File("damaged.zdl");
    std::string bytes = ReadBytes(good);
    ASSERT_TRUE(WriteBytes(damaged, bytes.substr(0, bytes.size() - 100)));
    EXPECT_FALSE(layer.LoadFromFile(damaged));
    EXPECT_EQ(layer.FileName, good);
    EXPECT_EQ(layer.CollarCount(), 2);
    ASSERT_EQ(layer.Tables.size(), 3u);
    EXPECT_TRUE(layer.Tables[2]->File && layer.Tables[2]->File->IsOpen);
    EXPECT_EQ(layer.TracePoints.size(), 3u);
}

TEST_F(DrillHoleLayerFile, FailedSaveIsReportedKeepsTheOldFileAndTheLayerModified) {
    const std::string path = dir.File("user.zdl");
    ASSERT_TRUE(WriteBytes(path, "the user's old layer"));
    TCXDrillHoleLayer layer;
    Fill(layer, 2);
    ASSERT_TRUE(layer.Modified);
    bool saved = true;
    {
        test::FileSizeLimit limit(8192);
        ASSERT_TRUE(limit.Ok());
        saved = layer.SaveToFile(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Write Drill Hole File"});
    EXPECT_EQ(ReadBytes(path), "the user's old layer");
    EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), "user"), 1);
    EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), "."), 0);
    EXPECT_TRUE(layer.Modified);
    EXPECT_TRUE(layer.IsNew);
    EXPECT_TRUE(layer.FileName.empty());

    // Every write that fails, as an error or a short write, is told and leaves
    // the old file whole.
    sink.Clear();
    test::ExpectEveryWriteFaultLeavesTheOldFiles({path}, [&] { return layer.SaveToFile(path); }, &sink);

    sink.Clear();
    EXPECT_FALSE(layer.SaveToFile(dir.File("no/such/folder/x.zdl")));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Invalid File Handle"});
}

}  // namespace
}  // namespace zt
