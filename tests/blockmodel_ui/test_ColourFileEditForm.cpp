#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "blockmodel/ColourStretchBytes.h"
#include "blockmodel/ColourStretchFile.h"
#include "blockmodel/ui/ColourFileEditForm.h"
#include "platform/FileDialog.h"
#include "platform/FileHandle.h"
#include "platform/Messages.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "support/qt/ScriptedColourDialog.h"

using namespace zt;
using zt::test::ReadBytes;
using zt::test::StretchFileBytes;
using zt::test::TempDir;
using zt::test::WriteBytes;

namespace {
using Form = TColourFileEditForm;

class ColourFileEditFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        QApplication::setActiveWindow(&form);
    }

    // Types text into a colour cell through its editor, as the user does, and
    // commits it with Enter.
    void Type(int row, int col, const QString& text) {
        QTableWidget* g = form.ui.StringGrid;
        g->setFocus();
        g->setCurrentCell(row - 1, col);
        g->editItem(g->item(row - 1, col));
        auto* edit = qobject_cast<QLineEdit*>(g->viewport()->focusWidget() ? g->viewport()->focusWidget()
                                                                           : QApplication::focusWidget());
        if (!edit) edit = g->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void TypeRow(int row, const char* r, const char* g, const char* b) {
        Type(row, Form::ColRed, r);
        Type(row, Form::ColGreen, g);
        Type(row, Form::ColBlue, b);
    }
    void ClickCell(int row, int col) {
        QTableWidget* g = form.ui.StringGrid;
        g->scrollToItem(g->item(row - 1, col));
        QRect r = g->visualItemRect(g->item(row - 1, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    }
    std::vector<std::string> RowTexts(int row) {
        return {form.CellText(row, 1), form.CellText(row, 2), form.CellText(row, 3)};
    }

    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard{&sink};
    test::ScriptedFileDialogs files;  // "" scripts Cancel
    test::ScriptedColourDialog colour;
    Form form;
};
}  // namespace

TEST_F(ColourFileEditFormTest, NewFormHasNumberedEmptyRows) {
    EXPECT_EQ(form.windowTitle(), "Enter Block Colour File ");
    QTableWidget* g = form.ui.StringGrid;
    EXPECT_EQ(g->rowCount(), 99);
    EXPECT_EQ(g->columnCount(), 6);
    const char* titles[] = {"", "Red", "Green", "Blue", "", "Colour"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(g->horizontalHeaderItem(c)->text(), titles[c]);
    // The number column is 20 wide, or as wide as "99" needs in the grid's font.
    EXPECT_GE(g->columnWidth(0), 20);
    EXPECT_GE(g->columnWidth(0), g->fontMetrics().horizontalAdvance("99") + 6);
    EXPECT_EQ(g->columnWidth(4), 5);
    EXPECT_EQ(g->columnWidth(5), 80);
    for (int r : {1, 50, 99}) {
        EXPECT_EQ(form.CellText(r, 0), std::to_string(r));
        EXPECT_EQ(RowTexts(r), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(form.SwatchColour(r), 0u);
    }
    EXPECT_EQ(form.Path(), "");
    EXPECT_FALSE(form.Changed());
    EXPECT_EQ(form.CurrentRow(), 1);
    EXPECT_EQ(form.CurrentCol(), 1);
}

TEST_F(ColourFileEditFormTest, TypingClampsTheNumberAndPaintsTheSwatch) {
    Type(1, Form::ColRed, "300");
    EXPECT_EQ(form.CellText(1, 1), "255");
    EXPECT_TRUE(form.Changed());
    Type(1, Form::ColGreen, "16");
    Type(1, Form::ColBlue, "1");
    EXPECT_EQ(form.SwatchColour(1), 0x000110FFu);
    // Letters never reach a cell; a blank cell counts as 0 for the swatch.
    Type(2, Form::ColRed, "a7b");
    EXPECT_EQ(form.CellText(2, 1), "7");
    EXPECT_EQ(form.CellText(2, 2), "");
    EXPECT_EQ(form.SwatchColour(2), 0x00000007u);
}

TEST_F(ColourFileEditFormTest, GapAndSwatchColumnsSendTheCursorToRed) {
    form.ui.StringGrid->setCurrentCell(4, Form::ColGap);  // row 5, gap column
    QCoreApplication::processEvents();
    EXPECT_EQ(form.CurrentRow(), 6);
    EXPECT_EQ(form.CurrentCol(), 1);
    form.ui.StringGrid->setCurrentCell(98, Form::ColGap);  // the last row has no row below
    QCoreApplication::processEvents();
    EXPECT_EQ(form.CurrentRow(), 99);
    EXPECT_EQ(form.CurrentCol(), 1);
    colour.confirm = false;
    ClickCell(3, Form::ColSwatch);
    EXPECT_EQ(form.CurrentRow(), 3);
    EXPECT_EQ(form.CurrentCol(), 1);
}

TEST_F(ColourFileEditFormTest, SwatchClickChoosesTheRowColour) {
    TypeRow(2, "10", "20", "30");
    colour.confirm = false;
    ClickCell(2, Form::ColSwatch);
    ASSERT_EQ(colour.shown.size(), 1u);
    EXPECT_EQ(colour.shown[0].Color, 0x001E140Au);
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"10", "20", "30"}));

    colour.confirm = true;
    colour.answer = 0x00C08040;
    ClickCell(2, Form::ColSwatch);
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"64", "128", "192"}));
    EXPECT_EQ(form.SwatchColour(2), 0x00C08040u);
    EXPECT_TRUE(form.Changed());  // so OK offers to save the chosen colour
}

