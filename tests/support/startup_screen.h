#pragma once
// A screen of the running program over the start-up system: the system
// built, a duct made active (and whatever else the test sets first), then
// the screen shown in front, its window active so that its controls take
// the keyboard focus as a user's clicks and keys give it.
#include <QApplication>
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <string>

#include "files/savedproject.h"
#include "shell/main_tm.h"
#include "support/modal_box.h"
#include "support/shell_fixture.h"
#include "support/startup_system.h"

namespace tml::testing {

template <class ScreenClass>
ScreenClass* OpenOnStartUpSystem(const std::string& name, Int active, const std::function<void()>& before = {}) {
    BuildStartUpSystem();
    g.UnloadScreenOnSwitch = kTrue;
    g.CurrentId = active;
    if (before) before();
    auto* s = qobject_cast<ScreenClass*>(ShowAsRunning(name));
    s->activateWindow();
    QApplication::setActiveWindow(s);
    return s;
}

// Types into a box key by key, the box's old text selected first; an empty
// text erases it.
inline void TypeIntoBox(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

// What the event loop runs after a command: what was posted, a box up
// answered, the screens asked to unload gone.
inline void SettleBoxes() {
    QCoreApplication::sendPostedEvents();
    RunWhileABoxIsUp();
    FlushUnloads();
}

// The program as the user starts it, the navigation screen in front.
inline void StartProgramOnTheNavigationScreen(ShellFixture& f) {
    ResetStore();
    ForgetNotedProject();
    StartUpModel();
    ShowAsRunning("frmBegin");
    f.ui.whileShown = RunWhileABoxIsUp;
    SettleBoxes();
    f.ui.clear();
}

}  // namespace tml::testing
