// Writing a block model as a UBC mesh file and a UBC model file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BlockModelTestUtil.h"
#include "blockmodel/BlockMem.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Progress.h"
#include "support/CommaLocale.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

using namespace zt;
using namespace zt::test;

namespace {
constexpr float N = kBlockNullValue;

// 2 x 3 x 4 blocks at (100, 200, 40), Z widths bottom-up 4 3 2 1; each block
// holds its index plus 0.5.
std::unique_ptr<TCXBlockMem> Model234() {
    // All 24 values differ, and so do the four Z widths, so a swapped or upside-down axis shows up
    // in the files. The widths add up to 10, which puts the top of the model at 50.
    std::vector<float> values;
    for (int i = 0; i < 24; ++i) values.push_back(static_cast<float>(i) + 0.5f);
    return MakeModel(2, 3, 4, values, {10, 10}, {5, 5, 5}, {4, 3, 2, 1}, 100.0, 200.0, 40.0);
}

// Splits only at a carriage return with line feed, so a bare line feed would stay inside its item
// and fail the comparison. A terminator at the very end adds no empty item.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(text.substr(start, end - start));
    if (start < text.size()) out.push_back(text.substr(start));  // an unterminated tail
    return out;
}

// The sink must be declared before the guard: members are built in this order and destroyed in
// reverse, so the guard never outlives the sink it points to. Each test gets its own fixture, with
// an empty message list and a folder of its own.
class UBCExport : public ::testing::Test {
protected:
    UBCExport() : guard_(&sink) {}
    RecordingMessageSink sink;
    ScopedMessageSink guard_;
    TempDir dir;
};

TEST_F(UBCExport, MeshFileHoldsCountsTopOriginAndWidthRuns) {
    auto m = Model234();
    ASSERT_TRUE(m->ExportUBC(dir.File("fdmesh"), dir.File("ore")));
    EXPECT_TRUE(sink.messages.empty());
    // The third number of the origin line is the top of the model, 40 + 10 = 50, and the Z widths
    // run from the top down, the reverse of their order in the model. Width lines end in a blank
    // before the line end.
    EXPECT_EQ(ReadBytes(dir.File("fdmesh")),
              "2 3 4\r\n"
              "100.00 200.00 50.00\r\n"
              "2*10.00 \r\n"
              "3*5.00 \r\n"
              "1.00 2.00 3.00 4.00 \r\n");
}

