// The scan over the grid of R1 and R2 values.
#ifndef ORTAVIN_SCAN_GRID_SCAN_H
#define ORTAVIN_SCAN_GRID_SCAN_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/replicate_enumeration.h"
#include "scan/minimal_approach.h"
#include "scan/scan_parameters.h"

// The confidence level every grid point is searched at.
const double SCAN_CONFIDENCE = 0.99;

enum grid_side { R1_SIDE, R2_SIDE };

// Calls visit for every value of one side of the grid in scan order: from its
// maximum down by running subtraction of the step while the value is at least
// its minimum less 1e-6, a value that the roundings bring below 0 given as 0.
// Every R1 walks the same R2 values, the same doubles.
void walk_grid_side(const scan_parameters &parameters, grid_side side, const std::function<void(double value)> &visit);

// Calls visit for every grid point in scan order: for each R1 of its side,
// every R2 of its side.
void walk_scan_grid(const scan_parameters &parameters, const std::function<void(double r1, double r2)> &visit);

// The number of grid points, the rows of the scan.
std::int64_t grid_point_count(const scan_parameters &parameters);

// What one grid point gives: the minimal approach, and the sums of the
// multiple-step method with ms and ns set to it.
struct grid_point {
    approach best;
    enumeration_sums sums;
};

// One grid point, everything formed afresh; nullopt when the memory for the
// enumeration cannot be had.
std::optional<grid_point> scan_grid_point(double r1, double r2);

// The same at another confidence level than the scan's.
std::optional<grid_point> plan_grid_point(double r1, double r2, double confidence);

// The two halves of the multiple-step sums as a grid point forms them, from
// the exhaustive walk or the class counts; nullopt when the memory for them
// cannot be had.
std::optional<genotype_sums> scan_heterozygote_sums(run_limits run, double r1);
std::optional<genotype_sums> scan_homozygote_sums(run_limits run, double r2);

// One row of the scan: the grid point and what it gives (the minimal approach
// NO_APPROACH where none reaches the level).
struct scan_row {
    double r1, r2;
    grid_point point;
};

// Who takes the rows of a scan besides the report.
struct scan_consumers {
    std::int32_t threads = 1; // the worker threads that form the rows
    // The CSV lines of each block of rows (scan/grid_table.h), in scan order.
    // Empty: no CSV table.
    std::function<void(const std::string &lines)> table_text;
    // Each row as plain values, in scan order. Empty: none.
    std::function<void(const scan_row &row)> each_row;
    // How many rows each block held, once it is written. Empty: not told.
    std::function<void(std::int64_t rows)> rows_written;
};

// The report of parameters that have passed, through results_log: the header,
// the rows, a block of them at a time as soon as they are formed, each block
// then handed to the consumers, and the dashes. The same bytes whatever the
// number of threads.
void write_grid_scan(const scan_parameters &parameters, const scan_consumers &consumers);

#endif
