#include "shell/main_tm.h"
#include "files/savedproject.h"

#include <QApplication>
#include <QPointer>

#include "engine/sizing.h"
#include "engine/generator.h"
#include "model/reference_tables.h"
#include "model/store.h"
#include "model/tree.h"
#include "shell/registry.h"
#include "shell/screen.h"
#include "shell/settings.h"

namespace tml {

namespace {

QPointer<Screen>& BeginScreenRef() {
    static QPointer<Screen> screen;
    return screen;
}

// Four branches on one straight main to the fan, no flexible duct, the
// defaults just set kept; the routine names the project "tempvent.seg", makes
// the fan the active ID and computes the system.
void BuildStartUpSystem() {
    Int branches = 4;
    CreateStraightLineSystem(branches, kFalse, kTrue);
    RebuildIdGraph();
    NoteProjectMatchesItsFile();  // nothing the user made is in it yet
}

}  // namespace

void StartUpModel() {
    SetProgramDefaults();
    SetDefaultDiameterList();
    SetUpNameTables();
    InitializeVtTable();
    InitializeAltitudeTable();
    g.AirflowScaleFactor = 1.0f;
    g.ShowGettingStarted = kTrue;
    OpenAndReadTempFileForSettings(kTrue);
    // Screens left behind are unloaded whatever the settings file held.
    g.UnloadScreenOnSwitch = kTrue;
    BuildStartUpSystem();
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
