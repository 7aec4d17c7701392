// The cost of the cheapest plan of a study against the level it reaches: at
// the levels 1 - 10^(-1 - 2 i / 24) for i = 0..24, from 0.9 to 0.999, evenly
// spaced in log(1 - level), so that they lie closer where the cost rises
// fastest; each level is one search.
#ifndef ORTAVIN_ENGINE_PLANS_COST_CURVE_H
#define ORTAVIN_ENGINE_PLANS_COST_CURVE_H

#include <functional>
#include <vector>

#include "engine/plans/study_summary.h"

const int PLOT_LEVELS = 25;

// The i-th level of the curve, 0 <= i < PLOT_LEVELS.
double cost_curve_level(int i);

// A level that some plan reaches, and the PCRs per sample of the cheapest.
struct cost_point {
    double level;
    double pcrs_per_sample;
};

// The curve in the curve's options of each locus (engine/plans/study_summary.h),
// by ascending level, the levels no plan reaches left out; level_done, when
// given, is called after each search.
std::vector<cost_point> cost_curve(const study_summary &summary, const std::function<void()> &level_done = {});

#endif
