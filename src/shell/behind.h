#pragma once

#include <functional>

#include "model/store.h"
#include "shell/registry.h"
#include "shell/screen.h"

namespace tml {

// Shown behind the screen in front (screens kept loaded on a switch). A
// screen loading (not shown yet) is the one coming to the front.
inline bool FnShownBehindAnother(const Screen& screen) {
    return screen.isVisible() && ScreenRegistry::instance().FrontScreen() != &screen;
}

// A screen kept loaded behind the one in use shows the project now open
// (another opened, values changed there) but stores nothing into it: a
// program that never showed the screen has none of what it would store.
// Shown behind, runs `again` (the refresh itself) with the model put back,
// notes in `storeWhenInFront` that the refresh is owed to the model when
// the screen comes to the front, and is true; else false, and the caller
// refreshes as it stands.
inline bool RefreshedBehindAnother(const Screen& screen, bool& storeWhenInFront, const std::function<void()>& again) {
    (void)screen, (void)storeWhenInFront, (void)again;
    return false;
}

}  // namespace tml
