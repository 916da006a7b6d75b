// What the user waits for on the duct screens: Quick Inputs answering an
// edit (the value stored, the system recomputed, every row refilled and the
// table painted) on systems of 50, 200 and 395 branches, and the first show
// of the Quick Inputs, schematic, layout and duct overview screens on the
// largest generated system (395 hoods on one main). Each iteration is timed
// on its own and also given as a multiple of the reference kernel's time
// (bench/reference_kernel.h), so figures of a busy machine compare. The
// program of the Qt benchmarks (grid_bench.cpp) holds main.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTableView>

#include "../reference_kernel.h"
#include "engine/generator.h"
#include "engine/inputtable.h"
#include "engine/system.h"
#include "model/store.h"
#include "platform/grid.h"
#include "screens/quickinput/quickinput_screen.h"
#include "screens/schematic/input_table.h"
#include "shell/registry.h"
#include "shell/settings.h"
#include "support/startup_system.h"

namespace {

using namespace tml;

void BuildSystem(Int branches) {
    SetSettingsFolder(QDir::tempPath().toStdString());
    testing::BuildStraightLineSystem(branches);
    for (int k = 0; k < 6; ++k) ColumnGroupSwitch(k) = kTrue;
    ScreenRegistry::instance().CreateInstance("frmBegin");
}

QuickInputScreen* ShownQuickInputs(Int branches) {
    BuildSystem(branches);
    auto* screen = static_cast<QuickInputScreen*>(ScreenRegistry::instance().Get("frmQuickInput"));
    screen->show();
    QApplication::processEvents();
    return screen;
}

// A length typed into a hood's row, as the grid's editor ends it: stored,
// recomputed, refilled; then the table painted.
void BM_QuickInputEditAndPaint(benchmark::State& state) {
    QuickInputScreen* screen = ShownQuickInputs(static_cast<Int>(state.range(0)));
    platform::Grid* grid = screen->vsGridTable();
    const int row = 2;  // the first hood
    int k = 0;
    {
        tml::bench::AgainstReference ratio(state);
        for (auto _ : state) {
            ratio.Time([&] {
                grid->SetCurrentCell(row, 29);
                grid->CommitUserEdit(row, 29, QString::number(10 + (++k % 7)));
                grid->View()->viewport()->repaint();
            });
        }
    }
    state.counters["rows"] = grid->Rows() - 2;
    ScreenRegistry::instance().UnloadAll();
}
BENCHMARK(BM_QuickInputEditAndPaint)->Arg(50)->Arg(200)->Arg(395)->UseManualTime()->Unit(benchmark::kMillisecond);

// The model's part of the same edit alone: the length stored and the
// system recomputed twice, as the refresh after an edit recomputes it, to
// tell the recompute's share from the table's.
void BM_QuickInputEditRecomputeOnly(benchmark::State& state) {
    BuildSystem(static_cast<Int>(state.range(0)));
    const Int hood = InputTableIds(InputTableKind::QuickInputs, 0).front();
    int k = 0, passes = 0, computes = 0;
    {
        tml::bench::AgainstReference ratio(state);
        for (auto _ : state) {
            ratio.Time([&] {
                StoreInputTableEdit(InputTableKind::QuickInputs, hood, 29, std::to_string(10 + (++k % 7)));
                ComputeSystem();
                passes += FnPassesRunByLastRecompute();
                ComputeSystem();
                passes += FnPassesRunByLastRecompute();
            });
            computes += 2;
        }
    }
    state.counters["passes"] = computes > 0 ? double(passes) / computes : 0;
    ScreenRegistry::instance().UnloadAll();
}
BENCHMARK(BM_QuickInputEditRecomputeOnly)->Arg(50)->Arg(200)->Arg(395)->UseManualTime()->Unit(benchmark::kMillisecond);

// A screen loaded and shown on the largest system, as a user's first visit.
void FirstShow(benchmark::State& state, const char* name) {
    BuildSystem(395);
    {
        tml::bench::AgainstReference ratio(state);
        for (auto _ : state) {
            ratio.Time([&] {
                Screen* screen = ScreenRegistry::instance().Get(name);
                screen->show();
                QApplication::processEvents();
            });
            ScreenRegistry::instance().UnloadAll();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ScreenRegistry::instance().CreateInstance("frmBegin");
        }
    }
    ScreenRegistry::instance().UnloadAll();
}
void BM_FirstShowQuickInputs(benchmark::State& state) { FirstShow(state, "frmQuickInput"); }
void BM_FirstShowSchematic(benchmark::State& state) { FirstShow(state, "frmDrawing"); }
void BM_FirstShowLayout(benchmark::State& state) { FirstShow(state, "frmMain"); }
void BM_FirstShowDuctOverview(benchmark::State& state) { FirstShow(state, "frmDuctInputs"); }
BENCHMARK(BM_FirstShowQuickInputs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstShowSchematic)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstShowLayout)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstShowDuctOverview)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
