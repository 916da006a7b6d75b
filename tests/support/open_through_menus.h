#pragma once
// A project file opened through the real menus of a screen, as a user opens
// one over another project: what the open tells is the file's.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <string>

#include "engine/system.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "support/fake_ui.h"
#include "support/menu_items.h"
#include "support/modal_box.h"
#include "support/screen_shows.h"
#include "support/shell_fixture.h"
#include "support/timer_tick.h"

namespace tml::testing {

// Every box the user was shown, a line each, for a failure's message.
inline QByteArray SaidTo(const FakeUi& ui) {
    QStringList all;
    for (const auto& m : ui.messages)
        all << QString::fromStdString(m.title + ": " + m.prompt).replace("\r\n", " | ");
    return all.join("\n").toUtf8();
}

// The file at path, and the start-up project saved as sound, both on the
// recent-file list with the start-up project open (the file offered first);
// the screen of the name reached from the navigation screen; the user's
// boxes cleared, then File > Open of the file (recent: the first recent
// file of the File menu) and the screen's timers ticked. The screen, or
// null where it cannot be reached.
inline Screen* OpenThroughTheMenusOf(FakeUi& ui, const std::string& name, const std::string& path,
                                     const std::string& sound, bool recent) {
    const auto settle = [] { QCoreApplication::sendPostedEvents(); };
    if (!OpenProjectFile(path)) return nullptr;
    StartUpModel();
    ComputeSystem();
    g.CurrentFileName = sound;
    if (!OpenOrSaveFile(kTrue, sound, ".SEG") || !OpenProjectFile(sound)) return nullptr;
    Screen* nav = ShowAsRunning("frmBegin");
    NoteUserCommandBegins();
    RunUnderErrorTrap("a switch in the test", [&] { SwitchFromNavigation(nav, name); });
    settle();
    Screen* s = Reg().Find(name);
    if (!s) return nullptr;
    ui.clear();
    if (recent) {
        if (FnRecentFileOffered(0) != path) return nullptr;
        Choose(s, "mnuLastFile(0)");
    } else {
        ui.openFiles = {path};
        Choose(s, "mnuFileOpen");
    }
    settle();
    for (int tick = 0; tick < 3; ++tick) TickTimers(s);
    settle();
    return s;
}

}  // namespace tml::testing
