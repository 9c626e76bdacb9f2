#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "tables/NumConv.h"
#include "support/FileSizeLimit.h"
#include "tables/ToolTables.h"

using namespace zt;
using namespace zt::test;

namespace {

// X and Y numbers, R the result (width 8, 2 decimals), "10" a field whose name reads as a number.
std::vector<TCXFieldDesc> Fields() {
    return {TCXFieldDesc::Make("X", 'N', 8, 2), TCXFieldDesc::Make("Y", 'N', 8, 2),
            TCXFieldDesc::Make("R", 'N', 8, 2), TCXFieldDesc::Make("10", 'N', 6, 0),
            TCXFieldDesc::Make("NARROW", 'N', 6, 2)};
}

TNumConvParams Params(const std::string& op, const std::string& operand, const std::string& result = "R") {
    TNumConvParams p;
    p.InputField = "X";
    p.Operator = op;
    p.Operand = operand;
    p.ResultField = result;
    return p;
}

class NumConv : public ::testing::Test {
protected:
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink scoped{&sink};
};

}  // namespace

TEST_F(NumConv, EachOperatorWithAFieldAndWithAConstant) {
    struct Case {
        const char* op;
        const char* withField;  // 7 op field Y (2)
        const char* withConstant;  // 7 op 4
    };
    const Case cases[] = {{"+", "9.00", "11.00"}, {"-", "5.00", "3.00"}, {"*", "14.00", "28.00"}, {"/", "3.50", "1.75"}};
    for (const Case& c : cases) {
        auto t = MakeTable(dir, "t.tmp", Fields(), {{"7", "2", "", "", ""}});
        ASSERT_TRUE(NumericalConversion(t.get(), Params(c.op, "Y")));
        EXPECT_EQ(ReadRows(*t)[0][2], c.withField) << c.op;
        ASSERT_TRUE(NumericalConversion(t.get(), Params(c.op, " 4 ")));
        EXPECT_EQ(ReadRows(*t)[0][2], c.withConstant) << c.op;
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(NumConv, ResultsTakeTheFieldsDecimalsAndDivisionByZeroBlanks) {
    auto t = MakeTable(dir, "t.tmp", Fields(),
                       {{"1", "3", "old", "", ""}, {"5", "0", "old", "", ""}, {"", "1", "keep", "", ""},
                        {"abc", "1", "keep", "", ""}, {"2", "", "keep", "", ""}});
    TNumConvParams p = Params("/", "Y", "NARROW");
    ASSERT_TRUE(NumericalConversion(t.get(), p));
    const auto narrow = RawColumn(*t, 4);
    EXPECT_EQ(narrow[0], "0.33  ");  // 1/3 with two decimals, left-justified
    EXPECT_EQ(narrow[1], "      ");  // division by zero
    EXPECT_EQ(narrow[2], "      ");  // empty input: left alone
    EXPECT_EQ(narrow[3], "      ");  // not a number: left alone
    EXPECT_EQ(narrow[4], "      ");  // empty operand field: left alone

    ASSERT_TRUE(NumericalConversion(t.get(), Params("/", "0")));
    const Rows rows = ReadRows(*t);
    EXPECT_EQ(rows[0][2], "");  // a constant 0 blanks too
    EXPECT_EQ(rows[1][2], "");
    EXPECT_EQ(rows[2][2], "keep");
    EXPECT_EQ(rows[3][2], "keep");
}

TEST_F(NumConv, OverwriteNoKeepsFilledResults) {
    auto t = MakeTable(dir, "t.tmp", Fields(), {{"1", "", "x", "", ""}, {"2", "", "", "", ""}});
    TNumConvParams p = Params("+", "1");
    p.Overwrite = false;
    ASSERT_TRUE(NumericalConversion(t.get(), p));
    Rows rows = ReadRows(*t);
    EXPECT_EQ(rows[0][2], "x");
    EXPECT_EQ(rows[1][2], "3.00");
    p.Overwrite = true;
    ASSERT_TRUE(NumericalConversion(t.get(), p));
    EXPECT_EQ(ReadRows(*t)[0][2], "2.00");
}

TEST_F(NumConv, AnOperandNamingAFieldTakesTheFieldAndTheResultMayBeTheInput) {
    auto t = MakeTable(dir, "t.tmp", Fields(), {{"1.5", "", "", "3", ""}});
    ASSERT_TRUE(NumericalConversion(t.get(), Params("*", "10")));
    EXPECT_EQ(ReadRows(*t)[0][2], "4.50");  // 1.5 * field "10" (3), not 1.5 * 10
    ASSERT_TRUE(NumericalConversion(t.get(), Params("*", "X", "X")));
    EXPECT_EQ(ReadRows(*t)[0][0], "2.25");
}

TEST_F(NumConv, AnUnknownOperatorChangesNothing) {
    auto t = MakeTable(dir, "t.tmp", Fields(), {{"1", "2", "r", "", ""}});
    const std::string before = WorkingBytes(*t);
    for (const char* op : {"x", " +", "^", ""}) {
        EXPECT_TRUE(NumericalConversion(t.get(), Params(op, "Y"))) << op;
        EXPECT_EQ(WorkingBytes(*t), before) << op;
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(NumConv, RefusalsShowTheirMessageAndChangeNothing) {
    auto t = MakeTable(dir, "t.tmp", Fields(), {{"1", "2", "r", "", ""}});
    const std::string before = WorkingBytes(*t);
    struct Case {
        TNumConvParams p;
        const char* message;
        MsgType type;
    };
    TNumConvParams badInput = Params("+", "Y");
    badInput.InputField = "x";  // letter case counts
    const Case cases[] = {
        {badInput, kMsgUnknownInputField, MsgType::Error},
        {Params("+", "Y", "NONE"), kMsgUnknownResultField, MsgType::Error},
        {Params("+", "1,5"), kMsgOperandNotNumber, MsgType::Error},
        {Params("+", ""), kMsgOperandNotNumber, MsgType::Error},
    };
    for (const Case& c : cases) {
        sink.Clear();
        EXPECT_FALSE(NumericalConversion(t.get(), c.p));
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, c.message);
        EXPECT_EQ(sink.messages[0].type, c.type);
        EXPECT_EQ(WorkingBytes(*t), before);
    }

    sink.Clear();
    TCXFile closed;
    EXPECT_FALSE(NumericalConversion(&closed, Params("+", "1")));
    EXPECT_FALSE(NumericalConversion(nullptr, Params("+", "1")));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{kMsgInvalidTable, kMsgInvalidTable}));
    EXPECT_EQ(sink.messages[0].type, MsgType::Information);
}

TEST_F(NumConv, AResultTooWideForItsFieldRefusesTheWholeRun) {
    // Cutting at the width may drop decimals only; whole digits that do not fit would
    // write another number (1.5E+20 is never left as its first six characters).
    auto t = MakeTable(dir, "t.tmp", Fields(),
                       {{"1234.5", "", "", "", ""}, {"123456.7", "", "", "", ""}, {"1.5E+20", "", "", "", ""}});
    const std::string before = WorkingBytes(*t);
    EXPECT_FALSE(NumericalConversion(t.get(), Params("*", "1", "NARROW")));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{ResultTooWideMessage(3, "NARROW")}));
    EXPECT_EQ(WorkingBytes(*t), before);  // records 1 and 2 were not written either

    t->ReadRecord(2);
    t->SetFieldText("", 0);
    t->WriteRecord(2);
    sink.Clear();
    ASSERT_TRUE(NumericalConversion(t.get(), Params("*", "1", "NARROW")));
    const auto narrow = RawColumn(*t, 4);
    EXPECT_EQ(narrow[0], "1234.5");  // "1234.50" loses a decimal
    EXPECT_EQ(narrow[1], "123456");  // "123456.70" loses its decimals
    EXPECT_TRUE(sink.messages.empty());
}

