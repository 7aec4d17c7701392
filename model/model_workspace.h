// Everything the mathematics keeps from one computation to the next, in one
// object that its caller owns and passes down: nothing of the kind is kept
// anywhere else, so threads, each with a workspace of its own, compute at once
// and each gets the bits it would get alone. One workspace serves one thread
// at a time.
//
// - The coefficients of the correct-call sums (model/correct_call_coefficients.h):
//   each kind (multinomial, binomial) of each n formed when a probability of
//   that n and kind is first asked for, up to about 1.4 MB for every n <= 100.
// - The heterozygote tail stores (model/heterozygote_tail_stores.h): one pair
//   of stores, about 2.4 MB, filled tail by tail during the walks of one key
//   (ms, ns, grid height, list height) and emptied when a walk of another key
//   comes.
// - The runs of subtrees (model/heterozygote_tail_stores.h): one store, about
//   450 kB, whose content belongs to one walk at a time; the walks tell theirs
//   apart by the store's generation.
// - The class counts (model/replicate_class_counts.h): one set per kind
//   (heterozygote, homozygote) and pair (ms, ns), 1 <= ms <= ns <= 31, counted
//   on first request, up to 12.7 kB each.
//
// Each store is allocated with malloc when first needed and freed with the
// workspace; each accessor gives nullptr when its memory cannot be had, and
// the computation that asked reports that as its result.
#ifndef ORTAVIN_MODEL_MODEL_WORKSPACE_H
#define ORTAVIN_MODEL_MODEL_WORKSPACE_H

#include <cstdint>

#include "model/correct_call_coefficients.h"
#include "model/heterozygote_tail_stores.h"
#include "model/replicate_class_counts.h"

enum {
    // The pairs (ms, ns) with 1 <= ms <= ns <= 31 whose class counts are kept.
    CLASS_COUNT_PAIRS = CLASS_COUNTS_MAX_NS * (CLASS_COUNTS_MAX_NS + 1) / 2
};

struct model_workspace {
    model_workspace() = default;
    model_workspace(const model_workspace &) = delete;
    model_workspace &operator=(const model_workspace &) = delete;
    ~model_workspace();

    // The multinomial and the binomial coefficients of each n; nullptr until formed.
    double *multinomial_by_n[CORRECT_CALL_MAX_N + 1] = {};
    double *binomial_by_n[CORRECT_CALL_MAX_N + 1] = {};
    // The tail stores and the key they were last filled for; nullptr until first needed.
    heterozygote_tail_stores *tail_stores = nullptr;
    tail_store_key tail_stores_key = {};
    // The subtree runs; nullptr until first needed.
    subtree_runs *runs = nullptr;
    // Class counts by kind (heterozygote 0, homozygote 1) and pair; a pair's
    // classes are nullptr until counted.
    class_counts counts_by_pair[2][CLASS_COUNT_PAIRS] = {};
};

// The coefficients of n (0 <= n <= 100), each kind formed only when it is first
// asked for: multinomial_coefficients(workspace, n)[multinomial_index(n, i, k)]
// is multinomial_coefficient(n, i, k, n - i - k) and binomial_coefficients(
// workspace, n)[k] is ((n! / k!) / (n - k)!) / 0!. nullptr when the memory for
// them cannot be had; the sums are then formed term by term.
const double *multinomial_coefficients(model_workspace &workspace, std::int32_t n);
const double *binomial_coefficients(model_workspace &workspace, std::int32_t n);

// The tail stores, emptied unless they were last filled for key.
heterozygote_tail_stores *heterozygote_tail_stores_for(model_workspace &workspace, tail_store_key key);

// The store of subtree runs, every run in it of generation 0 when first made.
subtree_runs *heterozygote_subtree_runs(model_workspace &workspace);

// The class counts of run (1 <= ms <= ns <= 31).
const class_counts *heterozygote_class_counts(model_workspace &workspace, run_limits run);
const class_counts *homozygote_class_counts(model_workspace &workspace, run_limits run);

#endif
