// Tails of the heterozygote tree.
//
// Below the tail roots, at depth ns - height, the probability of a sequence
// depends only on which of its replicates show both alleles (factor R1) and which
// only one allele (factor (1 - R1) * 0.5). So the sequences of a tail are numbered
// by that pattern as in a heap: the root 1, then 2k for one allele after k and
// 2k + 1 for both. Each pattern's probability is the running product down from
// the root, the same double as in a walk of the tree, and its term (depth) times
// that probability. Which patterns stop, reliable or not, and in which order,
// depends only on the counts A and B at the root; it is collected once per count
// pair and run.
//
// A tail is summed in one of two ways:
// - as one step on the grid of each accumulator (model/accumulator_grid.h), from
//   the number of stopping and of reliable sequences of every pattern; refused
//   when an accumulator would leave its binade or a term lies halfway between
//   two grid points (both happen rarely for most R1, but often for some, 0.75 say);
// - otherwise by walking down to lower tails and adding their sequences one by
//   one, in their order, from a list of the patterns that stop.
#include "model/heterozygote_tails.h"

#include "model/accumulator_grid.h"
#include "model/replicate_enumeration.h"
#include "model/replicate_stop_rules.h"

namespace {

enum {
    MAX_GRID_TAIL_HEIGHT = 10,
    MAX_LIST_TAIL_HEIGHT = 7,
    GRID_TAIL_PATTERNS = 1 << (MAX_GRID_TAIL_HEIGHT + 1),
    LIST_TAIL_PATTERNS = 1 << (MAX_LIST_TAIL_HEIGHT + 1),
    RELIABLE_LEAF = LIST_TAIL_PATTERNS, // added to the pattern of a reliable leaf in a list
    TAIL_STORE_SIZE = 1 << 19,
    COUNT_VALUES = REPLICATE_OUTCOMES_SIZE + 1,
    // After a tail that the grids refused, so many tails go straight to the lists.
    GRID_REFUSAL_PAUSE = 16,
};

// What is known of the tail below one count pair.
struct tail_shape {
    std::int32_t start;  // of its entries in the store; -1: not collected yet
    std::int32_t length; // of its entries
    std::int32_t height; // the length of the longest pattern that stops
    bool any_reliable;
};

// Grid tails keep two counts per pattern: of its stopping sequences (at start +
// pattern) and of its reliable ones (start + patterns + pattern). List tails keep
// their stopping sequences in order, each as its pattern, plus RELIABLE_LEAF
// when reliable.
struct tail_store {
    std::int32_t depth;    // of the tail roots
    std::int32_t patterns; // 2^(height + 1): every pattern is below it
    std::int32_t used;
    tail_shape shapes[COUNT_VALUES][COUNT_VALUES]; // by A and B at the root
    std::uint16_t entries[TAIL_STORE_SIZE];
};

tail_store grid_tails, list_tails;
std::int32_t collected_ms, collected_ns; // the run the stores were collected for

double one_allele_factor, both_alleles_factor;
bool grids_usable; // every factor is >= 0, and so every term
std::int32_t tails_before_next_grid;

// The tail being summed: on grids, the probability of every pattern; from a
// list, the term of every pattern, and its probability at LIST_TAIL_PATTERNS +
// pattern, above a lower half that stays 0: the reliability term of a sequence
// that is not reliable.
double grid_probabilities[GRID_TAIL_PATTERNS];
double list_terms[LIST_TAIL_PATTERNS];
double list_probabilities[2 * LIST_TAIL_PATTERNS];

// The greatest height up to most at which every count pair that can meet at the
// roots (A + B >= depth there, so at most (depth + 1)(depth + 2) / 2 of them)
// finds room in a store: 2^(height + 2) counts each, or up to 3^height leaves.
std::int32_t fitting_height(std::int32_t most, bool counted)
{
    std::int32_t ns = replicate_enumeration.ns;
    for (std::int32_t height = most; height > 0; height--) {
        long depth = ns - height, entries = counted ? 4 : 1;
        for (std::int32_t level = 0; level < height; level++)
            entries *= counted ? 2 : 3;
        if ((depth + 1) * (depth + 2) / 2 * entries <= TAIL_STORE_SIZE)
            return height;
    }
    return 0;
}

void empty_store(tail_store &store, std::int32_t height)
{
    store.depth = replicate_enumeration.ns - height;
    store.patterns = 1 << (height + 1);
    store.used = 0;
    for (std::int32_t a = 0; a <= store.depth && a < COUNT_VALUES; a++)
        for (std::int32_t b = 0; b <= store.depth && b < COUNT_VALUES; b++)
            store.shapes[a][b].start = -1;
}

void collect_leaves(tail_store &store, tail_shape &shape, bool counted, std::int32_t depth, std::int32_t a,
                    std::int32_t b, std::int32_t pattern)
{
    const std::int32_t next_a[3] = {a + 1, a + 1, a};
    const std::int32_t next_b[3] = {b, b + 1, b + 1};
    for (int code = 0; code < 3; code++) {
        std::int32_t next = 2 * pattern + (code == 1);
        stop_rule rule = heterozygote_stop(depth + 1, next_a[code], next_b[code]);
        if (rule == GO_ON) {
            collect_leaves(store, shape, counted, depth + 1, next_a[code], next_b[code], next);
            continue;
        }
        bool reliable = rule == STOP_RELIABLE;
        if (counted) {
            store.entries[shape.start + next]++;
            if (reliable)
                store.entries[shape.start + store.patterns + next]++;
        } else {
            store.entries[store.used++] = std::uint16_t(next + (reliable ? RELIABLE_LEAF : 0));
        }
        shape.any_reliable = shape.any_reliable || reliable;
        if (depth + 1 - store.depth > shape.height)
            shape.height = depth + 1 - store.depth;
    }
}

const tail_shape &shape_of(tail_store &store, bool counted, std::int32_t a, std::int32_t b)
{
    tail_shape &shape = store.shapes[a][b];
    if (shape.start >= 0)
        return shape;
    shape.start = store.used;
    shape.height = 0;
    shape.any_reliable = false;
    if (counted) {
        store.used += 2 * store.patterns;
        for (std::int32_t i = shape.start; i < store.used; i++)
            store.entries[i] = 0;
    }
    collect_leaves(store, shape, counted, store.depth, a, b, 1);
    shape.length = store.used - shape.start;
    return shape;
}

// The tail of root probability p as one step on each grid; false, with nothing
// added, when the grids refuse it.
bool add_grid_tail(const tail_shape &shape, double p)
{
    replicate_enumeration_record &r = replicate_enumeration;
    accumulator_grid expected_grid, reliability_grid = {0, 0, 0};
    if (!grid_of(r.het_expected_replicates, expected_grid))
        return false;
    if (shape.any_reliable && !grid_of(r.het_reliability, reliability_grid))
        return false;

    const std::uint16_t *stopping = grid_tails.entries + shape.start;
    const std::uint16_t *reliable = stopping + grid_tails.patterns;
    const double factors[2] = {one_allele_factor, both_alleles_factor};
    double *probability = grid_probabilities;
    probability[1] = p;
    double expected_steps = 0, reliability_steps = 0;
    double farthest = 0; // from a whole number of steps, over every pattern
    for (std::int32_t level = 1; level <= shape.height; level++) {
        double depth = double(grid_tails.depth + level);
        for (std::int32_t pattern = 1 << level; pattern < 2 << level; pattern++) {
            double q = probability[pattern >> 1] * factors[pattern & 1];
            probability[pattern] = q;
            expected_steps = expected_steps + grid_steps(depth * q, stopping[pattern], expected_grid, farthest);
            reliability_steps = reliability_steps + grid_steps(q, reliable[pattern], reliability_grid, farthest);
        }
    }
    double expected, reliability = r.het_reliability;
    if (farthest >= 0.5 || !grid_total(expected_grid, expected_steps, expected))
        return false;
    if (shape.any_reliable && !grid_total(reliability_grid, reliability_steps, reliability))
        return false;
    r.het_expected_replicates = expected;
    r.het_reliability = reliability;
    return true;
}

// The tail of root probability p, sequence by sequence from its list.
void add_list_tail(const tail_shape &shape, double p)
{
    replicate_enumeration_record &r = replicate_enumeration;
    double *probability = list_probabilities + LIST_TAIL_PATTERNS;
    probability[1] = p;
    for (std::int32_t level = 1; level <= shape.height; level++) {
        double depth = double(list_tails.depth + level);
        for (std::int32_t parent = 1 << (level - 1); parent < 1 << level; parent++) {
            double one_allele = probability[parent] * one_allele_factor;
            double both_alleles = probability[parent] * both_alleles_factor;
            std::int32_t child = 2 * parent;
            probability[child] = one_allele;
            probability[child + 1] = both_alleles;
            list_terms[child] = depth * one_allele;
            list_terms[child + 1] = depth * both_alleles;
        }
    }

    double expected = r.het_expected_replicates, reliability = r.het_reliability;
    const std::uint16_t *leaf = list_tails.entries + shape.start, *end = leaf + shape.length;
    for (; leaf != end; leaf++) {
        expected = expected + list_terms[*leaf & (LIST_TAIL_PATTERNS - 1)];
        reliability = reliability + list_probabilities[*leaf];
    }
    r.het_expected_replicates = expected;
    r.het_reliability = reliability;
}

void add_list_tail_at(std::int32_t a, std::int32_t b, double p)
{
    add_list_tail(shape_of(list_tails, false, a, b), p);
}

} // namespace

