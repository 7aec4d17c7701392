// A run of ortavin_pilot: read, check, report, tables and figure.
#ifndef ORTAVIN_PILOT_PILOT_RUN_H
#define ORTAVIN_PILOT_PILOT_RUN_H

#include "pilot/pilot_options.h"

// Runs the pilot the options ask for; the program's exit status: 0, or 1 on
// bad input (its message on standard error, no file touched) or a file that
// cannot be written.
int run_pilot(const pilot_options &options);

// Reads the command line (argv[0] the program's name) and runs the pilot it
// asks for; the status: 0 after --help or --version, 2 after a usage error
// (its message on standard error), else run_pilot's.
int run_pilot_command_line(int argc, char **argv);

#endif
