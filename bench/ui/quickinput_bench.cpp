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
#include "support/startup_system.h"

namespace {

using namespace tml;

QuickInputScreen* ScreenOnLargestSystem() {
    SetSettingsFolder(QDir::tempPath().toStdString());
    testing::BuildStraightLineSystem(395);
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
