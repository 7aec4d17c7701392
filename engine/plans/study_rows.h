// The table of a study's plan: one row per locus, then one of all loci, with
// the PCRs and the cost of the study of its samples,
//   PCRs of the study = expected PCRs per sample * samples
//   cost              = PCRs of the study * cost per PCR
// formed in that order.
#ifndef ORTAVIN_ENGINE_PLANS_STUDY_ROWS_H
#define ORTAVIN_ENGINE_PLANS_STUDY_ROWS_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/plans/study_summary.h"

// A row. A locus's row has its values as planned at (is_locus); where a plan
// is found (planned) its (ms, ns), P(correct) and PCRs; limits_plan tells
// whether the report names it as holding the plan back, and with the
// assurance its share of it (study_summary::locus_assurance). The row of all
// loci has P(all loci correct), the PCRs per sample and of the study, and
// with the pilot's counts the probability that the plan reaches the level.
struct study_row {
    std::string locus;
    bool is_locus = true;
    double r1 = 0, r2 = 0, heterozygosity = 0, failure = 0;
    bool planned = false;
    std::int32_t ms = 0, ns = 0;
    double p_correct = 0;
    double expected_pcrs = 0;
    double pcrs_total = 0;
    double cost_total = 0;
    bool has_certainty = false;
    double p_plan_reaches_level = 0;
    bool limits_plan = false;
};

// The rows of the plan of summary for samples samples at cost_per_pcr each:
// the loci in their order, then "all".
std::vector<study_row> study_rows(const study_summary &summary, std::int64_t samples, double cost_per_pcr);

#endif