// A disk that fills while the results go in: the records already written are put
// back, so the table is as it was, and the failure is said. The changed records fit
// the file's write buffer in the small table and span many buffers in the large one.
TEST_F(NumConv, AWriteThatFailsPartWayLeavesTheTableAsItWas) {
    for (const int records : {1000, 60000}) {
        SCOPED_TRACE(records);
        sink.Clear();
        Rows rows;
        for (int i = 0; i < records; ++i) rows.push_back({std::to_string(i % 1000), "2", "", "", ""});
        auto t = MakeTable(dir, "t.tmp", Fields(), rows);
        const std::string before = WorkingBytes(*t);
        bool ok = true;
        {
            // Writes below the limit go through, the first one across it fails.
            FileSizeLimit limit(before.size() / 2);
            ASSERT_TRUE(limit.Ok());
            ok = NumericalConversion(t.get(), Params("*", "Y"));
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Cannot Write To File - " + t->TempName});
        EXPECT_EQ(WorkingBytes(*t), before);
        EXPECT_FALSE(t->GeometryChanged || t->DisplayChanged);
        // The table takes writes again once the disk has room.
        sink.Clear();
        ASSERT_TRUE(NumericalConversion(t.get(), Params("*", "Y")));
        EXPECT_EQ(ReadRows(*t)[records - 1][2], FormatC("%.2f", 2.0 * ((records - 1) % 1000)));
    }
}

TEST_F(NumConv, AResultBeyondTheRangeOfADoubleBlanks) {
    auto t = MakeTable(dir, "t.tmp", Fields(), {{"1E+308", "", "r", "", ""}});
    ASSERT_TRUE(NumericalConversion(t.get(), Params("*", "1E10")));
    EXPECT_EQ(ReadRows(*t)[0][2], "");
}

TEST_F(NumConv, TheResultFieldsRoleRaisesTheChangeFlags) {
    struct Case {
        TFieldRole role;
        bool geometry, display;
    };
    for (const Case c : {Case{roleNone, false, false}, Case{roleColour, false, true}, Case{roleHole, true, true}}) {
        std::vector<TCXFieldDesc> f = Fields();
        f[2].Role = c.role;
        f[2].Protected = c.role != roleNone;  // a typed name of a protected field counts
        auto t = MakeTable(dir, "t.tmp", f, {{"", "", "", "", ""}});  // no record changes
        ASSERT_TRUE(NumericalConversion(t.get(), Params("+", "1")));
        EXPECT_EQ(t->GeometryChanged, c.geometry) << int(c.role);
        EXPECT_EQ(t->DisplayChanged, c.display) << int(c.role);
    }
}

// A field of width 0 is a valid column but holds no result: every kind of run into it
// (a number, a division by zero that would blank it, records left alone) is refused
// before a record is read, and the table is left byte for byte as it was.
TEST_F(NumConv, AResultFieldOfWidthZeroIsRefused) {
    std::vector<TCXFieldDesc> f = Fields();
    f.push_back(TCXFieldDesc::Make("NONE", 'N', 0, 0));
    auto t = MakeTable(dir, "t.tmp", f, {{"7", "2", "", "", "", ""}, {"", "", "", "", "", ""}});
    const std::string before = WorkingBytes(*t);
    for (const char* operand : {"Y", "0", "1E+308"}) {
        for (const bool overwrite : {true, false}) {
            sink.Clear();
            TNumConvParams p = Params(operand == std::string("1E+308") ? "*" : "/", operand, "NONE");
            p.Overwrite = overwrite;
            EXPECT_FALSE(NumericalConversion(t.get(), p)) << operand;
            EXPECT_EQ(sink.Texts(), std::vector<std::string>{ResultFieldNoWidthMessage("NONE")}) << operand;
            EXPECT_EQ(sink.messages[0].type, MsgType::Error);
            EXPECT_EQ(WorkingBytes(*t), before) << operand;
            EXPECT_FALSE(t->GeometryChanged || t->DisplayChanged);
        }
    }
    // The field stays usable as an input: an empty text, so every record is left alone.
    sink.Clear();
    TNumConvParams fromIt = Params("+", "1");
    fromIt.InputField = "NONE";
    EXPECT_TRUE(NumericalConversion(t.get(), fromIt));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(WorkingBytes(*t), before);
}
