// The heterozygote tree of the multiple-step method, walked down to a fixed
// depth near ns and summed below it tail by tail: each subtree there, a tail, is
// summed as a whole from the stopping patterns of its root's counts, which are
// collected once and kept in the tail stores of a workspace
// (model/heterozygote_tail_stores.h, model/model_workspace.h).
#ifndef ORTAVIN_MODEL_HETEROZYGOTE_TAILS_H
#define ORTAVIN_MODEL_HETEROZYGOTE_TAILS_H

#include <cstdint>
#include <optional>

#include "model/replicate_stop_rules.h"

struct model_workspace;

// A partial heterozygote sequence: its length, probability and counts A and B.
struct heterozygote_sequence {
    std::int32_t depth;
    double p;
    std::int32_t a, b;
};

// The heterozygote sums of every sequence that extends start, with the factors
// (1 - R1) * 0.5 for one allele and R1 for both, in the order of the
// enumeration, with the tail stores of workspace. nullopt when the tail stores
// cannot be allocated.
std::optional<genotype_sums> walk_heterozygote_tails(model_workspace &workspace, run_limits run,
                                                     double one_allele_factor, double both_alleles_factor,
                                                     heterozygote_sequence start);

#endif
