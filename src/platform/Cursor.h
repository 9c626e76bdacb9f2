#pragma once
// Wait cursor and "process pending messages". The Qt half installs real hooks;
// without them both are no-ops.
#include <functional>

namespace zt {

struct CursorHooks {
    std::function<void()> push_wait;   // show the hourglass
    std::function<void()> pop;         // restore the previous cursor
    std::function<void()> process_messages;
};
void SetCursorHooks(CursorHooks hooks);

// RAII hourglass: restored on every path out of the scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Lets windows repaint during long work.
void ProcessMessages();

}  // namespace zt
