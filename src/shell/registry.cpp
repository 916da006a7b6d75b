#include "shell/registry.h"

#include <QApplication>
#include <algorithm>
#include <stdexcept>

#include "shell/menubar.h"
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

Screen* ScreenRegistry::Get(const std::string& name) {
    if (Screen* s = Find(name)) return s;
    const ScreenRow* row = FindScreenRow(name);
    if (!row) throw std::invalid_argument("no screen named " + name);
    Screen* screen = Create(*row);
    // Listed before its load handler runs, so that anything the handler
    // touches of its own screen finds this instance.
    defaults_.emplace_back(name, screen);
    menus::LoadStandardMenus(*screen);
    screen->Load();
    screen->NoteShowsCurrentProject();
    return screen;
}

Screen* ScreenRegistry::CreateInstance(const std::string& name) {
    const ScreenRow* row = FindScreenRow(name);
    if (!row) throw std::invalid_argument("no screen named " + name);
    Screen* screen = Create(*row);
    menus::LoadStandardMenus(*screen);
    screen->Load();
    screen->NoteShowsCurrentProject();
    return screen;
}

void ScreenRegistry::Unload(Screen* screen) {
    if (!screen || screen->isUnloading()) return;
    screen->MarkUnloading();
    NoteGone(screen);
    screen->close();  // a close by the program: never refused
    screen->hide();   // also when the unload runs inside the window's own close
    screen->deleteLater();
}

void ScreenRegistry::Unload(const std::string& name) { Unload(Find(name)); }

void ScreenRegistry::UnloadAll() {
    while (!loaded_.empty()) Unload(loaded_.back());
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
