// Tails of the heterozygote tree.
//
// Below the tail roots, at depth ns - height, the probability of a sequence
// depends only on which of its replicates show both alleles (factor R1) and which
// only one allele (factor (1 - R1) * 0.5). So the sequences of a tail are numbered
// by that pattern as in a heap: the root 1, then 2k for one allele after k and
// 2k + 1 for both. Each pattern's probability is the running product down from
// the root, the same double as in a walk of the tree, and its term (depth) times
// that probability. Which patterns stop, reliable or not, and in which order,
// depends only on the counts A and B at the root and on ms and ns; it is
// collected once per count pair into the stores, which are kept for the next run
// of the same ms, ns and heights.
//
// A tail is summed in one of three ways:
// - as one step on the grid of each accumulator (model/accumulator_grid.h), from
//   the number of stopping and of reliable sequences of every pattern; refused
//   when an accumulator would leave its binade or a term lies halfway between
//   two grid points (both happen rarely for most R1, but often for some, 0.75 say);
// - where terms lie halfway, as runs on the grids (grid_run), in the order of
//   the enumeration: the run of a subtree is that of its three subtrees one
//   after the other, and on grids of given units a subtree's run depends only
//   on its root's depth, counts and probability, so each distinct subtree is
//   formed once and kept (subtree_runs) for the tails that follow. Where R1 has
//   a short binary fraction (0.75, 0.875, 0.625), which is where terms lie
//   halfway, the products of the factors are exact, the probability of a
//   subtree follows from its depth and counts, and the tails of a whole walk
//   have a few thousand distinct subtrees instead of 3^11 sequences each;
//   elsewhere the subtrees hardly recur and the route gives up after forming
//   TIE_TAIL_BUDGET of them in one tail. Once a tail has been summed so, the
//   next ones are tried this way first;
// - otherwise by walking down to lower tails and adding their sequences one by
//   one, in their order, from a list of the patterns that stop.
//
// Above the tails the tree is walked sequence by sequence with P carried down as
// a running product, which multiplies the same factors in the same order as
// forming it afresh, so every term is the same double. A sequence of probability
// exactly 0 adds only zeros, which leave an accumulator that started at +0
// unchanged, so such a subtree is not walked.
#include "model/heterozygote_tails.h"

#include <algorithm>

#include "model/accumulator_grid.h"
#include "model/heterozygote_tail_stores.h"
#include "model/model_workspace.h"

