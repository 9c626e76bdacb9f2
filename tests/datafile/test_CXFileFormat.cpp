// Header forms and field formatting of column data files, at the byte level.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datafile/CXFileFormat.h"
#include "platform/FileHandle.h"
#include "support/TempDir.h"

using namespace zt;
using namespace zt::cxformat;
using zt::test::TempDir;

namespace {

// Builds the field in a buffer prefilled with '#', so a column the formatter leaves unwritten
// shows up in the comparison instead of passing as a blank. The formatter gets the length from
// strlen, without the NUL.
std::string Field(const char* value, int width) {
    std::string out(static_cast<size_t>(width), '#');
    FormatTextField(out.data(), width, value, std::strlen(value));
    return out;
}

// Same '#' prefill as Field. The value comes first here but last in FormatNumberField, while width
// stays ahead of decimals in both.
std::string Number(double value, int width, int decimals) {
    std::string out(static_cast<size_t>(width), '#');
    FormatNumberField(out.data(), width, decimals, value);
    return out;
}

}  // namespace

// No file of these names is created, so the form has to come from the path text. The last
// extension decides, in either case: "x.zda.bak" is unknown although it contains ".zda", and a dot
// in a directory name does not count.
TEST(CXFileFormat, FormChosenByExtensionAlone) {
    struct Case {
        const char* path;
        HeaderForm form;
    };
    const Case cases[] = {
        {"a.zda", HeaderForm::Binary},         {"A.ZDA", HeaderForm::Binary},
        {"dir.dat/x.Dat", HeaderForm::Text},   {"b.str", HeaderForm::Text},
        {"c.SEC", HeaderForm::Text},           {"d.txt", HeaderForm::Unknown},
        {"noext", HeaderForm::Unknown},        {"x.zda.bak", HeaderForm::Unknown},
        {"dir.zda/file", HeaderForm::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(FormOf(c.path), c.form) << c.path;
}

// The number must start in the first column, with at least one blank before the word; trailing
// blanks are accepted. A line that does not fit gives 0, but "-2 VARIABLES" comes back as -2, so a
// caller testing just for zero would let a negative count through.
TEST(CXFileFormat, CountLine) {
    struct Case {
        const char* line;
        int count;
    };
    const Case cases[] = {
        {"3 VARIABLES", 3},
        {"3 variables", 3},
        {"5   VARIABLES", 5},
        {"12 VaRiAbLeS  ", 12},
        {" 3 VARIABLES", 0},
        {"3VARIABLES", 0},
        {"3 VARIABLE", 0},
        {"x VARIABLES", 0},
        {"3 VARIABLES X", 0},
        {"", 0},
        {"3", 0},
        {"-2 VARIABLES", -2},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCountLine(c.line), c.count) << '"' << c.line << '"';
}

// Columns are fixed: 10 for the name, 1 for the type, 3 for the width and 3 for the decimals, 17
// in all. The name loses its outer blanks and keeps inner ones, and the numbers may touch, as in
// X999999.
TEST(CXFileFormat, FieldLineColumns) {
    struct Case {
        const char* line;
        const char* name;
        char type;
        int width, decimals;
    };
    const Case cases[] = {
        {"EAST      N 15  3", "EAST", 'N', 15, 3},
        {"  HOLE ID C 20  0", "HOLE ID", 'C', 20, 0},
        {"ABCDEFGHIJX999999", "ABCDEFGHIJ", 'X', 999, 999},
        {"NORTH     N12 4  ", "NORTH", 'N', 12, 4},  // digits stop at the blank
        {"RL        N  7", "RL", 'N', 7, 0},         // short line: missing decimals
        {"EAST", "EAST", ' ', 0, 0},                 // short line: blank type, width 0
    };
    for (const Case& c : cases) {
        TCXFieldDesc f = ParseFieldLine(c.line);
        EXPECT_EQ(f.NameText(), c.name) << c.line;
        EXPECT_EQ(f.Type, c.type) << c.line;
        EXPECT_EQ(f.Width, c.width) << c.line;
        EXPECT_EQ(f.Decimals, c.decimals) << c.line;
    }
}

// In the last case the width takes four columns and pushes the decimals one to the right. Read
// back by columns, "1000  0" splits into "100" and "0  ", so a width of 1000 would return as 100.
TEST(CXFileFormat, FieldLineWritten) {
    EXPECT_EQ(FormatFieldLine(TCXFieldDesc::Make("EAST", 'N', 15, 3)), "EAST      N 15  3");
    // A name longer than ten columns is cut; the line stays 17 columns.
    EXPECT_EQ(FormatFieldLine(TCXFieldDesc::Make("SAMPLENUMBER", 'C', 8, 0)), "SAMPLENUMBC  8  0");
    // Wider than three columns: the line grows (a reader then takes the wrong columns).
    EXPECT_EQ(FormatFieldLine(TCXFieldDesc::Make("W", 'C', 1000, 0)), "W         C1000  0");
}

TEST(CXFileFormat, TextAndNumberFields) {
    EXPECT_EQ(Field("AB", 5), "AB   ");
    EXPECT_EQ(Field("ABCDEFG", 4), "ABCD");
    EXPECT_EQ(Field("", 3), "   ");
    EXPECT_EQ(Number(12.5, 4, 2), "12.5");  // 12.50 loses its last character
    EXPECT_EQ(Number(1.5, 6, 2), "1.50  ");
    EXPECT_EQ(Number(-3, 6, 0), "-3    ");
    // The cut is silent and can fall before the decimal point: six integer digits in three columns
    // leave 123, a different number.
    EXPECT_EQ(Number(123456.789, 3, 1), "123");
    EXPECT_EQ(Number(0.125, 8, 3), "0.125   ");
}

TEST(CXFileFormat, NumberFieldNeverOverflowsWhateverTheDecimals) {
    // Huge decimals into a narrow field: only the field's width is touched.
    std::string guard(32, '#');
    // The field sits at bytes 8 to 11 of the 32, so a write on either side of it would replace a
    // '#'.
    FormatNumberField(guard.data() + 8, 4, 999, 1.0 / 3.0);
    EXPECT_EQ(guard, std::string(8, '#') + "0.33" + std::string(20, '#'));
    // A field wider than every expansion: digits, then blanks to the width.
    std::string wide = Number(1.0, 600, 500);
    // One digit, the point and 500 zeros take 502 columns, which leaves 600 - 502 = 98 blanks.
    EXPECT_EQ(wide.substr(0, 502), "1." + std::string(500, '0'));
    EXPECT_EQ(wide.substr(502), std::string(98, ' '));
    // The full expansion has 309 integer digits, a point and 999 decimals, 1309 characters in all,
    // far beyond the 12 columns.
    EXPECT_EQ(Number(1e308, 12, 999).size(), 12u);
}

// GoogleTest builds a new fixture for each test, so each gets its own TempDir and files of one
// test cannot reach another.
class CXFileFormatHeaders : public ::testing::Test {
protected:
    TempDir dir;
    std::string Path(const char* name) { return dir.File(name); }
};

TEST_F(CXFileFormatHeaders, BinaryHeaderBytes) {
    TCXFileHeader h = TCXFileHeader::Fresh();
    h.SetDescription("Assays");
    h.NumFields = 2;
    std::vector<TCXFieldDesc> fields = {TCXFieldDesc::Make("EAST", 'N', 12, 3, "m", roleEast),
                                        TCXFieldDesc::Make("NAME", 'C', 8)};
    // Set to a nonzero value so that the clearing write further down has something to clear.
    fields[0].Protected = 1;
    // The widths add up to 12 + 8 = 20. The second field therefore starts at byte 12, the offset
    // checked in the written bytes below.
    ASSERT_EQ(ComputeLayout(fields), 20);
    FileHandle f;
    ASSERT_TRUE(f.Create(Path("h.zda")));
    ASSERT_TRUE(WriteBinaryHeader(f, h, fields));
    // Closed before the bytes are read through another route, since the file layer buffers its
    // writes.
    ASSERT_TRUE(f.Close());

    const std::string b = zt::test::ReadBytes(Path("h.zda"));
    // The file header takes 148 bytes (32 magic, 16 version, 96 description, 4 field count), each
    // of the two descriptors 48, and a closing CR LF 2.
    ASSERT_EQ(b.size(), 148u + 96u + 2u);
    EXPECT_EQ(b.substr(0, 32), std::string("Calderixon File") + std::string(17, '\0'));
    EXPECT_EQ(b.substr(32, 16), std::string("Version 1.0.0") + std::string(3, '\0'));
    EXPECT_EQ(b.substr(48, 7), std::string("Assays\0", 7));
    EXPECT_EQ(b.substr(144, 4), std::string("\x02\0\0\0", 4));
    const std::string d0 = b.substr(148, 48), d1 = b.substr(196, 48);
    EXPECT_EQ(d0.substr(0, 21), std::string("EAST") + std::string(17, '\0'));
    EXPECT_EQ(d0[21], 'N');
    EXPECT_EQ(d0.substr(22, 2), std::string(2, '\0'));
    // Width 12, decimals 3 and offset 0 as 4-byte integers, low byte first. The explicit length of
    // 12 is needed because the literal contains NULs and would otherwise end after its first byte.
    EXPECT_EQ(d0.substr(24, 12), std::string("\x0c\0\0\0\x03\0\0\0\0\0\0\0", 12));
    EXPECT_EQ(d0.substr(36, 10), std::string("m") + std::string(9, '\0'));
    EXPECT_EQ(d0[46], 1);
    EXPECT_EQ(d0[47], roleEast);
    EXPECT_EQ(d1[21], 'C');
    EXPECT_EQ(d1.substr(24, 12), std::string("\x08\0\0\0\0\0\0\0\x0c\0\0\0", 12));  // offset 12
    EXPECT_EQ(b.substr(244), "\r\n");

    // Read back, and the clearing form used by copies.
    FileHandle r;
    ASSERT_TRUE(r.Open(Path("h.zda"), true));
    TCXFileHeader h2;
    std::vector<TCXFieldDesc> f2;
    ASSERT_TRUE(ReadBinaryHeader(r, h2, f2));
    // The reader has to stop exactly where the records begin.
    EXPECT_EQ(r.Tell(), BinaryDataStart(2));
    ASSERT_EQ(f2.size(), 2u);
    EXPECT_EQ(h2.DescriptionText(), "Assays");
    EXPECT_EQ(f2[0].UnitsText(), "m");
    EXPECT_EQ(f2[0].Role, roleEast);
    EXPECT_EQ(f2[1].Offset, 12);
    // Reading left the position behind the header; going back to 0 puts the second header over the
    // first, at the same offsets.
    ASSERT_TRUE(r.Seek(0));
    ASSERT_TRUE(WriteBinaryHeader(r, h, fields, true));
    ASSERT_TRUE(r.Close());
    const std::string c = zt::test::ReadBytes(Path("h.zda"));
    // Bytes 46 and 47 of the first descriptor hold the protected flag and the role.
    EXPECT_EQ(c[148 + 46], 0);
    EXPECT_EQ(c[148 + 47], 0);
    EXPECT_EQ(fields[0].Role, roleEast);  // the held descriptors keep theirs
}

TEST_F(CXFileFormatHeaders, TextHeaderBytesAndReading) {
    TCXFileHeader h = TCXFileHeader::Fresh();
    h.SetDescription(std::string(100, 'd'));
    std::vector<TCXFieldDesc> fields = {TCXFieldDesc::Make("EAST", 'N', 15, 3),
                                        TCXFieldDesc::Make("SAMPLENUMBER", 'C', 8)};
    h.NumFields = 2;
    FileHandle f;
    ASSERT_TRUE(f.Create(Path("t.dat")));
    ASSERT_TRUE(WriteTextHeader(f, h, fields));
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(zt::test::ReadBytes(Path("t.dat")), std::string(95, 'd') +
                                                      "\r\n2   VARIABLES\r\n"
                                                      "EAST      N 15  3\r\n"
                                                      "SAMPLENUMBC  8  0\r\n");

    FileHandle r;
    ASSERT_TRUE(r.Open(Path("t.dat"), false));
    TCXFileHeader h2;
    std::vector<TCXFieldDesc> f2;
    ASSERT_TRUE(ReadTextHeader(r, h2, f2));
    EXPECT_EQ(h2.DescriptionText(), std::string(95, 'd'));
    ASSERT_EQ(f2.size(), 2u);
    EXPECT_EQ(f2[1].NameText(), "SAMPLENUMB");
    // The text form stores no offsets, so the reader derives this one from the width of the field
    // before it.
    EXPECT_EQ(f2[1].Offset, 15);
    // No records were written, so the end of the header is also the end of the file.
    EXPECT_EQ(r.Tell(), static_cast<int64_t>(zt::test::ReadBytes(Path("t.dat")).size()));
}

TEST_F(CXFileFormatHeaders, TextLinesEndAtLfOrLimit) {
    // CR is dropped wherever it stands; a line longer than its limit goes on as the next line.
    ASSERT_TRUE(zt::test::WriteBytes(Path("l.dat"), "ab\rc\nsecond\r\n" + std::string(85, 'x') + "\nlast"));
    FileHandle r;
    ASSERT_TRUE(r.Open(Path("l.dat"), false));
    EXPECT_EQ(ReadTextLine(r, 120), "abc");
    EXPECT_EQ(ReadTextLine(r, 80), "second");
    EXPECT_EQ(ReadTextLine(r, 80), std::string(80, 'x'));
    EXPECT_EQ(ReadTextLine(r, 80), "xxxxx");
    EXPECT_EQ(ReadTextLine(r, 80), "last");
    // The end of the file gives an empty string, just as a blank line would, so the result alone
    // does not tell them apart.
    EXPECT_EQ(ReadTextLine(r, 80), "");
}

TEST_F(CXFileFormatHeaders, DescriptionLineOf130CharactersRefusesTheFile) {
    // 120 characters are line 1, the last 10 become line 2, which gives no count.
    ASSERT_TRUE(zt::test::WriteBytes(Path("d.dat"), std::string(120, 'a') + "0123456789\r\n1   VARIABLES\r\n"
                                                                            "X         C  4  0\r\n"));
    FileHandle r;
    ASSERT_TRUE(r.Open(Path("d.dat"), false));
    TCXFileHeader h;
    std::vector<TCXFieldDesc> f;
    EXPECT_FALSE(ReadTextHeader(r, h, f));
    // The description is already filled in when the count line is refused, so a failed read does
    // not leave the header untouched.
    EXPECT_EQ(h.DescriptionText(), std::string(95, 'a'));
    EXPECT_TRUE(f.empty());
}

// A refused layout gives -1. Zero widths pass as long as the record length stays above zero, so
// {0, 3} gives 3 while {0, 0} is refused.
TEST(CXFileFormat, LayoutRefusesAbsurdDescriptors) {
    struct Case {
        std::vector<std::pair<int, int>> widthsAndDecimals;
        int64_t length;
    };
    const Case cases[] = {
        {{{4, 0}, {6, 2}}, 10},
        {{{0, 0}, {3, 0}}, 3},  // a zero-width field among others
        {{}, -1},
        {{{0, 0}}, -1},
        {{{0, 0}, {0, 0}}, -1},
        {{{-1, 0}, {5, 0}}, -1},
        {{{5, -1}}, -1},
        {{{5, 1000}}, -1},
        {{{0x7fffffff, 0}}, -1},
        {{{kMaxFieldWidth, 0}, {kMaxFieldWidth, 0}}, -1},  // each fits, the sum does not
    };
    for (const Case& c : cases) {
        std::vector<TCXFieldDesc> fields;
        for (auto [w, d] : c.widthsAndDecimals) fields.push_back(TCXFieldDesc::Make("F", 'N', w, d));
        EXPECT_EQ(ComputeLayout(fields), c.length) << testing::PrintToString(c.widthsAndDecimals);
    }
}

TEST(CXFileFormat, DecodedTextsAreBoundedWithoutTheirNul) {
    uint8_t d[TCXFieldDesc::kSize];
    std::memset(d, 'N', sizeof d);  // no NUL anywhere
    TCXFieldDesc f = TCXFieldDesc::Decode(d);
    EXPECT_EQ(f.NameText(), std::string(20, 'N'));
    EXPECT_EQ(f.UnitsText(), std::string(9, 'N'));
    // Measured on the raw array: the terminator must be in Name itself, in the last of its 21
    // bytes, not merely supplied by NameText.
    EXPECT_EQ(std::strlen(f.Name), 20u);

    uint8_t h[TCXFileHeader::kSize];
    std::memset(h, 'D', sizeof h);
    // Decode accepts a wrong magic without complaint. Magic may then fill its 32 bytes with no
    // NUL, hence the explicit length in the comparison below.
    TCXFileHeader header = TCXFileHeader::Decode(h);
    EXPECT_EQ(header.DescriptionText(), std::string(95, 'D'));
    // Magic and version are kept as read.
    EXPECT_EQ(std::string(header.Magic, 32), std::string(32, 'D'));
}
