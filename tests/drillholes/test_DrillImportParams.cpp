// The drill import parameter blocks and their files (".zdi", "LASTDRILL.ZAR").
#include <gtest/gtest.h>

#include "drillholes/DrillImportParams.h"
#include "drillholes/FixedText.h"
#include "support/FileSizeLimit.h"
#include "support/LittleEndianBytes.h"
#include "support/TempDir.h"

namespace zt {
namespace {

using test::F32At;
using test::ReadBytes;
using test::U32At;
using test::WriteBytes;

std::string TextAt(const std::string& bytes, size_t at, size_t n) {
    const std::string f = bytes.substr(at, n);
    return f.substr(0, f.find('\0'));
}

TDrillImportParams Filled() {
    TDrillImportParams p = TDrillImportParams::ViewDefaults();
    SetFieldText(p.Collar.File, "/data/collar.zda");
    SetFieldText(p.Collar.HoleField, "HOLEID");
    SetFieldText(p.Collar.EastField, "EAST");
    SetFieldText(p.Collar.NorthField, "NORTH");
    SetFieldText(p.Collar.RLField, "RL");
    SetFieldText(p.Collar.TotalDepthField, "DEPTH");
    p.Collar.CollarColour = 0x0000FF;
    p.Collar.DefaultAzimuth = 45;
    p.Collar.DefaultDip = -60;
    SetFieldText(p.Survey.File, "/data/survey.zda");
    SetFieldText(p.Survey.HoleField, "HOLE");
    SetFieldText(p.Survey.DepthField, "AT");
    SetFieldText(p.Survey.AzimuthField, "AZI");
    SetFieldText(p.Survey.DipField, "DIP");
    p.Survey.TraceColour = 0x00FF00;
    p.Survey.TraceWidth = 2.5f;
    SetFieldText(p.DownHole.File, "/data/assay.zda");
    SetFieldText(p.DownHole.HoleField, "BHID");
    SetFieldText(p.DownHole.FromField, "FROM");
    SetFieldText(p.DownHole.ToField, "TO");
    SetFieldText(p.DownHole.TableName, "Assays");
    SetFieldText(p.Colour.ColourFile, "/data/au.zcr");
    SetFieldText(p.Colour.TableName, "Assays");
    SetFieldText(p.Colour.ColourField, "AU");
    p.Colour.StringMode = 1;
    p.Colour.DefaultColour = 0x808080;
    return p;
}

TEST(DrillImportParams, FileHoldsTheFourBlocksAtTheirOffsets) {
    test::TempDir dir;
    const std::string path = dir.File("last.zdi");
    ASSERT_TRUE(SaveDrillImportParams(path, Filled()));
    const std::string b = ReadBytes(path);
    ASSERT_EQ(b.size(), 1396u);
    // Collar block at 0.
    EXPECT_EQ(TextAt(b, 0, 260), "/data/collar.zda");
    EXPECT_EQ(TextAt(b, 260, 21), "HOLEID");
    EXPECT_EQ(TextAt(b, 344, 21), "DEPTH");
    EXPECT_EQ(U32At(b, 368), 0xFFu);
    EXPECT_EQ(U32At(b, 372) & 0xFFFF, 1u);
    EXPECT_EQ(F32At(b, 376), 1.5f);
    EXPECT_EQ(F32At(b, 380), 45.0f);
    EXPECT_EQ(F32At(b, 384), -60.0f);
    // Survey block at 388.
    EXPECT_EQ(TextAt(b, 388, 260), "/data/survey.zda");
    EXPECT_EQ(TextAt(b, 388 + 323, 21), "DIP");
    EXPECT_EQ(F32At(b, 388 + 348), -90.0f);
    EXPECT_EQ(U32At(b, 388 + 352), 0xFF00u);
    EXPECT_EQ(F32At(b, 388 + 356), 2.5f);
    EXPECT_EQ(F32At(b, 388 + 360), 10.0f);
    // Down-hole block at 752.
    EXPECT_EQ(TextAt(b, 752 + 302, 21), "TO");
    EXPECT_EQ(b[752 + 323], 1);
    EXPECT_EQ(TextAt(b, 752 + 324, 16), "Assays");
    // Trace colour block at 1092.
    EXPECT_EQ(TextAt(b, 1092, 260), "/data/au.zcr");
    EXPECT_EQ(TextAt(b, 1092 + 276, 21), "AU");
    EXPECT_EQ(b[1092 + 297], 1);
    EXPECT_EQ(U32At(b, 1092 + 300), 0x808080u);
    // Reserved bytes as they stand in a fresh set.
    EXPECT_EQ(b.substr(365, 3), std::string(3, '\0'));
    EXPECT_EQ(b.substr(374, 2), std::string(2, '\0'));

    TDrillImportParams back;
    ASSERT_TRUE(LoadDrillImportParams(path, back));
    uint8_t a[TDrillImportParams::kSize], c[TDrillImportParams::kSize];
    Filled().Encode(a);
    back.Encode(c);
    EXPECT_EQ(std::string(a, a + sizeof a), std::string(c, c + sizeof c));
}

TEST(DrillImportParams, ShortFileLoadsWhatItHoldsAndMissingFileChangesNothing) {
    test::TempDir dir;
    const std::string full = dir.File("full.zdi");
    ASSERT_TRUE(SaveDrillImportParams(full, Filled()));
    // 500 bytes: the collar block and part of the survey block's path.
    std::string part = ReadBytes(full).substr(0, 500);
    part.replace(388, 6, "/seen/");
    const std::string path = dir.File("short.zdi");
    ASSERT_TRUE(WriteBytes(path, part));

    TDrillImportParams p = TDrillImportParams::ViewDefaults();
    SetFieldText(p.Survey.DipField, "KEPT");
    ASSERT_TRUE(LoadDrillImportParams(path, p));
    EXPECT_EQ(FieldText(p.Collar.HoleField), "HOLEID");
    EXPECT_EQ(FieldText(p.Survey.File), "/seen/survey.zda");
    EXPECT_EQ(FieldText(p.Survey.DipField), "KEPT");
    EXPECT_EQ(p.Survey.DefaultDip, -90.0f);
    EXPECT_EQ(p.DownHole.FromTo, 1);

    TDrillImportParams q = Filled();
    EXPECT_FALSE(LoadDrillImportParams(dir.File("missing.zdi"), q));
    EXPECT_EQ(FieldText(q.Collar.HoleField), "HOLEID");
    EXPECT_FALSE(SaveDrillImportParams("", q));
}

TEST(DrillImportParams, FieldWithoutItsNulIsCutAtItsLength) {
    test::TempDir dir;
    std::string b(1396, '\0');
    b.replace(260, 21, std::string(21, 'H'));  // hole field name fills its 21 bytes
    const std::string path = dir.File("long.zdi");
    ASSERT_TRUE(WriteBytes(path, b));
    TDrillImportParams p;
    ASSERT_TRUE(LoadDrillImportParams(path, p));
    EXPECT_EQ(FieldText(p.Collar.HoleField), std::string(20, 'H'));
}

TEST(DrillImportParams, LastParamsLiveInTheApplicationFolder) {
    EXPECT_EQ(LastDrillParamsPath("/opt/zentara"), "/opt/zentara/LASTDRILL.ZAR");
    EXPECT_EQ(LastDrillParamsPath("/opt/zentara/"), "/opt/zentara/LASTDRILL.ZAR");
}

TEST(DrillImportParams, FailedSaveKeepsTheOldFile) {
    test::TempDir dir;
    const std::string path = dir.File(TDrillImportParams::kLastParamsName);
    ASSERT_TRUE(WriteBytes(path, "old parameters"));
    bool saved = true;
    {
        test::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.Ok());
        saved = SaveDrillImportParams(path, Filled());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path), "old parameters");
    EXPECT_EQ(test::CountFilesWithPrefix(dir.Path(), ""), 1);
}

}  // namespace
}  // namespace zt
