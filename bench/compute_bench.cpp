// Full recomputation of generated straight-line systems. The program
// recomputes the whole system after every edit and on timers, and from
// nothing after New and Open, so one ComputeSystem of the largest system must
// stay far below what a user notices. Each benchmark's "per_ref" counter is
// its time as a multiple of the reference kernel's (bench/reference_kernel.h).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/entrycheck.h"
#include "engine/generator.h"
#include "engine/sizing.h"
#include "engine/system.h"
#include "model/store.h"
#include "model/tree.h"
#include "reference_kernel.h"

namespace {

using namespace tml;
using tml::bench::AgainstReference;

void StartFromDefaults() {
    ResetStore();
    SetUpNameTables();
    SetProgramDefaults();
    SetDefaultDiameterList();
    g.AirflowScaleFactor = 1;
}

void BuildSystem(Int branches, Int withFlex) {
    StartFromDefaults();
    CreateStraightLineSystem(branches, withFlex, kTrue);
}

Int FirstHood() {
    for (int i = 1; i <= g.NumberOfIdsInUse; ++i)
        if (FnIsBranchEntry(g.IdsInUseList[i]) != 0) return g.IdsInUseList[i];
    return 0;
}

// The fixed arithmetic every other figure is compared with.
void BM_ReferenceKernel(benchmark::State& state) {
    volatile double firstAirflow = 1000;
    AgainstReference ratio(state);
    for (auto _ : state) ratio.Time([&] { benchmark::DoNotOptimize(tml::bench::ReferenceKernel(firstAirflow)); });
}
BENCHMARK(BM_ReferenceKernel)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A recompute with nothing changed since the last one, as a screen's timer
// runs it: the model is what the last recompute left, to the last bit.
void BM_ComputeSystem(benchmark::State& state) {
    BuildSystem(static_cast<Int>(state.range(0)), static_cast<Int>(state.range(1)));
    AgainstReference ratio(state);
    for (auto _ : state) {
        ratio.Time([] { ComputeSystem(); });
        benchmark::DoNotOptimize(g.Qdry[kFanId]);
    }
    state.counters["ids"] = g.NumberOfIdsInUse;
}

// A recompute after an edit: one hood's airflow goes up by a third and back
// down, every time, and the passes repeat until the system settles again.
void BM_ComputeSystemAfterEdit(benchmark::State& state) {
    BuildSystem(static_cast<Int>(state.range(0)), static_cast<Int>(state.range(1)));
    const Int hood = FirstHood();
    const Single design = g.Qinput[hood];
    int passes = 0, computes = 0;
    AgainstReference ratio(state);
    for (auto _ : state) {
        g.Qinput[hood] = g.Qinput[hood] == design ? design * 1.33f : design;
        ratio.Time([] { ComputeSystem(); });
        passes += FnPassesRunByLastRecompute();
        ++computes;
        benchmark::DoNotOptimize(g.Qdry[kFanId]);
    }
    state.counters["ids"] = g.NumberOfIdsInUse;
    state.counters["passes"] = computes > 0 ? double(passes) / computes : 0;
}

// A recompute of a model never computed before, as a new system is: every
// iteration starts again from the same prepared inputs (the copy back is not
// timed).
void BM_ComputeSystemFromCold(benchmark::State& state) {
    StartFromDefaults();
    Int branches = static_cast<Int>(state.range(0));
    PrepareStraightLineSystem(branches, static_cast<Int>(state.range(1)), kTrue);
    const std::unique_ptr<Store> cold = SnapshotStore();
    int passes = 0, computes = 0;
    AgainstReference ratio(state);
    for (auto _ : state) {
        RestoreStore(*cold);
        ratio.Time([] { ComputeSystem(); });
        passes += FnPassesRunByLastRecompute();
        ++computes;
        benchmark::DoNotOptimize(g.Qdry[kFanId]);
    }
    state.counters["ids"] = g.NumberOfIdsInUse;
    state.counters["passes"] = computes > 0 ? double(passes) / computes : 0;
}

// The start-up system; a middle one with flexible duct; the most branches
// that still get flexible duct (200 branches, 603 ducts); and the most
// branches and ducts of any generated system (395 branches, 793 ducts).
BENCHMARK(BM_ComputeSystem)
    ->Args({4, 0})
    ->Args({30, -1})
    ->Args({200, -1})
    ->Args({395, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeSystemAfterEdit)
    ->Args({4, 0})
    ->Args({30, -1})
    ->Args({200, -1})
    ->Args({395, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeSystemFromCold)
    ->Args({4, 0})
    ->Args({30, -1})
    ->Args({200, -1})
    ->Args({395, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The check that follows every recompute a user's edit or an Open runs: is
// every result of every duct in use a number? At each size, on results that
// are numbers (the whole check runs).
void BM_CheckResultsAreNumbers(benchmark::State& state) {
    BuildSystem(static_cast<Int>(state.range(0)), static_cast<Int>(state.range(1)));
    bool numbers = false;
    AgainstReference ratio(state);
    for (auto _ : state) {
        ratio.Time([&] { numbers = FnSystemResultsAreNumbers(); });
        benchmark::DoNotOptimize(numbers);
    }
    if (!numbers) state.SkipWithError("the generated system's results are not numbers");
    state.counters["ids"] = g.NumberOfIdsInUse;
}
BENCHMARK(BM_CheckResultsAreNumbers)
    ->Args({4, 0})
    ->Args({30, -1})
    ->Args({200, -1})
    ->Args({395, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// "Has the model changed?": the shown-model version asks it of the whole
// store on every refresh and timer tick of every screen shown, and with
// nothing changed it reads every value. On the largest system, computed to
// results that are numbers (0) and to results that are no numbers (1: its
// first hood 3E+38 ft long).
void BM_CompareModelWithItsCopy(benchmark::State& state) {
    BuildSystem(395, 0);
    if (state.range(0) != 0) {
        g.Length[FirstHood()] = 3e38f;
        ComputeSystem();
    }
    const std::unique_ptr<Store> copy = SnapshotStore();
    bool same = false;
    AgainstReference ratio(state);
    for (auto _ : state) {
        ratio.Time([&] { same = *copy == g; });
        benchmark::DoNotOptimize(same);
    }
    if (!same) state.SkipWithError("the model differs from its copy");
}
BENCHMARK(BM_CompareModelWithItsCopy)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
