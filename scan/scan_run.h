// The scan's command line, and one scan from it: the values from the arguments
// or else from the dialogue, the report, its CSV table and its figure.
#ifndef ORTAVIN_SCAN_SCAN_RUN_H
#define ORTAVIN_SCAN_SCAN_RUN_H

#include <cstdint>
#include <functional>

#include "program/command_line.h"
#include "scan/grid_scan.h"
#include "engine/scan_parameters.h"

extern const command_line_texts SCAN_COMMAND_LINE;

// Who follows a scan as it runs: told the parameters once they have passed,
// then how many rows each block held once it is written. Either may be empty.
struct scan_watch {
    std::function<void(const scan_parameters &parameters)> started;
    std::function<void(std::int64_t rows)> rows_written;
};

// One scan as the command asks: from its values (none: the dialogue asks for
// them), the files opened only once they have passed. Gives back the status to
// end with: 0; 1 after a value out of range (its message on standard error, no
// file touched), when no values were given, or a file cannot be written; 2
// after a usage error.
int run_scan(const command_line_request &command, const scan_watch &watch = {});

#endif
