#pragma once
// The File menu's roads between programs, as a user takes them: the
// program as it starts, a file opened and the project saved as another file
// through the menu of the screen in front, the scripted user choosing the
// file in the dialog.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <string>

#include "files/projectfile.h"
#include "files/savedproject.h"
#include "model/store.h"
#include "shell/registry.h"
#include "support/menu_items.h"
#include "support/project_file_text.h"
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

// The file at path, opened through File > Open in a program just started,
// is the project the file holds: the open counts it unchanged, a save would
// write the file, and File > Save writes it. "" when so, else what differs.
// The program is left holding the file opened.
inline QString ReopensAsItself(ShellFixture& f, const QString& path) {
    const std::string saved = ReadFile(path.toStdString());
    StartAFreshProgram();
    OpenThroughTheMenu(f, path);
    if (g.CurrentFileName != path.toStdString()) return "the file did not open";
    QStringList wrong;
    if (FnProjectChangedSinceNoted()) wrong << "the open counts the project changed";
    const std::string would = ProjectFileDifference(saved, ProjectFileTextASaveWrites());
    if (!would.empty()) wrong << "a save would write another file: " + QString::fromStdString(would);
    Choose(ScreenRegistry::instance().FrontScreen(), "mnuFileSave");
    QCoreApplication::sendPostedEvents();
    const std::string written = ProjectFileDifference(saved, ReadFile(path.toStdString()));
    if (!written.empty()) wrong << "File > Save wrote another file: " + QString::fromStdString(written);
    return wrong.join("\n");
}

}  // namespace tml::testing