namespace {

enum {
    MAX_GRID_TAIL_HEIGHT = 11,
    MAX_LIST_TAIL_HEIGHT = 7,
    GRID_TAIL_PATTERNS = 1 << (MAX_GRID_TAIL_HEIGHT + 1),
    LIST_TAIL_PATTERNS = 1 << (MAX_LIST_TAIL_HEIGHT + 1),
    RELIABLE_LEAF = LIST_TAIL_PATTERNS, // added to the pattern of a reliable leaf in a list
    // After a tail that the grids refused, so many tails go straight to the lists.
    GRID_REFUSAL_PAUSE = 16,
    // The most subtrees of one tail that the route of halfway terms forms.
    TIE_TAIL_BUDGET = 2048,
};

static_assert(MAX_GRID_TAIL_HEIGHT + 1 == SUBTREE_RUN_LEVELS, "a run kept for every level of a grid tail");

// One walk of the tree and what it has summed so far.
//
// Grid tails keep two counts per pattern in their store: of its stopping
// sequences (at start + pattern) and of its reliable ones (start + patterns +
// pattern). List tails keep their stopping sequences in order, each as its
// pattern, plus RELIABLE_LEAF when reliable.
struct tails_walk {
    model_workspace *workspace; // whose stores the walk uses
    run_limits run;
    double one_allele_factor, both_alleles_factor;
    bool grids_usable; // every factor is >= 0, and so every term
    std::int32_t tails_before_next_grid;
    heterozygote_tail_stores *stores; // nullptr when the walk reaches no tail
    genotype_sums sums;
    // The tail being summed: on grids, the probability of every pattern; from a
    // list, the term of every pattern, and its probability at LIST_TAIL_PATTERNS
    // + pattern, above a lower half that stays 0: the reliability term of a
    // sequence that is not reliable.
    // (On cache lines of their own, so that no pair of them straddles two.)
    alignas(64) double grid_probabilities[GRID_TAIL_PATTERNS];
    alignas(64) double list_terms[LIST_TAIL_PATTERNS];
    alignas(64) double list_probabilities[2 * LIST_TAIL_PATTERNS];
    // The runs of subtrees, nullptr until a tail is first summed as runs; the
    // units of the grids they were formed on (0: no grid).
    subtree_runs *runs;
    double runs_expected_unit, runs_reliability_unit;
    bool runs_first; // the last tail the grids refused for halfway terms was summed as runs
};

// One tail summed as runs: the grids it is summed on and the subtrees formed
// afresh so far.
struct tie_tail {
    accumulator_grid expected_grid, reliability_grid;
    bool reliability_grid_usable;
    std::int32_t formed;
};

// What is done with a sequence that reaches a tail root without stopping.
typedef void (*tail_action)(tails_walk &walk, std::int32_t a, std::int32_t b, double p);

// The greatest height up to most at which every count pair that can meet at the
// roots (A + B >= depth there, so at most (depth + 1)(depth + 2) / 2 of them)
// finds room in a store: 2^(height + 2) counts each, or up to 3^height leaves.
std::int32_t fitting_height(std::int32_t ns, std::int32_t most, bool counted)
{
    for (std::int32_t height = most; height > 0; height--) {
        long depth = ns - height, entries = counted ? 4 : 1;
        for (std::int32_t level = 0; level < height; level++)
            entries *= counted ? 2 : 3;
        if ((depth + 1) * (depth + 2) / 2 * entries <= HETEROZYGOTE_TAIL_STORE_SIZE)
            return height;
    }
    return 0;
}

void collect_leaves(run_limits run, tail_store &store, tail_shape &shape, bool counted, std::int32_t depth,
                    std::int32_t a, std::int32_t b, std::int32_t pattern)
{
    const std::int32_t next_a[3] = {a + 1, a + 1, a};
    const std::int32_t next_b[3] = {b, b + 1, b + 1};
    for (int code = 0; code < 3; code++) {
        std::int32_t next = 2 * pattern + (code == 1);
        stop_rule rule = heterozygote_stop(run, depth + 1, next_a[code], next_b[code]);
        if (rule == GO_ON) {
            collect_leaves(run, store, shape, counted, depth + 1, next_a[code], next_b[code], next);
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

const tail_shape &shape_of(run_limits run, tail_store &store, bool counted, std::int32_t a, std::int32_t b)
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
    collect_leaves(run, store, shape, counted, store.depth, a, b, 1);
    shape.length = store.used - shape.start;
    return shape;
}

// The tail of root probability p as one step on each grid; false, with nothing
// added, when the grids refuse it.
bool add_grid_tail(tails_walk &walk, const tail_shape &shape, double p)
{
    accumulator_grid expected_grid, reliability_grid = {0, 0, 0};
    if (!grid_of(walk.sums.expected_replicates, expected_grid))
        return false;
    if (shape.any_reliable && !grid_of(walk.sums.reliability, reliability_grid))
        return false;

    const tail_store &store = walk.stores->grid;
    const std::uint16_t *stopping = store.entries + shape.start;
    const std::uint16_t *reliable = stopping + store.patterns;
    const double factors[2] = {walk.one_allele_factor, walk.both_alleles_factor};
    double *probability = walk.grid_probabilities;
    probability[1] = p;
    // Only the terms of sequences that stop are added, and only theirs can be
    // halfway. The steps are whole numbers, exact in any order.
    double expected_steps = 0, reliability_steps = 0;
    double farthest = 0; // from a whole number of steps, over every term added
    for (std::int32_t level = 1; level <= shape.height; level++) {
        double depth = double(store.depth + level);
        for (std::int32_t pattern = 1 << level; pattern < 2 << level; pattern++) {
            double q = probability[pattern >> 1] * factors[pattern & 1];
            probability[pattern] = q;
            if (stopping[pattern] == 0)
                continue;
            expected_steps = expected_steps + grid_steps(depth * q, stopping[pattern], expected_grid, farthest);
            if (reliable[pattern] != 0)
                reliability_steps = reliability_steps + grid_steps(q, reliable[pattern], reliability_grid, farthest);
        }
    }
    double expected, reliability = walk.sums.reliability;
    if (farthest >= 0.5 || !grid_total(expected_grid, expected_steps, expected))
        return false;
    if (shape.any_reliable && !grid_total(reliability_grid, reliability_steps, reliability))
        return false;
    walk.sums = {expected, reliability};
    return true;
}

// The tail of root probability p, sequence by sequence from its list.
void add_list_tail(tails_walk &walk, const tail_shape &shape, double p)
{
    const tail_store &store = walk.stores->list;
    double *probability = walk.list_probabilities + LIST_TAIL_PATTERNS;
    probability[1] = p;
    for (std::int32_t level = 1; level <= shape.height; level++) {
        double depth = double(store.depth + level);
        for (std::int32_t parent = 1 << (level - 1); parent < 1 << level; parent++) {
            double one_allele = probability[parent] * walk.one_allele_factor;
            double both_alleles = probability[parent] * walk.both_alleles_factor;
            std::int32_t child = 2 * parent;
            probability[child] = one_allele;
            probability[child + 1] = both_alleles;
            walk.list_terms[child] = depth * one_allele;
            walk.list_terms[child + 1] = depth * both_alleles;
        }
    }

    double expected = walk.sums.expected_replicates, reliability = walk.sums.reliability;
    const std::uint16_t *leaf = store.entries + shape.start, *end = leaf + shape.length;
    for (; leaf != end; leaf++) {
        expected = expected + walk.list_terms[*leaf & (LIST_TAIL_PATTERNS - 1)];
        reliability = reliability + walk.list_probabilities[*leaf];
    }
    walk.sums = {expected, reliability};
}

// The runs of the stopping sequences below a sequence of the tail that goes
// on, of length depth, counts a and b and probability p > 0; false when a term
// is refused or the tail has more distinct subtrees than the budget.
bool tie_runs(tails_walk &walk, tie_tail &tail, std::int32_t depth, std::int32_t a, std::int32_t b, double p,
              grid_run &expected, grid_run &reliability)
{
    subtree_run *kept = nullptr;
    if (a < SUBTREE_RUN_COUNT_VALUES && b < SUBTREE_RUN_COUNT_VALUES) {
        kept = &walk.runs->by_root[depth - walk.stores->grid.depth][a][b];
        if (kept->generation == walk.runs->generation && kept->p == p) {
            expected = kept->expected;
            reliability = kept->reliability;
            return true;
        }
    }
    if (++tail.formed > TIE_TAIL_BUDGET)
        return false;
    const double one_allele = p * walk.one_allele_factor;
    const double next_p[3] = {one_allele, p * walk.both_alleles_factor, one_allele};
    const std::int32_t next_a[3] = {a + 1, a + 1, a};
    const std::int32_t next_b[3] = {b, b + 1, b + 1};
    grid_run subtree_expected = {0, 0}, subtree_reliability = {0, 0};
    for (int code = 0; code < 3; code++) {
        if (next_p[code] == 0)
            continue;
        grid_run child_expected = {0, 0}, child_reliability = {0, 0};
        stop_rule rule = heterozygote_stop(walk.run, depth + 1, next_a[code], next_b[code]);
        if (rule == GO_ON) {
            if (!tie_runs(walk, tail, depth + 1, next_a[code], next_b[code], next_p[code], child_expected,
                          child_reliability))
                return false;
        } else {
            if (!grid_run_of(double(depth + 1) * next_p[code], tail.expected_grid, child_expected))
                return false;
            if (rule == STOP_RELIABLE &&
                !(tail.reliability_grid_usable && grid_run_of(next_p[code], tail.reliability_grid, child_reliability)))
                return false;
        }
        if (!grid_run_append(subtree_expected, child_expected) ||
            !grid_run_append(subtree_reliability, child_reliability))
            return false;
    }
    if (kept != nullptr)
        *kept = {walk.runs->generation, p, subtree_expected, subtree_reliability};
    expected = subtree_expected;
    reliability = subtree_reliability;
    return true;
}

// The tail of root probability p as runs on the grids; false, with nothing
// added, when they refuse it or the memory for the runs cannot be had.
bool add_tie_tail(tails_walk &walk, std::int32_t a, std::int32_t b, double p)
{
    tie_tail tail;
    if (!grid_of(walk.sums.expected_replicates, tail.expected_grid))
        return false;
    tail.reliability_grid_usable = grid_of(walk.sums.reliability, tail.reliability_grid);
    tail.formed = 0;
    double reliability_unit = tail.reliability_grid_usable ? tail.reliability_grid.unit : 0;
    if (walk.runs == nullptr) {
        walk.runs = heterozygote_subtree_runs(*walk.workspace);
        if (walk.runs == nullptr)
            return false;
        walk.runs->generation++;
    } else if (walk.runs_expected_unit != tail.expected_grid.unit || walk.runs_reliability_unit != reliability_unit) {
        walk.runs->generation++;
    }
    walk.runs_expected_unit = tail.expected_grid.unit;
    walk.runs_reliability_unit = reliability_unit;

    grid_run expected_run, reliability_run;
    if (!tie_runs(walk, tail, walk.stores->grid.depth, a, b, p, expected_run, reliability_run))
        return false;
    double expected = walk.sums.expected_replicates, reliability = walk.sums.reliability;
    if (!grid_run_total(tail.expected_grid, expected_run, expected))
        return false;
    bool adds_reliability = reliability_run.from_even != 0 || reliability_run.from_odd != 0;
    if (adds_reliability && !grid_run_total(tail.reliability_grid, reliability_run, reliability))
        return false;
    walk.sums = {expected, reliability};
    return true;
}

// The tail of root probability p in one step, on the grids or as runs; false,
// with nothing added, when both refuse it.
bool add_summed_tail(tails_walk &walk, std::int32_t a, std::int32_t b, double p)
{
    if (walk.runs_first) {
        if (add_tie_tail(walk, a, b, p))
            return true;
        walk.runs_first = false;
        return add_grid_tail(walk, shape_of(walk.run, walk.stores->grid, true, a, b), p);
    }
    if (add_grid_tail(walk, shape_of(walk.run, walk.stores->grid, true, a, b), p))
        return true;
    walk.runs_first = add_tie_tail(walk, a, b, p);
    return walk.runs_first;
}

void add_list_tail_at(tails_walk &walk, std::int32_t a, std::int32_t b, double p)
{
    add_list_tail(walk, shape_of(walk.run, walk.stores->list, false, a, b), p);
}

// Adds the stopping sequences below a sequence of length depth, counts a and b
// and probability p, in the order of the enumeration: each sequence that stops
// above tail_depth is added, each one that reaches tail_depth is handed to
// at_tail, and subtrees of probability 0 are skipped.
void walk_tree(tails_walk &walk, std::int32_t depth, double p, std::int32_t a, std::int32_t b,
               std::int32_t tail_depth, tail_action at_tail)
{
    if (p == 0)
        return;
    if (add_stopping_sequence(heterozygote_stop(walk.run, depth, a, b), depth, p, walk.sums))
        return;
    if (depth == tail_depth) {
        at_tail(walk, a, b, p);
        return;
    }
    double one_allele = p * walk.one_allele_factor;
    walk_tree(walk, depth + 1, one_allele, a + 1, b, tail_depth, at_tail);
    walk_tree(walk, depth + 1, p * walk.both_alleles_factor, a + 1, b + 1, tail_depth, at_tail);
    walk_tree(walk, depth + 1, one_allele, a, b + 1, tail_depth, at_tail);
}

void add_tail(tails_walk &walk, std::int32_t a, std::int32_t b, double p)
{
    if (walk.grids_usable && walk.tails_before_next_grid == 0) {
        if (add_summed_tail(walk, a, b, p))
            return;
        walk.tails_before_next_grid = GRID_REFUSAL_PAUSE;
    } else if (walk.tails_before_next_grid > 0) {
        walk.tails_before_next_grid--;
    }
    walk_tree(walk, walk.stores->grid.depth, p, a, b, walk.stores->list.depth, add_list_tail_at);
}

} // namespace

std::optional<genotype_sums> walk_heterozygote_tails(model_workspace &workspace, run_limits run,
                                                     double one_allele_factor, double both_alleles_factor,
                                                     heterozygote_sequence start)
{
    // Roots below the root of the tree, so that small trees are walked, and at
    // most one level above the middle: every level more divides the number of
    // tails by three and doubles their patterns, up to what the stores hold.
    std::int32_t most = std::min({run.ns / 2 + 1, run.ns - 1, std::int32_t(MAX_GRID_TAIL_HEIGHT)});
    if (most > run.ns - start.depth)
        most = run.ns - start.depth > 0 ? run.ns - start.depth : 0;
    std::int32_t grid_height = fitting_height(run.ns, most, true);
    std::int32_t list_height =
        fitting_height(run.ns, grid_height < MAX_LIST_TAIL_HEIGHT ? grid_height : MAX_LIST_TAIL_HEIGHT, false);

    tails_walk walk;
    walk.workspace = &workspace;
    walk.run = run;
    walk.one_allele_factor = one_allele_factor;
    walk.both_alleles_factor = both_alleles_factor;
    walk.grids_usable = one_allele_factor >= 0 && both_alleles_factor >= 0;
    walk.tails_before_next_grid = 0;
    walk.runs = nullptr;
    walk.runs_expected_unit = walk.runs_reliability_unit = 0;
    walk.runs_first = false;
    walk.sums = {0, 0};
    for (double &unreliable_term : walk.list_probabilities)
        unreliable_term = 0;
    // Roots at ns are never reached: every sequence stops there.
    walk.stores = nullptr;
    if (grid_height > 0) {
        walk.stores = heterozygote_tail_stores_for(workspace, {run.ms, run.ns, grid_height, list_height});
        if (walk.stores == nullptr)
            return std::nullopt;
    }
    walk_tree(walk, start.depth, start.p, start.a, start.b, run.ns - grid_height, add_tail);
    return walk.sums;
}
