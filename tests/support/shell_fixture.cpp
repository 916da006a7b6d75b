// What every shell and screen test starts from, compiled once.
#include "support/shell_fixture.h"

#include <QDir>

namespace tml::testing {

ShellFixture::ShellFixture() : folder_(std::make_unique<QTemporaryDir>()), runningIn_(QDir::currentPath()) {
    QDir::setCurrent(folder());
    ScreenRegistry::instance().UnloadAll();
    FlushUnloads();
    ResetStore();
    ForgetNotedProject();  // an earlier test's project is no file of this one's
    SetProgramDefaults();
    SetUpNameTables();
    ForgetErrorsTold();
    g.UnloadScreenOnSwitch = kTrue;
    SetSettingsFolder(folder().toStdString());
    g.ProgramFolder = folder().toStdString();
    ui.clear();
}

ShellFixture::~ShellFixture() {
    ScreenRegistry::instance().UnloadAll();
    FlushUnloads();
    // Back before the folder goes with what the test wrote into it.
    QDir::setCurrent(runningIn_);
}

}  // namespace tml::testing
