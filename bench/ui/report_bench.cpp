// The ventilation report of a system of about 100 ducts (49 branches on a
// straight line): the print screen reads the screens' tables, draws the
// schematic, lays the report out in pages and saves it as rich text. The
// program of the Qt benchmarks (grid_bench.cpp) holds main.
#include <benchmark/benchmark.h>

#include <QDir>

#include "files/document.h"
#include "model/store.h"
#include "reports/print_screen.h"
#include "shell/registry.h"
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

}  // namespace
