// The column data table object: opening, records, fields, saving, damaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "datafile/CXFile.h"
#include "datafile/CXFileFormat.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "support/CommaLocale.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

using namespace zt;
using zt::test::ReadBytes;
using zt::test::TempDir;
using zt::test::WriteBytes;

namespace {

// Three fields: HOLE C 6, EAST N 8.2, NOTE C 4 (record length 18).
std::vector<TCXFieldDesc> SampleFields() {
    return {TCXFieldDesc::Make("HOLE", 'C', 6, 0, "", roleHole),
            TCXFieldDesc::Make("EAST", 'N', 8, 2, "m", roleEast), TCXFieldDesc::Make("NOTE", 'C', 4)};
}

std::string TextHeader(const std::string& countLine = "3   VARIABLES") {
    return "Sample table\r\n" + countLine +
           "\r\n"
           "HOLE      C  6  0\r\n"
           "EAST      N  8  2\r\n"
           "NOTE      C  4  0\r\n";
}

std::string Rec(const std::string& hole, const std::string& east, const std::string& note) {
    auto pad = [](std::string s, size_t w) {
        s.resize(w, ' ');
        return s;
    };
    return pad(hole, 6) + pad(east, 8) + pad(note, 4) + "\r\n";
}

// The binary header of a file whose header fields are given by hand.
std::string BinaryHeader(int32_t numFields, const std::vector<TCXFieldDesc>& fields) {
    TCXFileHeader h = TCXFileHeader::Fresh();
    h.SetDescription("bin");
    h.NumFields = numFields;
    std::string out(TCXFileHeader::kSize, '\0');
    h.Encode(reinterpret_cast<uint8_t*>(out.data()));
    for (const TCXFieldDesc& f : fields) {
        std::string d(TCXFieldDesc::kSize, '\0');
        f.Encode(reinterpret_cast<uint8_t*>(d.data()));
        out += d;
    }
    return out + "\r\n";
}

// Read and write system calls made by this process so far (-1 when not counted).
std::pair<long long, long long> SystemCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0, reads = -1, writes = -1;
    while (io >> key >> value) {
        if (key == "syscr:") reads = value;
        if (key == "syscw:") writes = value;
    }
    return {reads, writes};
}

class CXFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        oldTmp = old ? old : "";
        hadTmp = old != nullptr;
        ::setenv("TMPDIR", tmp.Path().c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp)
            ::setenv("TMPDIR", oldTmp.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    std::string Path(const std::string& name) const { return dir.File(name); }
    int WorkingCopies() const { return zt::test::CountFilesWithPrefix(tmp.Path(), "AAA"); }

    // A built table of n records: HOLE "H<i>", EAST i + 0.5, NOTE "n<i>".
    std::unique_ptr<TCXFile> Built(int n, const std::string& description = "Built") {
        auto t = std::make_unique<TCXFile>();
        EXPECT_TRUE(t->SetFields(SampleFields()));
        t->Header->SetDescription(description);
        EXPECT_TRUE(t->CreateWorkingFile(Path("work.tmp")));
        for (int i = 0; i < n; ++i) {
            t->ClearRecord();
            t->SetFieldText("H" + std::to_string(i), 0);
            t->SetFieldNumber(i + 0.5, 1);
            t->SetFieldText("n" + std::to_string(i), 2);
            EXPECT_TRUE(t->WriteRecord(i));
        }
        t->WorkingFileSize();  // pushes the buffered records to the file
        return t;
    }
    static std::vector<std::string> Holes(TCXFile& t) {
        std::vector<std::string> out;
        for (int i = 0; i < t.RecordCount(); ++i) {
            EXPECT_TRUE(t.ReadRecord(i));
            out.push_back(t.GetFieldText(0));
        }
        return out;
    }

    TempDir dir, tmp;
    std::string oldTmp;
    bool hadTmp = false;
    RecordingMessageSink messages;
    ScopedMessageSink sinkGuard{&messages};
};

}  // namespace

TEST_F(CXFileTest, EmptyObjectHasFreshHeader) {
    TCXFile t;
    EXPECT_FALSE(t.IsOpen);
    EXPECT_EQ(t.RecordCount(), -1);
    EXPECT_FALSE(t.Rewind());
    EXPECT_FALSE(t.ReadRecord(0));
    EXPECT_FALSE(t.WriteRecord(0));
    EXPECT_EQ(std::string(t.Header->Magic), "Calderixon File");
    EXPECT_EQ(std::string(t.Header->Version), "Version 1.0.0");
    EXPECT_EQ(t.Header->NumFields, 0);
    EXPECT_TRUE(t.Fields.empty());
    EXPECT_TRUE(t.Title.empty());
    EXPECT_FALSE(t.GeometryChanged || t.DisplayChanged);
}

