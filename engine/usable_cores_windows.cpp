/*
 * Takes the smaller of the library's core count and the bits set in the process's affinity mask,
 * then caps it for the default number of threads.
 */
#include "engine/usable_cores.h"

#include <algorithm>
#include <thread>
#include <windows.h>

std::int32_t usable_cores()
{
    std::int32_t cores = std::int32_t(std::thread::hardware_concurrency());
    DWORD_PTR process_mask = 0, system_mask = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) && process_mask != 0) {
        std::int32_t allowed = 0;
        // Each step clears the lowest set bit: 1011 becomes 1010, 1000, then 0, so allowed is 3.
        for (; process_mask != 0; process_mask &= process_mask - 1)
            allowed++;
        cores = cores > 0 ? std::min(cores, allowed) : allowed;
    }
    return std::max<std::int32_t>(cores, 1);
}

std::int32_t default_threads()
{
    // Windows sets no limit on a process's address space.
    return std::min<std::int32_t>(usable_cores(), DEFAULT_MOST_THREADS);
}
