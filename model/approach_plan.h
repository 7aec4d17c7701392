// The plan at one pair of per-replicate probabilities (R1, R2): the approach
// with the fewest replicates at which both correct-call probabilities reach
// 99 % (model/minimal_approach.h; another level may be asked for), and the
// multiple-step method with ms and ns set to it. This is what a grid point of
// the scan and the plan of a pilot give, and, for a run the calculator is
// given, the sums it reports.
//
// The sums of each half come from one of two summations of the same sequences:
// the exhaustive walk (model/replicate_enumeration.h) or the class counts
// (model/replicate_aggregated_enumeration.h), which differ only in rounding. A
// plan takes the walk while it visits at most 100000 partial sequences and the
// class counts beyond, where the walk would visit up to about 3 * 10^14. Either
// way the expected replicates and the reliabilities are those the reports
// print, with the exact sum's five decimals (model/reported_expected_replicates.h).
//
// Every function takes the caller's workspace (model/model_workspace.h) and
// gives nullopt when the memory for its stores cannot be had.
#ifndef ORTAVIN_MODEL_APPROACH_PLAN_H
#define ORTAVIN_MODEL_APPROACH_PLAN_H

#include <optional>

#include "model/minimal_approach.h"
#include "model/replicate_enumeration.h"
#include "model/reported_expected_replicates.h"

struct model_workspace;

// The confidence level a plan's minimal approach is searched at.
const double PLAN_CONFIDENCE = 0.99;

// The two summations of a half's sums.
enum summation { WALK_SUMMATION, CLASS_SUMMATION };

// The summation a plan forms a half of run by (1 <= ms <= ns <= 31).
std::optional<summation> planned_summation(model_workspace &workspace, genotype_half half, run_limits run);

// The sums of one half of run, with r = R1 (heterozygote) or R2 (homozygote),
// formed by the given summation, as reported.
std::optional<genotype_sums> half_sums(model_workspace &workspace, genotype_half half, run_limits run, double r,
                                       summation by);

// The same by the summation the plan chooses.
std::optional<genotype_sums> planned_half_sums(model_workspace &workspace, genotype_half half, run_limits run,
                                               double r);

// What a plan gives: the minimal approach (NO_APPROACH when none reaches the
// level, and the sums then those of ms = ns = 31), and the sums of the
// multiple-step method with ms and ns set to it.
struct approach_plan {
    approach best;
    enumeration_sums sums;
};

// The plan at (r1, r2), everything formed afresh, its minimal approach searched
// at confidence.
std::optional<approach_plan> plan_at(model_workspace &workspace, double r1, double r2,
                                     double confidence = PLAN_CONFIDENCE);

// The plan of a minimal approach already found for (r1, r2).
std::optional<approach_plan> plan_of(model_workspace &workspace, approach best, double r1, double r2);

// The four sums of one multiple-step run as the calculator reports them: both
// halves walked (1 <= ms <= ns <= 31), the expected replicates as reported.
std::optional<enumeration_sums> reported_multiple_step_sums(model_workspace &workspace, const replicate_run &run);

#endif
