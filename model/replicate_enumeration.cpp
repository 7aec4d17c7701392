// The multiple-step method enumerated exhaustively: the homozygote tree walked
// sequence by sequence down to subtrees that are added as a whole, the
// heterozygote tree down to its tails (model/heterozygote_tails.h).
//
// P is carried down the recursion as a running product, which multiplies the same
// factors in the same order as forming it afresh, so every term is the same
// double. A sequence of probability exactly 0 adds only zeros, which leave an
// accumulator that started at +0 unchanged, so such a subtree is not walked.
//
// A homozygote subtree whose root lies LEAST_SUMMED_HEIGHT to SUMMED_HEIGHT
// levels above ns is added as a whole where it can be, on the grid of each
// accumulator (model/accumulator_grid.h). Its stopping sequences fall in
// classes by the level l below the root at which they stop and the number j
// of false alleles among those l outcomes. The sequences of a class have the
// same exact probability p R2^(l - j) (1 - R2)^j, p the root's double, and
// their doubles differ from it only by the l roundings of their running
// products (relative u = 2^-53 each, while they stay normal). So one term of
// the class, formed from powers with as many roundings, lies within a
// relative (2 l + 3) u of every term of the class, depth times probability
// included; where every double within that reach rounds to the same whole
// number k of grid steps, the class adds its count times k, in any order. The
// classes of l clean and of l false outcomes hold one sequence each, whose
// double is formed as the walk forms it. A subtree whose sum would leave the
// binade, or with a class that comes near a halfway point, is walked.
#include "model/replicate_enumeration.h"

#include <cmath>
#include <cstdlib>

#include "model/accumulator_grid.h"
#include "model/heterozygote_tails.h"

