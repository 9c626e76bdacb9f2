#pragma once
// The program's frame window shown for a test, as a user starts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/MainForm.h"

namespace zt::test {

// Shows the frame at the given size and lets it finish its start (the empty
// view painted, a file named on the command line opened after it).
inline void ShowFrame(TMainForm& form, int w = 900, int h = 700) {
    form.resize(w, h);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
}

}  // namespace zt::test
