// Everything a plan's report shows, computed before a line of it is written.
#ifndef ORTAVIN_PLAN_STUDY_SUMMARY_H
#define ORTAVIN_PLAN_STUDY_SUMMARY_H

#include <cstdint>
#include <vector>

#include "plan/plan_certainty.h"
#include "plan/plan_search.h"

struct model_workspace;

struct study_summary {
    std::vector<locus_values> loci;
    double level = 0;
    // Each locus's options, every (ms, ns) with ns <= 30, ms <= 15, in that
    // order, as the search compares them.
    std::vector<std::vector<locus_option>> options;
    // The cheapest plan, its loci's figures as reported (plan/locus_figures.h).
    study_plan plan;
    double best_p_all_correct = 0; // of the most reliable options, when no plan reaches the level
    std::vector<double> wrong_loci; // P(k loci wrong), k = 0..L, of the plan
    bool counted = false;           // every locus has its pilot's counts: how sure is known
    plan_certainty certainty;
    std::int64_t more_replicates = 0; // for 0.95; -1: not within MOST_MORE_REPLICATES
    bool lacked_memory = false;
    bool beyond_bound = false; // the search would keep more than PLAN_SEARCH_MOST_KEPT partial plans
};

// The probability wanted of a plan reaching its level.
const double WANTED_CERTAINTY = 0.95;

// Each locus's options.
bool locus_options(model_workspace &workspace, const std::vector<locus_values> &loci, std::vector<std::vector<locus_option>> &options);

// The plan of loci at level, its profile and, with counts, how sure it is.
study_summary summarize_study(model_workspace &workspace, const std::vector<locus_values> &loci, double level);

#endif
