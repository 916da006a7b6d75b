// Filling the largest tables through the grid adapter. Quick Inputs and the
// output tables refill every row after each edit, so a fill of 1000 rows by
// 64 columns of formatted numbers must stay far below what a user notices.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <string>
#include <vector>

#include "model/store.h"
#include "model/units.h"
#include "platform/grid.h"

namespace {

using tml::platform::Grid;
using tml::platform::GridFill;

constexpr int kRows = 1000;
constexpr int kCols = 64;

Grid& ShownGrid() {
    static Grid* grid = [] {
        auto* g = new Grid;
        g->resize(1400, 800);
        g->SetSize(kRows + 2, kCols);
        g->SetFixedRows(2);
        g->SetFixedCols(2);
        g->SetMergeRow(0, true);
        for (int c = 0; c < kCols; ++c) {
            g->SetColWidthTwips(c, 700);
            g->SetText(0, c, QString("Group %1").arg(c / 6));
            g->SetText(1, c, QString("Col %1").arg(c));
        }
        g->show();
        QApplication::processEvents();
        return g;
    }();
    return *grid;
}

// The numbers written: varied magnitudes, so every mask of the formatter runs.
float Value(int r, int c) { return static_cast<float>((r + 1) * (c + 3)) * 0.37f + static_cast<float>(c % 5) * 1000.0f; }

void FillFormatted(Grid& grid, int salt) {
    GridFill fill(grid);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetText(r + 2, c, QString::fromStdString(tml::FnFormatValue(Value(r, c) + salt, 6, 2)));
}

// Formatting and storing 64,000 texts, the views told once.
void BM_GridFill1000x64(benchmark::State& state) {
    tml::ResetStore();
    Grid& grid = ShownGrid();
    int salt = 0;
    for (auto _ : state) FillFormatted(grid, ++salt % 7);
    state.counters["cells"] = kRows * kCols;
}
BENCHMARK(BM_GridFill1000x64)->Unit(benchmark::kMillisecond);

// The same, followed by the repaint the user sees.
void BM_GridFillAndPaint1000x64(benchmark::State& state) {
    tml::ResetStore();
    Grid& grid = ShownGrid();
    int salt = 0;
    for (auto _ : state) {
        FillFormatted(grid, ++salt % 7);
        grid.View()->viewport()->repaint();
    }
}
BENCHMARK(BM_GridFillAndPaint1000x64)->Unit(benchmark::kMillisecond);

// Formatting alone, to tell the formatter's share from the grid's.
void BM_FormatOnly1000x64(benchmark::State& state) {
    tml::ResetStore();
    std::vector<QString> texts(kRows * kCols);
    int salt = 0;
    for (auto _ : state) {
        ++salt;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                texts[r * kCols + c] = QString::fromStdString(tml::FnFormatValue(Value(r, c) + salt % 7, 6, 2));
        benchmark::DoNotOptimize(texts.data());
    }
}
BENCHMARK(BM_FormatOnly1000x64)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
