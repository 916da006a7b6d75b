// The measured-values, data-acquisition, air-cleaner, fan and fan-table
// screens on the largest generated system (395 hoods on one main, one
// air-cleaning device): a screen opened (created, loaded and shown with the
// project computed and every table filled) and the refresh that answers an
// edit. The program of the Qt benchmarks (grid_bench.cpp) holds main.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "engine/generator.h"
#include "model/store.h"
#include "platform/grid.h"
#include "screens/fan/aircleaner_screen.h"
#include "screens/fan/fan_screen.h"
#include "screens/fan/fan_tables_screen.h"
#include "screens/measured/measured_grid_screen.h"
#include "shell/registry.h"
#include "shell/settings.h"
#include "support/fan_table.h"
#include "support/startup_system.h"

namespace {

using namespace tml;

constexpr Int kLargestSystem = 395;

// The largest system with a fan table on a line and a fifth of the ducts
// measured, so that every screen has something to show in every column.
void LargestSystem() {
    SetSettingsFolder(QDir::tempPath().toStdString());
    testing::BuildStraightLineSystem(kLargestSystem);
    testing::FanOnALine();
    for (int i = 1; i <= g.NumberOfIdsInUse; i += 4) {
        const Int id = g.IdsInUseList[i];
        g.MeasSPend[id] = 2;
        g.Vmeas[id] = 3500;
    }
}

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The screen created, loaded and shown, as the user opens it; it is unloaded
// (untimed) between openings, so that each is a first one.
void OpenScreen(benchmark::State& state, const char* name) {
    LargestSystem();
    auto& registry = ScreenRegistry::instance();
    for (auto _ : state) {
        Screen* screen = registry.Get(name);
        screen->show();
        Settle();
        state.PauseTiming();
        registry.UnloadAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["ducts"] = g.NumberOfIdsInUse;
}

void BM_OpenMeasuredValuesLargestSystem(benchmark::State& state) { OpenScreen(state, "frmMeas"); }
void BM_OpenDataAcquisitionLargestSystem(benchmark::State& state) { OpenScreen(state, "frmMeasDataAcquisition"); }
void BM_OpenAirCleanerLargestSystem(benchmark::State& state) { OpenScreen(state, "frmAirCleaner"); }
void BM_OpenFanLargestSystem(benchmark::State& state) { OpenScreen(state, "frmFan"); }
void BM_OpenFanTablesLargestSystem(benchmark::State& state) { OpenScreen(state, "frmFanTables"); }
BENCHMARK(BM_OpenMeasuredValuesLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDataAcquisitionLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAirCleanerLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFanLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFanTablesLargestSystem)->Unit(benchmark::kMillisecond);

// An edit's answer: the measured grids recompute and refresh the screen
// (upDate); the air-cleaner grid refreshes its device and refills; the fan
// screen refills both tables; the fan-table screen rewrites its table grid.
template <class Refresh>
void RefreshAfterEdit(benchmark::State& state, const char* name, Refresh refresh) {
    LargestSystem();
    Screen* screen = ScreenRegistry::instance().Get(name);
    screen->show();
    Settle();
    for (auto _ : state) refresh(screen);
    state.counters["ducts"] = g.NumberOfIdsInUse;
    ScreenRegistry::instance().UnloadAll();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_MeasuredValuesRefreshLargestSystem(benchmark::State& state) {
    RefreshAfterEdit(state, "frmMeas", [](Screen* s) { s->upDate(); });
}
// The whole answer to a value typed in the grid (an end pressure of the
// first listed duct, alternating so that each edit changes it): the value
// stored, the system recomputed and the screen refreshed.
void EditInGrid(benchmark::State& state, const char* name, int col) {
    bool other = false;
    RefreshAfterEdit(state, name, [col, &other](Screen* s) {
        platform::Grid* grid = static_cast<MeasuredGridScreen*>(s)->vsGridTable();
        other = !other;
        grid->CommitUserEdit(1, col, other ? "2.5" : "2");
    });
}
void BM_MeasuredValuesEditLargestSystem(benchmark::State& state) { EditInGrid(state, "frmMeas", 6); }
void BM_DataAcquisitionEditLargestSystem(benchmark::State& state) { EditInGrid(state, "frmMeasDataAcquisition", 9); }
BENCHMARK(BM_MeasuredValuesEditLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataAcquisitionEditLargestSystem)->Unit(benchmark::kMillisecond);

void BM_MeasuredValuesRefillLargestSystem(benchmark::State& state) {
    RefreshAfterEdit(state, "frmMeas", [](Screen* s) { static_cast<MeasuredGridScreen*>(s)->AssignItemsToList(); });
}
void BM_DataAcquisitionRefreshLargestSystem(benchmark::State& state) {
    RefreshAfterEdit(state, "frmMeasDataAcquisition", [](Screen* s) { s->upDate(); });
}
void BM_DataAcquisitionRefillLargestSystem(benchmark::State& state) {
    RefreshAfterEdit(state, "frmMeasDataAcquisition",
                     [](Screen* s) { static_cast<MeasuredGridScreen*>(s)->AssignItemsToList(); });
}
void BM_AirCleanerRefreshLargestSystem(benchmark::State& state) {
    RefreshAfterEdit(state, "frmAirCleaner", [](Screen* s) {
        auto* screen = static_cast<AirCleanerScreen*>(s);
        screen->UpdateAirCleanerLabels();
        screen->FillAirCleanerGrid();
    });
}
void BM_FanTablesRefillLargestSystem(benchmark::State& state) {
    RefreshAfterEdit(state, "frmFanTables", [](Screen* s) { static_cast<FanTablesScreen*>(s)->FillFanTableGrid(); });
}
void BM_FanRefillLargestSystem(benchmark::State& state) {
    RefreshAfterEdit(state, "frmFan", [](Screen* s) { static_cast<FanScreen*>(s)->FillFanTables(); });
}
BENCHMARK(BM_MeasuredValuesRefreshLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasuredValuesRefillLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataAcquisitionRefreshLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataAcquisitionRefillLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AirCleanerRefreshLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FanTablesRefillLargestSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FanRefillLargestSystem)->Unit(benchmark::kMillisecond);

}  // namespace
