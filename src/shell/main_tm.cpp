#include "shell/main_tm.h"

#include <QApplication>
#include <QPointer>

#include "files/programstart.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "shell/registry.h"
#include "shell/screen.h"
#include "shell/settings.h"

namespace tml {

namespace {

QPointer<Screen>& BeginScreenRef() {
    static QPointer<Screen> screen;
    return screen;
}

}  // namespace

void StartUpModel() {
    BuildProgramStartModel([] {
        OpenAndReadTempFileForSettings(kTrue);
        // Screens left behind are unloaded whatever the settings file held.
        g.UnloadScreenOnSwitch = kTrue;
    });
    NoteProjectMatchesItsFile();  // nothing the user made is in it yet
    // Every project opened in this run starts from this store.
    NoteProgramStartStore();
}

void Main() {
    // Hidden windows keep the program running; it ends only through the
    // exit routine.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) app->setQuitOnLastWindowClosed(false);
    StartUpModel();
    auto& registry = ScreenRegistry::instance();
    registry.Get("frmSplash")->show();
    BeginScreenRef() = registry.CreateInstance("frmBegin");
}

Screen* BeginScreen() {
    Screen* s = BeginScreenRef();
    return s && !s->isUnloading() ? s : nullptr;
}

}  // namespace tml
