#include <gtest/gtest.h>

#include "platform/Messages.h"
#include "tables/EditorTables.h"
#include "tables/ui/CXTableModel.h"

namespace zt {
namespace {

using test::Column;
using test::MakeTable;
using V = std::vector<std::string>;

class TableModel : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};
    std::unique_ptr<TCXFile> table = MakeTable(
        {TCXFieldDesc::Make("HOLE", 'C', 6), TCXFieldDesc::Make("AU", 'N', 6, 2)},
        {{"DH1", "  1.50"}, {" DH2", "2"}, {"DH3", ""}});
};

TEST_F(TableModel, HeadersRecordNumbersAndTrimmedCells) {
    table->Fields[0].Protected = 1;
    TCXTableModel model(table.get());
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Record");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "HOLE");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "AU");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
              TCXTableModel::DesignatedHeaderColour());
    EXPECT_FALSE(model.headerData(3, Qt::Horizontal, Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 1);
    EXPECT_EQ(model.data(model.index(2, 0)).toInt(), 3);
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), "1.50");
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "DH2");
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);  // designated
    EXPECT_TRUE(model.flags(model.index(0, 3)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 2), "XX"));
    EXPECT_EQ(Column(*table, 0)[0], "DH1");
}

TEST_F(TableModel, EditsLandInTheWorkingCopyAtOnce) {
    TCXTableModel model(table.get());
    ASSERT_EQ(model.data(model.index(2, 3)).toString(), "");  // the record is cached now
    EXPECT_TRUE(model.setData(model.index(2, 3), "  3.25 "));
    EXPECT_EQ(Column(*table, 1), (V{"1.50", "2", "3.25"}));
    EXPECT_EQ(model.data(model.index(2, 3)).toString(), "3.25");
    // Another owner of the file sees it too, without the model.
    table->ReadRecord(2);
    EXPECT_EQ(table->GetFieldTextRaw(1), "3.25  ");
}

TEST_F(TableModel, ANumberTooWideIsRefusedWithAMessage) {
    TCXTableModel model(table.get());
    EXPECT_FALSE(model.setData(model.index(0, 3), "1234567"));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].type, MsgType::Error);
    EXPECT_EQ(Column(*table, 1)[0], "1.50");
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), "1.50");
    EXPECT_TRUE(model.setData(model.index(0, 3), "123456"));
    EXPECT_EQ(Column(*table, 1)[0], "123456");
}

TEST_F(TableModel, ATableWithoutRecordsShowsOneRowThatBecomesItsFirstRecord) {
    ASSERT_TRUE(table->DeleteRecords(0, 3));
    TCXTableModel model(table.get());
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toInt(), 1);
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "");
    EXPECT_TRUE(model.setData(model.index(0, 2), "NEW"));
    EXPECT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(Column(*table, 0), (V{"NEW"}));
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(TableModel, ManyRecordsAreReadOnlyAsShownAndCacheStaysSmall) {
    auto big = MakeTable({TCXFieldDesc::Make("N", 'N', 8)}, {});
    big->ClearRecord();
    for (int i = 0; i < 5000; ++i) {
        big->SetFieldNumber(i, 0);
        big->WriteRecord(i);
    }
    TCXTableModel model(big.get());
    EXPECT_EQ(model.rowCount(), 5000);
    // Far apart reads, each right, and the cache reloads as it must.
    for (int r : {4999, 0, 2500, 129, 4998, 17, 3000, 3001, 1, 4000, 4999})
        EXPECT_EQ(model.data(model.index(r, 2)).toString(), QString::number(r)) << r;
    EXPECT_TRUE(model.setData(model.index(4999, 2), "-1"));
    EXPECT_EQ(model.data(model.index(4999, 2)).toString(), "-1");
    EXPECT_EQ(model.data(model.index(4998, 2)).toString(), "4998");
}

TEST_F(TableModel, MarksAndDetach) {
    TCXTableModel model(table.get());
    model.ToggleMark(2);
    model.MarkRange(1, 0);
    EXPECT_EQ(model.MarkedRecords(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::BackgroundRole).value<QColor>(), TCXTableModel::MarkedColour());
    model.ToggleMark(1);
    EXPECT_EQ(model.data(model.index(1, 1), Qt::BackgroundRole).value<QColor>(), TCXTableModel::UnmarkedColour());
    model.Detach();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_FALSE(model.data(model.index(0, 2)).isValid());
}

}  // namespace
}  // namespace zt
