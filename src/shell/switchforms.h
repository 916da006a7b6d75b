#pragma once
// Every change of the screen in front: show the target, point its Return item
// at the screen left, remember the screen left (one level) and unload it.
#include <string>

#include "model/navigator.h"

namespace tml {

class Screen;

// The previous-screen store: the name and position (twips) of the screen
// last left; the position is the corner of the window's own area, inside
// any frame the desktop draws. A screen left maximised is kept as
// maximised, with the place and size it had before it was maximised: that
// is where and how large it stands again when the user unmaximises it. It
// counts as a loaded window from the first switch on.
struct PreviousFormStore {
    bool loaded = false;
    std::string name;  // empty until the first switch
    int top = 0;
    int left = 0;
    bool maximized = false;
    int width = 0;  // of a screen left maximised: its own area's
    int height = 0;
};
PreviousFormStore& PreviousForm();

// Leaves `from` for the screen named `to` (kPreviousForm: the screen last
// left). `from` may be nullptr when no screen is being left.
void SwitchForms(Screen* from, const std::string& to);

// Shows the named screen's default instance (created and loaded when it is
// not) over the screen in front, as a window of its own: no change of screen,
// the previous-screen store and the Return captions stay as they are.
Screen* ShowOver(const std::string& name);

// Installs the shell as the core's navigator, as its view of the loaded
// windows and as the listener of the project's generation.
void InstallShellServices();

// A user's action ends with the recompute of what it changed, before any
// screen shows it: a screen's load, refresh or timer then finds the model
// computed, and its own recompute changes nothing. Runs when a command ends,
// and before a screen change shows the target (the entry it commits too).
void ComputeWhatTheUserChanged();

// A screen about to show the project shows the recompute's model: what a
// routine stored without ending as a user's command ends (an import, a
// project built by a command that shows as it goes) is computed first,
// outside the show, which then finds nothing left to make.
void ComputeBeforeShowing();

// Every screen shown that does not show the project now open rebuilds
// (Screen::ShowCurrentProject).
void BringShownScreensUpToDate();

}  // namespace tml
