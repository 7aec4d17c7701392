// Which samples come from one individual: every pair compared
// (engine/matches/sample_pairs.h), the pairs whose likelihood ratios reach their
// thresholds grouped into individuals (that against two full siblings keeps
// siblings that differ at a locus or two apart, which the ratio against
// unrelated individuals alone would take for one individual with an error), and beside them, when asked for, the
// count-based grouping of pairs with few enough mismatching loci; the pairs
// left in different individuals that differ at one or two loci only (ghost
// candidates: one individual split by a wrong genotype, whose mismatching
// loci are the ones to type again); and how many pairs differ at how many
// loci.
//
// A pair counts towards a count-based link or a ghost only where it is
// compared at half the table's loci or more: two samples typed at a few loci
// each would otherwise match by chance.
#ifndef ORTAVIN_ENGINE_MATCHES_SAMPLE_MATCHING_H
#define ORTAVIN_ENGINE_MATCHES_SAMPLE_MATCHING_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/matches/sample_groups.h"
#include "engine/matches/sample_pairs.h"

struct match_request {
    double lr = 1e5;        // pairs with a likelihood ratio against two unrelated individuals at least this,
    double sibling_lr = 10; // and against two full siblings at least this, are one individual
    int max_mismatch = -1; // the count-based grouping: at most this many mismatches; -1 for none
};

struct ghost_candidate {
    sample_pair pair;
    std::vector<std::size_t> loci; // where the two differ
};

struct match_summary {
    std::vector<int> loci_typed; // of each sample
    sample_groups by_lr;
    bool counted = false; // the count-based grouping was asked for
    sample_groups by_mismatches;
    std::vector<ghost_candidate> ghosts;          // in the order of the pairs
    std::vector<std::int64_t> mismatch_histogram; // [k]: pairs compared at a locus at least that differ at k
};

// True where compared loci out of the table's loci are enough for a link by
// counts or a ghost.
bool enough_loci_compared(int compared, std::size_t loci);

// Compares every pair, handing each to each_pair as it comes (for a table
// written as it goes), and groups the samples.
match_summary match_samples(const typed_samples &samples, const match_model &model, const match_request &request,
                            const std::function<void(const sample_pair &)> &each_pair);

#endif
