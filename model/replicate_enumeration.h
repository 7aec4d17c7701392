// The multiple-step method: replicates are typed one after another until the
// call is decided or ns replicates have been typed. Every sequence of outcomes is
// enumerated up to its stop, giving the expected number of replicates typed and
// the probability of a correct call, for a heterozygote and for a homozygote.
//
// A heterozygote replicate shows only the first allele (code 0, factor
// (1 - R1) * 0.5), both (code 1, factor R1) or only the second (code 2, factor
// (1 - R1) * 0.5); a homozygote replicate shows no false allele (code 0, factor
// R2) or one (code 1, factor 1 - R2). A sequence of depth outcomes has the
// probability P = ((1 * f0) * f1) * ... * f(depth - 1); it stops by the rules
// of model/replicate_stop_rules.h. Every stopping sequence adds depth * P to the
// expected number of replicates and, when reliable, P to the reliability, in the
// order in which the sequences are met: depth first, the outcomes of each
// replicate tried in ascending code order. That order fixes the rounding of the
// sums.
//
// Limits: 1 <= ms <= ns <= 100, not tested here.
#ifndef ORTAVIN_MODEL_REPLICATE_ENUMERATION_H
#define ORTAVIN_MODEL_REPLICATE_ENUMERATION_H

#include <cstdint>
#include <optional>

#include "model/replicate_stop_rules.h"

struct model_workspace;

// One run: the stop rules' ms and ns and the two per-replicate probabilities.
struct replicate_run {
    std::int32_t ms; // a count that reaches ms is confirmed
    std::int32_t ns; // the greatest number of replicates typed
    double r1;       // a heterozygote replicate shows both alleles
    double r2;       // a homozygote replicate shows no false allele
};

// The four sums of a run.
struct enumeration_sums {
    double het_expected_replicates, het_reliability, hom_expected_replicates, hom_reliability;
};

// The first outcomes of every sequence to enumerate, replicate 1 first, in the
// codes above (length below ns); none by default.
struct outcome_prefix {
    const std::int8_t *codes = nullptr;
    std::int32_t length = 0;
};

// The heterozygote sums of the sequences that begin with prefix, the prefix's
// own probability included. The lower part of the tree is summed tail by tail
// from stores that workspace keeps between runs (model/model_workspace.h);
// nullopt when the memory for them cannot be had.
std::optional<genotype_sums> enumerate_heterozygote(model_workspace &workspace, std::int32_t ms, std::int32_t ns,
                                                    double r1, outcome_prefix prefix = {});

// The homozygote sums of the sequences that begin with prefix.
genotype_sums enumerate_homozygote(std::int32_t ms, std::int32_t ns, double r2, outcome_prefix prefix = {});

// Both halves of a run; nullopt when the heterozygote half is.
std::optional<enumeration_sums> enumerate_replicates(model_workspace &workspace, const replicate_run &run);

#endif
