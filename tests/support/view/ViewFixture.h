#pragma once
// What a test of the view's commands works in: a scratch folder, the messages
// recorded, file dialogs answered by script and a recording frame; with or
// without a view window of its own.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/Messages.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TempDir.h"
#include "support/view/RecordingFrame.h"
#include "view/ZTGraphicsChild.h"

namespace zt::test {

// Shows a view at a fixed size and returns its first painted frame.
QImage Frame(TZTGraphicsChild& view, int w, int h);

class ViewSessionTest : public ::testing::Test {
protected:
    ViewSessionTest() : guard(&sink) {}
    TempDir dir;
    RecordingMessageSink sink;
    ScopedMessageSink guard;
    ScriptedFileDialogs dialogs;
    RecordingFrame frame;
};

class ViewWindowTest : public ViewSessionTest {
protected:
    TZTGraphicsChild view;
};

}  // namespace zt::test
