// The tail stores emptied for a new key: every count pair at the roots marked
// as not collected yet.
#include "model/heterozygote_tail_stores.h"

void empty_tail_store(tail_store &store, std::int32_t ns, std::int32_t height)
{
    store.depth = ns - height;
    store.patterns = 1 << (height + 1);
    store.used = 0;
    for (std::int32_t a = 0; a <= store.depth && a < HETEROZYGOTE_COUNT_VALUES; a++)
        for (std::int32_t b = 0; b <= store.depth && b < HETEROZYGOTE_COUNT_VALUES; b++)
            store.shapes[a][b].start = -1;
}