TEST_F(ColourFileEditFormTest, SaveClosesUpEmptyRowsAndWritesTheWholeRecord) {
    TypeRow(1, "255", "0", "0");
    TypeRow(3, "0", "255", "0");
    TypeRow(4, "1", "", "3");  // incomplete: left out
    TypeRow(6, "0", "0", "255");
    std::string path = dir.File("new.zcs");
    files.answers = {dir.File("new")};  // Save without a path asks for one; the extension is added
    ASSERT_TRUE(form.SaveButtonClick());
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Save);
    EXPECT_EQ(files.shown[0].Filter, "Colour Stretch File (*.zcs)|*.zcs");
    EXPECT_EQ(form.Path(), path);
    EXPECT_FALSE(form.Changed());
    EXPECT_EQ(ReadBytes(path), StretchFileBytes(3, {0x000000FF, 0x0000FF00, 0x00FF0000}));
    EXPECT_TRUE(sink.messages.empty());

    // With a path, Save writes there without asking.
    TypeRow(2, "1", "2", "3");
    ASSERT_TRUE(form.SaveButtonClick());
    EXPECT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(ReadBytes(path), StretchFileBytes(4, {0x000000FF, 0x00030201, 0x0000FF00, 0x00FF0000}));
}

TEST_F(ColourFileEditFormTest, SaveRefusalsAndFailures) {
    // An empty grid is never saved.
    std::string path = dir.File("empty.zcs");
    files.answers = {path};
    EXPECT_FALSE(form.SaveAsButtonClick());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"No Valid Data in Colour Stretch File"});
    EXPECT_EQ(sink.messages[0].type, MsgType::Error);
    EXPECT_FALSE(zt::FileExists(path));
    EXPECT_EQ(form.Path(), "");

    // A file that cannot be written says so and keeps the edits marked unsaved.
    sink.Clear();
    TypeRow(1, "1", "1", "1");
    files.answers = {dir.File("no/such/folder/x.zcs")};
    EXPECT_FALSE(form.SaveAsButtonClick());
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Could Not Save Colour Stretch File"});
    EXPECT_TRUE(form.Changed());
    EXPECT_EQ(form.Path(), "");

    // Save As cancelled: nothing happens.
    sink.Clear();
    files.answers = {""};
    EXPECT_FALSE(form.SaveAsButtonClick());
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ColourFileEditFormTest, LoadShowsTheFileColours) {
    std::string path = dir.File("in.zcs");
    ASSERT_TRUE(WriteBytes(path, StretchFileBytes(2, {0x00030201, 0x00FFFFFF})));
    TypeRow(5, "9", "9", "9");
    sink.answers = {MsgResult::No};  // discard the typed row
    files.answers = {path};
    form.LoadButtonClick();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save File ?"});
    EXPECT_EQ(sink.messages[0].type, MsgType::Confirmation);
    EXPECT_EQ(sink.messages[0].buttons, MsgButtons::YesNoCancel);
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Open);
    EXPECT_EQ(files.shown[0].Filter, "Colour Stretch File (*.zcs)|*.zcs");
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"255", "255", "255"}));
    EXPECT_EQ(RowTexts(5), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(form.SwatchColour(1), 0x00030201u);
    EXPECT_EQ(form.Path(), path);
    EXPECT_FALSE(form.Changed());
    EXPECT_EQ(form.CurrentRow(), 1);
    EXPECT_EQ(form.CurrentCol(), 1);

    // Saving it again gives back the same bytes.
    ASSERT_TRUE(form.SaveButtonClick());
    EXPECT_EQ(ReadBytes(path), StretchFileBytes(2, {0x00030201, 0x00FFFFFF}));
}

