// Timing for the benchmarks: the fast form and its reference form are
// timed in the same run, and only their ratio is judged.
#ifndef ORTAVIN_BENCH_BENCH_TIMING_H
#define ORTAVIN_BENCH_BENCH_TIMING_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Seconds per call of work, repeated until at least min_seconds have passed.
template <typename Work>
double seconds_per_call(Work work, double min_seconds = 0.5)
{
    using clock = std::chrono::steady_clock;
    long calls = 0;
    auto start = clock::now();
    double elapsed = 0;
    do {
        work();
        calls++;
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    } while (elapsed < min_seconds);
    return elapsed / calls;
}

// Prints one comparison and returns whether the ratio reaches the target.
inline bool report_ratio(const char *what, double reference_seconds, double fast_seconds, double target)
{
    double ratio = reference_seconds / fast_seconds;
    std::printf("%-48s reference %12.3f us  fast %10.3f us  ratio %7.1fx  (target %gx: %s)\n", what,
                reference_seconds * 1e6, fast_seconds * 1e6, ratio, target, ratio >= target ? "met" : "MISSED");
    return ratio >= target;
}

// The median of some timings (the upper one of an even count).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Keeps a result alive so that the computation is not optimised away.
inline void keep(double value)
{
    asm volatile("" : : "g"(value) : "memory");
}

#endif