TEST_F(CXFileTest, OpensTextFileIntoWorkingCopy) {
    // LF-only header lines read like CR LF; the records keep CR LF.
    std::string header = TextHeader();
    std::string lf;
    for (char c : header)
        if (c != '\r') lf += c;
    ASSERT_TRUE(WriteBytes(Path("a.DAT"), lf + Rec("DH1", "100.25", "ok") + Rec("DH2", "-3", "")));
    {
        TCXFile t(Path("a.DAT"));
        ASSERT_TRUE(t.IsOpen);
        EXPECT_EQ(t.FileName, Path("a.DAT"));
        EXPECT_EQ(t.TempName.rfind(tmp.Path() + "/AAA", 0), 0u) << t.TempName;
        EXPECT_EQ(WorkingCopies(), 1);
        EXPECT_EQ(t.Header->DescriptionText(), "Sample table");
        ASSERT_EQ(t.Header->NumFields, 3);
        EXPECT_EQ(t.Fields[2].Offset, 14);
        EXPECT_EQ(t.RecordLength, 18u);
        EXPECT_EQ(t.DataStart, 148u + 3 * 48 + 2);
        EXPECT_EQ(t.Fields[0].Role, roleNone);  // the text form has no roles
        ASSERT_EQ(t.RecordCount(), 2);
        ASSERT_TRUE(t.ReadRecord(1));
        EXPECT_EQ(t.GetFieldText(0), "DH2");
        EXPECT_EQ(t.GetFieldTextRaw(1), "-3      ");
        EXPECT_EQ(t.GetFieldText(2), "");
        ASSERT_TRUE(t.Rewind());
        ASSERT_TRUE(t.ReadNextRecord());
        EXPECT_EQ(t.GetFieldText(1), "100.25");
        ASSERT_TRUE(t.ReadNextRecord());
        EXPECT_FALSE(t.ReadNextRecord());
        EXPECT_FALSE(t.ReadRecord(2));
    }
    EXPECT_EQ(WorkingCopies(), 0);  // the working copy goes with the object
    EXPECT_EQ(ReadBytes(Path("a.DAT")).substr(0, 12), "Sample table");  // the source is only read
}

TEST_F(CXFileTest, RecordsOfTheSourceFile) {
    const std::string recs = Rec("A", "1", "x") + Rec("B", "2", "y");
    struct Case {
        const char* name;
        std::string tail;
        int count;
    };
    const Case cases[] = {
        {"no records gives one blank record", "", 1},
        {"last record without its line end", recs + Rec("C", "3", "z").substr(0, 18), 3},
        {"last record with half a line end", recs + Rec("C", "3", "z").substr(0, 19), 3},
        {"short last record is dropped", recs + "C    ", 2},
        {"odd line-end bytes", Rec("A", "1", "x").substr(0, 18) + "||" + Rec("B", "2", "y"), 2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteBytes(Path("r.dat"), TextHeader() + c.tail));
        TCXFile t(Path("r.dat"));
        ASSERT_TRUE(t.IsOpen) << c.name;
        EXPECT_EQ(t.RecordCount(), c.count) << c.name;
        ASSERT_TRUE(t.ReadRecord(c.count - 1));
        EXPECT_EQ(t.GetFieldText(0), c.count == 1 ? "" : std::string(1, char('A' + c.count - 1))) << c.name;
        // Every record of the working copy ends with CR LF.
        EXPECT_EQ(t.WorkingFileSize(), int64_t{t.DataStart} + c.count * 20) << c.name;
        const std::string work = ReadBytes(t.TempName);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(work.substr(t.DataStart + 20 * i + 18, 2), "\r\n") << c.name << " record " << i;
    }
}

TEST_F(CXFileTest, BinaryRecordCountRoundsDown) {
    auto t = Built(2);
    ASSERT_TRUE(t->SaveAs(Path("b.zda")));
    // Half a record of trailing bytes is ignored; any magic text opens.
    std::string bytes = ReadBytes(Path("b.zda")) + std::string(10, 'z');
    std::memcpy(bytes.data(), "Some Other Program\0", 19);
    ASSERT_TRUE(WriteBytes(Path("b.zda"), bytes));
    TCXFile r(Path("b.zda"));
    ASSERT_TRUE(r.IsOpen);
    EXPECT_EQ(r.RecordCount(), 2);
    EXPECT_EQ(std::string(r.Header->Magic), "Some Other Program");
    EXPECT_EQ(r.Fields[1].Role, roleEast);
    EXPECT_EQ(r.Fields[1].UnitsText(), "m");
}

TEST_F(CXFileTest, RefusedSources) {
    ASSERT_TRUE(WriteBytes(Path("ok.txt"), TextHeader()));
    ASSERT_TRUE(WriteBytes(Path("lead.dat"), TextHeader(" 3 VARIABLES")));
    ASSERT_TRUE(WriteBytes(Path("nokey.dat"), TextHeader("3 VARIABLE")));
    ASSERT_TRUE(WriteBytes(Path("zero.zda"), BinaryHeader(0, {})));
    for (const char* name : {"ok.txt", "lead.dat", "nokey.dat", "zero.zda", "missing.dat"}) {
        TCXFile t(Path(name));
        EXPECT_FALSE(t.IsOpen) << name;
        EXPECT_EQ(t.Header->NumFields, 0) << name;
        EXPECT_EQ(t.RecordCount(), -1) << name;
    }
    EXPECT_TRUE(messages.messages.empty());  // callers report in their own words
    EXPECT_EQ(WorkingCopies(), 0);
}

