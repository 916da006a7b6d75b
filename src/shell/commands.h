#pragma once
// The shared commands of the standard menu bar and the close box: one handler
// per command for every screen, each reading the screen's row for what
// differs. `screen` is the window whose item was chosen.
#include <string>
#include <vector>

namespace tml {
class Screen;
}

namespace tml::menus {

struct ProjItem;
enum class Hook;

// Runs the steps on the screen, in order (a screen's refresh after a command).
void RunHooks(Screen& screen, const std::vector<Hook>& hooks);

// Project > Navigation, Project > Quick inputs, Help > About and Return.
void mnuBegin_Click(Screen& screen);
void mnuQuickInputs_Click(Screen& screen);
void mnuAbout_Click(Screen& screen);
void mnuReturnToPreviousForm_Click(Screen& screen);
// A destination item of the Project menu (mnuProj, mnuGo or a single item).
void mnuProj_Click(Screen& screen, const ProjItem& item);
// Components item `index`.
void mnuComp_Click(Screen& screen, int index);
// Units item `index` (0 inch-pound, 1 S.I.); the Units title itself where it
// acts (it switches to the other system).
void mnuUnitChoices_Click(Screen& screen, int index);
void mnuUnits_Click(Screen& screen);
// File > Exit.
void mnuFileExit_Click(Screen& screen);

// A close the user asked for (close box, system menu, end of the session).
// Returns true when the window may close; otherwise the screen's variant has
// run (the exit dialog took its place, or the previous screen is back).
bool UserCloseRequest(Screen& screen);

// The reference tables' return: shows the main screen that opened the table
// (CurrentMainScreenName), then unloads the table.
void ReturnToMainScreen(Screen& table);

}  // namespace tml::menus
