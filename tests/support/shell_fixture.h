#pragma once
// What every shell and screen test starts from: a clean store, no window
// loaded, no previous screen, the settings file, the program's folder (where
// the print screen writes its report) and the process's current folder (where
// the files named without a folder go: an export of the unsaved project) in a
// temporary folder and the scripted user installed; every save writes one
// moment of saving.
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "files/savedproject.h"
#include "model/errortrap.h"
#include "model/store.h"
#include "shell/main_tm.h"
#include "shell/registry.h"
#include "shell/settings.h"
#include "shell/switchforms.h"
#include "support/fake_ui.h"
#include "support/programs_compared.h"

namespace tml::testing {

inline ScreenRegistry& Reg() { return ScreenRegistry::instance(); }

// Deletes the windows whose unload was deferred.
inline void FlushUnloads() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class ShellFixture {
public:
    ShellFixture();
    ~ShellFixture();

    QString folder() const { return folder_->path(); }
    QString settingsPath() const { return QString::fromStdString(SettingsFilePath()); }

    FakeUi ui;

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString runningIn_;
    // Programs compared side by side save at one moment.
    OneSavingMoment oneMoment_;
};

// The program as it starts, having held nothing before: no window loaded,
// the store cleared, no file noted and no error told, then the start-up
// model (the defaults, the settings file and the start-up system).
inline void StartTheProgramAfresh() {
    ScreenRegistry::instance().UnloadAll();
    FlushUnloads();
    ResetStore();
    ForgetNotedProject();
    ForgetErrorsTold();
    StartUpModel();
}

// The steady state of a running program: the hidden navigation instance that
// start-up loads and `name` shown in front. As a switch to the screen, the
// showing is no change of the user's to the project.
inline Screen* ShowAsRunning(const std::string& name) {
    // What the test gave the model is computed, as a user's action ends.
    ComputeWhatTheUserChanged();
    ScreenRegistry::instance().CreateInstance("frmBegin");
    Screen* s = ScreenRegistry::instance().Get(name);
    s->show();
    return s;
}

}  // namespace tml::testing
