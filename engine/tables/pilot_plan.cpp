// The plan is the model's plan (model/approach_plan.h) at (R1, R2) = the two
// lower limits as the report prints them (the doubles nearest their five
// decimals), the same as a scan's grid point there and as Function 6 typed
// with those decimals: its minimal-approach search at 99 % and its
// multiple-step enumeration. This is the one place the pilot calls the
// probability model.
#include "engine/tables/pilot_plan.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/number_text.h"
#include "model/approach_plan.h"

namespace {

std::string missing_limit(const char *name, const estimated_reliability &estimate)
{
    if (!estimate.has_limit)
        return std::string("no lower limit of ") + name + " (" + estimate.no_limit + ")";
    return std::string("the lower limit of ") + name + " is not a number";
}

} // namespace

reliability_plan plan_at_limits(model_workspace &workspace, const estimated_reliability &r1,
                                const estimated_reliability &r2)
{
    reliability_plan plan;
    if (!r1.has_limit || std::isnan(r1.limit)) {
        plan.not_made = missing_limit("R1", r1);
        return plan;
    }
    if (!r2.has_limit || std::isnan(r2.limit)) {
        plan.not_made = missing_limit("R2", r2);
        return plan;
    }
    const double planned_r1 = fixed5_value(r1.limit), planned_r2 = fixed5_value(r2.limit);
    if (planned_r2 < 0.5) {
        char limit[64];
        std::snprintf(limit, sizeof limit, "%0.5lf", r2.limit);
        plan.not_made = std::string("the lower limit of R2, ") + limit + ", is below 0.5, outside the model's range";
        return plan;
    }
    std::optional<approach_plan> point = plan_at(workspace, planned_r1, planned_r2);
    if (!point) {
        plan.lacked_memory = true;
        return plan;
    }
    plan.made = true;
    if (is_no_approach(point->best))
        return plan;
    plan.reached = true;
    plan.m = point->best.m;
    plan.n = point->best.n;
    plan.het_expected_replicates = point->sums.het_expected_replicates;
    plan.hom_expected_replicates = point->sums.hom_expected_replicates;
    return plan;
}
