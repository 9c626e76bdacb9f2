#pragma once
// The data and view commands of the frame: each handler forwards to one
// operation of the 3D view. An entry whose Run is null names an operation the
// view does not have yet; its menu items and buttons stay disabled.
#include <span>
#include <string_view>

namespace zt {

class TZTGraphicsChild;

using TViewOperation = void (*)(TZTGraphicsChild& view);

struct TFrameCommand {
    const char* Handler;    // "CloseBlockModel1Click"
    const char* Operation;  // the view operation it calls ("CloseBlockModels")
    bool CreatesView;       // without a view: create one first (else do nothing)
    TViewOperation Run;     // null: not built yet
};

std::span<const TFrameCommand> FrameCommandTable();
// The entry of a handler, or null.
const TFrameCommand* FindFrameCommand(std::string_view handler);

}  // namespace zt
