// The scan over the grid of R1 and R2 values.
#ifndef ORTAVIN_SCAN_GRID_SCAN_H
#define ORTAVIN_SCAN_GRID_SCAN_H

#include <functional>
#include <optional>

#include "model/replicate_enumeration.h"
#include "scan/minimal_approach.h"
#include "scan/scan_parameters.h"

// The confidence level every grid point is searched at.
const double SCAN_CONFIDENCE = 0.99;

// Calls visit for every grid point in scan order: R1 from R1_max down, and for
// each R1, R2 from R2_max down, both by running subtraction of the step while
// the value is at least its minimum less 1e-6.
void walk_scan_grid(const scan_parameters &parameters, const std::function<void(double r1, double r2)> &visit);

// What one grid point gives: the minimal approach, and the sums of the
// multiple-step method with ms and ns set to it.
struct grid_point {
    approach best;
    enumeration_sums sums;
};

// One grid point; nullopt when the memory for the enumeration cannot be had.
std::optional<grid_point> scan_grid_point(double r1, double r2);

// One row of the scan: the grid point and what it gives (the minimal approach
// NO_APPROACH where none reaches the level).
struct scan_row {
    double r1, r2;
    grid_point point;
};

// The report of parameters that have passed, through results_log: the header,
// one row per grid point, each given to results_log as soon as it is done and
// then handed to each_row, and the dashes.
void write_grid_scan(const scan_parameters &parameters, const std::function<void(const scan_row &row)> &each_row);

#endif
