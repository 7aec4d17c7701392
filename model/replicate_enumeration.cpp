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
#include <cstdint>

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

// The heterozygote tree below tail_depth = ns - height. Within such a tail the
// probability of a sequence depends only on which replicates show both alleles,
// so the sequences of a tail are numbered by that pattern as in a heap (the tail
// root 1, then 2k for one allele after k and 2k + 1 for both), and a whole tail
// is summed in two passes: first the probability and the term of every pattern,
// as running products down from the root, then the leaves of the tail in their
// order, each adding its pattern's term and, when reliable, its probability. The
// leaves and their order depend only on the counts A and B at the root, so each
// count pair's leaf list is collected once per ms and ns.
enum {
    MAX_TAIL_HEIGHT = 7,
    TAIL_PATTERNS = 1 << (MAX_TAIL_HEIGHT + 1),
    RELIABLE_LEAF = TAIL_PATTERNS, // added to the pattern number of a reliable leaf
    TAIL_LEAVES_SIZE = 1 << 19,
    COUNT_VALUES = REPLICATE_OUTCOMES_SIZE + 1,
};

struct tail_leaf_list {
    std::int32_t start; // -1: not collected yet
    std::int32_t length;
    std::int32_t height; // the depth of the deepest leaf below the tail root
};

struct heterozygote_tails {
    std::int32_t ms, ns, tail_depth; // what the lists below were collected for
    std::int32_t leaves_used;
    tail_leaf_list lists[COUNT_VALUES][COUNT_VALUES]; // by A and B at the tail root
    std::uint16_t leaves[TAIL_LEAVES_SIZE];
};

heterozygote_tails tails;
double one_allele_factor, both_alleles_factor;

// Probability of every pattern of the tail being summed, at TAIL_PATTERNS + pattern;
// the lower half stays 0, the reliability term of a leaf that is not reliable.
double tail_probabilities[2 * TAIL_PATTERNS];
double tail_terms[TAIL_PATTERNS];

// Tails as high as the leaf store allows for every count pair at their root
// (A + B >= depth there, so at most (depth + 1)(depth + 2) / 2 pairs), starting
// no higher up than start_depth.
void prepare_tails(std::int32_t start_depth)
{
    const replicate_enumeration_record &r = replicate_enumeration;
    std::int32_t height = MAX_TAIL_HEIGHT;
    if (height > r.ns - start_depth)
        height = r.ns - start_depth > 0 ? r.ns - start_depth : 0;
    for (;; height--) {
        long depth = r.ns - height, leaves = 1;
        for (std::int32_t level = 0; level < height; level++)
            leaves *= 3;
        if ((depth + 1) * (depth + 2) / 2 * leaves <= TAIL_LEAVES_SIZE)
            break;
    }
    std::int32_t tail_depth = r.ns - height;
    if (tails.ms == r.ms && tails.ns == r.ns && tails.tail_depth == tail_depth)
        return;
    tails.ms = r.ms;
    tails.ns = r.ns;
    tails.tail_depth = tail_depth;
    tails.leaves_used = 0;
    for (std::int32_t a = 0; a <= tail_depth && a < COUNT_VALUES; a++)
        for (std::int32_t b = 0; b <= tail_depth && b < COUNT_VALUES; b++)
            tails.lists[a][b].start = -1;
}

void collect_tail_leaves(std::int32_t depth, std::int32_t a, std::int32_t b, std::uint32_t pattern,
                         tail_leaf_list &list)
{
    const std::int32_t next_a[3] = {a + 1, a + 1, a};
    const std::int32_t next_b[3] = {b, b + 1, b + 1};
    for (int code = 0; code < 3; code++) {
        std::uint32_t next_pattern = 2 * pattern + (code == 1);
        stop_rule rule = heterozygote_stop(depth + 1, next_a[code], next_b[code]);
        if (rule == GO_ON) {
            collect_tail_leaves(depth + 1, next_a[code], next_b[code], next_pattern, list);
            continue;
        }
        tails.leaves[tails.leaves_used++] = std::uint16_t(next_pattern | (rule == STOP_RELIABLE ? RELIABLE_LEAF : 0));
        if (depth + 1 - tails.tail_depth > list.height)
            list.height = depth + 1 - tails.tail_depth;
    }
}

// The tail whose root, at tail_depth, has the counts a and b and probability p
// (and does not stop).
void add_tail(std::int32_t a, std::int32_t b, double p)
{
    replicate_enumeration_record &r = replicate_enumeration;
    tail_leaf_list &list = tails.lists[a][b];
    if (list.start < 0) {
        list.start = tails.leaves_used;
        list.height = 0;
        collect_tail_leaves(tails.tail_depth, a, b, 1, list);
        list.length = tails.leaves_used - list.start;
    }

    double *probability = tail_probabilities + TAIL_PATTERNS;
    probability[1] = p;
    for (std::int32_t level = 1; level <= list.height; level++) {
        double depth = double(tails.tail_depth + level);
        for (std::uint32_t parent = 1u << (level - 1); parent < 1u << level; parent++) {
            double one_allele = probability[parent] * one_allele_factor;
            double both_alleles = probability[parent] * both_alleles_factor;
            probability[2 * parent] = one_allele;
            probability[2 * parent + 1] = both_alleles;
            tail_terms[2 * parent] = depth * one_allele;
            tail_terms[2 * parent + 1] = depth * both_alleles;
        }
    }

    double expected = r.het_expected_replicates, reliability = r.het_reliability;
    const std::uint16_t *leaf = tails.leaves + list.start, *end = leaf + list.length;
    for (; leaf != end; leaf++) {
        expected = expected + tail_terms[*leaf & (TAIL_PATTERNS - 1)];
        reliability = reliability + tail_probabilities[*leaf];
    }
    r.het_expected_replicates = expected;
    r.het_reliability = reliability;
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
    if (depth == tails.tail_depth) {
        add_tail(a, b, p);
        return;
    }
    double one_allele = p * one_allele_factor;
    walk_heterozygote(depth + 1, one_allele, a + 1, b);
    walk_heterozygote(depth + 1, p * both_alleles_factor, a + 1, b + 1);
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
    one_allele_factor = (1 - r.R1) * 0.5;
    both_alleles_factor = r.R1;
    double p = 1;
    std::int32_t a = 0, b = 0;
    for (std::int32_t i = 0; i < depth; i++) {
        std::int8_t code = r.het_outcomes[i];
        p = p * (code == 1 ? both_alleles_factor : one_allele_factor);
        a += code != 2;
        b += code != 0;
    }
    prepare_tails(depth);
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
