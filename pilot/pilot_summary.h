// Everything a pilot's report and table show, computed before anything is written.
#ifndef ORTAVIN_PILOT_PILOT_SUMMARY_H
#define ORTAVIN_PILOT_PILOT_SUMMARY_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pilot/pilot_files.h"
#include "pilot/pilot_limits.h"
#include "pilot/pilot_plan.h"
#include "pilot/reliability_counts.h"
#include "pilot/sample_genotypes.h"

struct model_workspace;

struct locus_result {
    locus_counts counts;
    estimated_reliability r1;
    estimated_reliability r2;
    bool planned = false; // a plan was asked for here (always for all loci; per locus with --per-locus)
    reliability_plan plan;
};

struct pilot_summary {
    std::int64_t rows; // replicates listed
    std::vector<left_out_sample_locus> left_out;
    locus_result all;
    std::vector<locus_result> loci;
};

// Counts, estimates and limits for all loci and each locus; the plan at the
// limits of all loci, and with per_locus at each locus's own limits, with the
// stores of workspace. nullopt when the memory for a plan cannot be had.
std::optional<pilot_summary> summarize_pilot(model_workspace &workspace, const pilot_replicates &replicates,
                                             const sample_genotypes &genotypes, double confidence, limit_method method,
                                             bool per_locus);

#endif
