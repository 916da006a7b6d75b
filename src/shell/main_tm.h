#pragma once
// Start-up: a complete, computed model first, then the splash screen and the
// hidden second navigation screen that keeps the program alive until the
// exit routine.

namespace tml {

class Screen;

// Steps before any window: defaults, diameter list, name and reference
// tables, the settings file, the four-branch start-up system.
void StartUpModel();
// The whole start-up: StartUpModel, then the splash screen (shown) and
// BeginScreen (loaded, hidden).
void Main();
// The hidden navigation screen that start-up loads; nullptr before Main and
// after the exit routine.
Screen* BeginScreen();

}  // namespace tml
