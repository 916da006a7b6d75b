// The ventilation report of a system of about 100 ducts (49 branches on a
// straight line): the print screen reads the screens' tables, draws the
// schematic, lays the report out in pages and saves it as rich text. The
// Tables screen's tick on the largest generated system, with the model as
// the table shows it and with a comment changed before each tick. The
// program of the Qt benchmarks (grid_bench.cpp) holds main.
#include <benchmark/benchmark.h>

#include <QDir>

#include "engine/generator.h"
#include "files/document.h"
#include "model/store.h"
#include "platform/grid.h"
#include "reports/output_tables.h"
#include "reports/print_screen.h"
#include "shell/registry.h"
#include "shell/settings.h"
#include "support/startup_system.h"

namespace {

void BM_WriteVentilationReport100Ducts(benchmark::State& state) {
    using namespace tml;
    testing::BuildStraightLineSystem(49);
    for (Int id = 1; id <= 1000; ++id)
        if (g.IdInUse[id]) g.Comment[id] = "Duct {" + std::to_string(id) + "} \xC3\xA0 reviser";
    g.CurrentFileName = (QDir::tempPath() + "/tml_report_bench.seg").toStdString();
    auto* screen = static_cast<PrintScreen*>(ScreenRegistry::instance().Get("frmPrinting"));
    for (auto _ : state) screen->WriteVentilationReport(true, false);
    state.counters["ducts"] = g.NumberOfIdsInUse;
    state.counters["pages"] = screen->Report()->PageCount();
    ScreenRegistry::instance().UnloadAll();
    QFile::remove(QDir::tempPath() + "/tml_report_bench.rtf");
}
BENCHMARK(BM_WriteVentilationReport100Ducts)->Unit(benchmark::kMillisecond);

// 395 hoods on one main (793 rows). While the user does nothing the tick
// must cost next to nothing (argument 0); a change elsewhere is shown at
// the next tick (argument 1).
void BM_TablesTickLargestSystem(benchmark::State& state) {
    using namespace tml;
    const bool changed = state.range(0) != 0;
    ResetStore();
    SetProgramDefaults();
    SetUpNameTables();
    SetSettingsFolder(QDir::tempPath().toStdString());
    g.AirflowScaleFactor = 1;
    Int branches = 395;
    CreateStraightLineSystem(branches, 0, kTrue);
    ScreenRegistry::instance().CreateInstance("frmBegin");
    auto* screen = static_cast<OutputTablesScreen*>(ScreenRegistry::instance().Get("frmOutputTables"));
    screen->show();
    int edits = 0;
    for (auto _ : state) {
        if (changed) g.Comment[10] = "Lathe " + std::to_string(++edits);
        screen->Timer1_Timer();
    }
    state.counters["rows"] = screen->vsGridTable()->Rows() - 1;
    ScreenRegistry::instance().UnloadAll();
}
BENCHMARK(BM_TablesTickLargestSystem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
