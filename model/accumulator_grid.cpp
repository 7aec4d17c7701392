#include "model/accumulator_grid.h"

#include <cmath>

bool grid_of(double sum, accumulator_grid &grid)
{
    if (!(sum >= 0x1p-900) || !(sum <= 0x1p1000))
        return false;
    int exponent;
    double fraction = std::frexp(sum, &exponent); // sum = fraction 2^exponent, 0.5 <= fraction < 1
    grid.steps = std::ldexp(fraction, 53);
    grid.unit = std::ldexp(1.0, exponent - 53);
    grid.inverse_unit = std::ldexp(1.0, 53 - exponent);
    return true;
}

bool grid_total(const accumulator_grid &grid, double steps, double &sum)
{
    // Every partial total of whole numbers below 2^53 is exact, so a total that
    // comes out at most 2^53 - 1 - m is exact too.
    if (!(steps <= 9007199254740991.0 - grid.steps))
        return false;
    sum = (grid.steps + steps) * grid.unit;
    return true;
}

bool grid_run_total(const accumulator_grid &grid, const grid_run &run, double &sum)
{
    std::int64_t m = std::int64_t(grid.steps);
    return grid_total(grid, double((m & 1) == 0 ? run.from_even : run.from_odd), sum);
}
