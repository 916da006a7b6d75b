#pragma once
// The screens of the program by name: each has one default instance, created
// and loaded on first use and unloaded by SwitchForms or ExitRoutine. The
// registry also counts the loaded windows, the number the switching and
// closing rules go by.
#include <functional>
#include <string>
#include <vector>

#include "shell/screen.h"

namespace tml {

using ScreenFactory = std::function<Screen*(const ScreenRow&)>;

// Every screen of the program, in one table. The program's composition
// (app/screen_table.cpp) defines it and FactoryFor: the shell names no screen.
const std::vector<ScreenRow>& ScreenRows();
// The row of a screen name; nullptr for a name that is no screen.
const ScreenRow* FindScreenRow(const std::string& name);
// The factory that builds the screen's class; a screen not built yet gets a
// placeholder window with its caption and its Return item.
ScreenFactory FactoryFor(const std::string& name);

class ScreenRegistry {
public:
    static ScreenRegistry& instance();

    // The default instance of the named screen, created and loaded (hidden,
    // its load handler run) when it is not loaded. Throws for an unknown name.
    Screen* Get(const std::string& name);
    // The default instance when it is loaded, else nullptr; loads nothing.
    Screen* Find(const std::string& name) const;
    bool IsLoaded(const std::string& name) const { return Find(name) != nullptr; }

    // A further instance of the named screen's class, distinct from the
    // default one (start-up's hidden navigation screen), created and loaded.
    Screen* CreateInstance(const std::string& name);

    // Unloads a window as a close made by the program. It is gone from the
    // loaded windows at once; the object itself is deleted later, since the
    // unload usually runs inside one of its own handlers.
    void Unload(Screen* screen);
    void Unload(const std::string& name);
    // Unloads every loaded window, hidden ones included, and forgets the
    // previous screen.
    void UnloadAll();

    // The loaded windows, hidden ones and the previous-screen store included.
    int LoadedWindowCount() const;
    std::vector<Screen*> LoadedScreens() const { return loaded_; }
    // The screen last shown that is still visible; nullptr when none is.
    Screen* FrontScreen() const;

    // Kept up to date by the screens themselves.
    void NoteShown(Screen* screen);
    void NoteGone(Screen* screen);

private:
    // The screen's load handler, under the error trap of a refresh.
    static void LoadShowingWhatItCan(Screen& screen);
    ScreenRegistry();
    Screen* Create(const ScreenRow& row);

    std::vector<std::pair<std::string, Screen*>> defaults_;
    std::vector<Screen*> loaded_;
    std::vector<Screen*> shownOrder_;
};

}  // namespace tml
