// The multiple-step method enumerated exhaustively.
//
// Replicates are typed one after another. A heterozygote replicate shows only the
// first allele (code 0, factor (1 - R1) * 0.5), both (code 1, factor R1) or only
// the second (code 2, factor (1 - R1) * 0.5); a homozygote replicate shows no
// false allele (code 0, factor R2) or one (code 1, factor 1 - R2). A sequence of
// depth outcomes has the probability P = ((1 * f0) * f1) * ... * f(depth - 1)
// and, with L = ms - ns + depth - 1 (a count at most L cannot reach ms any more
// in the ns - depth replicates still to come), it stops when
//
//   heterozygote, A and B the replicates that show the first and the second allele:
//     A >= ms and B >= ms            reliable
//     A <= L or B <= L or depth = ns not reliable
//   homozygote, Z and F the replicates without and with a false allele:
//     Z >= ms and F >= ms            not reliable
//     Z <= L or F <= L or depth = ns reliable exactly when F <= L
//
// the rules being tried only from depth ms or ns - ms + 1 on. Every stopping
// sequence adds depth * P to the expected number of replicates and, when
// reliable, P to the reliability, in the order in which the sequences are met:
// shorter prefixes first, the outcomes of each replicate in ascending code order.
//
// P is carried down the recursion as a running product, which multiplies the same
// factors in the same order as forming it afresh, so every term is the same
// double. A sequence of probability exactly 0 adds only zeros, which leave an
// accumulator that started at +0 unchanged, so such a subtree is not walked.
#include "model/replicate_enumeration.h"

replicate_enumeration_record replicate_enumeration;

namespace {

enum stop_rule { GO_ON, STOP, STOP_RELIABLE };

stop_rule heterozygote_stop(std::int32_t depth, std::int32_t a, std::int32_t b)
{
    const replicate_enumeration_record &r = replicate_enumeration;
    if (depth < r.ms && depth < r.ns - r.ms + 1)
        return GO_ON;
    if (a >= r.ms && b >= r.ms)
        return STOP_RELIABLE;
    std::int32_t limit = r.ms - r.ns + depth - 1;
    if (a <= limit || b <= limit || depth == r.ns)
        return STOP;
    return GO_ON;
}

stop_rule homozygote_stop(std::int32_t depth, std::int32_t z, std::int32_t f)
{
    const replicate_enumeration_record &r = replicate_enumeration;
    if (depth < r.ms && depth < r.ns - r.ms + 1)
        return GO_ON;
    if (z >= r.ms && f >= r.ms)
        return STOP;
    std::int32_t limit = r.ms - r.ns + depth - 1;
    if (f <= limit)
        return STOP_RELIABLE;
    if (z <= limit || depth == r.ns)
        return STOP;
    return GO_ON;
}

void walk_heterozygote(std::int32_t depth, double p, std::int32_t a, std::int32_t b)
{
    replicate_enumeration_record &r = replicate_enumeration;
    if (p == 0)
        return;
    stop_rule rule = heterozygote_stop(depth, a, b);
    if (rule != GO_ON) {
        r.het_expected_replicates = r.het_expected_replicates + double(depth) * p;
        if (rule == STOP_RELIABLE)
            r.het_reliability = r.het_reliability + p;
        return;
    }
    double one_allele = p * ((1 - r.R1) * 0.5);
    walk_heterozygote(depth + 1, one_allele, a + 1, b);
    walk_heterozygote(depth + 1, p * r.R1, a + 1, b + 1);
    walk_heterozygote(depth + 1, one_allele, a, b + 1);
}

void walk_homozygote(std::int32_t depth, double p, std::int32_t z, std::int32_t f)
{
    replicate_enumeration_record &r = replicate_enumeration;
    if (p == 0)
        return;
    stop_rule rule = homozygote_stop(depth, z, f);
    if (rule != GO_ON) {
        r.hom_expected_replicates = r.hom_expected_replicates + double(depth) * p;
        if (rule == STOP_RELIABLE)
            r.hom_reliability = r.hom_reliability + p;
        return;
    }
    walk_homozygote(depth + 1, p * r.R2, z + 1, f);
    walk_homozygote(depth + 1, p * (1 - r.R2), z, f + 1);
}

} // namespace

void enumerate_heterozygote(std::int32_t depth)
{
    const replicate_enumeration_record &r = replicate_enumeration;
    double p = 1;
    std::int32_t a = 0, b = 0;
    for (std::int32_t i = 0; i < depth; i++) {
        std::int8_t code = r.het_outcomes[i];
        p = p * (code == 1 ? r.R1 : (1 - r.R1) * 0.5);
        a += code != 2;
        b += code != 0;
    }
    walk_heterozygote(depth, p, a, b);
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