TEST_F(UBCExport, ModelFileRunsDownEachColumnFromTheTop) {
    // 2 x 1 x 2: bottom layer 1.5, -2; top layer 3, null.
    auto m = MakeModel(2, 1, 2, {1.5f, -2.0f, 3.0f, N});
    ASSERT_TRUE(m->ExportUBC(dir.File("mesh"), dir.File("values.den")));
    // Both blocks of the west column come first, top then bottom, followed by the east column. A
    // null block is written as -1E+32.
    EXPECT_EQ(ReadBytes(dir.File("values.den")),
              "3.000000E+00\r\n1.500000E+00\r\n-1.000000E+32\r\n-2.000000E+00\r\n");

    // In the 2 x 3 x 4 model line 1 is the top of column (0, 0), line 5 the
    // top of (1, 0), line 9 the top of (0, 1); the value of block (x, y, z) is
    // (z * 3 + y) * 2 + x + 0.5.
    auto big = Model234();
    ASSERT_TRUE(big->ExportUBC(dir.File("mesh"), dir.File("values")));
    const std::vector<std::string> lines = Lines(ReadBytes(dir.File("values")));
    ASSERT_EQ(lines.size(), 24u);
    // Block (0, 0, 3) holds (3 * 3 + 0) * 2 + 0 + 0.5 = 18.5. Its line index is (y * 2 + x) * 4 +
    // (3 - z), which gives 0 here and 5 * 4 + 3 = 23 for block (1, 2, 0).
    EXPECT_EQ(lines[0], "1.850000E+01");   // (0, 0, 3)
    EXPECT_EQ(lines[3], "5.000000E-01");   // (0, 0, 0)
    EXPECT_EQ(lines[4], "1.950000E+01");   // (1, 0, 3)
    EXPECT_EQ(lines[8], "2.050000E+01");   // (0, 1, 3)
    EXPECT_EQ(lines[23], "5.500000E+00");  // (1, 2, 0)
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(UBCExport, WidthLinesGroupOnlyNeighbouringEqualWidths) {
    struct Case {
        std::vector<float> widths;
        const char* line;
    };
    // Runs are found by comparing the widths themselves, not their printed text. The value 0.125
    // lies exactly halfway between two decimals, so its expected 0.13 also fixes the rounding
    // direction.
    const Case cases[] = {
        {{5, 5, 6, 5}, "2*5.00 6.00 5.00 "},
        {{2.5f}, "2.50 "},
        {{1, 2, 2, 2}, "1.00 3*2.00 "},
        {{0.125f, 0.126f}, "0.13 0.13 "},             // equal only once rounded: two items
        {{12345678.0f, 7.0f}, "1.234568E+07 7.00 "},  // too wide for seven digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto m = MakeModel(static_cast<int>(c.widths.size()), 1, 1, {}, c.widths);
        ASSERT_TRUE(m->ExportUBC(dir.File("mesh"), dir.File("model")));
        const std::vector<std::string> lines = Lines(ReadBytes(dir.File("mesh")));
        // A mesh has five lines: counts, origin, then one each for the X, Y and Z widths. Index 2
        // is the X line, the only one that varies here.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[2], c.line);
    }
}

TEST_F(UBCExport, NumbersUseAPointWhateverTheLocale) {
    // The locale has to be in force before the export, and the test is skipped where none with a
    // decimal comma can be had.
    CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no comma locale";
    auto m = MakeModel(1, 1, 1, {2.25f}, {1.5f}, {1.5f}, {1.5f}, 10.5, 20.25, 0.75);
    ASSERT_TRUE(m->ExportUBC(dir.File("mesh"), dir.File("model")));
    // The elevation 2.25 is the origin 0.75 plus the single layer of 1.5.
    EXPECT_EQ(ReadBytes(dir.File("mesh")), "1 1 1\r\n10.50 20.25 2.25\r\n1.50 \r\n1.50 \r\n1.50 \r\n");
    EXPECT_EQ(ReadBytes(dir.File("model")), "2.250000E+00\r\n");
}

TEST_F(UBCExport, AFileThatCannotBeCreatedIsNamedAndNothingIsWritten) {
    auto m = Model234();
    EXPECT_FALSE(m->ExportUBC(dir.File("missing/fdmesh"), dir.File("ore")));
    // The message carries the bare file name without its folder.
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Create File - fdmesh"});
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].type, MsgType::Error);
    EXPECT_EQ(sink.messages[0].buttons, MsgButtons::OK);
    // The model file could have been created, but the failed mesh stops it from being written.
    EXPECT_EQ(ReadBytes(dir.File("ore")), "");

    // Nor is the mesh written when the model file cannot be made: the two go together.
    sink.Clear();
    ASSERT_TRUE(WriteBytes(dir.File("fdmesh"), "old mesh\r\n"));
    EXPECT_FALSE(m->ExportUBC(dir.File("fdmesh"), dir.File("missing/ore")));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Create File - ore"});
    EXPECT_EQ(ReadBytes(dir.File("fdmesh")), "old mesh\r\n");
    // The old mesh is the only file left in the folder, so neither a model nor a temporary file
    // remains.
    EXPECT_EQ(CountFilesWithPrefix(dir.Path(), ""), 1);
}

TEST_F(UBCExport, AFailedWriteIsReportedAndLeavesNoHalfFile) {
    // 20 x 20 x 20 values take 8,000 lines of 14 bytes: far beyond the limit.
    auto m = MakeModel(20, 20, 20, std::vector<float>(8000, 1.0f));
    // The old files are written before the limit is set, to have contents that a failed export
    // must keep.
    ASSERT_TRUE(WriteBytes(dir.File("ore"), "old model\r\n"));
    ASSERT_TRUE(WriteBytes(dir.File("fdmesh"), "old mesh\r\n"));
    {
        // The mesh is five short lines and fits within 4096 bytes, so it is the model that fails
        // and is named in the message. The limit ends with this block, before the results are
        // examined.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        EXPECT_FALSE(m->ExportUBC(dir.File("fdmesh"), dir.File("ore")));
    }
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Write To File - ore"});
    EXPECT_EQ(sink.messages.at(0).type, MsgType::Error);
    // Both files are the old ones: no new mesh beside an old model, and no
    // temporary file is left beside them.
    EXPECT_EQ(ReadBytes(dir.File("fdmesh")), "old mesh\r\n");
    EXPECT_EQ(ReadBytes(dir.File("ore")), "old model\r\n");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(e.path().filename());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fdmesh", "ore"}));
}