TEST_F(ColourFileEditFormTest, LoadRefusesDamagedFilesWithoutTouchingTheGridRows) {
    const std::string full = StretchFileBytes(3, {1, 2, 3});
    struct Case {
        const char* name;
        std::string bytes;
        bool write;
        const char* message;
    } cases[] = {
        {"missing.zcs", "", false, "CX Colour Stretch File Not Found"},
        {"short.zcs", full.substr(0, 200), true, "Invalid Colour Stretch File"},
        // Counts the 99 rows cannot show: never written past the grid.
        {"count100.zcs", StretchFileBytes(100, {1, 2, 3}), true, "Invalid Colour Stretch File"},
        {"count1000.zcs", StretchFileBytes(1000, {1}), true, "Invalid Colour Stretch File"},
        {"negative.zcs", StretchFileBytes(-5, {1}), true, "Invalid Colour Stretch File"},
    };
    std::string good = dir.File("good.zcs");
    ASSERT_TRUE(WriteBytes(good, StretchFileBytes(1, {0x000A0B0C})));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.answers = {good};
        form.LoadButtonClick();
        ASSERT_EQ(form.Path(), good);
        sink.Clear();
        std::string path = dir.File(c.name);
        if (c.write) {
            ASSERT_TRUE(WriteBytes(path, c.bytes));
        }
        files.answers = {path};
        form.LoadButtonClick();
        EXPECT_EQ(sink.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(sink.messages[0].type, MsgType::Error);
        EXPECT_EQ(form.Path(), good);
        for (int r = 1; r <= 99; ++r) ASSERT_EQ(RowTexts(r), (std::vector<std::string>{"", "", ""})) << r;
    }
    // A file of 99 colours fills every row.
    TColourStretchData d;
    d.count = 99;
    for (int i = 0; i < 99; ++i) d.colour[i] = static_cast<uint32_t>(i);
    std::string full99 = dir.File("full.zcs");
    ASSERT_TRUE(WriteColourStretchFile(full99, d));
    sink.Clear();
    files.answers = {full99};
    form.LoadButtonClick();
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(RowTexts(99), (std::vector<std::string>{"98", "0", "0"}));
}

TEST_F(ColourFileEditFormTest, UnsavedEditsAreOfferedBeforeLoadAndNew) {
    std::string path = dir.File("keep.zcs");
    files.answers = {path};
    TypeRow(1, "1", "2", "3");
    ASSERT_TRUE(form.SaveButtonClick());
    TypeRow(2, "4", "5", "6");

    // Cancel: nothing happens, no open dialog.
    files.shown.clear();
    sink.answers = {MsgResult::Cancel};
    form.LoadButtonClick();
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save File " + path + "?"});
    EXPECT_TRUE(files.shown.empty());
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"4", "5", "6"}));
    sink.Clear();
    sink.answers = {MsgResult::Cancel};
    form.NewButtonClick();
    EXPECT_EQ(RowTexts(2), (std::vector<std::string>{"4", "5", "6"}));
    EXPECT_EQ(form.Path(), path);

    // Yes: saved first, then New clears the grid and the path.
    sink.Clear();
    sink.answers = {MsgResult::Yes};
    form.NewButtonClick();
    EXPECT_EQ(ReadBytes(path), StretchFileBytes(2, {0x00030201, 0x00060504}));
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(form.Path(), "");
    EXPECT_FALSE(form.Changed());
    EXPECT_EQ(form.CurrentRow(), 1);
    EXPECT_EQ(form.CurrentCol(), 1);
}

TEST_F(ColourFileEditFormTest, AFailedSaveAfterYesKeepsTheEdits) {
    TypeRow(1, "1", "2", "3");
    // Yes, then the save dialog is cancelled: Load stops before the grid is cleared.
    sink.answers = {MsgResult::Yes};
    files.answers = {""};
    form.LoadButtonClick();
    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].kind, TFileDialog::Kind::Save);
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(form.Changed());

    // Yes, then the write fails: New stops too.
    sink.Clear();
    sink.answers = {MsgResult::Yes};
    files.answers = {dir.File("no/such/x.zcs")};
    form.NewButtonClick();
    EXPECT_EQ(sink.Texts(), (std::vector<std::string>{"Save File ?", "Could Not Save Colour Stretch File"}));
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"1", "2", "3"}));

    // OK: the form stays open.
    sink.Clear();
    sink.answers = {MsgResult::Yes};
    files.answers = {dir.File("no/such/x.zcs")};
    QTest::mouseClick(form.ui.OKButton, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.MayClose());
}

TEST_F(ColourFileEditFormTest, OkAsksWhenChangedAndCancelKeepsTheFormOpen) {
    // Unchanged: OK closes without a question.
    {
        Form f;
        f.show();
        QTest::mouseClick(f.ui.OKButton, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_TRUE(sink.messages.empty());
    }
    TypeRow(1, "1", "2", "3");
    sink.answers = {MsgResult::Cancel};
    QTest::mouseClick(form.ui.OKButton, Qt::LeftButton);
    EXPECT_EQ(sink.Texts(), std::vector<std::string>{"Save File ?"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.MayClose());  // set again by the close query

    // Yes: saved, then closed.
    std::string path = dir.File("ok.zcs");
    sink.Clear();
    sink.answers = {MsgResult::Yes};
    files.answers = {path};
    QTest::mouseClick(form.ui.OKButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(ReadBytes(path), StretchFileBytes(1, {0x00030201}));
}

TEST_F(ColourFileEditFormTest, OkNoClosesWithoutSavingAndCancelButtonNeverAsks) {
    TypeRow(1, "1", "2", "3");
    sink.answers = {MsgResult::No};
    QTest::mouseClick(form.ui.OKButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(files.shown.empty());

    Form f;
    f.show();
    f.SetCellText(1, 1, "5");
    sink.Clear();
    QTest::mouseClick(f.ui.CancelButton, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(sink.messages.empty());
}
