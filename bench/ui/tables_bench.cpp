// The Tables screen on generated systems up to the largest (395 branches,
// 793 ducts): a refill of its duct values table, which every tick after a
// change, every units switch and every report runs, and the screen's first
// show (its load: the system computed and the table built). Each benchmark's
// "per_ref" counter is its time as a multiple of the reference kernel's
// (bench/reference_kernel.h).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

#include "../reference_kernel.h"
#include "engine/generator.h"
#include "model/store.h"
#include "platform/grid.h"
#include "reports/output_tables.h"
#include "shell/registry.h"
#include "shell/settings.h"
#include "support/startup_system.h"

namespace {

using namespace tml;
using tml::bench::AgainstReference;

void BuildSystem(Int branches, Int withFlex) {
    ScreenRegistry::instance().UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetSettingsFolder(QDir::tempPath().toStdString());
    testing::BuildStraightLineSystem(branches, withFlex);
    ScreenRegistry::instance().CreateInstance("frmBegin");
}

// The duct values table built again from the model and shown, after a
// comment was changed elsewhere (the table of a model it shows already is
// not built again).
void BM_TablesRefill(benchmark::State& state) {
    BuildSystem(static_cast<Int>(state.range(0)), static_cast<Int>(state.range(1)));
    auto* screen = static_cast<OutputTablesScreen*>(ScreenRegistry::instance().Get("frmOutputTables"));
    screen->show();
    QCoreApplication::processEvents();
    AgainstReference ratio(state);
    int edits = 0;
    for (auto _ : state) {
        g.Comment[g.IdsInUseList[1]] = "Lathe " + std::to_string(++edits);
        ratio.Time([&] { screen->SetDuctvsGridTable(); });
    }
    state.counters["rows"] = screen->vsGridTable()->Rows() - 1;
    ScreenRegistry::instance().UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_TablesRefill)
    ->Args({4, 0})
    ->Args({30, 0})
    ->Args({200, -1})
    ->Args({395, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The screen loaded and shown as the Project menu's "Tables" brings it up
// the first time; unloading it again is not timed.
void BM_TablesFirstShow(benchmark::State& state) {
    BuildSystem(static_cast<Int>(state.range(0)), static_cast<Int>(state.range(1)));
    AgainstReference ratio(state);
    int rows = 0;
    for (auto _ : state) {
        ratio.Time([&] {
            Screen* screen = ScreenRegistry::instance().Get("frmOutputTables");
            screen->show();
        });
        rows = static_cast<OutputTablesScreen*>(ScreenRegistry::instance().Find("frmOutputTables"))
                   ->vsGridTable()
                   ->Rows() -
               1;
        ScreenRegistry::instance().Unload("frmOutputTables");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["rows"] = rows;
    ScreenRegistry::instance().UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_TablesFirstShow)->Args({30, 0})->Args({395, 0})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
