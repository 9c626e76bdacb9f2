/*
 * Keeps one process-wide set of hooks, built on first use, and tests each hook before calling it,
 * so a partly filled set works.
 */
#include "platform/Cursor.h"

namespace zt {

namespace {
CursorHooks& Hooks() {
    static CursorHooks hooks;
    return hooks;
}
}  // namespace

void SetCursorHooks(CursorHooks hooks) { Hooks() = std::move(hooks); }

WaitCursor::WaitCursor() {
    if (Hooks().push_wait) Hooks().push_wait();
}

WaitCursor::~WaitCursor() {
    if (Hooks().pop) Hooks().pop();
}

void ProcessMessages() {
    if (Hooks().process_messages) Hooks().process_messages();
}

}  // namespace zt
