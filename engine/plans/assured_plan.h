// The plan that is sure enough: the cheapest choice of one (ms, ns) per
// locus whose assurance (engine/plans/plan_certainty.h), over the posteriors of every
// locus's R1 and R2, is at least the wanted one. A plan's PCRs per sample are
// those at the posterior means of R1 and R2 (the figures the report shows).
//
// What is exact and what is heuristic. The assurance of each plan compared
// is the share of the same D draws in which it reaches the level: exact for
// those draws, a Monte Carlo estimate of the posterior probability. The
// search among plans is a heuristic in two stages, and its result is the
// cheapest of the family it searches:
//  1. Quantile plans: for every q of PLAN_QUANTILES, the exact cheapest plan
//     (engine/plans/plan_search.h) with every locus at the q-quantiles of its
//     posteriors of R1 and R2, and the exact cheapest plan at the loci's
//     lower limits (R1 and R2 as given, R2 at least 0.5); then weighted
//     plans: for each weight w of PLAN_LOSS_WEIGHTS, the exact cheapest plan
//     of the candidates (below) with each locus's loss -log P(correct) taken
//     as its mean over the draws plus w / (-log level) times its variance,
//     within a budget bisected for the largest whose plan's assurance is
//     reached (the (1 - A)-quantile of a sum of many losses is about its mean
//     plus z times its standard deviation, whose slope in each variance is
//     the same for every locus: the weight stands for it). The cheapest of
//     all these whose assurance reaches the wanted one starts stage 2. (No
//     plan is found when none does.)
//  2. Local improvement: each locus's candidates are the options worth a
//     place at some start of stage 1 (at most PLAN_MOST_CANDIDATES, the
//     starts' options kept, the dearest others dropped: the draws of each
//     take 8 bytes a draw, 1.5 MB at most a locus), ordered by their PCRs;
//     from the start, the move that saves the most PCRs while the assurance
//     stays reached is made, until none saves any: a locus to any cheaper
//     candidate, or one locus up to PLAN_PAIR_STEPS candidates cheaper and
//     another up to PLAN_PAIR_STEPS dearer. This spends the margin where it
//     is cheapest: on the loci whose posteriors are narrow.
// So no start of stage 1, and no plan one such move away from the result, is
// cheaper with the assurance reached; a plan further away may be.
#ifndef ORTAVIN_ENGINE_PLANS_ASSURED_PLAN_H
#define ORTAVIN_ENGINE_PLANS_ASSURED_PLAN_H

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/plans/plan_certainty.h"
#include "engine/plans/plan_search.h"

struct model_workspace;

// The most steps of each locus of a pair move in stage 2.
const std::size_t PLAN_PAIR_STEPS = 3;

// The most candidates of a locus in stage 2.
const std::int32_t PLAN_MOST_CANDIDATES = 48;

// The posterior quantiles of stage 1, from the estimate outwards.
extern const std::vector<double> PLAN_QUANTILES;

// The weights of the losses' spread in the weighted plans of stage 1, and
// the steps of the bisection of each one's budget.
extern const std::vector<double> PLAN_LOSS_WEIGHTS;
const std::int32_t PLAN_BUDGET_STEPS = 10;

struct assured_plan {
    bool found = false;          // a plan reaches the wanted assurance
    bool lacked_memory = false;
    bool beyond_bound = false;   // a quantile plan's search passed its bound
    study_plan plan;             // the plan's options at the posterior means
    plan_certainty certainty;    // its assurance
    double quantile = 0;         // of its starting plan; 0: the plan at the lower limits
    bool weighted = false;       // its starting plan is a weighted one, of weight:
    double weight = 0;
    std::int32_t moves = 0;      // of stage 2
    // The most reliable plan of the family, when none reaches the wanted
    // assurance: each locus's most reliable candidate, and its assurance.
    std::vector<locus_option> most_reliable;
    plan_certainty best_certainty;
    // Each locus's candidates, as places in its options (every (ms, ns) as
    // the search orders them), by PCRs.
    std::vector<std::vector<std::int32_t>> candidates;
    // Each locus's options at its posterior means.
    std::vector<std::vector<locus_option>> options;
};

// Each locus at the q-quantiles of its posteriors of R1 and R2 (R2 at least
// 0.5), each the double nearest the exact quantile (stats/beta_quantile.h), the
// same on every platform.
std::vector<locus_values> loci_at_quantile(const std::vector<locus_values> &loci, double q);

// Each locus at its posterior means.
std::vector<locus_values> loci_at_means(const std::vector<locus_values> &loci);

// How far a search has come, for a progress line: the starts of stage 1
// searched, the loci whose candidates' draws are formed, and in stage 2 the
// moves made and the PCRs per sample of the plan at hand.
struct assured_progress {
    std::int32_t starts_done = 0, starts = 0;
    std::int32_t loci_done = 0, loci = 0;
    bool improving = false;
    std::int32_t moves = 0;
    double pcrs = 0;
};

// Called as a search begins, after each start and locus, and after each move.
using assured_progress_shown = std::function<void(const assured_progress &)>;

// What the searches of one study at several levels share, none of it
// depending on the level: each locus's options at its posterior means, at
// the q-quantiles of PLAN_QUANTILES and at its lower limits, and the draws'
// logs of the options of the last search's candidates (those of other
// options are dropped as a search begins, so that they stay within the bound
// of one search).
struct assured_search_space {
    bool prepared = false;
    std::vector<std::vector<locus_option>> at_means;            // [locus][option]
    std::vector<std::vector<std::vector<locus_option>>> starts; // [start][locus][option]: the quantiles', the lower limits'
    std::vector<std::map<std::int32_t, std::vector<double>>> logs; // [locus][option]: log P(correct) in every draw
};

// The plan of loci (each with its posteriors) at level, its assurance at
// least wanted over draws; space is the study's, the same loci and draws at
// every call, prepared by the first.
assured_plan cheapest_assured_plan(model_workspace &workspace, const std::vector<locus_values> &loci, double level,
                                   double wanted, const posterior_draws &draws, assured_search_space &space,
                                   const assured_progress_shown &shown = {});

// The same for one search alone.
assured_plan cheapest_assured_plan(model_workspace &workspace, const std::vector<locus_values> &loci, double level,
                                   double wanted, const posterior_draws &draws);

#endif
