// The calculator's command line: its help, and one run of a function from the
// values given as arguments.
#ifndef ORTAVIN_CALCULATOR_COMMAND_LINE_RUN_H
#define ORTAVIN_CALCULATOR_COMMAND_LINE_RUN_H

#include "program/command_line.h"

extern const command_line_texts CALCULATOR_COMMAND_LINE;

// Runs the function that request.values name, with the values that follow it,
// once: the report from its header to the dashes on standard output and in the
// results file, without menu, prompt, notice or pause, and the CSV table when
// asked for. Gives back the status to end with: 0; 1 after the function's own
// message for a value out of range (on standard error, with no file touched)
// or when a file cannot be written; 2 after a usage error.
int run_from_arguments(const command_line_request &request);

#endif
