// The console: everything the programs show on standard output goes through one held output.
#ifndef ORTAVIN_CONSOLE_CONSOLE_OUTPUT_H
#define ORTAVIN_CONSOLE_CONSOLE_OUTPUT_H

#include "files/line_output.h"

// What the console is shown, on descriptor 1.
extern line_output console_output;

// Starts console_output on standard output. On a terminal the text goes out as
// it comes; otherwise in whole lines, once ahead has written out its own whole
// lines, so that the console never shows a result line that ahead (the results
// file) has not been given.
void console_output_start(line_output *ahead);

// Formats with printf semantics and adds the text to console_output: every
// prompt, menu, notice and message of the console goes this way, so that it
// reaches the console in the order of the calls, among the results that
// results_log adds.
void console_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif
