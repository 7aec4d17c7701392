#include "model/enumeration_caches.h"

#include <cstdlib>
#include <cstring>

#include "model/heterozygote_tails.h"
#include "model/replicate_class_counts.h"

namespace {

const std::int32_t PAIRS = CLASS_COUNTS_MAX_NS * (CLASS_COUNTS_MAX_NS + 1) / 2;

// Everything kept, one set per thread, so that threads enumerate side by side
// without sharing a store. It has no destructor of its own, so that a thread
// needs no memory to register one: release_enumeration_stores gives its
// memory back, and the program's end that of the thread that ends it.
struct enumeration_stores {
    // The tail stores and the key they were last filled for; nullptr until first needed.
    heterozygote_tail_stores *tail_stores;
    tail_store_key tail_stores_key;
    // The subtree runs; nullptr until first needed.
    subtree_runs *runs_store;
    // Class counts by kind (heterozygote 0, homozygote 1) and pair; a pair's
    // classes are nullptr until counted.
    class_counts counts_by_pair[2][PAIRS];
};

thread_local enumeration_stores stores;

// Releases the stores of the thread that ends the program as it ends.
struct stores_at_exit {
    stores_at_exit() = default;
    stores_at_exit(const stores_at_exit &) = delete;
    stores_at_exit &operator=(const stores_at_exit &) = delete;
    ~stores_at_exit() { release_enumeration_stores(); }
} const release_at_exit;

bool same_key(const tail_store_key &one, const tail_store_key &other)
{
    return one.ms == other.ms && one.ns == other.ns && one.grid_height == other.grid_height &&
           one.list_height == other.list_height;
}

std::int32_t pair_index(run_limits run)
{
    return (run.ns - 1) * run.ns / 2 + (run.ms - 1);
}

const class_counts *class_counts_of(int kind, run_limits run,
                                    class_counts (*count)(run_limits, sequence_class *))
{
    class_counts &counts = stores.counts_by_pair[kind][pair_index(run)];
    if (counts.classes != nullptr)
        return &counts;
    sequence_class classes[CLASS_COUNTS_MAX_CLASSES];
    class_counts counted = count(run, classes);
    auto *kept = static_cast<sequence_class *>(std::malloc(sizeof(sequence_class) * counted.class_total));
    if (kept == nullptr)
        return nullptr;
    std::memcpy(kept, classes, sizeof(sequence_class) * counted.class_total);
    counts = {kept, counted.class_total, counted.partial_sequences};
    return &counts;
}

} // namespace

heterozygote_tail_stores *heterozygote_tail_stores_for(tail_store_key key)
{
    heterozygote_tail_stores *&tail_stores = stores.tail_stores;
    if (tail_stores == nullptr) {
        tail_stores = static_cast<heterozygote_tail_stores *>(std::malloc(sizeof(heterozygote_tail_stores)));
        if (tail_stores == nullptr)
            return nullptr;
    } else if (same_key(stores.tail_stores_key, key)) {
        return tail_stores;
    }
    stores.tail_stores_key = key;
    empty_tail_store(tail_stores->grid, key.ns, key.grid_height);
    empty_tail_store(tail_stores->list, key.ns, key.list_height);
    return tail_stores;
}

subtree_runs *heterozygote_subtree_runs()
{
    if (stores.runs_store == nullptr)
        stores.runs_store = static_cast<subtree_runs *>(std::calloc(1, sizeof(subtree_runs)));
    return stores.runs_store;
}

const class_counts *heterozygote_class_counts(run_limits run)
{
    return class_counts_of(0, run, count_heterozygote_classes);
}

const class_counts *homozygote_class_counts(run_limits run)
{
    return class_counts_of(1, run, count_homozygote_classes);
}

void release_enumeration_stores()
{
    std::free(stores.tail_stores);
    std::free(stores.runs_store);
    for (auto &by_pair : stores.counts_by_pair)
        for (class_counts &counts : by_pair)
            std::free(const_cast<sequence_class *>(counts.classes));
    stores = {};
}
