// What the program does while the user does nothing: every screen loaded
// once on the largest generated system (395 hoods on one main), one of them
// in front, and the event loop left to run. Hidden screens run no timer; the
// screen in front redraws only what changed. The figure is the processor
// time the program takes per second of waiting.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <sys/resource.h>

#include "engine/generator.h"
#include "model/store.h"
#include "shell/registry.h"
#include "shell/settings.h"
#include "shell/switchforms.h"
#include "support/startup_system.h"

namespace {

using namespace tml;

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Every screen loaded once, then `front` shown in front of them all. With
// `allShown` the screens stay shown behind it, as they do for a user who
// keeps the screens left (screens are not unloaded on a switch); otherwise
// they are loaded hidden, as the print screen loads those whose tables its
// report reads.
void LoadEveryScreenThenShow(const std::string& front, bool allShown) {
    auto& registry = ScreenRegistry::instance();
    registry.UnloadAll();
    SetSettingsFolder(QDir::tempPath().toStdString());
    testing::BuildStraightLineSystem(395);
    g.UnloadScreenOnSwitch = kFalse;
    registry.CreateInstance("frmBegin");
    Screen* from = registry.Get("frmBegin");
    from->show();
    for (const ScreenRow& row : ScreenRows()) {
        const std::string name = row.name;
        if (name == "frmDialogExit" || name == "frmSplash" || name == "frmHelp") continue;
        if (!allShown) {
            registry.Get(name);
            continue;
        }
        SwitchForms(from, name);
        from = registry.Find(name);
        QCoreApplication::processEvents();
    }
    SwitchForms(from, front);
    // What the switch itself set going (layouts, the first paint) is done
    // before the waiting is measured.
    QEventLoop settle;
    QTimer::singleShot(2000, &settle, &QEventLoop::quit);
    settle.exec();
}

void BM_IdleWithEveryScreenLoaded(benchmark::State& state) {
    static const char* const kFronts[] = {"frmBegin", "frmQuickInput", "frmOutputTables", "frmGetAirflow",
                                          "frmPrinting"};
    const std::string front = kFronts[state.range(0)];
    const bool allShown = state.range(1) != 0;
    LoadEveryScreenThenShow(front, allShown);
    // Long enough for every screen's timer to come round at least once (the
    // slowest ticks every 16 s).
    constexpr int kWaitMs = 20000;
    double busy = 0, waited = 0;
    for (auto _ : state) {
        const double before = ProcessorSeconds();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
        busy += ProcessorSeconds() - before;
        waited += clock.elapsed() / 1000.0;
    }
    state.SetLabel(front + (allShown ? " in front of every screen shown" : " in front, every other screen hidden"));
    state.counters["cpu_ms_per_s"] = waited > 0 ? 1000.0 * busy / waited : 0;
    state.counters["cpu_percent"] = waited > 0 ? 100.0 * busy / waited : 0;
    ScreenRegistry::instance().UnloadAll();
}
BENCHMARK(BM_IdleWithEveryScreenLoaded)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
