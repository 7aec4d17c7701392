// Everything a plan's report shows, computed before a line of it is written.
#ifndef ORTAVIN_ENGINE_PLANS_STUDY_SUMMARY_H
#define ORTAVIN_ENGINE_PLANS_STUDY_SUMMARY_H

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/plans/assured_plan.h"
#include "engine/plans/plan_certainty.h"
#include "engine/plans/plan_search.h"

struct model_workspace;

// What a plan is asked to reach.
struct plan_request {
    double level = 0.99;
    // With the pilot's posteriors: the assurance wanted of the plan (0: the
    // plan at the loci's values, for uniform loci or at the lower limits).
    double assurance = 0;
    bool uniform = false; // one (ms, ns) for every locus
};

struct study_summary {
    std::vector<locus_values> loci; // R1 and R2 as planned at
    plan_request request;
    double level = 0;
    // Each locus's options, every (ms, ns) with ns <= 30, ms <= 15, in that
    // order, as the search compares them.
    std::vector<std::vector<locus_option>> options;
    // The cheapest plan, its loci's figures as reported (engine/plans/locus_figures.h).
    study_plan plan;
    double best_p_all_correct = 0; // of the most reliable options, when no plan reaches the level
    std::vector<double> wrong_loci; // P(k loci wrong), k = 0..L, of the plan, or of the most reliable one
    bool counted = false;           // every locus has its pilot's posteriors: how sure is known
    plan_certainty certainty;       // of the plan, or of the most reliable one when none is found
    // With a plan and the pilot's posteriors: each locus's share of the draws
    // in which its P(correct) reaches its part of the level, the level split
    // among the loci in proportion to their losses -log P(correct) as the
    // plan reports them (part_i = p_i^(log level / sum_j log p_j), so that
    // the parts multiply to the level: where every locus reaches its part,
    // the plan reaches the level). Empty otherwise.
    std::vector<double> locus_assurance;
    std::vector<std::size_t> least_sure; // the loci of the lowest shares, lowest first, below 1
    double quantile = 0;            // of the assured plan's start; 0: the lower limits
    bool weighted = false;          // the start is a weighted plan (engine/plans/assured_plan.h), of weight:
    double weight = 0;
    std::int32_t moves = 0;         // of its local improvement
    double best_level = 0;          // the highest level of the assurance wanted, when no plan is found
    // Loci named in the report (places in loci): those of the most PCRs,
    // those whose uncertainty holds the assurance down most, and, with no
    // plan, those whose removal would let one exist.
    std::vector<std::size_t> costliest, limiting, removable;
    // The more pilot replicates of each limiting locus, for R1 and for R2,
    // that bring the most reliable plan (at the lower limits: the plan) to the
    // assurance wanted (CERTAINTY_WANTED): 0 when not asked, -1 when not
    // within MOST_MORE_REPLICATES.
    std::int64_t more_replicates = 0;
    // The more pilot samples, typed at every locus as the pilot's were, that
    // would do the same; 0 when not asked, -1 when not within MOST_MORE_REPLICATES.
    std::int64_t more_samples = 0;
    bool short_at_means = false; // the most reliable plan falls short even at the posterior means
    // Loci of the same values given different approaches, in groups.
    std::vector<std::vector<std::size_t>> mixed;
    bool lacked_memory = false;
    bool beyond_bound = false; // the search would keep more than PLAN_SEARCH_MOST_KEPT partial plans
};

// The assurance the loci holding a plan at the lower limits down are named
// for, and more typing sought where the plan is less sure.
const double CERTAINTY_WANTED = 0.95;

// The most more replicates looked at.
const std::int64_t MOST_MORE_REPLICATES = 1 << 16;

// The loci named in the report, at most.
const std::size_t NAMED_LOCI = 3;

// The plan of loci as asked, its profile and, with posteriors, how sure it
// is; shown tells how far the search of the plan sure enough has come.
study_summary summarize_study(model_workspace &workspace, const std::vector<locus_values> &loci,
                              const plan_request &request, const assured_progress_shown &shown = {});

// The PCRs per sample of the plan summarize_study makes of loci as asked, at
// each of levels instead of the request's (0 where none is found): the plan
// sure enough with the assurance, else the cheapest (uniform with --uniform)
// at the loci's values; level_done is called after each level. The searches
// with the assurance share their draws and each locus's options. False when
// memory lacks.
bool plan_pcrs_at_levels(model_workspace &workspace, const std::vector<locus_values> &loci,
                         const plan_request &request, const std::vector<double> &levels,
                         const std::function<void()> &level_done, std::vector<double> &pcrs);

#endif
