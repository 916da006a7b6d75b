// One full drawing of the schematic screen for the largest generated system
// (395 branches, every duct a box, a line and a circle). The program of
// the Qt benchmarks (grid_bench.cpp) holds main.
#include <benchmark/benchmark.h>

#include "model/store.h"
#include "screens/schematic/schematic_screen.h"
#include "shell/registry.h"
#include "support/startup_system.h"

namespace {

void BM_DrawTheSchematicLargestSystem(benchmark::State& state) {
    using namespace tml;
    testing::BuildStraightLineSystem(999);  // limited to the largest system the generator builds
    auto* screen = static_cast<SchematicScreen*>(ScreenRegistry::instance().Get("frmDrawing"));
    for (auto _ : state) screen->DrawTheSchematic();
    state.counters["ducts"] = g.NumberOfIdsInUse;
    ScreenRegistry::instance().UnloadAll();
}
BENCHMARK(BM_DrawTheSchematicLargestSystem)->Unit(benchmark::kMillisecond);

}  // namespace
