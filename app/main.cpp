/*
 * Starts the Qt application, installs the user interface, sets the program and settings folders
 * and runs Main, then stays in the event loop until the program quits and returns its exit code.
 */
#include <QApplication>

#include "platform/application.h"
#include "model/store.h"
#include "platform/qt_ui.h"
#include "shell/main_tm.h"
#include "shell/settings.h"

int main(int argc, char** argv) {
    tml::platform::Application app(argc, argv);
    QApplication::setApplicationName("Tarmelo");
    tml::platform::QtUserInterface ui;
    tml::InstallUserInterface(&ui);

    tml::g.ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
    tml::ChooseSettingsFolder(tml::g.ProgramFolder);
    tml::Main();
    const int rc = QApplication::exec();
    // Windows unloaded by the exit routine are deleted before the program ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // ui is a local of main, so its pointer is withdrawn before it is destroyed.
    tml::InstallUserInterface(nullptr);
    return rc;
}
