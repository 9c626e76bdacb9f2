#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "tables/TableEditCommands.h"
#include "tables/EditorTables.h"

namespace zt {
namespace {

using test::Column;
using test::MakeTable;
using V = std::vector<std::string>;

class EditCommands : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};

    // HOLE (C 6), GRADE (N 6, 2 decimals), HOLE designated when asked.
    std::unique_ptr<TCXFile> Table(const std::vector<V>& rows, bool designated = false) {
        auto t = MakeTable({TCXFieldDesc::Make("HOLE", 'C', 6), TCXFieldDesc::Make("GRADE", 'N', 6, 2)}, rows);
        if (designated) t->Fields[0].Protected = 1;
        return t;
    }
};

TEST_F(EditCommands, FillDownWithAndWithoutOverwriteFromTheCurrentRecord) {
    struct Case {
        bool overwrite;
        int start;
        V expected;
        int written;
    } cases[] = {
        {true, 1, {"a", "X", "X", "X"}, 3},
        {false, 0, {"a", "X", "c", "X"}, 2},
    };
    for (const Case& c : cases) {
        auto t = Table({{"a"}, {""}, {"c"}, {""}});
        EXPECT_EQ(FillColumnDown(*t, 0, c.start, "X", c.overwrite), c.written);
        EXPECT_EQ(Column(*t, 0), c.expected) << "overwrite " << c.overwrite;
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(EditCommands, AddDownStepsOnlyOverRecordsItWrites) {
    auto t = Table({{"", ""}, {"", "7"}, {"", ""}});
    double increment = 1;
    EXPECT_EQ(AddColumnDown(*t, 1, 0, "10", "5", false, increment), 2);
    EXPECT_EQ(Column(*t, 1), (V{"10", "7", "15"}));
    EXPECT_EQ(increment, 5);

    EXPECT_EQ(AddColumnDown(*t, 1, 1, "0.5", "0.25", true, increment), 2);
    EXPECT_EQ(Column(*t, 1), (V{"10", "0.5", "0.75"}));
}

TEST_F(EditCommands, AddDownRefusesTextThatIsNoNumberAndWritesNothing) {
    auto t = Table({{"", "1"}, {"", "2"}});
    double increment = 3;
    EXPECT_EQ(AddColumnDown(*t, 1, 0, "ten", "1", true, increment), -1);
    EXPECT_EQ(AddColumnDown(*t, 1, 0, "1", "", true, increment), -1);
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Invalid Numeric Value Entry", "Invalid Numeric Value Entry"}));
    EXPECT_EQ(increment, 3);
    EXPECT_EQ(Column(*t, 1), (V{"1", "2"}));
}

TEST_F(EditCommands, ANumberTooWideForItsFieldIsRefusedNeverCut) {
    // GRADE is 6 wide: 1234567 would be stored as 123456.
    auto t = Table({{"A", "1"}, {"B", "2"}});
    EXPECT_EQ(FillColumnDown(*t, 1, 0, "1234567", true), -1);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].type, MsgType::Error);
    EXPECT_NE(sink.messages[0].text.find("1234567"), std::string::npos);
    EXPECT_NE(sink.messages[0].text.find("GRADE"), std::string::npos);
    EXPECT_EQ(Column(*t, 1), (V{"1", "2"}));

    // Add Down checks every value it would write before writing any.
    double increment = 1;
    EXPECT_EQ(AddColumnDown(*t, 1, 0, "999999", "1", true, increment), -1);
    EXPECT_EQ(Column(*t, 1), (V{"1", "2"}));

    // Replace likewise; a text that is no number keeps the field's own cut.
    EXPECT_TRUE(ReplaceFieldText(*t, 1, 0, "1", "-12345.6", true, false).Refused);
    EXPECT_EQ(FillColumnDown(*t, 0, 0, "LONGNAME", true), 2);
    EXPECT_EQ(Column(*t, 0), (V{"LONGNA", "LONGNA"}));

    struct Fit {
        const char* text;
        bool tooWide;
    } fits[] = {{"123456", false}, {"  1234  ", false}, {"1234567", true}, {"1.5E+10", true}, {"ABCDEFG", false}};
    for (const Fit& f : fits) EXPECT_EQ(NumberTooWide(t->Fields[1], f.text), f.tooWide) << f.text;
}

TEST_F(EditCommands, DesignatedFieldsAreNotChanged) {
    auto t = Table({{"A", "1"}}, true);
    EXPECT_EQ(FillColumnDown(*t, 0, 0, "X", true), -1);
    double increment = 1;
    EXPECT_EQ(AddColumnDown(*t, 0, 0, "1", "1", true, increment), -1);
    EXPECT_TRUE(ReplaceFieldText(*t, 0, 0, "A", "B", true, true).Refused);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>(3, "Designated Field - Can't Edit This Field"));
    EXPECT_EQ(sink.messages[0].type, MsgType::Information);
    EXPECT_EQ(Column(*t, 0), (V{"A"}));
    // Finding in a designated field works.
    auto u = Table({{"A", "1"}, {"A", "2"}}, true);
    EXPECT_EQ(FindFieldText(*u, 0, 0, "A", true), 1);
}

