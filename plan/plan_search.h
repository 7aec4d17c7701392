// The cheapest plan of a study: one (ms, ns) per locus, chosen among each
// locus's options, that gives the fewest expected PCRs per sample while the
// whole profile is called correctly with probability at least the level.
//
// With e_i and p_i the expected PCRs and P(correct) of the option of locus i,
// a plan's PCRs per sample are ((e_1 + e_2) + ...) + e_L and its P(all
// correct) ((1 * p_1) * p_2) * ... * p_L, in locus order, the doubles the
// report shows. The search is exact for these doubles: it goes locus by locus
// and keeps, of the partial plans over the first loci, those that no other
// partial plan beats with fewer or as many PCRs and at least as high a
// product. Rounding to nearest is monotone (a <= b gives fl(a + c) <= fl(b + c)
// and, for c >= 0, fl(a * c) <= fl(b * c)), so whatever completes a beaten
// partial plan completes the one that beats it at least as well: no optimum
// is lost. Partial plans are also dropped when even the most reliable options
// of the loci left cannot bring them to the level, or the cheapest cannot keep
// them within the cost of a plan already known (the best uniform one); both
// tests allow a margin beyond the rounding error of their bounds.
#ifndef ORTAVIN_PLAN_PLAN_SEARCH_H
#define ORTAVIN_PLAN_PLAN_SEARCH_H

#include <vector>

#include "plan/locus_figures.h"

// A choice of one option per locus and the whole profile it gives.
struct study_plan {
    bool reached = false; // some choice reaches the level; else the rest is empty
    std::vector<locus_option> loci;
    double p_all_correct = 0;
    double pcrs_per_sample = 0;
};

// The profile of one choice, in locus order.
study_plan plan_of(const std::vector<locus_option> &choice, double level);

// The cheapest plan: fewest PCRs per sample, then the highest P(all correct).
// options[i] holds the options of locus i, each locus the same (ms, ns) in
// the same order.
study_plan cheapest_plan(const std::vector<std::vector<locus_option>> &options, double level);

// The cheapest plan that gives every locus the same (ms, ns).
study_plan cheapest_uniform_plan(const std::vector<std::vector<locus_option>> &options, double level);

#endif
