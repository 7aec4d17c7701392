// What every program says when a run cannot go on or an output could not be
// written: each failure on standard error, on a line of its own.
#ifndef ORTAVIN_PROGRAM_FAILURE_REPORT_H
#define ORTAVIN_PROGRAM_FAILURE_REPORT_H

#include <vector>

#include "engine/failure.h"

// Writes failure_message of each, in order, after the program's name
// (program_line), each followed by a line end.
void report_failures(const std::vector<failure> &failures);

#endif
