// The colour range (.zcr) and colour text (.zct) files: bytes, look-ups, loads and saves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "drillholes/ColourRangeFile.h"
#include "drillholes/ColourTextFile.h"
#include "drillholes/FixedText.h"
#include "platform/Messages.h"
#include "support/FileSizeLimit.h"
#include "support/LittleEndianBytes.h"
#include "support/TempDir.h"

namespace zt {
namespace {

using test::F32;
using test::ReadBytes;
using test::U32;
using test::WriteBytes;

std::string F64(double v) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &v, 8);
    return s;
}
std::string Text(const std::string& t, size_t n) {
    std::string s(n, '\0');
    s.replace(0, t.size(), t);
    return s;
}

struct Range {
    double lo, hi;
    int colour;
};

TColourRangeFile MakeRanges(const std::vector<Range>& items, bool useDefault = false, uint32_t def = 0x123456) {
    TColourRangeFile f;
    f.Data.UseDefault = useDefault ? 1 : 0;
    f.Data.DefaultColour = def;
    f.Data.SetCount(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        f.Data.Items[i].Colour = items[i].colour;
        f.Data.Items[i].Minimum = items[i].lo;
        f.Data.Items[i].Maximum = items[i].hi;
    }
    for (size_t i = items.size(); i < kMaxColourItems; ++i)
        f.Data.Items[i].Minimum = f.Data.Items[i].Maximum = TColourRangeData::kUnused;
    return f;
}

class ColourFiles : public ::testing::Test {
protected:
    test::TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};
};

TEST_F(ColourFiles, RangeFileIsTheRecordImageAndReadsBack) {
    TColourRangeFile f = MakeRanges({{0, 1.5, 0x0000FF}, {1.5, 10, 0x00FF00}}, true, 0xABCDEF);
    SetFieldText(f.Data.Items[0].MinimumText, "0");
    SetFieldText(f.Data.Items[0].MaximumText, "1.5");
    const std::string path = dir.File("grade.zcr");
    ASSERT_TRUE(f.SaveToFile(path));

    std::string e(100, '\0');
    e += U32(0xABCDEF) + '\x01' + std::string(3, '\0') + U32(2);
    e += U32(0xFF) + std::string(4, '\0') + F64(0) + F64(1.5) + Text("0", 16) + Text("1.5", 16);
    e += U32(0xFF00) + std::string(4, '\0') + F64(1.5) + F64(10) + Text("", 32);
    for (int i = 2; i < 32; ++i) e += U32(0) + std::string(4, '\0') + F64(-1e37) + F64(-1e37) + Text("", 32);
    ASSERT_EQ(e.size(), 1904u);
    EXPECT_EQ(ReadBytes(path), e);

    TColourRangeFile back(path);
    EXPECT_TRUE(back.Loaded);
    EXPECT_EQ(back.Data.Count, 2);
    EXPECT_EQ(back.Data.DefaultColour, 0xABCDEFu);
    EXPECT_EQ(back.Data.Items[1].Maximum, 10.0);
    EXPECT_EQ(FieldText(back.Data.Items[0].MaximumText), "1.5");
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ColourFiles, RangeLookUpIsHalfOpenFirstMatchWithDefault) {
    const TColourRangeFile f = MakeRanges({{0, 1, 1}, {0.5, 2, 2}, {-1e30, 100, 3}, {2, 3, 4}}, true, 99);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value;
        int colour;
    } cases[] = {
        {0.0f, 99},   // equal to a minimum: not in that item
        {1.0f, 1},    // equal to a maximum: in it
        {0.75f, 1},   // overlap: the first listed wins
        {1.5f, 2},    //
        {2.0f, 2},    // the third item's bounds are unused (below -1e26)
        {2.5f, 4},    //
        {3.5f, 99},   // no match: default
        {nan, 99},    // NaN matches nothing
    };
    for (const Case& c : cases) {
        int colour = -1;
        EXPECT_TRUE(f.GetColour(c.value, &colour)) << c.value;
        EXPECT_EQ(colour, c.colour) << c.value;
    }
    const TColourRangeFile noDefault = MakeRanges({{0, 1, 1}}, false);
    int colour = -1;
    EXPECT_FALSE(noDefault.GetColour(5.0f, &colour));
    EXPECT_EQ(colour, -1);
    const TColourRangeFile empty = MakeRanges({}, true, 7);
    EXPECT_FALSE(empty.GetColour(5.0f, &colour));  // no items: no colour, default or not
}

TEST_F(ColourFiles, CountsBeyond32AreLimitedOnReadAndSet) {
    std::string bytes(1904, '\0');
    const std::string big = U32(1000);
    bytes.replace(108, 4, big);
    // Item 31, the last that exists, matches; nothing past it is read.
    const size_t at = 112 + 31 * 56;
    bytes.replace(at, 4, U32(0x31));
    bytes.replace(at + 8, 16, F64(0) + F64(1));
    const std::string path = dir.File("big.zcr");
    ASSERT_TRUE(WriteBytes(path, bytes));
    TColourRangeFile f(path);
    EXPECT_EQ(f.Data.Count, 32);
    int colour = 0;
    EXPECT_TRUE(f.GetColour(0.5f, &colour));
    EXPECT_EQ(colour, 0x31);

    f.Data.SetCount(40);
    EXPECT_EQ(f.Data.Count, 32);
    f.Data.Count = 77;  // set directly: still only 32 items take part
    EXPECT_EQ(f.Data.ItemCount(), 32);

    TColourTextData text;
    text.SetCount(33);
    EXPECT_EQ(text.Count, 32);
}

