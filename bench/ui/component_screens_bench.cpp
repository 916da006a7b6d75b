// The duct, fitting and hood screens with a table of every duct or hood, on
// the largest generated system (395 hoods on one main: 793 ducts): opened
// (created, loaded and shown, its first recomputation included) and answering
// an edit as their own handlers answer the user's (the value stored, the
// system recomputed where the screen does, the table and boxes refreshed).
// A screen must open within 100 ms and answer an edit within 30 ms. The
// program of the Qt benchmarks (grid_bench.cpp) holds main.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <functional>
#include <iterator>
#include <string>

#include "engine/generator.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/tree.h"
#include "platform/grid.h"
#include "screens/ducts/duct_size_screen.h"
#include "screens/ducts/elbows_screen.h"
#include "screens/ducts/junction_screen.h"
#include "screens/hoods/airflow_screen.h"
#include "screens/hoods/estimate_screen.h"
#include "screens/hoods/hood_loss_screen.h"
#include "shell/registry.h"
#include "shell/settings.h"
#include "support/startup_system.h"

namespace {

using namespace tml;

constexpr Int kHood = 10;  // the first hood of a straight-line system

void BuildLargestSystem() {
    SetSettingsFolder(QDir::tempPath().toStdString());
    testing::BuildStraightLineSystem(395);
    ScreenRegistry::instance().CreateInstance("frmBegin");
    g.CurrentId = kHood;
}

// The screens by the benchmarks' argument: first those with a table of every
// duct or hood (an edit is measured on them), then the others of the same
// subsystems, which are opened only.
constexpr const char* kScreens[] = {"frmGetAirflow", "frmFhood",  "frmDuctSize", "frmJunctionMisc",
                                    "frmFelbows",    "frmEstimateQ", "frmTailorDiameterList", "frmToggles",
                                    "frmDefaults",   "frmVt",        "frmAltitudes", "frmFelTables",
                                    "frmFhoodTables"};
constexpr int kScreensWithTables = 6;

void Unload(const std::string& name) {
    ScreenRegistry::instance().Unload(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Screen* Show(const std::string& name) {
    Screen* screen = ScreenRegistry::instance().Get(name);
    screen->show();
    return screen;
}

void BM_OpenScreenLargestSystem(benchmark::State& state) {
    const std::string name = kScreens[state.range(0)];
    BuildLargestSystem();
    for (auto _ : state) {
        Screen* screen = Show(name);
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        Unload(name);
        g.CurrentId = kHood;
        state.ResumeTiming();
    }
    state.SetLabel(name);
    ScreenRegistry::instance().UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_OpenScreenLargestSystem)
    ->DenseRange(0, static_cast<int>(std::size(kScreens)) - 1)
    ->Unit(benchmark::kMillisecond);

// The row of a duct in a table whose first column shows the IDs.
int RowOf(const platform::Grid* grid, Int id) {
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->Text(r, 0).trimmed() == QString::number(id)) return r;
    return -1;
}

// One edit of the screen, as its handler takes the user's; each edit
// alternates between two values, so every one changes the model.
std::function<void(bool)> EditOf(const std::string& name, Screen* screen) {
    if (name == "frmGetAirflow") {
        auto* s = static_cast<AirflowScreen*>(screen);
        const int row = RowOf(s->vsGridTable(), kHood);
        return [s, row](bool odd) {
            s->vsGridTable_AfterEdit(row, 2, odd ? "1300" : "1200");  // Qinput
            s->Timer1_Timer();                                        // the refresh that shows it
        };
    }
    if (name == "frmFhood") {
        auto* s = static_cast<HoodLossScreen*>(screen);
        const int row = RowOf(s->vsGridTable(), kHood);
        return [s, row](bool odd) { s->vsGridTable_AfterEdit(row, 6, odd ? "0.6" : "0.5"); };  // Fhood
    }
    if (name == "frmDuctSize") {
        auto* s = static_cast<DuctSizeScreen*>(screen);
        return [s](bool odd) {
            s->txtInput_Change(2, odd ? "3500" : "3600");  // minimum velocity, then leaving the box
            s->txtInput_LostFocus(2);
        };
    }
    if (name == "frmJunctionMisc") {
        auto* s = static_cast<JunctionScreen*>(screen);
        const int row = RowOf(s->vsGridTable(), kHood);
        return [s, row](bool odd) { s->vsGridTable_AfterEdit(row, 4, odd ? "0.4" : "0.3"); };  // Fmisc
    }
    if (name == "frmFelbows") {
        auto* s = static_cast<ElbowsScreen*>(screen);
        const int row = RowOf(s->vsGridTable(), kHood);
        return [s, row](bool odd) { s->vsGridTable_AfterEdit(row, 15, odd ? "13" : "12"); };  // length
    }
    auto* s = static_cast<EstimateScreen*>(screen);
    return [s](bool odd) { s->mnuHoodType_Click(odd ? 1 : 0); };  // hood type: the estimate settles again
}

void BM_EditRefreshLargestSystem(benchmark::State& state) {
    const std::string name = kScreens[state.range(0)];
    BuildLargestSystem();
    Screen* screen = Show(name);
    const auto edit = EditOf(name, screen);
    bool odd = false;
    double passes = 0;
    int edits = 0;
    for (auto _ : state) {
        edit(odd = !odd);
        passes += FnPassesRunByLastRecompute();
        ++edits;
    }
    // The passes of the last recomputation of each edit, for the engine's share.
    state.counters["passes"] = edits > 0 ? passes / edits : 0;
    state.SetLabel(name);
    ScreenRegistry::instance().UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_EditRefreshLargestSystem)->DenseRange(0, kScreensWithTables - 1)->Unit(benchmark::kMillisecond);

// The engine's share of such an edit, for the ratios: the recomputation alone
// after the length (argument 0) or the airflow (1) of the first hood changed.
void BM_ComputeAfterEditLargestSystem(benchmark::State& state) {
    BuildLargestSystem();
    ComputeSystem();
    bool odd = false;
    double passes = 0;
    int edits = 0;
    for (auto _ : state) {
        odd = !odd;
        if (state.range(0) == 0)
            g.Length[kHood] = odd ? 13 : 12;
        else
            g.Qinput[kHood] = odd ? 1300 : 1200;
        ComputeSystem();
        passes += FnPassesRunByLastRecompute();
        ++edits;
    }
    state.counters["passes"] = edits > 0 ? passes / edits : 0;
    ScreenRegistry::instance().UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ComputeAfterEditLargestSystem)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
