#pragma once
// The one way the program ends: keep the settings, unload every window and
// end the event loop.

namespace tml {

void ExitRoutine();

}  // namespace tml
