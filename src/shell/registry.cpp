#include "shell/registry.h"

#include <QApplication>
#include <algorithm>
#include <stdexcept>

#include "model/errortrap.h"
#include "shell/menubar.h"
#include "shell/showpath.h"
#include "shell/switchforms.h"

namespace tml {

namespace {
template <class V, class T>
void Erase(V& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

const ScreenRow* FindScreenRow(const std::string& name) {
    for (const ScreenRow& row : ScreenRows())
        if (name == row.name) return &row;
    return nullptr;
}

ScreenRegistry& ScreenRegistry::instance() {
    static ScreenRegistry registry;
    return registry;
}

ScreenRegistry::ScreenRegistry() { InstallShellServices(); }

Screen* ScreenRegistry::Create(const ScreenRow& row) {
    Screen* screen = FactoryFor(row.name)(row);
    loaded_.push_back(screen);
    return screen;
}

Screen* ScreenRegistry::Find(const std::string& name) const {
    for (const auto& [n, s] : defaults_)
        if (n == name) return s;
    return nullptr;
}

void ScreenRegistry::LoadShowingWhatItCan(Screen& screen) {
    // A project that cannot be computed raises in the load of many a screen:
    // the screen is loaded and shown all the same, with what its load filled
    // in before, so that the user can reach the value to mend. The user has
    // been told why when the project was opened.
    {
        const RefreshOfScreens refresh;
        ComputeBeforeShowing();
        // A screen's load may choose its active duct, as its load rules give it.
        const ShowPath loading(screen.name(), "Load", true);
        RunUnderErrorTrap("Form_Load in " + screen.name(), [&screen] { screen.Load(); });
    }
    screen.NoteShowsCurrentProject();
}

Screen* ScreenRegistry::Get(const std::string& name) {
    if (Screen* s = Find(name)) return s;
    const ScreenRow* row = FindScreenRow(name);
    if (!row) throw std::invalid_argument("no screen named " + name);
    Screen* screen = Create(*row);
    // Listed before its load handler runs, so that anything the handler
    // touches of its own screen finds this instance.
    defaults_.emplace_back(name, screen);
    menus::LoadStandardMenus(*screen);
    LoadShowingWhatItCan(*screen);
    return screen;
}

Screen* ScreenRegistry::CreateInstance(const std::string& name) {
    const ScreenRow* row = FindScreenRow(name);
    if (!row) throw std::invalid_argument("no screen named " + name);
    Screen* screen = Create(*row);
    menus::LoadStandardMenus(*screen);
    LoadShowingWhatItCan(*screen);
    return screen;
}

void ScreenRegistry::Unload(Screen* screen) {
    if (!screen) return;
    // Gone from the loaded windows first, whatever its own unload step does:
    // a step that raises must not leave a window counted, or listed for an
    // unload that never ends.
    const bool already = screen->isUnloading();
    NoteGone(screen);
    if (already) return;
    RunUnderErrorTrap("Form_Unload in " + screen->name(), [screen] { screen->MarkUnloading(); });
    screen->close();  // a close by the program: never refused
    screen->hide();   // also when the unload runs inside the window's own close
    screen->deleteLater();
}

void ScreenRegistry::Unload(const std::string& name) { Unload(Find(name)); }

void ScreenRegistry::UnloadAll() {
    // Over copies: each unload takes its window off the lists, and a window
    // that an unload step loaded is unloaded by the next round. Every round
    // empties the list it took, so the rounds end.
    for (int round = 0; round < 8 && !loaded_.empty(); ++round) {
        const std::vector<Screen*> screens = loaded_;
        for (auto it = screens.rbegin(); it != screens.rend(); ++it) Unload(*it);
    }
    loaded_.clear();
    defaults_.clear();
    shownOrder_.clear();
    PreviousForm() = PreviousFormStore{};
}

int ScreenRegistry::LoadedWindowCount() const {
    return static_cast<int>(loaded_.size()) + (PreviousForm().loaded ? 1 : 0);
}

Screen* ScreenRegistry::FrontScreen() const {
    for (auto it = shownOrder_.rbegin(); it != shownOrder_.rend(); ++it)
        if ((*it)->isVisible()) return *it;
    return nullptr;
}

void ScreenRegistry::NoteShown(Screen* screen) {
    if (screen->isUnloading()) return;
    Erase(shownOrder_, screen);
    shownOrder_.push_back(screen);
}

void ScreenRegistry::NoteGone(Screen* screen) {
    Erase(loaded_, screen);
    Erase(shownOrder_, screen);
    defaults_.erase(std::remove_if(defaults_.begin(), defaults_.end(),
                                   [screen](const auto& entry) { return entry.second == screen; }),
                    defaults_.end());
}

}  // namespace tml
