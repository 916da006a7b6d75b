#pragma once
// A fixed piece of arithmetic over 800 ducts that owes nothing to the
// program: velocity, velocity pressure and a friction factor of each. Its
// time, measured in the same process just before a benchmark, is what the
// benchmark's "per_ref" counter divides by, so that figures taken on a busy
// or a different machine can still be compared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace tml::bench {

constexpr int kReferenceDucts = 800;

inline double ReferenceKernel(double firstAirflow) {
    double sum = 0;
    for (int i = 0; i < kReferenceDucts; ++i) {
        const double airflow = firstAirflow + 10.0 * i;                  // cfm
        const double diameter = 4.0 + 0.05 * i;                  // in.
        const double area = 3.141592653589793 * diameter * diameter / 576;  // ft2
        const double velocity = airflow / area;                  // fpm
        const double vp = std::pow(velocity / 4005, 2);          // in. w.g.
        const double reynolds = 8.5 * diameter * velocity;
        const double inner = 6.9 / reynolds + std::pow(0.0005 / diameter / 3.7, 1.11);
        const double root = -1.8 * std::log10(inner);
        sum += vp / (root * root);
    }
    return sum;
}

// The shortest of a few runs: the kernel's time on an idle moment of the
// machine, like the best iterations of the benchmark it is compared with.
inline double ReferenceKernelSeconds() {
    double best = 1e9;
    volatile double firstAirflow = 1000;
    for (int run = 0; run < 200; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReferenceKernel(firstAirflow));
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Times a benchmark's iterations (each one on its own) and reports, at its
// end, the mean ("per_ref") and the shortest ("best_per_ref") iteration as
// multiples of the reference kernel's time, measured just before. On a busy
// machine the shortest iterations of both are the ones nothing interrupted:
// their ratio holds best.
class AgainstReference {
public:
    explicit AgainstReference(benchmark::State& state) : state_(state), reference_(ReferenceKernelSeconds()) {}
    AgainstReference(const AgainstReference&) = delete;
    AgainstReference& operator=(const AgainstReference&) = delete;
    ~AgainstReference() {
        if (count_ == 0) return;
        state_.counters["per_ref"] = total_ / count_ / reference_;
        state_.counters["best_per_ref"] = best_ / reference_;
    }

    // Runs one iteration's work, timed, and gives its time to the benchmark
    // (which then uses manual time).
    template <class Work>
    void Time(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // For an iteration timed elsewhere.
    void Add(double seconds) {
        state_.SetIterationTime(seconds);
        total_ += seconds;
        best_ = std::min(best_, seconds);
        ++count_;
    }

private:
    benchmark::State& state_;
    double reference_;
    double total_ = 0, best_ = 1e9;
    long count_ = 0;
};

}  // namespace tml::bench
