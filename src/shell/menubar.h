#pragma once
// Builds every window's own menu bar from its row of the menu table, finds
// its items by control name, and keeps the items that follow the model
// (File-menu captions, the air-cleaner item, the units title and marks) in
// step when the screen asks.
#include <string>

class QAction;
class QMenu;

namespace tml {
class Screen;
}

namespace tml::menus {

// Builds the screen's bar as designed (the state of a window just created)
// and connects the shared commands. A click never flips the tick of a
// checkable item of the bar or of a menu below it: the tick shows what the
// screen's code sets, so the item of a choice in force, chosen again, stays
// ticked. Returns the Return item, or nullptr on a
// screen without one. The Screen base calls it from its constructor, so a
// screen's own constructor finds its menus (mnuHideColumns, mnuAction, ...)
// already on the bar, empty, ready to be filled.
QAction* BuildMenuBar(Screen& screen);

// An item by its control name ("mnuFileOpen") or as element of an item array
// ("mnuComp", 3); a top-level title by its control name. nullptr when the
// screen has no such item.
QAction* Item(const Screen& screen, const std::string& control);
QAction* Item(const Screen& screen, const std::string& control, int index);
// A menu (top-level or sub-menu) by the control name of its title.
QMenu* Menu(const Screen& screen, const std::string& control);

// The menu work of a load handler, as the screen's row says: Import and
// Export hidden, the recent-file items, SetFileMenuCaptions, the air-cleaner
// item, the layout screen's Return item, the help channel emptied. The registry runs it for every
// window it loads, before the screen's own load handler.
void LoadStandardMenus(Screen& screen);

// The menu part of a screen's refresh, as the screen's row says: the File
// captions where the refresh runs them, the air-cleaner rule, the units title
// and check marks. The default refresh (Screen::upDate) runs it; a screen's
// own refresh calls it among its steps.
void RefreshStandardMenus(Screen& screen);

// The menu part of showing another project or its new shape: a Save item
// that names the project file names the one now open, the recent-file items
// and the File captions follow the list as it now stands (on the screens
// that carry them), the air-cleaner item follows the devices. The framework
// runs it whenever a screen comes up to the project now open.
void ShowProjectInMenus(Screen& screen);

// Rewrites the Open, recent-file, Save, Import and diameter-list captions and
// the air-cleaner item from the model, on a screen that carries the routine
// (its row names the copy); tidies RecentFiles on the way. Does nothing on
// other screens.
void SetFileMenuCaptions(Screen& screen);
// Sets the caption of one item of the screen's bar, when the screen has it.
void SetCaption(const Screen& screen, const std::string& control, const std::string& caption);
// Captions and shows the recent-file items from RecentFiles as it stands.
void SetRecentFileItems(Screen& screen);
// The Components air-cleaner item is enabled while the system has an
// air-cleaning device, greyed otherwise.
void ApplyAirCleanerRule(Screen& screen);
// "Units: " with the active system's name on the title; the check mark on
// the active system's item.
void ShowUnitsTitle(Screen& screen);
void ShowUnitsMarks(Screen& screen);

}  // namespace tml::menus