TEST_F(CXFileTest, SourceHeldByAnotherIsNotOpened) {
    ASSERT_TRUE(WriteBytes(Path("held.dat"), TextHeader() + Rec("A", "1", "")));
    FileHandle other;
    ASSERT_TRUE(other.Open(Path("held.dat"), false));
    TCXFile t(Path("held.dat"));
    EXPECT_FALSE(t.IsOpen);
}

TEST_F(CXFileTest, DamagedBinaryHeadersAreRefused) {
    auto f = [](int width, int decimals) { return TCXFieldDesc::Make("F", 'N', width, decimals); };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string rec = std::string(8, '1') + "\r\n";
    const Case cases[] = {
        {"negative count", BinaryHeader(-1, {f(4, 0)}) + rec},
        {"huge count", BinaryHeader(0x7fffffff, {f(4, 0)}) + rec},
        {"count beyond the file", BinaryHeader(1000, {f(4, 0)}) + rec},
        {"negative width", BinaryHeader(2, {f(-4, 0), f(12, 0)}) + rec},
        {"widths summing to 0", BinaryHeader(2, {f(0, 0), f(0, 0)}) + rec},
        {"huge width", BinaryHeader(1, {f(0x7fffffff, 0)}) + rec},
        {"widths overflowing", BinaryHeader(2, {f(0x7fffffff, 0), f(0x7fffffff, 0)}) + rec},
        {"negative decimals", BinaryHeader(1, {f(8, -1)}) + rec},
        {"huge decimals", BinaryHeader(1, {f(8, 0x7fffffff)}) + rec},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteBytes(Path("bad.zda"), c.bytes));
        TCXFile t(Path("bad.zda"));
        EXPECT_FALSE(t.IsOpen) << c.name;
        EXPECT_TRUE(t.Fields.empty()) << c.name;
        // The record operations stay refused and harmless.
        EXPECT_FALSE(t.SetFieldText("x", 0)) << c.name;
        EXPECT_FALSE(t.ReadNextRecord()) << c.name;
    }
}

TEST_F(CXFileTest, EveryTruncationOfTheHeaderIsRefused) {
    auto t = Built(1);
    ASSERT_TRUE(t->SaveAs(Path("full.zda")));
    const std::string zda = ReadBytes(Path("full.zda"));
    for (size_t n = 0; n < t->DataStart; ++n) {
        ASSERT_TRUE(WriteBytes(Path("cut.zda"), zda.substr(0, n)));
        TCXFile c(Path("cut.zda"));
        EXPECT_FALSE(c.IsOpen) << n;
    }
    ASSERT_TRUE(t->SaveAs(Path("full.dat")));
    const std::string dat = ReadBytes(Path("full.dat"));
    // A text header is refused while the file ends before its last field line; a cut
    // inside that line reads as a short line (missing columns blank).
    const size_t lastLine = dat.find("NOTE      C  4  0");
    const size_t headerEnd = lastLine + 17;
    for (size_t n = 0; n <= lastLine; ++n) {
        ASSERT_TRUE(WriteBytes(Path("cut.dat"), dat.substr(0, n)));
        TCXFile c(Path("cut.dat"));
        EXPECT_FALSE(c.IsOpen) << n;
    }
    // Cut right after the last field line (its line end missing): the header is whole.
    ASSERT_TRUE(WriteBytes(Path("cut.dat"), dat.substr(0, headerEnd)));
    TCXFile whole(Path("cut.dat"));
    EXPECT_TRUE(whole.IsOpen);
    EXPECT_EQ(whole.RecordCount(), 1);
}

TEST_F(CXFileTest, DamagedTextHeadersAreRefused) {
    const std::string lines = "HOLE      C  6  0\r\nEAST      N  8  2\r\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"count far beyond the lines", "d\r\n999999999 VARIABLES\r\n" + lines},
        {"count one beyond the lines", "d\r\n3 VARIABLES\r\n" + lines},
        {"negative count", "d\r\n-3 VARIABLES\r\n" + lines},
        {"negative width", "d\r\n1 VARIABLES\r\nHOLE      C -6  0\r\n"},
        {"negative decimals", "d\r\n1 VARIABLES\r\nHOLE      N  6 -2\r\n"},
        {"widths summing to 0", "d\r\n2 VARIABLES\r\nA\r\nB         C  0  0\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteBytes(Path("bad.dat"), c.bytes));
        TCXFile t(Path("bad.dat"));
        EXPECT_FALSE(t.IsOpen) << c.name;
    }
}