void walk_heterozygote_tree(std::int32_t depth, double p, std::int32_t a, std::int32_t b,
                            std::int32_t tail_depth, heterozygote_tail_action at_tail)
{
    replicate_enumeration_record &r = replicate_enumeration;
    if (p == 0)
        return;
    if (add_stopping_sequence(heterozygote_stop(depth, a, b), depth, p, r.het_expected_replicates,
                              r.het_reliability))
        return;
    if (depth == tail_depth) {
        at_tail(a, b, p);
        return;
    }
    double one_allele = p * one_allele_factor;
    walk_heterozygote_tree(depth + 1, one_allele, a + 1, b, tail_depth, at_tail);
    walk_heterozygote_tree(depth + 1, p * both_alleles_factor, a + 1, b + 1, tail_depth, at_tail);
    walk_heterozygote_tree(depth + 1, one_allele, a, b + 1, tail_depth, at_tail);
}

std::int32_t prepare_heterozygote_tails(std::int32_t start_depth, double one_allele, double both_alleles)
{
    const replicate_enumeration_record &r = replicate_enumeration;
    one_allele_factor = one_allele;
    both_alleles_factor = both_alleles;
    grids_usable = one_allele >= 0 && both_alleles >= 0;
    tails_before_next_grid = 0;

    // At most half the tree, so that small trees have tails too.
    std::int32_t most = r.ns / 2 < MAX_GRID_TAIL_HEIGHT ? r.ns / 2 : MAX_GRID_TAIL_HEIGHT;
    if (most > r.ns - start_depth)
        most = r.ns - start_depth > 0 ? r.ns - start_depth : 0;
    std::int32_t grid_height = fitting_height(most, true);
    std::int32_t list_height =
        fitting_height(grid_height < MAX_LIST_TAIL_HEIGHT ? grid_height : MAX_LIST_TAIL_HEIGHT, false);
    if (collected_ms != r.ms || collected_ns != r.ns || grid_tails.depth != r.ns - grid_height ||
        list_tails.depth != r.ns - list_height) {
        collected_ms = r.ms;
        collected_ns = r.ns;
        empty_store(grid_tails, grid_height);
        empty_store(list_tails, list_height);
    }
    return grid_tails.depth;
}

void add_heterozygote_tail(std::int32_t a, std::int32_t b, double p)
{
    if (grids_usable && tails_before_next_grid == 0) {
        if (add_grid_tail(shape_of(grid_tails, true, a, b), p))
            return;
        tails_before_next_grid = GRID_REFUSAL_PAUSE;
    } else if (tails_before_next_grid > 0) {
        tails_before_next_grid--;
    }
    walk_heterozygote_tree(grid_tails.depth, p, a, b, list_tails.depth, add_list_tail_at);
}
