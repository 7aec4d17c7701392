// The grid walk.
//
// Each grid value is the previous one less the step interval, so the values
// carry the rounding of the repeated subtractions (0.9 less 0.05 twice lies
// just below 0.8), and the tolerance of 1e-6 below the minimum keeps a last
// value that these roundings have brought slightly under it. Which values are
// walked, and how they print, is decided by that running value; each grid point
// is then computed at the double nearest its five printed decimals (0.8 itself,
// the double the CSV table writes), so a point shows the same digits whatever
// range and step reached it, and the same as Function 6 typed at those
// decimals. With R1_min = 0 the last running R1 can be a rounding error below
// 0 (0.3 down by 0.1 gives about -2.8e-17); that grid point is the R1 = 0 the
// user asked for and is scanned at exactly 0.
#include "engine/grid_walk.h"

#include "engine/number_text.h"

void walk_grid_side(const scan_parameters &p, grid_side side, const std::function<void(double value)> &visit)
{
    const double max = side == R1_SIDE ? p.r1_max : p.r2_max;
    const double min = side == R1_SIDE ? p.r1_min : p.r2_min;
    double value = max;
    while (value >= min - 1e-6) {
        visit(value < 0 ? 0.0 : fixed5_value(value));
        value = value - p.step;
    }
}

std::int64_t grid_side_values(const scan_parameters &p, grid_side side)
{
    std::int64_t values = 0;
    walk_grid_side(p, side, [&](double) { values++; });
    return values;
}

std::int64_t grid_point_count(const scan_parameters &p)
{
    return grid_side_values(p, R1_SIDE) * grid_side_values(p, R2_SIDE);
}

void walk_scan_grid(const scan_parameters &p, const std::function<void(double r1, double r2)> &visit)
{
    walk_grid_side(p, R1_SIDE, [&](double r1) { walk_grid_side(p, R2_SIDE, [&](double r2) { visit(r1, r2); }); });
}
