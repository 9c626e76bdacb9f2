#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "platform/Messages.h"
#include "view/ui/Selectfiledialog.h"

namespace zt {
namespace {

struct Candidates {
    Candidates() {
        a.SetFileName("/data/pit/a.zbm");
        b.SetFileName("/data/b.zbm");
        list = {&a, &b};
    }
    TLayerRecord a, b;
    TLayerSelection list;
};

TEST(SelectZTFileDlg, ListsFileNamesAndInSingleSelectionTheFirstIsChosen) {
    Candidates c;
    TLayerSelection result = {&c.b};  // cleared by the dialog
    TSelectZTFileDlg dialog(nullptr, false, &result, &c.list);
    EXPECT_TRUE(result.empty());
    ASSERT_EQ(dialog.ui.FileListBox->count(), 2);
    EXPECT_EQ(dialog.ui.FileListBox->item(0)->text(), "a.zbm");
    EXPECT_EQ(dialog.ui.FileListBox->item(1)->text(), "b.zbm");
    EXPECT_EQ(dialog.ui.SelectButton->text(), "Select Files");
    EXPECT_EQ(dialog.ui.CancelButton->text(), "Cancel");
    EXPECT_EQ(dialog.size(), QSize(351, 373));

    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.ui.SelectButton, Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(result, TLayerSelection{&c.a});
}

TEST(SelectZTFileDlg, SelectWithNothingChosenWarnsAndStaysOpen) {
    RecordingMessageSink sink;
    ScopedMessageSink guard(&sink);
    Candidates c;
    TLayerSelection result;
    TSelectZTFileDlg dialog(nullptr, true, &result, &c.list);
    EXPECT_TRUE(dialog.ui.FileListBox->selectedItems().isEmpty());

    bool openAfterEmptySelect = false;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.ui.SelectButton, Qt::LeftButton);
        openAfterEmptySelect = dialog.isVisible();
        // Both chosen, the second clicked first: the result follows the items.
        dialog.ui.FileListBox->item(1)->setSelected(true);
        dialog.ui.FileListBox->item(0)->setSelected(true);
        QTest::mouseClick(dialog.ui.SelectButton, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterEmptySelect);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "No File Selected");
    EXPECT_EQ(sink.messages[0].type, MsgType::Warning);
    EXPECT_EQ(result, (TLayerSelection{&c.a, &c.b}));
}

TEST(SelectZTFileDlg, CancelClosesWithoutAResult) {
    Candidates c;
    TLayerSelection result;
    TSelectZTFileDlg dialog(nullptr, true, &result, &c.list);
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.ui.CancelButton, Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(result.empty());
}

}  // namespace
}  // namespace zt
