// Everything the multiple-step enumeration keeps from one run to the next, all
// of it here, each kept by what its content depends on and allocated when it is
// first needed. Each gives nullptr when its memory cannot be had. Every thread
// has a set of its own, so that threads enumerate at once and each gets the
// bits it would get alone; a thread that has enumerated releases its set
// before it ends (release_enumeration_stores), and the program's end releases
// that of the thread that ends it.
//
// - The heterozygote tail stores (model/heterozygote_tails.h): one pair of
//   stores, about 2.4 MB, filled tail by tail during the walks of one key
//   (ms, ns, grid height, list height) and emptied when a walk of another key
//   comes.
// - The runs of subtrees (model/heterozygote_tails.h): one store, about
//   450 kB, whose content belongs to one walk at a time; the walks tell theirs
//   apart by the store's generation.
// - The class counts (model/replicate_class_counts.h): one set per kind
//   (heterozygote, homozygote) and pair (ms, ns), 1 <= ms <= ns <= 31, counted
//   on first request and kept until exit, up to 12.7 kB each.
#ifndef ORTAVIN_MODEL_ENUMERATION_CACHES_H
#define ORTAVIN_MODEL_ENUMERATION_CACHES_H

#include <cstdint>

#include "model/replicate_stop_rules.h"

struct class_counts;
struct heterozygote_tail_stores;
struct subtree_runs;

// What the content of the tail stores depends on.
struct tail_store_key {
    std::int32_t ms, ns;
    std::int32_t grid_height, list_height;
};

// The tail stores, emptied unless they were last filled for key.
heterozygote_tail_stores *heterozygote_tail_stores_for(tail_store_key key);

// The store of subtree runs, every run in it of generation 0 when first made.
subtree_runs *heterozygote_subtree_runs();

// Gives back the memory of the calling thread's stores; the next request
// forms them anew.
void release_enumeration_stores();

// The class counts of run (1 <= ms <= ns <= 31).
const class_counts *heterozygote_class_counts(run_limits run);
const class_counts *homozygote_class_counts(run_limits run);

#endif
