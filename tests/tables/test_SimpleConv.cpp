#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "tables/NumConv.h"
#include "tables/SimpleConv.h"
#include "tables/ToolTables.h"

using namespace zt;
using namespace zt::test;

namespace {

std::vector<TCXFieldDesc> Fields() {
    return {TCXFieldDesc::Make("IN", 'C', 10), TCXFieldDesc::Make("R8", 'N', 8, 2),
            TCXFieldDesc::Make("R6", 'C', 6)};
}

TSimpleConvParams Params(const std::string& op, const std::string& result = "R8") {
    TSimpleConvParams p;
    p.InputField = "IN";
    p.Operator = op;
    p.ResultField = result;
    return p;
}

class SimpleConv : public ::testing::Test {
protected:
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink scoped{&sink};
};

}  // namespace

TEST_F(SimpleConv, EachFunctionWritesTheGeneralTextCutAtTheWidth) {
    struct Case {
        const char* op;
        const char* input;
        const char* raw;  // the result field of width 8, as stored
    };
    const Case cases[] = {
        {kOpLogE, "10", "2.302585"},           // 2.30258509299405 cut at 8; decimals play no part
        {kOpLogE, "1", "0       "},
        {kOpLog10, "1000", "3       "},
        {kOpLog10, "0.01", "-2      "},
        {kOpReciprocal, "3", "0.333333"},
        {kOpReciprocal, "-4", "-0.25   "},
        {kOpChangeSign, "2.5", "-2.5    "},
        {kOpChangeSign, "-1E3", "1000    "},
        {kOpTransfer, "DH001", "DH001   "},  // text, no number read
        {kOpLogE, "0", "        "},          // outside the domain: blank
        {kOpLogE, "-1", "        "},
        {kOpLog10, "0", "        "},
        {kOpLog10, "-5", "        "},
        {kOpReciprocal, "0", "        "},
        {kOpLogE, "abc", "old     "},  // not a number: left alone
        {kOpLogE, "", "old     "},     // empty input: left alone
        {kOpTransfer, "", "old     "},
    };
    for (const Case& c : cases) {
        auto t = MakeTable(dir, "t.tmp", Fields(), {{c.input, "old", ""}});
        ASSERT_TRUE(SimpleConversion(t.get(), Params(c.op)));
        EXPECT_EQ(RawColumn(*t, 1)[0], c.raw) << c.op << " " << c.input;
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SimpleConv, OverwriteNoAndUnknownFunctionsLeaveRecordsAlone) {
    auto t = MakeTable(dir, "t.tmp", Fields(), {{"4", "x", ""}, {"4", "", ""}});
    TSimpleConvParams p = Params(kOpReciprocal);
    p.Overwrite = false;
    ASSERT_TRUE(SimpleConversion(t.get(), p));
    Rows rows = ReadRows(*t);
    EXPECT_EQ(rows[0][1], "x");
    EXPECT_EQ(rows[1][1], "0.25");

    const std::string before = WorkingBytes(*t);
    for (const char* op : {"log base e", "Reciprocal", ""}) {
        EXPECT_TRUE(SimpleConversion(t.get(), Params(op))) << op;
        EXPECT_EQ(WorkingBytes(*t), before) << op;
    }
}

TEST_F(SimpleConv, ATextThatTheCutWouldChangeRefusesTheWholeRun) {
    struct Case {
        const char* op;
        const char* input;
    };
    // Into a field of width 6: an exponent, a text, whole digits that do not fit.
    for (const Case c : {Case{kOpChangeSign, "1.5E+20"}, Case{kOpTransfer, "DH0001A"}, Case{kOpChangeSign, "1234567"},
                         Case{kOpReciprocal, "3E-9"}}) {
        sink.Clear();
        auto t = MakeTable(dir, "t.tmp", Fields(), {{"2", "", ""}, {c.input, "", ""}});
        const std::string before = WorkingBytes(*t);
        EXPECT_FALSE(SimpleConversion(t.get(), Params(c.op, "R6"))) << c.input;
        EXPECT_EQ(sink.Texts(), (std::vector<std::string>{ResultTooWideMessage(2, "R6")})) << c.input;
        EXPECT_EQ(WorkingBytes(*t), before) << c.input;  // record 1 was not written either
    }
    // Dropping decimals keeps the value: ln 10 into width 6.
    sink.Clear();
    auto t = MakeTable(dir, "t.tmp", Fields(), {{"10", "", ""}});
    ASSERT_TRUE(SimpleConversion(t.get(), Params(kOpLogE, "R6")));
    EXPECT_EQ(RawColumn(*t, 2)[0], "2.3025");
}

TEST_F(SimpleConv, RefusalsAndFlags) {
    auto t = MakeTable(dir, "t.tmp", Fields(), {{"1", "", ""}});
    TSimpleConvParams badInput = Params(kOpLogE);
    badInput.InputField = "in";
    EXPECT_FALSE(SimpleConversion(t.get(), badInput));
    EXPECT_FALSE(SimpleConversion(t.get(), Params(kOpLogE, "R9")));
    EXPECT_FALSE(SimpleConversion(nullptr, Params(kOpLogE)));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{kMsgUnknownInputField, kMsgUnknownResultField, kMsgInvalidTable}));

    std::vector<TCXFieldDesc> f = Fields();
    f[2].Role = roleColour;
    f[2].Protected = 1;
    auto c = MakeTable(dir, "c.tmp", f, {{"1", "", ""}});
    ASSERT_TRUE(SimpleConversion(c.get(), Params(kOpTransfer, " R6 ")));  // box texts are trimmed
    EXPECT_EQ(ReadRows(*c)[0][2], "1");
    EXPECT_FALSE(c->GeometryChanged);
    EXPECT_TRUE(c->DisplayChanged);
}

// Into a field of width 0 nothing can be written, not even the blank of a logarithm of
// 0: each function is refused with its message and the table stays as it was.
TEST_F(SimpleConv, AResultFieldOfWidthZeroIsRefused) {
    std::vector<TCXFieldDesc> f = Fields();
    f.push_back(TCXFieldDesc::Make("NONE", 'C', 0));
    auto t = MakeTable(dir, "t.tmp", f, {{"0", "", "", ""}, {"2", "", "", ""}, {"", "", "", ""}});
    const std::string before = WorkingBytes(*t);
    for (const char* op : {kOpLogE, kOpLog10, kOpReciprocal, kOpChangeSign, kOpTransfer}) {
        sink.Clear();
        EXPECT_FALSE(SimpleConversion(t.get(), Params(op, "NONE"))) << op;
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{ResultFieldNoWidthMessage("NONE")}) << op;
        EXPECT_EQ(WorkingBytes(*t), before) << op;
    }
}
