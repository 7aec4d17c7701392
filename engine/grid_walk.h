// The walk over the grid of R1 and R2 values.
#ifndef ORTAVIN_ENGINE_GRID_WALK_H
#define ORTAVIN_ENGINE_GRID_WALK_H

#include <cstdint>
#include <functional>

#include "engine/scan_parameters.h"

enum grid_side { R1_SIDE, R2_SIDE };

// Calls visit for every value of one side of the grid in scan order: from its
// maximum down by running subtraction of the step while the value is at least
// its minimum less 1e-6, each given as the double nearest its five printed
// decimals, a value that the roundings bring below 0 as 0. Every R1 walks the
// same R2 values, the same doubles.
void walk_grid_side(const scan_parameters &parameters, grid_side side, const std::function<void(double value)> &visit);

// How many values walk_grid_side visits on side.
std::int64_t grid_side_values(const scan_parameters &parameters, grid_side side);

// The number of grid points, the rows of the scan.
std::int64_t grid_point_count(const scan_parameters &parameters);

// Calls visit for every grid point in scan order: for each R1 of its side,
// every R2 of its side.
void walk_scan_grid(const scan_parameters &parameters, const std::function<void(double r1, double r2)> &visit);

#endif
