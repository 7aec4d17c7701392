// The rows of a scan formed by worker threads, a block of R1 rows at a time,
// and handed on in scan order.
#ifndef ORTAVIN_SCAN_ROW_BLOCKS_H
#define ORTAVIN_SCAN_ROW_BLOCKS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scan_parameters.h"
#include "scan/scan_row.h"

struct model_workspace;

// What the workers form of one block of rows.
struct row_block {
    std::int64_t points = 0;     // the grid points of the block
    std::string report;          // their rows as the report shows them
    std::string table;           // their CSV lines, when asked for
    std::vector<scan_row> rows;  // the rows as values, when asked for
};

// What the workers form besides the report's rows.
struct row_block_forming {
    std::int32_t threads = 1; // worker threads, at least 1
    bool table_lines = false; // form the CSV lines (scan/grid_row_text.h)
    bool row_values = false;  // keep the rows as values
    // Called on the calling thread between the blocks and about every
    // ROW_WORK_WAIT_MILLISECONDS while it waits for one. Empty: nothing.
    std::function<void()> between_blocks;
};

// Forms every row of the scan of parameters, each block of R1 rows by
// whichever worker of the pool (engine/row_workers.h) is free next, and calls
// take with each block in scan order, on the calling thread, while the
// workers go on. The columns are formed with workspace, the rows by each
// worker with a workspace of its own. The rows are the same bytes whatever
// the number of workers. False, after the blocks before, when the memory for
// a block cannot be had.
bool form_row_blocks(model_workspace &workspace, const scan_parameters &parameters, const row_block_forming &forming,
                     const std::function<void(const row_block &block)> &take);

#endif
