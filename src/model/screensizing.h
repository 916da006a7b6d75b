#pragma once
// Window sizes as the core sees them: the loaded windows, in the order they
// were loaded, and the display they are on. The shell installs the
// implementation over its real windows; without one there are no windows.
// Positions and sizes are in twips (1440 per inch).

namespace tml {

class ScreenWindows {
public:
    virtual ~ScreenWindows() = default;
    // Number of loaded windows (hidden ones included).
    virtual int LoadedWindowCount() = 0;
    // Moves and resizes the loaded window at index 0..count-1.
    virtual void PlaceWindow(int index, int left, int top, int width, int height) = 0;
    virtual int DisplayWidth() = 0;
    virtual int DisplayHeight() = 0;
};

// The installed implementation; never null.
ScreenWindows& Windows();
// Installs an implementation (not owned); nullptr restores the empty one.
void InstallScreenWindows(ScreenWindows* windows);

// With MaximizeAllForms on, makes every loaded window fill the display but a
// 400-twip margin; with it off leaves every window where and as it is.
void SetUpFormsAndControls();

}  // namespace tml
