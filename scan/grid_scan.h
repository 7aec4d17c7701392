// The scan's report: every grid point of R1 and R2 with its plan
// (model/approach_plan.h), row by row.
#ifndef ORTAVIN_SCAN_GRID_SCAN_H
#define ORTAVIN_SCAN_GRID_SCAN_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scan_parameters.h"
#include "scan/scan_row.h"

struct model_workspace;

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
// number of threads; the calling thread computes with workspace. False, after
// the rows made so far and without the dashes, when the memory for the rows
// cannot be had.
bool write_grid_scan(model_workspace &workspace, const scan_parameters &parameters,
                     const scan_consumers &consumers);

#endif
