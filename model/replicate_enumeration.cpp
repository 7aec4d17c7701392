// The multiple-step method enumerated exhaustively.
//
// Replicates are typed one after another. A heterozygote replicate shows only the
// first allele (code 0, factor (1 - R1) * 0.5), both (code 1, factor R1) or only
// the second (code 2, factor (1 - R1) * 0.5); a homozygote replicate shows no
// false allele (code 0, factor R2) or one (code 1, factor 1 - R2). A sequence of
// depth outcomes has the probability P = ((1 * f0) * f1) * ... * f(depth - 1);
// it stops by the rules of model/replicate_stop_rules.h. Every stopping sequence
// adds depth * P to the expected number of replicates and, when reliable, P to
// the reliability, in the order in which the sequences are met: depth first, the
// outcomes of each replicate tried in ascending code order.
//
// P is carried down the recursion as a running product, which multiplies the same
// factors in the same order as forming it afresh, so every term is the same
// double. A sequence of probability exactly 0 adds only zeros, which leave an
// accumulator that started at +0 unchanged, so such a subtree is not walked. The
// lower part of the heterozygote tree, three times as large as the rest, is
// summed tail by tail (model/heterozygote_tails.h). The walk keeps the sequence in
// its arguments; the outcome codes are read for the start but not written.
#include "model/replicate_enumeration.h"

#include <cstring>

#include "model/heterozygote_tails.h"
#include "model/replicate_stop_rules.h"

replicate_enumeration_record replicate_enumeration;

namespace {

void walk_homozygote(std::int32_t depth, double p, std::int32_t z, std::int32_t f)
{
    replicate_enumeration_record &r = replicate_enumeration;
    if (p == 0)
        return;
    if (add_stopping_sequence(homozygote_stop(depth, z, f), depth, p, r.hom_expected_replicates,
                              r.hom_reliability))
        return;
    walk_homozygote(depth + 1, p * r.R2, z + 1, f);
    walk_homozygote(depth + 1, p * (1 - r.R2), z, f + 1);
}

} // namespace

void reset_replicate_enumeration(double r1, double r2)
{
    replicate_enumeration_record &r = replicate_enumeration;
    std::memset(r.het_outcomes, 0, sizeof r.het_outcomes);
    std::memset(r.hom_outcomes, 0, sizeof r.hom_outcomes);
    r.R1 = r1;
    r.R2 = r2;
    r.het_expected_replicates = 0;
    r.het_reliability = 0;
    r.hom_expected_replicates = 0;
    r.hom_reliability = 0;
}

void enumerate_heterozygote(std::int32_t depth)
{
    const replicate_enumeration_record &r = replicate_enumeration;
    double one_allele_factor = (1 - r.R1) * 0.5;
    double both_alleles_factor = r.R1;
    double p = 1;
    std::int32_t a = 0, b = 0;
    for (std::int32_t i = 0; i < depth; i++) {
        std::int8_t code = r.het_outcomes[i];
        p = p * (code == 1 ? both_alleles_factor : one_allele_factor);
        a += code != 2;
        b += code != 0;
    }
    std::int32_t tail_depth = prepare_heterozygote_tails(depth, one_allele_factor, both_alleles_factor);
    walk_heterozygote_tree(depth, p, a, b, tail_depth, add_heterozygote_tail);
}

void enumerate_homozygote(std::int32_t depth)
{
    const replicate_enumeration_record &r = replicate_enumeration;
    double p = 1;
    std::int32_t z = 0, f = 0;
    for (std::int32_t i = 0; i < depth; i++) {
        bool clean = r.hom_outcomes[i] == 0;
        p = p * (clean ? r.R2 : 1 - r.R2);
        z += clean;
        f += !clean;
    }
    walk_homozygote(depth, p, z, f);
}
