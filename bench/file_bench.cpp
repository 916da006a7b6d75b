// Open and save of the largest project (395 branches, 793 ducts), in a loop
// and as the first operation of its size in a fresh process (where every
// buffer is new memory): the user meets the second right after starting the
// program. Each benchmark's "per_ref" counter is its time as a multiple of
// the reference kernel's (bench/reference_kernel.h).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/generator.h"
#include "engine/sizing.h"
#include "files/filecommands.h"
#include "files/projectfile.h"
#include "model/store.h"
#include "reference_kernel.h"

extern char** environ;

namespace {

using namespace tml;
using tml::bench::AgainstReference;

// The largest project, saved in a folder of its own for the run.
class LargestProject {
public:
    LargestProject() {
        folder_ = std::filesystem::temp_directory_path() / ("tml_file_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ResetStore();
        SetUpNameTables();
        SetProgramDefaults();
        SetDefaultDiameterList();
        g.AirflowScaleFactor = 1;
        Int branches = 395;
        CreateStraightLineSystem(branches, kFalse, kTrue);
        OpenOrSaveFile(kTrue, Path("largest.seg"), ".SEG");
    }
    ~LargestProject() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

void BM_OpenLargestProject(benchmark::State& state) {
    const LargestProject project;
    AgainstReference ratio(state);
    for (auto _ : state) ratio.Time([&] { benchmark::DoNotOptimize(OpenProjectFile(project.Path("largest.seg"))); });
    state.counters["ids"] = g.NumberOfIdsInUse;
}
BENCHMARK(BM_OpenLargestProject)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveLargestProject(benchmark::State& state) {
    const LargestProject project;
    OpenProjectFile(project.Path("largest.seg"));
    AgainstReference ratio(state);
    for (auto _ : state)
        ratio.Time([&] { benchmark::DoNotOptimize(OpenOrSaveFile(kTrue, project.Path("saved.seg"), ".SEG")); });
}
BENCHMARK(BM_SaveLargestProject)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs first_file_operation and returns the time it printed; 0 when it failed.
double FirstInProcess(const std::string& what, const std::string& path) {
    int out[2];
    if (::pipe(out) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = TML_FIRST_FILE_OPERATION;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(what.c_str()),
                    const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    double seconds = 0;
    if (spawned == 0) {
        char text[64] = {};
        const ssize_t n = ::read(out[0], text, sizeof text - 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) seconds = std::atof(text);
    }
    ::close(out[0]);
    return seconds;
}

void FirstInProcessBenchmark(benchmark::State& state, const std::string& what) {
    const LargestProject project;
    AgainstReference ratio(state);
    for (auto _ : state) {
        const double seconds = FirstInProcess(what, project.Path("largest.seg"));
        if (seconds <= 0) {
            state.SkipWithError("first_file_operation failed");
            break;
        }
        ratio.Add(seconds);
    }
}

void BM_OpenLargestProjectFirstInProcess(benchmark::State& state) { FirstInProcessBenchmark(state, "open"); }
BENCHMARK(BM_OpenLargestProjectFirstInProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveLargestProjectFirstInProcess(benchmark::State& state) { FirstInProcessBenchmark(state, "save"); }
BENCHMARK(BM_SaveLargestProjectFirstInProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
