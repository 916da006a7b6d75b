// Full recomputation of generated straight-line systems. The program
// recomputes the whole system after every edit and on timers, so one
// ComputeSystem of the largest system must stay far below what a user notices.
#include <benchmark/benchmark.h>

#include "engine/sizing.h"
#include "engine/system.h"
#include "engine/generator.h"
#include "model/store.h"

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

void BM_ComputeSystem(benchmark::State& state) {
    BuildSystem(static_cast<Int>(state.range(0)), static_cast<Int>(state.range(1)));
    for (auto _ : state) {
        ComputeSystem();
        benchmark::DoNotOptimize(g.Qdry[kFanId]);
    }
    state.counters["ids"] = g.NumberOfIdsInUse;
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

}  // namespace