TEST_F(CXFileTest, BuildingATable) {
    TCXFile t;
    ASSERT_TRUE(t.SetFields(SampleFields()));
    t.Title = "Default Graphics Table";
    ASSERT_TRUE(t.CreateWorkingFile(Path("w.tmp")));
    EXPECT_TRUE(t.IsOpen);
    EXPECT_FALSE(t.SetFields({}));  // structure is fixed while open
    EXPECT_EQ(t.RecordCount(), 1);  // one blank record, replaced by the first write
    ASSERT_TRUE(t.ReadRecord(0));
    EXPECT_EQ(t.GetFieldTextRaw(0) + t.GetFieldTextRaw(1) + t.GetFieldTextRaw(2), std::string(18, ' '));
    t.ClearRecord();
    ASSERT_TRUE(t.SetFieldText("DH7", 0));
    ASSERT_TRUE(t.SetFieldNumber(1234.5, 1));
    ASSERT_TRUE(t.WriteRecord(0));
    ASSERT_TRUE(t.WriteRecord(1));   // appends
    EXPECT_FALSE(t.WriteRecord(3));  // beyond the end
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.FieldIndex("EAST"), 1);
    EXPECT_EQ(t.FieldIndex("east"), -1);
    t.WorkingFileSize();
    const std::string bytes = ReadBytes(Path("w.tmp"));
    EXPECT_EQ(bytes.substr(t.DataStart), "DH7   1234.50     \r\nDH7   1234.50     \r\n");
    EXPECT_EQ(bytes[148 + 48 + 47], roleEast);  // roles travel in the working copy

    // A mismatched count or unusable widths never make a file.
    TCXFile bad;
    bad.Fields = SampleFields();
    bad.Header->NumFields = 2;
    EXPECT_FALSE(bad.CreateWorkingFile(Path("bad.tmp")));
    EXPECT_FALSE(bad.IsOpen);
    TCXFile none;
    EXPECT_FALSE(none.CreateWorkingFile(Path("none.tmp")));
}

TEST_F(CXFileTest, NamedFileOutlivesTheObject) {
    {
        TCXFile t;
        t.SetFields(SampleFields());
        ASSERT_TRUE(t.CreateNamedFile(Path("named.zda")));
        EXPECT_TRUE(t.TempName.empty());
        EXPECT_EQ(t.FileName, Path("named.zda"));
    }
    TCXFile back(Path("named.zda"));
    ASSERT_TRUE(back.IsOpen);
    EXPECT_EQ(back.RecordCount(), 1);
    {
        TCXFile t;
        t.SetFields(SampleFields());
        ASSERT_TRUE(t.CreateWorkingFile(Path("temp.zda")));
    }
    EXPECT_FALSE(FileExists(Path("temp.zda")));
}

TEST_F(CXFileTest, FieldSetters) {
    auto t = Built(1);
    const std::string text = "ABCDEFGHIJ";
    ASSERT_TRUE(t->SetFieldText(text, 0));
    EXPECT_EQ(t->GetFieldTextRaw(0), "ABCDEF");
    EXPECT_EQ(text, "ABCDEFGHIJ");
    ASSERT_TRUE(t->SetFieldText("ab", 2));
    EXPECT_EQ(t->GetFieldTextRaw(2), "ab  ");
    ASSERT_TRUE(t->SetFieldNumber(12345678.9, 1));
    EXPECT_EQ(t->GetFieldTextRaw(1), "12345678");  // cut without notice
    ASSERT_TRUE(t->SetFieldText(" \t x \x01", 2));
    EXPECT_EQ(t->GetFieldText(2), "x");

    // Bad indices leave the buffer as it was.
    const std::vector<char> before = t->RecordBuffer;
    for (int bad : {-1, 3, 1000}) {
        EXPECT_FALSE(t->SetFieldText("zz", bad));
        EXPECT_FALSE(t->SetFieldText(std::string("zz"), bad));
        EXPECT_FALSE(t->SetFieldNumber(1.0, bad));
        EXPECT_EQ(t->GetFieldText(bad), "");
        EXPECT_EQ(t->GetFieldTextRaw(bad), "");
    }
    EXPECT_EQ(t->RecordBuffer, before);

    // A descriptor changed by hand to reach past the record is never written through.
    t->Fields[2].Width = 1000;
    EXPECT_FALSE(t->SetFieldText("zz", 2));
    EXPECT_FALSE(t->SetFieldNumber(1.0, 2));
    EXPECT_EQ(t->GetFieldTextRaw(2), "");
    EXPECT_EQ(t->RecordBuffer, before);
}

