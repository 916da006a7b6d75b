/*
 * Routes window sizing through one replaceable pointer, falling back to an implementation that has
 * no windows.
 */
#include "model/screensizing.h"

#include "model/store.h"

namespace tml {

namespace {

class NoWindows final : public ScreenWindows {
public:
    int LoadedWindowCount() override { return 0; }
    void PlaceWindow(int, int, int, int, int) override {}
    int DisplayWidth() override { return 0; }
    int DisplayHeight() override { return 0; }
};

NoWindows none;
ScreenWindows* installed = nullptr;

// Room left around a maximised window.
constexpr int kMarginTwips = 400;

}  // namespace

ScreenWindows& Windows() { return installed ? *installed : none; }

void InstallScreenWindows(ScreenWindows* windows) { installed = windows; }

void SetUpFormsAndControls() {
    if (g.MaximizeAllForms == 0) return;
    ScreenWindows& w = Windows();
    // A display 15360 twips wide gives 14960. With nothing installed this is -400, which reaches
    // no window because the count of 0 keeps the loop below from running.
    int width = w.DisplayWidth() - kMarginTwips;
    int height = w.DisplayHeight() - kMarginTwips;
    for (int i = 0; i < w.LoadedWindowCount(); ++i) w.PlaceWindow(i, 1, 1, width, height);
}

}  // namespace tml
