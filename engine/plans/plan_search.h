// The cheapest plan of a study: one (ms, ns) per locus, chosen among each
// locus's options, that gives the fewest expected PCRs per sample while the
// whole profile is called correctly with probability at least the level.
//
// With e_i and p_i the expected PCRs and P(correct) of the option of locus i,
// a plan's PCRs per sample are ((e_1 + e_2) + ...) + e_L and its P(all
// correct) ((1 * p_1) * p_2) * ... * p_L, in locus order, the doubles the
// report shows. The search is exact for these doubles: it goes locus by locus
// and keeps, of the partial plans over the first loci, the frontier of those
// that no other partial plan beats with fewer or as many PCRs and at least as
// high a product. Rounding to nearest is monotone (a <= b gives fl(a + c) <=
// fl(b + c) and, for c >= 0, fl(a * c) <= fl(b * c)), so whatever completes a
// beaten partial plan completes the one that beats it at least as well: no
// optimum is lost. The frontier is kept sorted by PCRs; each option of the
// next locus shifts it without changing its order, so the next frontier is
// these sorted copies merged, never sorted again.
//
// Partial plans are dropped when no completion can reach the level or be as
// cheap as a plan already known. The bound is the linear relaxation of the
// loci left: with u = -log p, each locus may mix the options on the lower
// convex hull of its (u, e) points, and the cheapest way to bring the loss
// sum u within log(product) - log(level) takes the hull's steps of all loci
// left in order of their PCRs per unit of loss removed, the last one in part.
// No choice of whole options is cheaper than that. The plans known are the
// best uniform one and the relaxation's own plan with its part-taken step
// taken whole. Both tests allow a margin (1e-12 in log p, 1e-9 of the PCRs)
// far beyond the rounding of their sums, so the search stays exact.
//
// Where options differ by ever smaller steps at nearly one rate (ms = 1 when
// every sample is heterozygous: each more replicate adds PCRs and removes
// loss in the same ratio), the exact frontier grows like the subsets of the
// loci. When it would pass a quarter of PLAN_SEARCH_MOST_KEPT the search runs
// again with cells: a partial plan is also dropped for one at most c dearer
// and at least as reliable, c = PLAN_SEARCH_TOLERANCE x (known PCRs) / L, so
// the plan is at most PLAN_SEARCH_TOLERANCE of the PCRs above the cheapest
// (its tolerance, which the report gives) and a layer's plans lie c apart.
// Where the loci are alike, or far from alike, the exact frontier stays
// small (a few hundred plans a layer at 100 loci that differ).
//
// The partial plans kept are bounded: at most PLAN_SEARCH_MOST_KEPT in all
// the layers, 8 bytes each, and the two layers at hand 16 bytes each, so at
// most about 100 MB with the vectors' growth; a search that would keep more
// stops and says so (beyond_bound) rather than take the machine's memory.
#ifndef ORTAVIN_ENGINE_PLANS_PLAN_SEARCH_H
#define ORTAVIN_ENGINE_PLANS_PLAN_SEARCH_H

#include <cstdint>
#include <vector>

#include "engine/plans/locus_figures.h"

// The most partial plans the search keeps, in all its layers together.
const std::int64_t PLAN_SEARCH_MOST_KEPT = std::int64_t(1) << 21;
// The share of the PCRs the plan may lie above the cheapest where the exact
// frontier grows too large.
const double PLAN_SEARCH_TOLERANCE = 1e-6;

// A choice of one option per locus and the whole profile it gives.
struct study_plan {
    bool reached = false; // some choice reaches the level; else the rest is empty
    bool beyond_bound = false; // the search stopped at PLAN_SEARCH_MOST_KEPT: not known
    double tolerance = 0;      // PCRs per sample the plan may lie above the cheapest; 0: exact
    std::vector<locus_option> loci;
    double p_all_correct = 0;
    double pcrs_per_sample = 0;
};

// The places of a locus's options worth a place in a plan: sorted by
// expected PCRs, each more reliable than every cheaper one, none below level.
std::vector<std::int32_t> worthwhile_options(const std::vector<locus_option> &options, double level);

// The profile of one choice, in locus order.
study_plan plan_of(const std::vector<locus_option> &choice, double level);

// The cheapest plan: fewest PCRs per sample, then the highest P(all correct).
// options[i] holds the options of locus i, each locus the same (ms, ns) in
// the same order.
study_plan cheapest_plan(const std::vector<std::vector<locus_option>> &options, double level);

// The cheapest plan that gives every locus the same (ms, ns).
study_plan cheapest_uniform_plan(const std::vector<std::vector<locus_option>> &options, double level);

#endif