TEST(AddIncrementText, LastRunOfDigitsOrTheWholeNumber) {
    struct Case {
        const char* text;
        double increment;
        const char* expected;
    } cases[] = {
        {"DH099", 1, "DH100"}, {"A", 1, "A1"},       {"1E5", 1, "1E6"},     {"", 1, "1"},
        {"A1", 0.5, "A1"},     {"12.5", 1, "13.5"},  {"X7Y", 2, "X9Y"},     {"  DH9 ", 1, "DH10"},
        {"-3", 1, "-2"},       {"B2C3", 10, "B2C13"}, {"5", 0.25, "5.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(AddIncrementText(c.text, c.increment), c.expected) << c.text;
}

TEST_F(EditCommands, FindStartsBeyondTheCurrentRecordAndMatchesWholeTrimmedText) {
    auto t = Table({{"AB"}, {"A"}, {"AB"}, {"ab"}, {"AB"}});
    EXPECT_EQ(FindFieldText(*t, 0, 0, "AB", true), 2);  // not the current record itself
    EXPECT_EQ(FindFieldText(*t, 0, 2, " AB ", true), 4);
    EXPECT_EQ(FindFieldText(*t, 0, 4, "AB", true), -1);
    EXPECT_EQ(FindFieldText(*t, 0, 4, "AB", false), 2);
    EXPECT_EQ(FindFieldText(*t, 0, 0, "AB", false), -1);
    EXPECT_EQ(FindFieldText(*t, 0, -1, "ab", true), 3);  // case counts
}

TEST_F(EditCommands, ReplaceTouchesOnlyTheCurrentRecordUnlessAll) {
    auto t = Table({{"A"}, {"B"}, {"A"}, {"A"}});
    TReplaceResult one = ReplaceFieldText(*t, 0, 1, "A", "Z", true, false);
    EXPECT_EQ(one.Count, 0);  // the current record does not match
    one = ReplaceFieldText(*t, 0, 2, "A", "Z", true, false);
    EXPECT_EQ(one.Count, 1);
    EXPECT_EQ(Column(*t, 0), (V{"A", "B", "Z", "A"}));

    TReplaceResult up = ReplaceFieldText(*t, 0, 3, "A", " Y ", false, true);
    EXPECT_EQ(up.Count, 2);
    EXPECT_EQ(up.LastRecord, 0);
    EXPECT_EQ(Column(*t, 0), (V{"Y", "B", "Z", "Y"}));

    TReplaceResult down = ReplaceFieldText(*t, 0, 1, "Y", "W", true, true);
    EXPECT_EQ(down.Count, 1);
    EXPECT_EQ(down.LastRecord, 3);
    EXPECT_EQ(Column(*t, 0), (V{"Y", "B", "Z", "W"}));
    EXPECT_TRUE(sink.messages.empty());
}

TEST(LineToRecord, ClampsToTheTable) {
    EXPECT_EQ(LineToRecord(0, 10), 0);
    EXPECT_EQ(LineToRecord(-5, 10), 0);
    EXPECT_EQ(LineToRecord(1, 10), 0);
    EXPECT_EQ(LineToRecord(7, 10), 6);
    EXPECT_EQ(LineToRecord(11, 10), 9);
    EXPECT_EQ(LineToRecord(1LL << 40, 10), 9);
}

TEST_F(EditCommands, MovingAFieldCarriesEveryValueAndItsDesignation) {
    auto t = MakeTable({TCXFieldDesc::Make("F1", 'C', 3), TCXFieldDesc::Make("F2", 'N', 5, 1),
                        TCXFieldDesc::Make("F3", 'C', 2)},
                       {{"a", "  1.5", "x"}, {"bb", "22.0", "yy"}});
    t->Fields[1].Role = roleEast;
    t->Fields[1].Protected = 1;
    ASSERT_TRUE(MoveTableField(*t, 0, 2));
    ASSERT_EQ(t->Fields.size(), 3u);
    EXPECT_EQ(t->Fields[0].NameText(), "F2");
    EXPECT_EQ(t->Fields[1].NameText(), "F3");
    EXPECT_EQ(t->Fields[2].NameText(), "F1");
    EXPECT_EQ(t->Fields[0].Role, roleEast);
    EXPECT_EQ(t->Fields[0].Protected, 1);
    EXPECT_EQ(t->Fields[2].Offset, 7);
    EXPECT_EQ(t->RecordCount(), 2);
    // Untrimmed texts move: the right-justified number keeps its blanks.
    EXPECT_EQ(test::RawRecord(*t, 0), "  1.5x a  ");
    EXPECT_EQ(test::RawRecord(*t, 1), "22.0 yybb ");

    ASSERT_TRUE(MoveTableField(*t, 2, 0));
    EXPECT_EQ(t->Fields[0].NameText(), "F1");
    EXPECT_EQ(Column(*t, 2), (V{"x", "yy"}));
}

}  // namespace
}  // namespace zt
