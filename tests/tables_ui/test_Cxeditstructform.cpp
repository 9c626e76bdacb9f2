#include <gtest/gtest.h>

#include <QTableWidget>
#include <QTest>

#include "platform/Messages.h"
#include "tables/EditorTables.h"
#include "tables/ui/Cxeditstructform.h"

namespace zt {
namespace {

using test::MakeTable;
using Col = TCXFileEditStructForm::Column;

class StructForm : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};
    std::unique_ptr<TCXFile> table = MakeTable(
        {TCXFieldDesc::Make("HOLE", 'C', 8, 0, {}, roleHole), TCXFieldDesc::Make("AU", 'N', 7, 3, "ppm")}, {{"A"}});

    static void Set(TCXFileEditStructForm& form, int row, int column, const char* text) {
        form.ui.StructStringGrid->item(row, column)->setText(text);
    }
};

TEST_F(StructForm, ShowsEveryFieldWhateverTheCount) {
    std::vector<TCXFieldDesc> fields;
    for (int i = 0; i < 140; ++i) fields.push_back(TCXFieldDesc::Make("F" + std::to_string(i + 1), 'N', 5, 1));
    auto wide = MakeTable(fields, {});
    TNewStructure out;
    TCXFileEditStructForm form(&out, wide.get());
    QTableWidget* grid = form.ui.StructStringGrid;
    ASSERT_EQ(grid->rowCount(), 140);
    EXPECT_EQ(grid->item(139, Col::colNumber)->text(), "140");
    EXPECT_EQ(grid->item(139, Col::colOldName)->text(), "F140");
    EXPECT_EQ(grid->item(139, Col::colNewName)->text(), "F140");
    form.OKButtonClick();
    EXPECT_TRUE(form.MayClose());
    EXPECT_EQ(out.Fields.size(), 140u);
    EXPECT_EQ(out.Fields[139].NameText(), "F140");
}

TEST_F(StructForm, CaptionsRowsAndDesignatedRows) {
    TNewStructure out;
    TCXFileEditStructForm form(&out, table.get());
    QTableWidget* grid = form.ui.StructStringGrid;
    EXPECT_EQ(form.windowTitle(), "Micromine File Structure");
    EXPECT_EQ(grid->columnCount(), 12);
    EXPECT_EQ(grid->horizontalHeaderItem(Col::colOldName)->text(), "Old Field Name");
    EXPECT_EQ(grid->horizontalHeaderItem(Col::colNewDecimals)->text(), "ND");
    EXPECT_EQ(grid->rowCount(), 99);
    EXPECT_EQ(grid->item(1, Col::colNewUnits)->text(), "ppm");
    EXPECT_TRUE(form.RowDesignated(0));
    EXPECT_FALSE(form.RowDesignated(1));
    EXPECT_FALSE(grid->item(0, Col::colNewName)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(1, Col::colNewName)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(1, Col::colOldName)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(form.ui.DescEdit->text(), "test table");  // a table read from a file has no title
}

TEST_F(StructForm, OkRefusesBadRowsAndStaysOpen) {
    TNewStructure out;
    TCXFileEditStructForm form(&out, table.get());
    // OK as the button runs it: the checks, then the close query.
    auto ok = [&] {
        form.OKButtonClick();
        return form.FormCloseQuery();
    };
    Set(form, 1, Col::colNewWidth, "0");
    EXPECT_FALSE(ok());
    EXPECT_TRUE(out.Fields.empty());
    Set(form, 1, Col::colNewWidth, "12");
    Set(form, 1, Col::colNewDecimals, "-2");
    EXPECT_FALSE(ok());
    Set(form, 1, Col::colNewDecimals, "2");
    Set(form, 5, Col::colNewName, "HOLE");
    EXPECT_FALSE(ok());
    Set(form, 5, Col::colNewName, "NEW");
    EXPECT_TRUE(ok());
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Invalid Field Width - AU (1 to 1048576)",
                                                      "Invalid Number Of Decimals - AU (0 to 999)",
                                                      "Duplicate Field Names"}));
    ASSERT_EQ(out.Fields.size(), 3u);
    EXPECT_EQ(out.Fields[1].Width, 12);
    EXPECT_EQ(out.Fields[2].NameText(), "NEW");
    EXPECT_EQ(out.Fields[2].Width, 10);
}

TEST_F(StructForm, KeysInsertDeleteAndCopyDown) {
    TNewStructure out;
    TCXFileEditStructForm form(&out, table.get());
    QTableWidget* grid = form.ui.StructStringGrid;
    grid->setCurrentCell(0, Col::colNewName);
    EXPECT_TRUE(form.StructStringGridKeyDown(Qt::Key_D, Qt::ControlModifier, {}));
    EXPECT_TRUE(form.StructStringGridKeyDown(Qt::Key_X, Qt::NoModifier, "x"));
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Designated Field - Can't Delete", "Designated Field - Can't Edit"}));

    sink.Clear();
    sink.answers = {MsgResult::Yes};
    grid->setCurrentCell(1, Col::colNewName);
    form.StructStringGridKeyDown(Qt::Key_I, Qt::ControlModifier, {});
    EXPECT_EQ(sink.messages.at(0).text, "Insert a New Field?");
    EXPECT_EQ(grid->rowCount(), 100);
    EXPECT_EQ(grid->item(1, Col::colNumber)->text(), "");
    EXPECT_EQ(grid->item(2, Col::colNewName)->text(), "AU");
    Set(form, 1, Col::colNewName, "DEPTH");
    Set(form, 1, Col::colNewWidth, "6");
    // Ctrl+R copies the width down, but not into a designated row.
    grid->setCurrentCell(1, Col::colNewWidth);
    form.StructStringGridKeyDown(Qt::Key_R, Qt::ControlModifier, {});
    EXPECT_EQ(grid->item(2, Col::colNewWidth)->text(), "6");
    EXPECT_EQ(grid->currentRow(), 2);

    sink.answers = {MsgResult::No, MsgResult::Yes};
    grid->setCurrentCell(2, Col::colNewName);
    form.StructStringGridKeyDown(Qt::Key_Y, Qt::ControlModifier, {});
    EXPECT_EQ(grid->rowCount(), 100);
    form.StructStringGridKeyDown(Qt::Key_Y, Qt::ControlModifier, {});
    EXPECT_EQ(grid->rowCount(), 99);

    form.OKButtonClick();
    ASSERT_EQ(out.Fields.size(), 2u);
    EXPECT_EQ(out.Fields[1].NameText(), "DEPTH");
    EXPECT_EQ(out.Fields[1].Width, 6);
    EXPECT_EQ(out.FieldMap, (std::vector<std::string>{"1", ""}));

    // Enter on the last row adds an empty one.
    grid->setCurrentCell(grid->rowCount() - 1, Col::colNewName);
    form.StructStringGridKeyDown(Qt::Key_Return, Qt::NoModifier, {});
    EXPECT_EQ(grid->rowCount(), 100);
    EXPECT_EQ(grid->currentRow(), 99);
}

}  // namespace
}  // namespace zt
