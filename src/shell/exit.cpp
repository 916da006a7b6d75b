#include "shell/exit.h"

#include <QCoreApplication>

#include "model/checked.h"
#include "shell/registry.h"
#include "shell/settings.h"

namespace tml {

void ExitRoutine() {
    Flag flag = kTrue;
    SaveSettings(flag);  // a failed write is reported there; the exit goes on
    ScreenRegistry::instance().UnloadAll();
    QCoreApplication::exit(0);
}

}  // namespace tml
