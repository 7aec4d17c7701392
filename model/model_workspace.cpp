/*
 * Hands out the tables and stores that computations share through a workspace, forming each on
 * first request and returning the kept one afterwards. A null pointer in the workspace marks what
 * is not there yet, so a failed allocation leaves its slot null and the next request tries again.
 * The workspace owns every pointer returned here; callers must not free them.
 */
#include "model/model_workspace.h"

#include <cstdlib>
#include <cstring>

namespace {

bool same_key(const tail_store_key &one, const tail_store_key &other)
{
    return one.ms == other.ms && one.ns == other.ns && one.grid_height == other.grid_height &&
           one.list_height == other.list_height;
}

std::int32_t pair_index(run_limits run)
{
    // Pairs lie in rows by ns, each row holding ms = 1..ns: (2, 3) gives 2 * 3 / 2 + 1 = 4, and
    // (31, 31) gives 465 + 30 = 495, the last of 496 slots.
    return (run.ns - 1) * run.ns / 2 + (run.ms - 1);
}

const class_counts *class_counts_of(model_workspace &workspace, int kind, run_limits run,
                                    class_counts (*count)(run_limits, sequence_class *))
{
    class_counts &counts = workspace.counts_by_pair[kind][pair_index(run)];
    if (counts.classes != nullptr)
        return &counts;
    // Counted on the stack at the largest size, since the number of classes is known only
    // afterwards; the heap copy takes just what is used.
    sequence_class classes[CLASS_COUNTS_MAX_CLASSES];
    class_counts counted = count(run, classes);
    auto *kept = static_cast<sequence_class *>(std::malloc(sizeof(sequence_class) * counted.class_total));
    if (kept == nullptr)
        return nullptr;
    std::memcpy(kept, classes, sizeof(sequence_class) * counted.class_total);
    // counted.classes points into the stack array, so the kept entry must take the copy's address
    // instead.
    counts = {kept, counted.class_total, counted.partial_sequences};
    return &counts;
}

// The row kept, formed by form when none is.
const double *kept_row(double *&kept, std::int32_t n, double *(*form)(std::int32_t))
{
    if (kept == nullptr)
        kept = form(n);
    return kept;
}

} // namespace

model_workspace::~model_workspace()
{
    for (double *row : multinomial_by_n)
        std::free(row);
    for (double *row : binomial_by_n)
        std::free(row);
    std::free(tail_stores);
    std::free(runs);
    // Pairs never counted hold nullptr, which free ignores.
    for (auto &by_kind : counts_by_pair)
        for (class_counts &counts : by_kind)
            std::free(const_cast<sequence_class *>(counts.classes));
}

const double *multinomial_coefficients(model_workspace &workspace, std::int32_t n)
{
    return kept_row(workspace.multinomial_by_n[n], n, formed_multinomial_row);
}

const double *binomial_coefficients(model_workspace &workspace, std::int32_t n)
{
    return kept_row(workspace.binomial_by_n[n], n, formed_binomial_row);
}

heterozygote_tail_stores *heterozygote_tail_stores_for(model_workspace &workspace, tail_store_key key)
{
    heterozygote_tail_stores *&stores = workspace.tail_stores;
    if (stores == nullptr) {
        stores = static_cast<heterozygote_tail_stores *>(std::malloc(sizeof(heterozygote_tail_stores)));
        if (stores == nullptr)
            return nullptr;
    } else if (same_key(workspace.tail_stores_key, key)) {
        return stores;
    }
    // Reached by a new store too, whose malloc memory is uninitialised. Emptying reuses the same
    // allocation, so a pointer obtained for an earlier key now sees the new key's stores.
    workspace.tail_stores_key = key;
    empty_tail_store(stores->grid, key.ns, key.grid_height);
    empty_tail_store(stores->list, key.ns, key.list_height);
    return stores;
}

subtree_runs *heterozygote_subtree_runs(model_workspace &workspace)
{
    // Zeroed only here; later requests return the runs as they were left.
    if (workspace.runs == nullptr)
        workspace.runs = static_cast<subtree_runs *>(std::calloc(1, sizeof(subtree_runs)));
    return workspace.runs;
}

const class_counts *heterozygote_class_counts(model_workspace &workspace, run_limits run)
{
    return class_counts_of(workspace, 0, run, count_heterozygote_classes);
}

const class_counts *homozygote_class_counts(model_workspace &workspace, run_limits run)
{
    return class_counts_of(workspace, 1, run, count_homozygote_classes);
}
