#pragma once
// A window's state (maximised or not) as the desktop has it.

namespace tml::platform {

// A window manager keeps a window's state in a property of the window, and
// one that ends a window's last state may delete that property rather than
// empty it: fluxbox does so when the user gives a maximised window back its
// size with the title bar's button. The installed Qt (6.4) reads the
// property again only when it is given a value, and so the window went on
// counting as maximised while it stood unmaximised on the display: left, it
// was kept as maximised and came back so. Installed once for the program's
// application object, the property deleted from a window shown counts as an
// empty one: no state at all. Nothing where the platform is no X11 display.
void FollowWindowStatesTheDesktopDeletes();

}  // namespace tml::platform
