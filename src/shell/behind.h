#pragma once

#include "model/store.h"
#include "shell/registry.h"
#include "shell/screen.h"

namespace tml {

// Shown behind the screen in front (screens kept loaded on a switch). A
// screen loading (not shown yet) is the one coming to the front.
inline bool FnShownBehindAnother(const Screen& screen) {
    return screen.isVisible() && ScreenRegistry::instance().FrontScreen() != &screen;
}

}  // namespace tml