TEST_F(ColourFiles, ShortFileKeepsTheRestAndMissingFileIsReported) {
    TColourRangeFile f = MakeRanges({{0, 1, 5}}, true, 0x42);
    const std::string path = dir.File("short.zcr");
    ASSERT_TRUE(WriteBytes(path, std::string(104, '\0') + '\0'));  // default colour 0, use default off
    EXPECT_TRUE(f.LoadFromFile(path));
    EXPECT_EQ(f.Data.DefaultColour, 0u);
    EXPECT_EQ(f.Data.UseDefault, 0);
    EXPECT_EQ(f.Data.Count, 1);  // beyond the file's bytes: as it was
    EXPECT_EQ(f.Data.Items[0].Colour, 5);

    const std::string missing = dir.File("none.zct");
    TColourTextFile t(missing);
    EXPECT_FALSE(t.Loaded);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"File " + missing + " Cannot be Opened"});
    EXPECT_EQ(sink.messages[0].type, MsgType::Error);
}

TEST_F(ColourFiles, TextFileIsTheRecordImageAndMatchesTextsAndPrefixes) {
    TColourTextFile f;
    const std::vector<std::pair<std::string, int>> items = {
        {"AB*", 1}, {"C", 2}, {"  ZONE1  ", 3}, {"", 4}, {"  ", 5}, {"X*Y", 6}};
    f.Data.SetCount(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
        SetFieldText(f.Data.Items[i].Text, items[i].first);
        f.Data.Items[i].Colour = items[i].second;
    }
    f.Data.DefaultColour = 0x808080;
    const std::string path = dir.File("rock.zct");
    ASSERT_TRUE(f.SaveToFile(path));
    std::string e(100, '\0');
    e += U32(0x808080) + std::string(4, '\0') + U32(6);
    for (const auto& [text, colour] : items) e += U32(colour) + Text(text, 100);
    e += std::string((32 - items.size()) * 104, '\0');
    ASSERT_EQ(e.size(), 3440u);
    EXPECT_EQ(ReadBytes(path), e);

    TColourTextFile back(path);
    ASSERT_TRUE(back.Loaded);
    struct Case {
        const char* key;
        bool found;
        int colour;
    } cases[] = {
        {"ABX", true, 1}, {"AB", true, 1},    {"A", false, 0},     {"CD", false, 0}, {"C", true, 2},
        {"ZONE1", true, 3}, {"zone1", false, 0}, {"X*Y", true, 6}, {"", false, 0},
    };
    for (const Case& c : cases) {
        int colour = 0;
        EXPECT_EQ(back.GetColour(c.key, &colour), c.found) << c.key;
        EXPECT_EQ(colour, c.colour) << c.key;
    }
    back.Data.UseDefault = 1;
    int colour = 0;
    EXPECT_TRUE(back.GetColour("Q", &colour));
    EXPECT_EQ(colour, 0x808080);

    TColourTextFile star;
    star.Data.SetCount(1);
    SetFieldText(star.Data.Items[0].Text, "*");
    star.Data.Items[0].Colour = 9;
    EXPECT_TRUE(star.GetColour("anything", &colour));
    EXPECT_EQ(colour, 9);
}

TEST_F(ColourFiles, TextWithoutItsNulStopsAtTheField) {
    std::string bytes(3440, '\0');
    bytes.replace(108, 4, U32(1));
    bytes.replace(112, 4, U32(7));
    bytes.replace(116, 100, std::string(100, 'K'));  // no NUL in the field
    bytes.replace(216, 4, U32(0x55));                // the next item's colour follows at once
    const std::string path = dir.File("nonul.zct");
    ASSERT_TRUE(WriteBytes(path, bytes));
    TColourTextFile f(path);
    int colour = 0;
    EXPECT_TRUE(f.GetColour(std::string(99, 'K'), &colour));
    EXPECT_EQ(colour, 7);
}

TEST_F(ColourFiles, FailedSaveKeepsTheOldFileWhole) {
    const std::string path = dir.File("old.zct");
    ASSERT_TRUE(WriteBytes(path, "the user's colours"));
    TColourTextFile f;
    f.Data.SetCount(1);
    bool saved = true;
    {
        test::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.Ok());
        saved = f.SaveToFile(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path), "the user's colours");
    EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), ""), 1);

    TColourRangeFile r;
    {
        test::FileSizeLimit limit(1000);
        saved = r.SaveToFile(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path), "the user's colours");
    EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), ""), 1);
}

}  // namespace
}  // namespace zt
