// The core of the ventilation report for a system of about 100 ducts (49
// branches on a straight line): the duct values and the list of materials as
// the Tables screen shows them, laid out in pages and written as rich text.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/materials.h"
#include "engine/outputrows.h"
#include "files/rtfwriter.h"
#include "files/ventreport.h"
#include "model/store.h"
#include "support/startup_system.h"

namespace {

tml::VentilationReportSources HundredDuctSources() {
    using namespace tml;
    tml::testing::BuildStraightLineSystem(49);
    VentilationReportSources s;
    s.fileName = "/tmp/plant.seg";
    s.ductValues = ShownTableOf(DuctValuesTable(), 1);
    s.materials = ShownTableOf(MaterialsListTable(), 1);
    s.schematic = {std::string(60000, 'x'), 1600, 400, 10000, 2500};  // a PNG's worth of bytes
    return s;
}

void BM_BuildVentilationReport100Ducts(benchmark::State& state) {
    const auto sources = HundredDuctSources();
    for (auto _ : state) benchmark::DoNotOptimize(tml::BuildVentilationReport(sources));
    state.counters["ducts"] = tml::g.NumberOfIdsInUse;
}
BENCHMARK(BM_BuildVentilationReport100Ducts)->Unit(benchmark::kMillisecond);

void BM_BuildAndSaveVentilationReport100Ducts(benchmark::State& state) {
    const auto sources = HundredDuctSources();
    const std::string path = (std::filesystem::temp_directory_path() / "tml_report_bench_core.rtf").string();
    for (auto _ : state) tml::WriteRtfFile(path, tml::BuildVentilationReport(sources));
    std::filesystem::remove(path);
}
BENCHMARK(BM_BuildAndSaveVentilationReport100Ducts)->Unit(benchmark::kMillisecond);

}  // namespace
