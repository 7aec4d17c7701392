// The levels at which a plan's figure draws the cost of its plan: 1 - 10^(-1 -
// 2 i / 24) for i = 0..24, from 0.9 to 0.999, evenly spaced in log(1 -
// level), so that they lie closer where the cost rises fastest; each is one
// search (plan_pcrs_at_levels, engine/plans/study_summary.h).
#ifndef ORTAVIN_ENGINE_PLANS_COST_CURVE_H
#define ORTAVIN_ENGINE_PLANS_COST_CURVE_H

#include <vector>

const int PLOT_LEVELS = 25;

// The i-th level of the curve, 0 <= i < PLOT_LEVELS.
double cost_curve_level(int i);

// Every level of the curve, ascending.
std::vector<double> cost_curve_levels();

#endif
