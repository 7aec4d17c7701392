// A run of ortavin_call once its command line is read.
#ifndef ORTAVIN_CALL_CALL_RUN_H
#define ORTAVIN_CALL_CALL_RUN_H

#include "call/call_options.h"

// The status to end with: 0, or 1 on bad input or an output that cannot be written.
int run_call(const call_options &options);

// Reads the command line and runs; 2 on a usage error.
int run_call_command_line(int argc, char **argv);

#endif