TEST_F(CXFileTest, InsertAndDeleteRecords) {
    struct Case {
        const char* name;
        int records;
        bool insert;
        int start, count;
        bool ok;
        std::vector<std::string> holes;
    };
    const Case cases[] = {
        {"delete inside", 10, false, 2, 3, true, {"H0", "H1", "H5", "H6", "H7", "H8", "H9"}},
        {"delete past the end", 10, false, 8, 5, true, {"H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7"}},
        {"delete all", 3, false, 0, 3, true, {}},
        {"delete nothing", 3, false, 1, 0, true, {"H0", "H1", "H2"}},
        {"delete at the count", 3, false, 3, 1, false, {"H0", "H1", "H2"}},
        {"delete negative start", 3, false, -1, 1, false, {"H0", "H1", "H2"}},
        {"delete negative count", 3, false, 0, -2, false, {"H0", "H1", "H2"}},
        {"insert at the front", 3, true, 0, 2, true, {"", "", "H0", "H1", "H2"}},
        {"insert before the last", 3, true, 2, 1, true, {"H0", "H1", "", "H2"}},
        {"insert at the count", 3, true, 3, 1, false, {"H0", "H1", "H2"}},
        {"insert negative start", 3, true, -1, 1, false, {"H0", "H1", "H2"}},
        {"insert negative count", 3, true, 0, -1, false, {"H0", "H1", "H2"}},
    };
    for (const Case& c : cases) {
        auto t = Built(c.records);
        const bool ok =
            c.insert ? t->InsertBlankRecords(c.start, c.count) : t->DeleteRecords(c.start, c.count);
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(Holes(*t), c.holes) << c.name;
        EXPECT_EQ(t->WorkingFileSize(), int64_t{t->DataStart} + int64_t(c.holes.size()) * 20) << c.name;
    }
    // After a delete the buffer holds the last record moved.
    auto t = Built(10);
    ASSERT_TRUE(t->DeleteRecords(2, 3));
    EXPECT_EQ(t->GetFieldText(0), "H9");
}

TEST_F(CXFileTest, InsertAndDeleteMoveManyRecords) {
    // More records than one block of the move, so blocks overlap their targets.
    const int n = 70000;
    auto t = Built(n);
    ASSERT_TRUE(t->InsertBlankRecords(1, 60000));
    ASSERT_EQ(t->RecordCount(), n + 60000);
    for (int i : {0, 60001, 90000, n + 59999}) {
        ASSERT_TRUE(t->ReadRecord(i));
        EXPECT_EQ(t->GetFieldText(0), "H" + std::to_string(i == 0 ? 0 : i - 60000)) << i;
    }
    ASSERT_TRUE(t->ReadRecord(30000));
    EXPECT_EQ(t->GetFieldText(0), "");
    ASSERT_TRUE(t->DeleteRecords(0, 60001));
    ASSERT_EQ(t->RecordCount(), n - 1);
    for (int i : {0, 12345, n - 2}) {
        ASSERT_TRUE(t->ReadRecord(i));
        EXPECT_EQ(t->GetFieldText(0), "H" + std::to_string(i + 1)) << i;
    }
}

TEST_F(CXFileTest, AppendBlankRecords) {
    auto t = Built(3);
    EXPECT_FALSE(t->InsertBlankRecords(t->RecordCount(), 1));
    ASSERT_TRUE(t->AppendBlankRecords(1));
    EXPECT_EQ(Holes(*t), (std::vector<std::string>{"H0", "H1", "H2", ""}));
    EXPECT_FALSE(t->AppendBlankRecords(-1));
    ASSERT_TRUE(t->AppendBlankRecords(0));
    EXPECT_EQ(t->RecordCount(), 4);
    EXPECT_FALSE(t->ReadRecord(-1));
    EXPECT_FALSE(t->WriteRecord(-1));
    EXPECT_EQ(t->RecordCount(), 4);
}

TEST_F(CXFileTest, SavesBothFormsAndReadsThemBack) {
    auto t = Built(2, std::string(100, 'D'));
    t->Fields[0].SetName("SAMPLENUMBER");  // 12 characters
    ASSERT_TRUE(t->WriteHeader());
    ASSERT_TRUE(t->SaveAs(Path("out.dat")));
    EXPECT_EQ(t->FileName, Path("out.dat"));
    EXPECT_EQ(ReadBytes(Path("out.dat")), std::string(95, 'D') +
                                              "\r\n3   VARIABLES\r\n"
                                              "SAMPLENUMBC  6  0\r\n"
                                              "EAST      N  8  2\r\n"
                                              "NOTE      C  4  0\r\n" +
                                              Rec("H0", "0.50", "n0") + Rec("H1", "1.50", "n1"));

    // .dat -> .zda -> .dat gives the same bytes; the .zda keeps the records as they stand.
    TCXFile dat(Path("out.dat"));
    ASSERT_TRUE(dat.IsOpen);
    EXPECT_EQ(dat.Fields[0].NameText(), "SAMPLENUMB");
    ASSERT_TRUE(dat.SaveAs(Path("mid.zda")));
    TCXFile zda(Path("mid.zda"));
    ASSERT_TRUE(zda.IsOpen);
    EXPECT_EQ(zda.Header->DescriptionText(), std::string(95, 'D'));
    ASSERT_TRUE(zda.SaveAs(Path("back.DAT")));
    EXPECT_EQ(ReadBytes(Path("back.DAT")), ReadBytes(Path("out.dat")));
    const std::string z = ReadBytes(Path("mid.zda"));
    EXPECT_EQ(z.size(), size_t{zda.DataStart} + 40);
    EXPECT_EQ(z.substr(zda.DataStart), Rec("H0", "0.50", "n0") + Rec("H1", "1.50", "n1"));

    // The .zda form of the working copy holds roles; str and sec are text too.
    ASSERT_TRUE(t->SaveAs(Path("out.zda")));
    EXPECT_EQ(ReadBytes(Path("out.zda")), ReadBytes(t->TempName));
    ASSERT_TRUE(t->SaveAs(Path("out.str")));
    ASSERT_TRUE(t->SaveAs(Path("out.Sec")));
    EXPECT_EQ(ReadBytes(Path("out.str")), ReadBytes(Path("out.dat")));
    EXPECT_EQ(ReadBytes(Path("out.Sec")), ReadBytes(Path("out.dat")));
}

