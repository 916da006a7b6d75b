// The ventilation report of a system of about 100 ducts (49 branches on a
// straight line) and of the largest generated system (395 branches, 793
// ducts, some 136 pages): the print screen reads the screens' tables, draws
// the schematic, lays the report out in pages and saves it as rich text. The
// print screen's first show on the largest system, as File > Print brings it
// up: the system computed, the screens the report reads loaded, the report
// built. The Tables screen's tick on the largest generated system, with the
// model as the table shows it and with a comment changed before each tick.
// The program of the Qt benchmarks (grid_bench.cpp) holds main. The
// "per_ref" counters give times as multiples of the reference kernel's
// (bench/reference_kernel.h).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

#include "../reference_kernel.h"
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
    SetSettingsFolder(QDir::tempPath().toStdString());
    testing::BuildStraightLineSystem(395);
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

// The largest generated system, with a comment on every duct, no screen
// loaded but the hidden navigation screen.
void BuildLargestSystem() {
    using namespace tml;
    ScreenRegistry::instance().UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetSettingsFolder(QDir::tempPath().toStdString());
    testing::BuildStraightLineSystem(395);
    for (Int id = 1; id <= 1000; ++id)
        if (g.IdInUse[id]) g.Comment[id] = "Duct {" + std::to_string(id) + "} \xC3\xA0 reviser";
    g.CurrentFileName = (QDir::tempPath() + "/tml_report_bench.seg").toStdString();
    ScreenRegistry::instance().CreateInstance("frmBegin");
}

void UnloadAllScreens() {
    tml::ScreenRegistry::instance().UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The report built again on the loaded print screen.
void BM_WriteVentilationReportLargestSystem(benchmark::State& state) {
    using namespace tml;
    BuildLargestSystem();
    auto* screen = static_cast<PrintScreen*>(ScreenRegistry::instance().Get("frmPrinting"));
    // Shown, as the user has it: a hidden screen's drawing surface is not
    // laid out, and its labels crowd on a surface of the wrong size.
    screen->show();
    tml::bench::AgainstReference ratio(state);
    for (auto _ : state) ratio.Time([&] { screen->WriteVentilationReport(true, false); });
    state.counters["ducts"] = g.NumberOfIdsInUse;
    state.counters["pages"] = screen->Report()->PageCount();
    UnloadAllScreens();
    QFile::remove(QDir::tempPath() + "/tml_report_bench.rtf");
}
BENCHMARK(BM_WriteVentilationReportLargestSystem)->UseManualTime()->Unit(benchmark::kMillisecond);

// File > Print on the largest system with no screen loaded that the report
// reads: the print screen loaded and shown. Unloading every screen again is
// not timed.
void BM_PrintScreenFirstShowLargestSystem(benchmark::State& state) {
    using namespace tml;
    BuildLargestSystem();
    tml::bench::AgainstReference ratio(state);
    int pages = 0;
    for (auto _ : state) {
        ratio.Time([] { ScreenRegistry::instance().Get("frmPrinting")->show(); });
        pages = static_cast<PrintScreen*>(ScreenRegistry::instance().Find("frmPrinting"))->Report()->PageCount();
        UnloadAllScreens();
        ScreenRegistry::instance().CreateInstance("frmBegin");
    }
    state.counters["pages"] = pages;
    UnloadAllScreens();
    QFile::remove(QDir::tempPath() + "/tml_report_bench.rtf");
}
BENCHMARK(BM_PrintScreenFirstShowLargestSystem)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