TEST_F(UBCExport, AModelWithoutBlocksWritesNothing) {
    TCXBlockMem empty(dir.File("none.zbm").c_str());  // no such file: not loaded
    // Drops whatever opening the absent file may have reported, leaving only the message of the
    // export.
    sink.Clear();
    EXPECT_FALSE(empty.ExportUBC(dir.File("fdmesh"), dir.File("ore")));
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Write To File - fdmesh"});
    EXPECT_EQ(ReadBytes(dir.File("fdmesh")), "");
}

}  // namespace

namespace {

// Builds on UBCExport to reuse its folder and message sink, so that one test can also export a
// model and read it back.
class UBCImport : public UBCExport {
protected:
    // Imports mesh and model texts written to files of the test folder.
    std::unique_ptr<TCXBlockMem> Import(const std::string& mesh, const std::string& model,
                                        float nullValue = N, int nullTest = 0,
                                        const std::string& modelName = "model") {
        // Every call overwrites the same mesh file, and the model file too unless another name is
        // given, so one test can import many texts in turn.
        EXPECT_TRUE(WriteBytes(dir.File("mesh"), mesh));
        EXPECT_TRUE(WriteBytes(dir.File(modelName), model));
        // The model is returned even when the import failed, so callers have to check IsLoaded
        // before looking at its contents. The name new.zbm is only what the model will be called;
        // importing does not create it.
        return std::make_unique<TCXBlockMem>(dir.File("mesh"), dir.File(modelName), dir.File("new.zbm"),
                                             nullValue, nullTest, &progress);
    }
    // Passed by pointer into each import, and it keeps counting over all imports of one test.
    RecordingProgress progress;
};

// Writes 1 to count, each followed by the separator, the last one too. A value minus one is
// therefore its position in the file.
std::string Values(int count, const char* sep = "\n") {
    std::string out;
    for (int i = 0; i < count; ++i) out += FormatC("%d%s", i + 1, sep);
    return out;
}

TEST_F(UBCImport, MeshGivesCountsWidthsAndEdgesWithZFromTheBottomUp) {
    // The three counts may be spread over lines, and text after the origin's three numbers is
    // skipped. The widths 1 2 3 4 are listed from the top at 50, so the bottom is at 40.
    auto m = Import("2 3\n4\n100 200 50 rest of the line\n2*10\n3*5\n1 2 3 4\n", Values(24));
    ASSERT_TRUE(m->IsLoaded());
    EXPECT_TRUE(sink.messages.empty());
    const TCXBlockFileHeader& h = m->Header;
    EXPECT_EQ(m->BlockCount, 24);
    EXPECT_EQ(h.BlockWidthX, (std::vector<float>{10, 10}));
    EXPECT_EQ(h.BlockWidthY, (std::vector<float>{5, 5, 5}));
    EXPECT_EQ(h.BlockWidthZ, (std::vector<float>{4, 3, 2, 1}));
    EXPECT_EQ(h.BlockEdgeX, (std::vector<double>{100, 110}));
    EXPECT_EQ(h.BlockEdgeY, (std::vector<double>{200, 205, 210}));
    // An edge array holds the low edge of each block and has no closing entry: the top block
    // starts at 49 and its width of 1 leads to 50.
    EXPECT_EQ(h.BlockEdgeZ, (std::vector<double>{40, 44, 47, 49}));
    EXPECT_DOUBLE_EQ(h.OriginZ, 40.0);
    EXPECT_EQ(h.FirstBlockWidth[2], 4.0f);
    EXPECT_TRUE(m->Modified);
    EXPECT_TRUE(m->NewModel);
    EXPECT_EQ(m->FileName, dir.File("new.zbm"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.zbm")));  // written only when saved
    // The import advances the progress it is given but does not show it; that is left to the
    // owner.
    EXPECT_GT(progress.steps, 0);
    EXPECT_EQ(progress.shows, 0);

    // File position y*8 + x*4 + (3 - z) holds block (x, y, z): the first value
    // is the top of column (0, 0), the fifth the top of (1, 0), the ninth the
    // top of (0, 1).
    const std::vector<float> v = PagedValues(*m);
    ASSERT_EQ(v.size(), 24u);
    // Looks up a block in the model's own order, bottom layer first and x fastest. Block (0, 0, 3)
    // is index 18 there, although its value is the first in the file.
    auto at = [&](int x, int y, int z) { return v[static_cast<size_t>((z * 3 + y) * 2 + x)]; };
    EXPECT_EQ(at(0, 0, 3), 1.0f);
    EXPECT_EQ(at(0, 0, 0), 4.0f);
    EXPECT_EQ(at(1, 0, 3), 5.0f);
    EXPECT_EQ(at(0, 1, 3), 9.0f);
    EXPECT_EQ(at(1, 2, 0), 24.0f);
}

TEST_F(UBCImport, WidthRunsFillTheirAxisAndNoFurther) {
    struct Case {
        const char* xLine;
        std::vector<float> widths;
    };
    // A count of zero adds no block, so "0*5 3*2.5" still gives three widths. Exponents in either
    // case, a leading plus sign, tabs and leading blanks are accepted as well.
    const Case cases[] = {
        {"0*5 3*2.5", {2.5f, 2.5f, 2.5f}},
        {"1.5 2*4", {1.5f, 4, 4}},
        {"  5*1  9 9", {1, 1, 1}},  // the run stops at the last block; the rest is unused
        {"1e1\t2E0 +3", {10, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xLine);
        // Ends some lines with a carriage return and line feed and others with a line feed alone,
        // so both are read within one mesh.
        auto m = Import(std::string("3 1 1\n0 0 0\n") + c.xLine + "\r\n1\r\n1\r\n", "1 2 3");
        ASSERT_TRUE(m->IsLoaded());
        EXPECT_EQ(m->Header.BlockWidthX, c.widths);
    }
}

TEST_F(UBCImport, NullRulesOfTheDataFile) {
    struct Case {
        const char* values;
        float nullValue;
        int test;
        std::vector<float> expected;
    };
    // The third case shows that numbers are compared and not their text: 1E-8 and 1e-08 are the
    // same float. Its -1 stays a value, as test 0 does not take in what lies below.
    const Case cases[] = {
        {"-1 -1.5 0 2", -1.0f, 0, {N, -1.5f, 0, 2}},  // "=": exactly the value
        {"0 -3 0.5 2", 0.0f, 1, {N, N, 0.5f, 2}},     // "<": the value and below
        {"1E-8 1e-08 2E-8 -1", 1e-8f, 0, {N, N, 2e-8f, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        // Four blocks along x, one layer: file order is block order.
        auto m = Import("4 1 1\n0 0 1\n4*1\n1\n1\n", c.values, c.nullValue, c.test);
        ASSERT_TRUE(m->IsLoaded());
        EXPECT_EQ(PagedValues(*m), c.expected);
    }
}

TEST_F(UBCImport, DamagedOrMissingFilesAreReportedAndGiveNoModel) {
    struct Case {
        const char* mesh;
        std::string model;
        const char* message;
    };
    const std::string meshMsg = "Cannot Read Block Mesh File " + dir.File("mesh");
    const std::string dataMsg = "Cannot Read Block Dava File " + dir.File("model");
    // Counts that multiply out too large are blamed on the mesh, even where its text is well
    // formed: 100000 x 100000 blocks is 10 to the 10th, beyond a 32-bit integer, against 1000
    // values. A data file that is short or holds a word is blamed on the data.
    const Case cases[] = {
        {"2000000000 2000000000 2000000000\n0 0 0\n1\n1\n1\n", "1 2 3", "mesh"},    // absurd counts
        {"100000 100000 1\n0 0 0\n100000*1\n100000*1\n1\n", Values(1000), "mesh"},  // more than the data
        {"0 1 1\n0 0 0\n1\n1\n1\n", "1", "mesh"},
        {"-2 1 1\n0 0 0\n1\n1\n1\n", "1 2", "mesh"},
        {"2 1\n", "1 2", "mesh"},                        // origin missing
        {"2 1 1\n0 0 0\n1\n1\n1\n", "1 2", "mesh"},      // one X width of two
        {"2 1 1\n0 0 0\nx*1 1\n1\n1\n", "1 2", "mesh"},  // a count that is no number
        {"2 1 1\n0 0 0\n2*ten\n1\n1\n", "1 2", "mesh"},
        {"2 1 1\n0 0 0\n2*1\n1\n", "1 2", "mesh"},   // no Z line
        {"2 1 1\n0 0 0\n2*1\n1\n1\n", "1", "data"},  // one value of two
        {"2 1 1\n0 0 0\n2*1\n1\n1\n", "1 two", "data"},
        {"2 1 1\n0 0 0\n2*1\n1\n1\n", "", "data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh);
        // The sink collects over all cases, so it is emptied before each one for the count of
        // exactly one message to hold.
        sink.Clear();
        auto m = Import(c.mesh, c.model);
        EXPECT_FALSE(m->IsLoaded());
        EXPECT_FALSE(m->NewModel);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].caption, "File Error");
        EXPECT_EQ(sink.messages[0].text, std::string(c.message) == "mesh" ? meshMsg : dataMsg);
    }

    sink.Clear();
    // The files left by the last case above still exist, so each import here lacks just one of its
    // two. A missing file gets another message than a damaged one, and a null progress is
    // accepted.
    TCXBlockMem noMesh(dir.File("none"), dir.File("model"), "x.zbm", N, 0, nullptr);
    TCXBlockMem noData(dir.File("mesh"), dir.File("none"), "x.zbm", N, 0, nullptr);
    EXPECT_FALSE(noMesh.IsLoaded());
    EXPECT_FALSE(noData.IsLoaded());
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Cannot Find Block Mesh File " + dir.File("none"),
                                                      "Cannot Find Block Data File " + dir.File("none")}));
}

TEST_F(UBCImport, ExportThenImportGivesTheSameModel) {
    const std::vector<float> values = {1.5f, N,     -2.25e-3f, 7e10f, 0.0f, 3.0f,
                                       N,    12.0f, -1.0f,     4.0f,  5.0f, 6.0f};
    // The origins have no more than two decimals, which is all the mesh file keeps, so they come
    // back unchanged. Z passes through the top, 5 + 0.5 + 1.5 = 7, and back down by the same
    // widths.
    auto source = MakeModel(3, 2, 2, values, {1, 2, 2}, {10, 20}, {0.5f, 1.5f}, 1000.25, -200.5, 5.0);
    ASSERT_TRUE(source->ExportUBC(dir.File("fdmesh"), dir.File("ore.ore")));
    // The null value must be the one the export writes, -1e32; with another, the null blocks would
    // return as huge negative values.
    TCXBlockMem back(dir.File("fdmesh"), dir.File("ore.ore"), dir.File("back.zbm"), -1e32f, 0, nullptr);
    ASSERT_TRUE(back.IsLoaded());
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(back.Header.BlockWidthX, source->Header.BlockWidthX);
    EXPECT_EQ(back.Header.BlockWidthY, source->Header.BlockWidthY);
    EXPECT_EQ(back.Header.BlockWidthZ, source->Header.BlockWidthZ);
    EXPECT_DOUBLE_EQ(back.Header.OriginX, 1000.25);
    EXPECT_DOUBLE_EQ(back.Header.OriginY, -200.5);
    EXPECT_DOUBLE_EQ(back.Header.OriginZ, 5.0);
    const std::vector<float> got = PagedValues(back);
    ASSERT_EQ(got.size(), values.size());
    // The model file keeps seven significant digits, enough for these values to come back within
    // the few units in the last place that EXPECT_FLOAT_EQ allows.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(got[i], values[i]) << i;
}

}  // namespace
