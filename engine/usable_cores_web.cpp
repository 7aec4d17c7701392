// The page's WebAssembly module runs on the one thread of its Web Worker.
#include "engine/usable_cores.h"

std::int32_t usable_cores()
{
    return 1;
}

std::int32_t default_threads()
{
    return 1;
}
