// The Quick Inputs screen answers every edit with a full refresh: the system
// recomputed and every row of the table refilled. On the largest generated
// system (395 hoods on one main: 793 rows) that must still feel immediate.
#include <benchmark/benchmark.h>

#include <QDir>

#include "engine/generator.h"
#include "model/store.h"
#include "platform/grid.h"
#include "screens/quickinput/quickinput_screen.h"
#include "shell/registry.h"
#include "shell/settings.h"

namespace {

using namespace tml;

QuickInputScreen* ScreenOnLargestSystem() {
    ResetStore();
    SetProgramDefaults();
    SetUpNameTables();
    SetSettingsFolder(QDir::tempPath().toStdString());
    g.AirflowScaleFactor = 1;
    Int branches = 395;
    CreateStraightLineSystem(branches, 0, kTrue);
    for (int k = 0; k < 6; ++k) ColumnGroupSwitch(k) = kTrue;
    ScreenRegistry::instance().CreateInstance("frmBegin");
    auto* screen = static_cast<QuickInputScreen*>(ScreenRegistry::instance().Get("frmQuickInput"));
    screen->show();
    return screen;
}

void BM_QuickInputRefreshLargestSystem(benchmark::State& state) {
    QuickInputScreen* screen = ScreenOnLargestSystem();
    for (auto _ : state) screen->UpdateQuickInputScreen();
    state.counters["rows"] = screen->vsGridTable()->Rows() - 2;
}
BENCHMARK(BM_QuickInputRefreshLargestSystem)->Unit(benchmark::kMillisecond);

}  // namespace
