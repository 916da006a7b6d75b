// Full recomputation of generated straight-line systems. The program
// recomputes the whole system after every edit and on timers, so one
// ComputeSystem of the largest system must stay far below what a user notices.
#include <benchmark/benchmark.h>

#include "engine/sizing.h"
#include "engine/system.h"
#include "engine/generator.h"
#include "model/store.h"
#include "model/tree.h"

namespace {

using namespace tml;

void BuildSystem(Int branches, Int withFlex) {
    ResetStore();
    SetUpNameTables();
    SetProgramDefaults();
    SetDefaultDiameterList();
    g.AirflowScaleFactor = 1;
    CreateStraightLineSystem(branches, withFlex, kTrue);
}

// A recompute with nothing changed: the system is settled, one pass shows it.
void BM_ComputeSystem(benchmark::State& state) {
    BuildSystem(static_cast<Int>(state.range(0)), static_cast<Int>(state.range(1)));
    for (auto _ : state) {
        ComputeSystem();
        benchmark::DoNotOptimize(g.Qdry[kFanId]);
    }
    state.counters["ids"] = g.NumberOfIdsInUse;
}

// A recompute after an edit: one hood's airflow goes up by a third and back
// down, every time, and the passes repeat until the system settles again.
void BM_ComputeSystemAfterEdit(benchmark::State& state) {
    BuildSystem(static_cast<Int>(state.range(0)), static_cast<Int>(state.range(1)));
    Int hood = 0;
    for (int i = 1; i <= g.NumberOfIdsInUse && hood == 0; ++i)
        if (FnIsBranchEntry(g.IdsInUseList[i]) != 0) hood = g.IdsInUseList[i];
    const Single design = g.Qinput[hood];
    int passes = 0, computes = 0;
    for (auto _ : state) {
        g.Qinput[hood] = g.Qinput[hood] == design ? design * 1.33f : design;
        ComputeSystem();
        passes += g.ComputePasses;
        ++computes;
        benchmark::DoNotOptimize(g.Qdry[kFanId]);
    }
    state.counters["ids"] = g.NumberOfIdsInUse;
    state.counters["passes"] = computes > 0 ? double(passes) / computes : 0;
}

// The start-up system; the most branches without flexible duct; the most
// branches that still get flexible duct (200: the most ducts of any generated
// system); and the count limit with flexible duct, where the hoods have none.
BENCHMARK(BM_ComputeSystem)
    ->Args({4, 0})
    ->Args({395, 0})
    ->Args({200, -1})
    ->Args({260, -1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeSystemAfterEdit)
    ->Args({4, 0})
    ->Args({395, 0})
    ->Args({200, -1})
    ->Args({260, -1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
