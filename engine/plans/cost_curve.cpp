#include "engine/plans/cost_curve.h"

#include <cmath>

double cost_curve_level(int i)
{
    return 1 - std::pow(10.0, -1 - 2.0 * i / (PLOT_LEVELS - 1));
}

std::vector<cost_point> cost_curve(const study_summary &summary, const std::function<void()> &level_done)
{
    std::vector<cost_point> curve;
    for (int i = 0; i < PLOT_LEVELS; i++) {
        const double level = cost_curve_level(i);
        const study_plan plan = cheapest_plan(summary.curve_options, level);
        if (plan.reached)
            curve.push_back({level, plan.pcrs_per_sample});
        if (level_done)
            level_done();
    }
    return curve;
}
