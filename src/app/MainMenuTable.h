#pragma once

#include <QStringView>

#include <span>

class TMainForm;

// The main window's commands as data: the menu tree, the toolbar buttons and
// the context menus. The window builds its actions and buttons from these
// rows and connects each item to what its row runs; UpdateMenuItems switches
// exactly the rows marked Switched. A command is named once, in its row.
namespace MainMenuTable {

// What choosing an item does. The item's name tells a routine shared by
// several items (the fixed texts, the prompted texts) which one it is.
using Run = void (*)(TMainForm &form, QStringView item);

enum Flag : unsigned {
    None = 0,
    Off = 1u << 0,      // disabled when the window is built
    Switched = 1u << 1, // enabled and disabled by UpdateMenuItems
    Checked = 1u << 2,  // checkable, checked when the window is built
    Hidden = 1u << 3,
    Document = Off | Switched, // a document command: off until a document exists
};

enum class Kind { Menu, Item, Separator };

// One entry of MainMenu1, in menu order. A Menu row with an empty parent is
// a top-level menu; with a parent, a sub-menu of that menu.
struct MenuRow
{
    Kind kind;
    const char *parent;
    const char *name;
    const char *caption;
    const char *hint = "";
    const char *shortcut = "";
    unsigned flags = None;
    Run run = nullptr; // null: the command is not built yet
};

// A toolbar button; a click runs the handler of the menu item `runs`.
struct ButtonRow
{
    const char *panel; // "Panel4" or "Panel5"
    int row;           // 0 top, 1 bottom
    const char *name;
    const char *hint;
    const char *runs;
    unsigned flags = None;
};

// An item of one of the three context menus; it runs the handler of the menu
// item `runs`, or is a command of its own when `runs` is empty.
struct PopupRow
{
    const char *menu;
    const char *name;
    const char *caption;
    const char *runs;
    Run run = nullptr; // the item's own command, where `runs` is empty
};

std::span<const MenuRow> menuRows();
std::span<const ButtonRow> buttonRows();
std::span<const PopupRow> popupRows();

// The row of a menu item by its name, or null.
const MenuRow *menuRow(QStringView name);

} // namespace MainMenuTable
