// What the heterozygote tails keep from one walk to the next
// (model/heterozygote_tails.h): the stopping patterns of every count pair met
// at the tail roots, and the runs of subtrees on the accumulators' grids. A
// workspace (model/model_workspace.h) owns one set.
#ifndef ORTAVIN_MODEL_HETEROZYGOTE_TAIL_STORES_H
#define ORTAVIN_MODEL_HETEROZYGOTE_TAIL_STORES_H

#include <cstdint>

#include "model/accumulator_grid.h"

enum {
    HETEROZYGOTE_COUNT_VALUES = 101, // A and B at a tail root: 0..100
    HETEROZYGOTE_TAIL_STORE_SIZE = 1 << 19,
};

// What is known of the tail below one count pair.
struct tail_shape {
    std::int32_t start;  // of its entries in the store; -1: not collected yet
    std::int32_t length; // of its entries
    std::int32_t height; // the length of the longest pattern that stops
    bool any_reliable;
};

// The tails below every count pair at one depth, collected as they are first met.
struct tail_store {
    std::int32_t depth;    // of the tail roots
    std::int32_t patterns; // 2^(height + 1): every pattern is below it
    std::int32_t used;
    tail_shape shapes[HETEROZYGOTE_COUNT_VALUES][HETEROZYGOTE_COUNT_VALUES]; // by A and B at the root
    std::uint16_t entries[HETEROZYGOTE_TAIL_STORE_SIZE];
};

// The two stores of a run: tails summed on the accumulators' grids, and the
// shorter ones summed from lists.
struct heterozygote_tail_stores {
    tail_store grid;
    tail_store list;
};

enum {
    SUBTREE_RUN_LEVELS = 12,       // of a tail of the greatest height, 11, its root included
    SUBTREE_RUN_COUNT_VALUES = 32, // A and B of the subtrees whose runs are kept: 0..31
};

// The runs of one subtree of a tail on the two accumulators' grids.
struct subtree_run {
    std::int64_t generation; // of the store when formed
    double p;                // of the subtree's root
    grid_run expected, reliability;
};

// The runs of the subtrees below the tail roots of one walk, by their root's
// depth below the tail roots and its counts A and B. A run is valid while it
// has the store's generation, which changes at every walk and whenever the
// grids' units change.
struct subtree_runs {
    std::int64_t generation;
    subtree_run by_root[SUBTREE_RUN_LEVELS][SUBTREE_RUN_COUNT_VALUES][SUBTREE_RUN_COUNT_VALUES];
};

// What the content of the tail stores depends on.
struct tail_store_key {
    std::int32_t ms, ns;
    std::int32_t grid_height, list_height;
};

// Empties a store for the tails of height below the roots at ns - height.
void empty_tail_store(tail_store &store, std::int32_t ns, std::int32_t height);

#endif
