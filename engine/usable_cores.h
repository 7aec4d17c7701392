// How many threads can run at once for this process, and how many to use.
#ifndef ORTAVIN_ENGINE_USABLE_CORES_H
#define ORTAVIN_ENGINE_USABLE_CORES_H

#include <cstdint>

// The cores this process may run on: std::thread::hardware_concurrency,
// bounded by the cores its affinity allows (taskset, a container's CPU set);
// at least 1.
std::int32_t usable_cores();

enum {
    // The most threads a program forms its work with when not told: past
    // them the scan, the longest work, runs no faster (its finest step is
    // held by writing its outputs, its step 0.001 ends within a few
    // hundredths of a second), and each thread more keeps memory of its own.
    DEFAULT_MOST_THREADS = 8
};

// The threads a program forms its work with when not told: the usable cores,
// at most DEFAULT_MOST_THREADS, or 1 under a limit of the address space
// (ulimit -v), where every thread's stack and memory pool would count against
// the limit and a run that fits on one thread might not fit on many.
std::int32_t default_threads();

#endif