namespace {

enum {
    // The tallest subtree added as a whole; its classes hold at most
    // 16 choose 8 sequences each.
    SUMMED_HEIGHT = 16,
    LEAST_SUMMED_HEIGHT = 8, // smaller subtrees are walked, at less cost
    MOST_SUMMED_NS = 31,     // beyond it every homozygote tree is walked
};

// The stopping sequences below a sequence that goes on, by the levels below
// it at which they stop and the false alleles among those levels.
struct homozygote_classes {
    bool any_reliable;
    std::uint16_t stopping[SUMMED_HEIGHT + 1][SUMMED_HEIGHT + 1];
    std::uint16_t reliable[SUMMED_HEIGHT + 1][SUMMED_HEIGHT + 1];
};

// By the height of the subtree and the false alleles at its root.
struct homozygote_class_table {
    homozygote_classes below[SUMMED_HEIGHT + 1][MOST_SUMMED_NS + 1];
};

struct homozygote_walk {
    run_limits run;
    double clean_factor, false_allele_factor;
    genotype_sums sums;
    bool summed_usable; // both factors in (0, 1] and ns within MOST_SUMMED_NS
    double clean_powers[SUMMED_HEIGHT + 1], false_allele_powers[SUMMED_HEIGHT + 1]; // running products
    // The classes of the table formed so far, asked for one by one.
    bool formed[SUMMED_HEIGHT + 1][MOST_SUMMED_NS + 1];
    homozygote_class_table *classes;
};

const homozygote_classes &classes_below(homozygote_walk &walk, std::int32_t depth, std::int32_t z, std::int32_t f);

// Adds to classes the sequences below the child of a sequence at depth - 1
// that has counts z and f and one false allele more when false_allele.
void add_child_classes(homozygote_walk &walk, homozygote_classes &classes, std::int32_t depth, std::int32_t z,
                       std::int32_t f, std::int32_t false_allele)
{
    stop_rule rule = homozygote_stop(walk.run, depth, z, f);
    if (rule != GO_ON) {
        classes.stopping[1][false_allele]++;
        if (rule == STOP_RELIABLE) {
            classes.reliable[1][false_allele]++;
            classes.any_reliable = true;
        }
        return;
    }
    const homozygote_classes &child = classes_below(walk, depth, z, f);
    const std::int32_t height = walk.run.ns - depth;
    for (std::int32_t level = 1; level <= height; level++)
        for (std::int32_t j = 0; j <= level; j++) {
            classes.stopping[level + 1][j + false_allele] += child.stopping[level][j];
            classes.reliable[level + 1][j + false_allele] += child.reliable[level][j];
        }
    classes.any_reliable = classes.any_reliable || child.any_reliable;
}

// The classes below a sequence of length depth (at most SUMMED_HEIGHT above
// ns) and counts z and f that goes on, formed when first asked for.
const homozygote_classes &classes_below(homozygote_walk &walk, std::int32_t depth, std::int32_t z, std::int32_t f)
{
    homozygote_classes &classes = walk.classes->below[walk.run.ns - depth][f];
    bool &formed = walk.formed[walk.run.ns - depth][f];
    if (formed)
        return classes;
    const std::int32_t height = walk.run.ns - depth;
    for (std::int32_t level = 1; level <= height; level++)
        for (std::int32_t j = 0; j <= level; j++)
            classes.stopping[level][j] = classes.reliable[level][j] = 0;
    classes.any_reliable = false;
    add_child_classes(walk, classes, depth + 1, z + 1, f, 0);
    add_child_classes(walk, classes, depth + 1, z, f + 1, 1);
    formed = true;
    return classes;
}

// The whole steps of count terms like term on grid, into steps, where every
// double within a relative reach of term rounds to the same number of steps;
// false otherwise.
bool add_class_steps(double term, double reach, double count, const accumulator_grid &grid, double &steps)
{
    const double two_52 = 4503599627370496.0;
    double x = term * grid.inverse_unit; // exact: a scaling by a power of two
    if (!(x < two_52))
        return false;
    double k = (x + two_52) - two_52; // x rounded to the nearest whole number
    // The product, rounded and then widened by 2^-20, is no less than the exact
    // x reach; and a rounded sum below 0.5, a double, is below it exactly too.
    if (!(std::fabs(x - k) + x * reach * (1 + 0x1p-20) < 0.5))
        return false;
    steps = steps + count * k;
    return true;
}

// Adds the subtree below a sequence of length depth, counts z and f and
// probability p > 0 that goes on as a whole; false, adding nothing, where a
// check fails.
bool add_summed_subtree(homozygote_walk &walk, std::int32_t depth, std::int32_t z, std::int32_t f, double p)
{
    const homozygote_classes &classes = classes_below(walk, depth, z, f);
    accumulator_grid expected_grid, reliability_grid = {0, 0, 0};
    if (!grid_of(walk.sums.expected_replicates, expected_grid))
        return false;
    if (classes.any_reliable && !grid_of(walk.sums.reliability, reliability_grid))
        return false;
    const std::int32_t height = walk.run.ns - depth;
    double clean_path = p, false_allele_path = p; // the walk's own doubles
    double expected_steps = 0, reliability_steps = 0;
    for (std::int32_t level = 1; level <= height; level++) {
        clean_path = clean_path * walk.clean_factor;
        false_allele_path = false_allele_path * walk.false_allele_factor;
        const double length = double(depth + level);
        const double reach = (2.0 * level + 3) * 0x1p-53;
        for (std::int32_t j = 0; j <= level; j++) {
            const double stopping = classes.stopping[level][j], reliable = classes.reliable[level][j];
            if (stopping == 0)
                continue;
            double q, q_reach = 0;
            if (j == 0) {
                q = clean_path;
            } else if (j == level) {
                q = false_allele_path;
            } else {
                q = p * walk.clean_powers[level - j] * walk.false_allele_powers[j];
                q_reach = reach;
                if (!(q >= 0x1p-900)) // the roundings' reach holds for normal doubles
                    return false;
            }
            if (!add_class_steps(length * q, q_reach, stopping, expected_grid, expected_steps))
                return false;
            if (reliable != 0 && !add_class_steps(q, q_reach, reliable, reliability_grid, reliability_steps))
                return false;
        }
    }
    double expected = walk.sums.expected_replicates, reliability = walk.sums.reliability;
    if (!grid_total(expected_grid, expected_steps, expected))
        return false;
    if (classes.any_reliable && !grid_total(reliability_grid, reliability_steps, reliability))
        return false;
    walk.sums = {expected, reliability};
    return true;
}

void walk_homozygote(homozygote_walk &walk, std::int32_t depth, double p, std::int32_t z, std::int32_t f)
{
    if (p == 0)
        return;
    if (add_stopping_sequence(homozygote_stop(walk.run, depth, z, f), depth, p, walk.sums))
        return;
    const std::int32_t height = walk.run.ns - depth;
    if (walk.summed_usable && height <= SUMMED_HEIGHT && height >= LEAST_SUMMED_HEIGHT &&
        add_summed_subtree(walk, depth, z, f, p))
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
    homozygote_walk walk;
    walk.run = {ms, ns};
    walk.clean_factor = r2;
    walk.false_allele_factor = 1 - r2;
    walk.sums = {0, 0};
    // Without the memory for the classes, the tree is walked.
    walk.classes = static_cast<homozygote_class_table *>(std::malloc(sizeof(homozygote_class_table)));
    walk.summed_usable = walk.classes != nullptr && ns <= MOST_SUMMED_NS && walk.clean_factor > 0 &&
                         walk.clean_factor <= 1 && walk.false_allele_factor > 0 && walk.false_allele_factor <= 1;
    walk.clean_powers[0] = walk.false_allele_powers[0] = 1;
    for (std::int32_t i = 1; i <= SUMMED_HEIGHT; i++) {
        walk.clean_powers[i] = walk.clean_powers[i - 1] * walk.clean_factor;
        walk.false_allele_powers[i] = walk.false_allele_powers[i - 1] * walk.false_allele_factor;
    }
    for (auto &by_f : walk.formed)
        for (bool &formed : by_f)
            formed = false;
    double p = 1;
    std::int32_t z = 0, f = 0;
    for (std::int32_t i = 0; i < prefix.length; i++) {
        bool clean = prefix.codes[i] == 0;
        p = p * (clean ? walk.clean_factor : walk.false_allele_factor);
        z += clean;
        f += !clean;
    }
    walk_homozygote(walk, prefix.length, p, z, f);
    std::free(walk.classes);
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
