#pragma once
// The File menu's roads between programs, as a user takes them: the
// program as it starts, a file opened and the project saved as another file
// through the menu of the screen in front, the scripted user choosing the
// file in the dialog.
#include <QCoreApplication>
#include <QString>

#include "shell/registry.h"
#include "support/menu_items.h"
#include "support/shell_fixture.h"

namespace tml::testing {

// The program as it starts: nothing loaded, the store of a program just
// started with its start-up system, no file noted and no error told; the
// navigation screen in front.
inline void StartAFreshProgram() {
    StartTheProgramAfresh();
    ShowAsRunning("frmBegin");
}

inline void OpenThroughTheMenu(ShellFixture& f, const QString& path) {
    f.ui.openFiles = {path.toStdString()};
    Choose(ScreenRegistry::instance().FrontScreen(), "mnuFileOpen");
    QCoreApplication::sendPostedEvents();
}

inline void SaveAsThroughTheMenu(ShellFixture& f, const QString& path) {
    f.ui.saveFiles = {path.toStdString()};
    Choose(ScreenRegistry::instance().FrontScreen(), "mnuFileSaveAs");
    QCoreApplication::sendPostedEvents();
}

}  // namespace tml::testing
