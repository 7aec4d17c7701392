// The console: everything printed to standard output goes through one held output.
#ifndef ORTAVIN_COMMON_CONSOLE_OUTPUT_H
#define ORTAVIN_COMMON_CONSOLE_OUTPUT_H

#include "common/line_output.h"

// What the console is shown, on descriptor 1.
extern line_output console_output;

// Makes stdout a stream into console_output, so that printf and results_log
// reach the console in the order they were called. On a terminal the text goes
// out as it comes; otherwise in whole lines, once ahead has written out its own
// whole lines, so that the console never shows a result line that ahead (the
// results file) has not been given.
void console_output_start(line_output *ahead);

#endif
