// The multiple-step method enumerated exhaustively: the homozygote tree walked
// sequence by sequence, the heterozygote tree down to its tails
// (model/heterozygote_tails.h).
//
// P is carried down the recursion as a running product, which multiplies the same
// factors in the same order as forming it afresh, so every term is the same
// double. A sequence of probability exactly 0 adds only zeros, which leave an
// accumulator that started at +0 unchanged, so such a subtree is not walked.
#include "model/replicate_enumeration.h"

#include "model/heterozygote_tails.h"

namespace {

struct homozygote_walk {
    run_limits run;
    double clean_factor, false_allele_factor;
    genotype_sums sums;
};

void walk_homozygote(homozygote_walk &walk, std::int32_t depth, double p, std::int32_t z, std::int32_t f)
{
    if (p == 0)
        return;
    if (add_stopping_sequence(homozygote_stop(walk.run, depth, z, f), depth, p, walk.sums))
        return;
    walk_homozygote(walk, depth + 1, p * walk.clean_factor, z + 1, f);
    walk_homozygote(walk, depth + 1, p * walk.false_allele_factor, z, f + 1);
}

} // namespace

std::optional<genotype_sums> enumerate_heterozygote(model_workspace &workspace, std::int32_t ms, std::int32_t ns,
                                                    double r1, outcome_prefix prefix)
{
    double one_allele_factor = (1 - r1) * 0.5;
    double both_alleles_factor = r1;
    heterozygote_sequence start = {prefix.length, 1, 0, 0};
    for (std::int32_t i = 0; i < prefix.length; i++) {
        std::int8_t code = prefix.codes[i];
        start.p = start.p * (code == 1 ? both_alleles_factor : one_allele_factor);
        start.a += code != 2;
        start.b += code != 0;
    }
    return walk_heterozygote_tails(workspace, {ms, ns}, one_allele_factor, both_alleles_factor, start);
}

genotype_sums enumerate_homozygote(std::int32_t ms, std::int32_t ns, double r2, outcome_prefix prefix)
{
    homozygote_walk walk = {{ms, ns}, r2, 1 - r2, {0, 0}};
    double p = 1;
    std::int32_t z = 0, f = 0;
    for (std::int32_t i = 0; i < prefix.length; i++) {
        bool clean = prefix.codes[i] == 0;
        p = p * (clean ? walk.clean_factor : walk.false_allele_factor);
        z += clean;
        f += !clean;
    }
    walk_homozygote(walk, prefix.length, p, z, f);
    return walk.sums;
}

std::optional<enumeration_sums> enumerate_replicates(model_workspace &workspace, const replicate_run &run)
{
    std::optional<genotype_sums> heterozygote = enumerate_heterozygote(workspace, run.ms, run.ns, run.r1);
    if (!heterozygote)
        return std::nullopt;
    genotype_sums homozygote = enumerate_homozygote(run.ms, run.ns, run.r2);
    return enumeration_sums{heterozygote->expected_replicates, heterozygote->reliability,
                            homozygote.expected_replicates, homozygote.reliability};
}
