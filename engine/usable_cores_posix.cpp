/*
 * Takes the smaller of the library's core count and the scheduler's affinity count, then caps it
 * for the default number of threads unless an address-space limit forces one.
 */
#include "engine/usable_cores.h"

#include <algorithm>
#include <sched.h>
#include <sys/resource.h>
#include <thread>

std::int32_t usable_cores()
{
    // hardware_concurrency may give 0 when it cannot tell; the affinity count then stands alone.
    std::int32_t cores = std::int32_t(std::thread::hardware_concurrency());
#ifdef CPU_COUNT
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        cores = cores > 0 ? std::min(cores, std::int32_t(CPU_COUNT(&allowed))) : std::int32_t(CPU_COUNT(&allowed));
#endif
    return std::max<std::int32_t>(cores, 1);
}

std::int32_t default_threads()
{
    rlimit address_space = {};
    if (getrlimit(RLIMIT_AS, &address_space) == 0 && address_space.rlim_cur != RLIM_INFINITY)
        return 1;
    return std::min<std::int32_t>(usable_cores(), DEFAULT_MOST_THREADS);
}
