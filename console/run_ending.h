// How every run of a function ends: with its report closed, or with its input rejected.
#ifndef ORTAVIN_CONSOLE_RUN_ENDING_H
#define ORTAVIN_CONSOLE_RUN_ENDING_H

#include "engine/failure.h"

// The last line of every report: 80 dashes through results_log.
void close_report();

// How a report of the interactive dialogue ends, after close_report(): the
// results file written out, the notice on the console ("Results were saved in
// output.txt", or "Results could not be saved in output.txt" when a write to it
// has failed; the file's own name if it has another), "Press Enter to
// continue...", then wait_for_enter(). A run from arguments ends with the
// report alone.
void finish_run();

// A run that cannot go on with its input: message on the console, then
// "Press Enter to continue...", then wait_for_enter(). Nothing reaches the results file.
void reject_input(const char *message);

// The same for a value refused: its line (failure_message), then the rest.
void reject_input(const failure &rejection);

#endif
