// The plan a pilot leads to, at the lower limits of R1 and R2 (the conservative
// values) as its report prints them: the approach with the fewest replicates
// at which both P(E1) and P(E2) reach 99 %, and the expected replicates of the
// multiple-step method with it, the values a one-point scan at those R1 and R2
// gives.
#ifndef ORTAVIN_ENGINE_TABLES_PILOT_PLAN_H
#define ORTAVIN_ENGINE_TABLES_PILOT_PLAN_H

#include <cstdint>
#include <string>

#include "engine/tables/pilot_limits.h"

struct model_workspace;

struct reliability_plan {
    bool made = false;        // both limits are usable; else not_made says why
    std::string not_made;
    bool reached = false;     // an approach with n up to 30 reaches 99 %
    std::int32_t m = 0;       // the approach: n replicates, an allele present in m
    std::int32_t n = 0;
    double het_expected_replicates = 0;
    double hom_expected_replicates = 0;
    bool lacked_memory = false; // the memory for the enumeration could not be had: no plan
};

// No plan without a limit of R1 and of R2, with one that is not a number, or
// with R2's limit below 0.5, outside the range of the model; none either, with
// lacked_memory set, when the memory for the plan cannot be had. The plan is
// computed with the stores of workspace.
reliability_plan plan_at_limits(model_workspace &workspace, const estimated_reliability &r1,
                                const estimated_reliability &r2);

#endif