TEST_F(CXFileTest, SaveCopyAsClearsMarksInTheCopyOnly) {
    auto t = Built(1);
    t->Fields[1].Protected = 1;
    ASSERT_TRUE(t->SaveCopyAs(Path("copy.zda")));
    EXPECT_EQ(t->FileName, "");
    EXPECT_EQ(t->Fields[0].Role, roleHole);
    EXPECT_EQ(t->Fields[1].Protected, 1);
    TCXFile c(Path("copy.zda"));
    ASSERT_TRUE(c.IsOpen);
    for (const TCXFieldDesc& f : c.Fields) {
        EXPECT_EQ(f.Role, roleNone);
        EXPECT_EQ(f.Protected, 0);
    }
    EXPECT_EQ(c.Fields[1].UnitsText(), "m");
}

TEST_F(CXFileTest, UnknownExtensionIsRefusedWithTheMessage) {
    auto t = Built(1);
    ASSERT_TRUE(WriteBytes(Path("keep.txt"), "precious"));
    for (bool copy : {false, true}) {
        messages.Clear();
        EXPECT_FALSE(copy ? t->SaveCopyAs(Path("keep.txt")) : t->SaveAs(Path("keep.txt")));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Invalid File Extension - File Not Saved");
        EXPECT_EQ(messages.messages[0].type, MsgType::Error);
        EXPECT_EQ(messages.messages[0].buttons, MsgButtons::OK);
    }
    EXPECT_EQ(ReadBytes(Path("keep.txt")), "precious");
    EXPECT_EQ(t->FileName, "");
}

TEST_F(CXFileTest, FailedSaveLeavesTheTargetAsItWas) {
    auto t = Built(2000);  // about 40 kB of records
    ASSERT_TRUE(WriteBytes(Path("target.zda"), "old contents"));
    ASSERT_TRUE(WriteBytes(Path("target.dat"), "old contents"));
    bool savedZda = true, savedDat = true, savedNew = true;
    {
        // Writes beyond 16 kB fail (EFBIG instead of the signal).
        zt::test::FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.Ok());
        savedZda = t->SaveAs(Path("target.zda"));
        savedDat = t->SaveCopyAs(Path("target.dat"));
        savedNew = t->SaveAs(Path("new.zda"));
    }

    EXPECT_FALSE(savedZda);
    EXPECT_FALSE(savedDat);
    EXPECT_FALSE(savedNew);
    EXPECT_EQ(ReadBytes(Path("target.zda")), "old contents");
    EXPECT_EQ(ReadBytes(Path("target.dat")), "old contents");
    EXPECT_FALSE(FileExists(Path("new.zda")));
    EXPECT_EQ(t->FileName, "");
    // No temporary file is left beside the targets.
    EXPECT_EQ(zt::test::CountFilesWithPrefix(dir.Path(), "."), 0);
    // The table itself is untouched and saves once the space is back.
    ASSERT_TRUE(t->SaveAs(Path("target.zda")));
    TCXFile back(Path("target.zda"));
    EXPECT_EQ(back.RecordCount(), 2000);
}

