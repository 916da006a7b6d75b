/*
 * Checks SetUpFormsAndControls against a fake window list that installs itself while in scope and
 * records placements. Each test resets the store, sets the global flag, makes the call and
 * compares the recorded rectangles.
 */
#include "model/screensizing.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/store.h"

namespace tml {
namespace {

struct Placement {
    int left, top, width, height;
    bool operator==(const Placement&) const = default;
};

// Three loaded windows on a 19200 x 14400 twip display.
class FakeWindows final : public ScreenWindows {
public:
    FakeWindows() { InstallScreenWindows(this); }
    // Uninstalling keeps later tests from reaching a destroyed object.
    ~FakeWindows() override { InstallScreenWindows(nullptr); }
    std::vector<Placement> windows{{100, 200, 5000, 4000}, {0, 0, 9000, 7000}, {300, 300, 2000, 1000}};
    int LoadedWindowCount() override { return static_cast<int>(windows.size()); }
    void PlaceWindow(int i, int left, int top, int width, int height) override {
        // Indices start at 0; at() throws on one outside the list.
        windows.at(static_cast<std::size_t>(i)) = {left, top, width, height};
    }
    int DisplayWidth() override { return 19200; }
    int DisplayHeight() override { return 14400; }
};

TEST(ScreenSizing, MaximizeFillsTheDisplayButAMarginForEveryLoadedWindow) {
    ResetStore();
    FakeWindows w;
    g.MaximizeAllForms = kTrue;
    SetUpFormsAndControls();
    // Sizes are the display less 400 twips: 19200 - 400 = 18800, 14400 - 400 = 14000.
    for (const Placement& p : w.windows) EXPECT_EQ(p, (Placement{1, 1, 18800, 14000}));
}

TEST(ScreenSizing, SwitchingOffKeepsSizesAndLaterWindowsAreNotTouched) {
    ResetStore();
    FakeWindows w;
    g.MaximizeAllForms = kTrue;
    SetUpFormsAndControls();
    g.MaximizeAllForms = kFalse;
    w.windows.push_back({50, 60, 700, 800});  // opened after the call
    // The flag is off now, so this call must leave all four rectangles alone.
    SetUpFormsAndControls();
    EXPECT_EQ(w.windows[0], (Placement{1, 1, 18800, 14000}));
    EXPECT_EQ(w.windows[3], (Placement{50, 60, 700, 800}));
}

TEST(ScreenSizing, WithoutWindowsNothingHappens) {
    ResetStore();
    g.MaximizeAllForms = kTrue;
    // No FakeWindows is alive here, so the call runs with none installed.
    EXPECT_NO_THROW(SetUpFormsAndControls());
}

}  // namespace
}  // namespace tml
