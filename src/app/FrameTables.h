#pragma once
// The frame's menus, tool bars and status panels as plain tables: the frame
// builds its widgets from them, so captions, hints, names and design-time
// states live in one place.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zt {

enum class MenuEntryKind : uint8_t {
    Menu,     // a top-level entry of the menu bar; items follow until the next Menu
    SubMenu,  // opens a submenu; items follow until SubMenuEnd
    SubMenuEnd,
    Item,
    Separator,
};

enum MenuItemFlags : uint8_t {
    kNone = 0,
    kCheckable = 1,  // carries a check mark
    kChecked = 2,    // checked in the form
    kDisabled = 4,   // disabled in the form
};

struct TMenuEntry {
    MenuEntryKind Kind;
    const char* Name = nullptr;     // object name of the item ("OpenBlockModel1")
    const char* Caption = nullptr;  // "&" marks the accelerator
    const char* Handler = nullptr;  // click handler; nullptr for submenus and separators
    uint8_t Flags = kNone;
    const char* Hint = nullptr;      // "short|long" or one text for both
    const char* Shortcut = nullptr;  // QKeySequence text, nullptr for none
};

// The main menu, top-level entries first-to-last, each followed by its items.
std::span<const TMenuEntry> MainMenuTable();

struct TToolButtonDef {
    const char* Name = nullptr;  // nullptr: a separator
    const char* Hint = nullptr;  // "short|long" or one text for both; nullptr for none
    const char* Handler = nullptr;
    int Group = 0;                // > 0: check buttons of one exclusive group
    bool Down = false;            // pressed at start
    int Tag = 0;                  // mode value of the second tool bar's buttons
    const char* Glyph = nullptr;  // text drawn on the button's image
};

// First tool bar, left to right.
std::span<const TToolButtonDef> ToolBar1Table();
// Second tool bar (drawing modes), top to bottom.
std::span<const TToolButtonDef> ToolBar2Table();

// Initial texts of the four status-bar panels.
std::span<const char* const> StatusPanelTexts();
constexpr int kStatusPanelWidth = 200;
// The panels of the located point and the view centre (0 and 1) are at least as wide as
// this read-out needs: a signed 7-digit easting and northing and a signed 4-digit RL,
// each with two decimals, as the view writes them.
std::string WidestCoordinateReadOut();

// Short and long part of a "short|long" hint (the whole text for both when it has no bar).
struct THintParts {
    std::string_view Short;  // tool tip
    std::string_view Long;   // status-bar text
};
THintParts SplitHint(const char* hint);

}  // namespace zt
