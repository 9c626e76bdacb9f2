// The Qt progress window, the Qt message boxes and the wait cursor (offscreen).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/Cursor.h"
#include "platform/Messages.h"
#include "platform/Progress.h"
#include "platform/qt/FitToTexts.h"
#include "platform/qt/ProgressWindow.h"
#include "platform/qt/QtPlatform.h"

using namespace zt;

TEST(ProgressWindow, FormAsTheCoreSeesIt) {
    QWidget owner;
    ProgressWindow w(&owner);
    EXPECT_EQ(w.Caption(), "Progress Indicator");
    EXPECT_EQ(w.Window()->objectName(), "ProgressForm");
    EXPECT_EQ(w.Bar()->objectName(), "CXProgressBar");
    EXPECT_EQ(w.Bar()->minimum(), 0);
    EXPECT_EQ(w.Bar()->maximum(), 100);
    EXPECT_EQ(w.Width(), 305);
    EXPECT_EQ(w.Height(), 18);
    EXPECT_TRUE(w.Window()->windowFlags() & Qt::Tool);
    EXPECT_FALSE(w.Window()->isVisible());

    w.SetStep(4);
    w.SetPosition(0);
    for (int i = 0; i < 30; ++i) w.StepIt();
    EXPECT_EQ(w.Position(), 100);  // capped at the maximum
    w.SetPosition(250);
    EXPECT_EQ(w.Position(), 100);
    w.SetTopLeft(40, 70);
    EXPECT_EQ(w.Window()->pos(), QPoint(70, 40));
    w.Show();
    EXPECT_TRUE(w.Window()->isVisible());
    w.SetCaption("Loading Data For Surface");
    EXPECT_EQ(w.Window()->windowTitle(), "Loading Data For Surface");
    EXPECT_EQ(w.Width(), 305);
    EXPECT_EQ(w.Window()->pos(), QPoint(70, 40));
    w.Hide();
    EXPECT_FALSE(w.Window()->isVisible());
}

// Shown without a place of its own, the window is centred on the window it
// belongs to (a dialog, or the view in the frame), else on the screen, and
// stays inside the screen.
TEST(ProgressWindow, ShownCentredOnItsOwnersWindow) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget frame;
    frame.setGeometry(screen.left() + 60, screen.top() + 40, 500, 300);
    auto* child = new QWidget(&frame);  // a view inside the frame, below its menu bar, owns it
    child->setGeometry(20, 60, 460, 220);
    frame.show();
    ProgressWindow w(child);
    w.SetCaption("Printing Screen Dump");
    w.Show();
    const QPoint centre = w.Window()->geometry().center();
    const QRect view(child->mapToGlobal(QPoint(0, 0)), child->size());
    EXPECT_NEAR(centre.x(), view.center().x(), 2);
    EXPECT_NEAR(centre.y(), view.center().y(), 2);
    EXPECT_TRUE(screen.contains(w.Window()->frameGeometry()));
    EXPECT_EQ(w.Window()->windowTitle(), "Printing Screen Dump");
    EXPECT_TRUE(w.Bar()->isVisible());
    EXPECT_EQ(w.Bar()->size(), QSize(305, 18));
    w.Hide();

    // A place set by the caller is kept.
    w.SetTopLeft(screen.top() + 30, screen.left() + 20);
    w.Show();
    EXPECT_EQ(w.Window()->pos(), QPoint(screen.left() + 20, screen.top() + 30));
    w.Hide();

    // No owner shown: the middle of the screen.
    QWidget hidden;
    ProgressWindow alone(&hidden);
    alone.Show();
    EXPECT_NEAR(alone.Window()->geometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(alone.Window()->geometry().center().y(), screen.center().y(), 2);
    alone.Hide();
}

TEST(ProgressWindow, ALongCaptionWidensTheWindowAboutItsCentre) {
    QWidget owner;
    ProgressWindow w(&owner);
    w.SetTopLeft(40, 400);
    const std::string captions[] = {"Generating UBC Block Model - Wait",
                                    "Generating a Caption Far Longer Than Any Bar Of 305 Pixels"};
    for (const std::string& caption : captions) {
        w.SetCaption(caption);
        const int need = TitleBarWidth(QString::fromStdString(caption));
        EXPECT_EQ(w.Width(), std::max(305, need)) << caption;
        EXPECT_EQ(w.Height(), 18);
        EXPECT_NEAR(w.Window()->x() + w.Width() / 2.0, 400 + 305 / 2.0, 1.0) << caption;
    }
    // A short caption brings the window back to its own width, where it was.
    w.SetCaption("Printing");
    EXPECT_EQ(w.Width(), 305);
    EXPECT_NEAR(w.Window()->x(), 400, 1);
    EXPECT_EQ(w.Window()->y(), 40);
}

TEST(ProgressWindow, ProtocolRunsOnTheInstalledWindow) {
    InstallQtPlatform();
    QWidget caller;
    {
        ProgressRun run(&caller);
        auto* w = dynamic_cast<ProgressWindow*>(run.Form());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Window()->parentWidget(), &caller);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        run.Phase("Saving", 1000);
        for (int i = 0; i < 500; ++i) run.Item(i);
        EXPECT_EQ(w->Position(), 4 * (1 + 13));  // first step, then items 0, 40, ..., 480
        EXPECT_TRUE(w->Window()->isVisible());
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    SetMessageSink(nullptr);
}

TEST(QtMessages, BoxesShowPlainTextWithTheirButtons) {
    InstallQtPlatform();
    struct Seen {
        QString title, text;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::StandardButtons buttons;
    } seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->textFormat(), box->standardButtons()};
        box->button(QMessageBox::Cancel)->click();
    });
    FileErrorBox("Cannot Open File - <b>/data/x.zda</b>");
    EXPECT_EQ(seen.title, "File Error");
    EXPECT_EQ(seen.text, "Cannot Open File - <b>/data/x.zda</b>");
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Abort)->click();
    });
    EXPECT_EQ(MessageDlg("Print Screen Is Under Development - Continue?", MsgType::Confirmation,
                         MsgButtons::YesAbort),
              MsgResult::Abort);
    SetMessageSink(nullptr);
}

TEST(QtMessages, WaitCursorsNestAndRestore) {
    InstallQtPlatform();
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    SetMessageSink(nullptr);
}
