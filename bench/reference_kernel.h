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

inline double ReferenceKernel(double seed) {
    double sum = 0;
    for (int i = 0; i < kReferenceDucts; ++i) {
        const double airflow = seed + 10.0 * i;                  // cfm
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
    volatile double seed = 1000;
    for (int run = 0; run < 200; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReferenceKernel(seed));
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Made just before a benchmark's loop, measures the wall time from there to
// its end and reports the mean time of one iteration as a multiple of the
// reference kernel's.
class AgainstReference {
public:
    explicit AgainstReference(benchmark::State& state) : state_(state), reference_(ReferenceKernelSeconds()) {}
    // For benchmarks that time their iterations themselves.
    void Add(double seconds) { manual_ += seconds; }
    ~AgainstReference() {
        const double total = manual_ > 0 ? manual_ : std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        if (state_.iterations() > 0)
            state_.counters["per_ref"] = total / static_cast<double>(state_.iterations()) / reference_;
    }

private:
    benchmark::State& state_;
    double reference_;
    double manual_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tml::bench
