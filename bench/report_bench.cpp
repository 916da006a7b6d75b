// The core of the ventilation report for a system of about 100 ducts (49
// branches on a straight line): the duct values and the list of materials as
// the Tables screen shows them, laid out in pages and written as rich text.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/materials.h"
#include "engine/outputrows.h"
#include "files/rtfwriter.h"
#include "files/ventreport.h"
#include "model/printdrawing.h"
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

// The print screen's labels kept apart for the largest generated system:
// every drawing of the surface and of the report's picture does it.
void BM_SeparatePrintLabelsLargestSystem(benchmark::State& state) {
    using namespace tml;
    tml::testing::BuildStraightLineSystem(999);  // limited to the largest system the generator builds
    const PrintDrawing drawing = DrawPrintSchematic(1, 0, 0, 12000);
    std::vector<std::pair<double, double>> sizes;
    for (const auto& t : drawing.texts) sizes.emplace_back(0.6 * t.height * static_cast<double>(t.text.size()), t.height);
    for (auto _ : state) {
        PrintDrawing d = drawing;
        SeparatePrintLabels(d, sizes, 20);
        benchmark::DoNotOptimize(d.texts.back().x);
    }
    state.counters["labels"] = static_cast<double>(drawing.texts.size());
}
BENCHMARK(BM_SeparatePrintLabelsLargestSystem)->Unit(benchmark::kMillisecond);

}  // namespace
