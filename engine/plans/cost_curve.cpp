/*
 * Computes each level from its index through a floating-point exponent: i = 12 gives 1 - 10^-2 =
 * 0.99.
 */
#include "engine/plans/cost_curve.h"

#include <cmath>

double cost_curve_level(int i)
{
    return 1 - std::pow(10.0, -1 - 2.0 * i / (PLOT_LEVELS - 1));
}

std::vector<double> cost_curve_levels()
{
    std::vector<double> levels(PLOT_LEVELS);
    for (int i = 0; i < PLOT_LEVELS; i++)
        levels[std::size_t(i)] = cost_curve_level(i);
    return levels;
}