TEST_F(CXFileTest, SaveReplacesTargetAndKeepsItsMode) {
    auto t = Built(1);
    ASSERT_TRUE(WriteBytes(Path("mode.dat"), "old"));
    ASSERT_EQ(::chmod(Path("mode.dat").c_str(), 0640), 0);
    ASSERT_TRUE(t->SaveAs(Path("mode.dat")));
    struct stat st {};
    ASSERT_EQ(::stat(Path("mode.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    TCXFile back(Path("mode.dat"));
    EXPECT_EQ(back.RecordCount(), 1);
    // A target held by another is not replaced.
    FileHandle holder;
    ASSERT_TRUE(holder.Open(Path("mode.dat"), false));
    EXPECT_FALSE(t->SaveAs(Path("mode.dat")));
    // A folder is not a target.
    ASSERT_EQ(::mkdir(Path("folder.dat").c_str(), 0755), 0);
    EXPECT_FALSE(t->SaveAs(Path("folder.dat")));
}

TEST_F(CXFileTest, SaveThroughSymbolicLinkReplacesTheFileItPointsTo) {
    auto t = Built(1);
    ASSERT_TRUE(WriteBytes(Path("real.dat"), "old"));
    ASSERT_EQ(::symlink(Path("real.dat").c_str(), Path("link.dat").c_str()), 0);
    ASSERT_TRUE(t->SaveAs(Path("link.dat")));
    struct stat st {};
    ASSERT_EQ(::lstat(Path("link.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(Path("real.dat")).substr(0, 5), "Built");
    EXPECT_EQ(t->FileName, Path("link.dat"));
}

TEST_F(CXFileTest, CopyFrom) {
    auto src = Built(5, "Source");
    TCXFile dst;
    dst.SetFields({TCXFieldDesc::Make("ONLY", 'C', 3)});
    ASSERT_TRUE(dst.CreateWorkingFile(Path("dst.tmp")));
    ASSERT_TRUE(dst.CopyFrom(src.get()));
    EXPECT_TRUE(dst.IsOpen);
    EXPECT_EQ(dst.Header->DescriptionText(), "Source");
    EXPECT_EQ(dst.Header->NumFields, 3);
    EXPECT_EQ(dst.RecordLength, 18u);
    EXPECT_EQ(Holes(dst), Holes(*src));
    EXPECT_EQ(ReadBytes(Path("dst.tmp")), ReadBytes(Path("work.tmp")));
    EXPECT_TRUE(dst.CopyFrom(&dst));  // copying onto itself changes nothing
    EXPECT_EQ(dst.RecordCount(), 5);

    // A source without fields leaves an empty working copy and the object not open.
    TCXFile empty;
    EXPECT_FALSE(dst.CopyFrom(&empty));
    EXPECT_FALSE(dst.IsOpen);
    EXPECT_EQ(dst.RecordCount(), -1);
    EXPECT_FALSE(dst.ReadRecord(0));
    EXPECT_FALSE(dst.SetFieldText("x", 0));
    EXPECT_EQ(ReadBytes(Path("dst.tmp")), "");
    EXPECT_FALSE(dst.CopyFrom(nullptr));
    // It can take a structure again.
    ASSERT_TRUE(dst.CopyFrom(src.get()));
    EXPECT_EQ(dst.RecordCount(), 5);
}

TEST_F(CXFileTest, WrapsAnEmbeddedWorkingCopy) {
    auto t = Built(3);
    ASSERT_TRUE(t->SaveAs(Path("embedded.zda")));
    {
        FileHandle h;
        ASSERT_TRUE(h.Open(Path("embedded.zda"), true));
        TCXFile w(Path("embedded.zda"), std::move(h));
        ASSERT_TRUE(w.IsOpen);
        EXPECT_EQ(w.FileName, "");
        EXPECT_EQ(w.RecordCount(), 3);
        ASSERT_TRUE(w.ReadRecord(2));
        EXPECT_EQ(w.GetFieldText(2), "n2");
        EXPECT_EQ(w.Fields[0].Role, roleHole);
        // The owner copies the whole working copy through the handle.
        const int64_t size = w.WorkingFileSize();
        std::string bytes(static_cast<size_t>(size), '\0');
        ASSERT_TRUE(w.Handle.ReadAll(bytes.data(), bytes.size()));
        EXPECT_EQ(bytes, ReadBytes(Path("embedded.zda")));
    }
    EXPECT_FALSE(FileExists(Path("embedded.zda")));  // the wrapper owned it

    ASSERT_TRUE(WriteBytes(Path("nofields.zda"), BinaryHeader(0, {})));
    FileHandle h;
    ASSERT_TRUE(h.Open(Path("nofields.zda"), true));
    TCXFile w(Path("nofields.zda"), std::move(h));
    EXPECT_FALSE(w.IsOpen);
    EXPECT_EQ(w.RecordCount(), -1);
}

TEST_F(CXFileTest, RecordsThroughAnotherHandle) {
    auto t = Built(2);
    FileHandle out;
    ASSERT_TRUE(out.Create(Path("raw.txt")));
    ASSERT_TRUE(t->ReadRecord(1));
    ASSERT_TRUE(t->WriteRecordTo(out));
    ASSERT_TRUE(t->ReadRecord(0));
    ASSERT_TRUE(t->WriteRecordTo(out));
    ASSERT_TRUE(out.Seek(0));
    ASSERT_TRUE(t->ReadRecordFrom(out));
    EXPECT_EQ(t->GetFieldText(0), "H1");
    ASSERT_TRUE(t->ReadRecordFrom(out));
    EXPECT_EQ(t->GetFieldText(0), "H0");
    EXPECT_FALSE(t->ReadRecordFrom(out));
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(Path("raw.txt")), Rec("H1", "1.50", "n1") + Rec("H0", "0.50", "n0"));
}

TEST_F(CXFileTest, WriteHeaderKeepsTheRecordLayout) {
    auto t = Built(2);
    t->Fields[2].Role = roleColour;
    ASSERT_TRUE(t->WriteHeader());
    EXPECT_EQ(ReadBytes(Path("work.tmp"))[148 + 2 * 48 + 47], roleColour);
    // A header that no longer describes the records already written is refused.
    t->Fields[2].Width = 5;
    EXPECT_FALSE(t->WriteHeader());
    t->Fields[2].Width = 4;
    t->Header->NumFields = 2;
    EXPECT_FALSE(t->WriteHeader());
    t->Header->NumFields = 3;
    ASSERT_TRUE(t->WriteHeader());
    EXPECT_EQ(Holes(*t), (std::vector<std::string>{"H0", "H1"}));
}

TEST_F(CXFileTest, NumbersIgnoreACommaLocale) {
    zt::test::CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no comma locale could be made";
    auto t = Built(0);
    t->ClearRecord();
    ASSERT_TRUE(t->SetFieldNumber(12.5, 1));
    EXPECT_EQ(t->GetFieldTextRaw(1), "12.50   ");
    ASSERT_TRUE(t->WriteRecord(0));
    ASSERT_TRUE(t->SaveAs(Path("c.dat")));
    EXPECT_NE(ReadBytes(Path("c.dat")).find("EAST      N  8  2\r\nNOTE"), std::string::npos);
    EXPECT_NE(ReadBytes(Path("c.dat")).find("12.50"), std::string::npos);
}

TEST_F(CXFileTest, NoTemporaryNameMeansNoTable) {
    ASSERT_TRUE(WriteBytes(Path("a.dat"), TextHeader() + Rec("A", "1", "")));
    ::setenv("TMPDIR", Path("missing").c_str(), 1);
    TCXFile t(Path("a.dat"));
    EXPECT_FALSE(t.IsOpen);
    EXPECT_EQ(t.TempName, "");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Unable To Create Temporary File"});
}

TEST_F(CXFileTest, RecordAccessIsBuffered) {
    // Walking or filling a table costs a few system calls per block, not one per record.
    if (SystemCalls().first < 0) GTEST_SKIP() << "no system call counts here";
    const int n = 20000;
    auto t = Built(0);
    const auto beforeWrite = SystemCalls();
    for (int i = 0; i < n; ++i) {
        t->ClearRecord();
        t->SetFieldNumber(i, 1);
        ASSERT_TRUE(t->WriteRecord(i));
    }
    ASSERT_EQ(t->RecordCount(), n);
    const auto beforeRead = SystemCalls();
    for (int i = 0; i < n; ++i) ASSERT_TRUE(t->ReadRecord(i));
    const auto afterRead = SystemCalls();
    for (int i = 0; i < n; i += 100) ASSERT_TRUE(t->ReadRecord(i));  // forward skips
    const auto afterSkips = SystemCalls();
    for (int i = 0; i < n; ++i) {  // read, change and write back each record in turn
        ASSERT_TRUE(t->ReadRecord(i));
        t->SetFieldText("X", 2);
        ASSERT_TRUE(t->WriteRecord(i));
    }
    const auto afterUpdate = SystemCalls();
    EXPECT_LT(beforeRead.second - beforeWrite.second, n / 100);
    EXPECT_LT(afterRead.first - beforeRead.first, n / 100);
    EXPECT_LT(afterSkips.first - afterRead.first, n / 1000);
    EXPECT_LT(afterUpdate.first - afterSkips.first + afterUpdate.second - afterSkips.second, n / 100);
    ASSERT_TRUE(t->ReadRecord(n - 1));
    EXPECT_EQ(t->GetFieldText(2), "X");
    EXPECT_EQ(t->GetFieldText(1), FormatFixed(n - 1, 2));
}

TEST_F(CXFileTest, ChangedFieldsMarkDisplayAndGeometry) {
    auto t = Built(1);
    t->Fields[2].Role = roleColour;
    struct Case {
        int field;
        bool display, geometry;
    };
    const Case cases[] = {{-1, false, false}, {3, false, false}, {2, true, false}, {1, true, true}};
    for (const Case& c : cases) {
        t->DisplayChanged = t->GeometryChanged = false;
        t->NoteFieldChanged(c.field);
        EXPECT_EQ(t->DisplayChanged, c.display) << c.field;
        EXPECT_EQ(t->GeometryChanged, c.geometry) << c.field;
    }
    t->Fields[1].Role = roleNone;
    t->DisplayChanged = t->GeometryChanged = false;
    t->NoteFieldChanged(1);
    EXPECT_FALSE(t->DisplayChanged || t->GeometryChanged);
}
