// How many threads can run at once for this process.
#ifndef ORTAVIN_PROGRAM_USABLE_CORES_H
#define ORTAVIN_PROGRAM_USABLE_CORES_H

#include <cstdint>

// The cores this process may run on: std::thread::hardware_concurrency,
// bounded by the cores its affinity allows (taskset, a container's CPU set);
// at least 1.
std::int32_t usable_cores();

#endif
